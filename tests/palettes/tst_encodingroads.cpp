#include "common/TestFiles.h"
#include "common/TestRegistry.h"
#include "shell/ShellFixture.h"
#include "table/TableauTest.h"

#include "operations/Wappend.h"
#include "palettes/Wboutons.h"
#include "platform/Encodings.h"
#include "settings/Wencodage.h"
#include "settings/Wpreferences.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString kWords = QString::fromUtf8("Deuxième « essai » à 5 €");

QString block(int number, const QString &text)
{
    return QStringLiteral("%1\n00:00:0%1,000 --> 00:00:0%1,500\n%2\n\n").arg(number).arg(text);
}

QByteArray in(const QString &encoding, const QString &text)
{
    if (encoding == "UTF-16LE")
        return QByteArray(QStringEncoder(QStringConverter::Utf16LE)(text));
    return Encodings::byInternetName(encoding).encode(text).bytes;
}

// The file that saving the text writes: in UTF-16LE, its byte-order mark first; in UTF-8 and
// windows-1252, none.
QByteArray file(const QString &encoding, const QString &text)
{
    return (encoding == "UTF-16LE" ? QByteArray("\xFF\xFE") : QByteArray()) + in(encoding, text);
}

// The encoding question answers each time with the next encoding and OK, an empty name with
// OK on the row it proposes; the rows it opened on are noted.
void answer(FakeSystemServices &fake, const QStringList &encodings, std::shared_ptr<QStringList> proposed)
{
    fake.onModal = [next = std::make_shared<QStringList>(encodings), proposed](QWidget *window) {
        if (qobject_cast<Wappend *>(window))
            return;
        auto *dialog = qobject_cast<Wencodage *>(window);
        if (!dialog || next->isEmpty()) {
            window->close();
            return;
        }
        proposed->append(dialog->PMencodages->currentText());
        const QString name = next->takeFirst();
        if (!name.isEmpty())
            dialog->PMencodages->setCurrentIndex(dialog->PMencodages->findText(name));
        dialog->PushButton1->click();
    };
}

} // namespace

// Reading a subtitle file never changes or guesses its encoding behind the user's back: the
// question proposes what the bytes tell, the answer is what is read, and saving writes the
// subtitles in the encoding they were read in.
class TestEncodingRoads : public QObject
{
    Q_OBJECT
private slots:
    void openThenSave_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("setting");   // the encoding set before, the last answer
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QList<int>>("replies"); // to the question on bytes that are not valid
        QTest::addColumn<QString>("proposed");   // the row the question opened on
        QTest::addColumn<QString>("saved");     // the encoding of the saved bytes

        const QString text = block(1, kWords) + block(2, "deux");
        QTest::newRow("UTF-16LE with a mark, OK on the proposal")
            << QByteArray("\xFF\xFE") + in("UTF-16LE", text) << "UTF-8" << true << QStringList{""} << QList<int>()
            << "UTF-16LE" << "UTF-16LE";
        QTest::newRow("UTF-8 after a windows-1252 file, OK on the proposal")
            << in("UTF-8", text) << "windows-1252" << true << QStringList{""} << QList<int>() << "UTF-8" << "UTF-8";
        QTest::newRow("windows-1252 bytes after a UTF-8 mark, windows-1252 chosen")
            << QByteArray("\xEF\xBB\xBF") + in("windows-1252", text) << "UTF-8" << true
            << QStringList{"windows-1252"} << QList<int>() << "UTF-8" << "windows-1252";
        // Unasked, the mark decides; its bytes are not valid, and the encoding chosen at the
        // question that follows reads them.
        QTest::newRow("windows-1252 bytes after a UTF-8 mark, not asked, then windows-1252 chosen")
            << QByteArray("\xEF\xBB\xBF") + in("windows-1252", text) << "UTF-8" << false
            << QStringList{"windows-1252"} << QList<int>{1} << "UTF-8" << "windows-1252";
        QTest::newRow("windows-1252, the last answer proposed")
            << in("windows-1252", text) << "windows-1252" << true << QStringList{""} << QList<int>()
            << "windows-1252" << "windows-1252";
        QTest::newRow("not asked: UTF-16LE with a mark is saved in UTF-16LE")
            << QByteArray("\xFF\xFE") + in("UTF-16LE", text) << "UTF-8" << false << QStringList() << QList<int>()
            << "" << "UTF-16LE";
        // Unasked, the file is read in what the question would propose.
        QTest::newRow("not asked: UTF-8 without a mark after windows-1252 is saved in UTF-8")
            << in("UTF-8", text) << "windows-1252" << false << QStringList() << QList<int>() << "" << "UTF-8";
        QTest::newRow("not asked: windows-1252 bytes, windows-1252 remembered")
            << in("windows-1252", text) << "windows-1252" << false << QStringList() << QList<int>() << ""
            << "windows-1252";
    }
    void openThenSave()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, setting);
        QFETCH(bool, ask);
        QFETCH(QStringList, answers);
        QFETCH(QList<int>, replies);
        QFETCH(QString, proposed);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        const QString path = TestFiles::write(dir, "in.srt", bytes);
        ShellFixture f;
        f.start();
        Globales::Glo_MasterEncoding = Encodings::byInternetName(setting);
        Globales::Glo_AskEncodingAtEachLaunch = ask;
        auto shown = std::make_shared<QStringList>();
        answer(*f.fake, answers, shown);
        f.fake->questionAnswers = replies;

        f.app->openSrtFile(path);

        QCOMPARE(*shown, proposed.isEmpty() ? QStringList() : QStringList{proposed});
        QCOMPARE(f.fake->questions.size(), replies.size());
        QCOMPARE(TableauTest::rows(), TableauTest::numbered({{kWords, "00:00:01,000", "00:00:01,500"},
                                                             {"deux", "00:00:02,000", "00:00:02,500"}}));
        const QString copy = dir.filePath("saved.srt");
        QVERIFY(Wboutons::instance()->save(copy));
        QCOMPARE(TestFiles::contents(copy), file(saved, block(1, kWords) + block(2, "deux")));
    }

    // The answer given for a concatenated file reads that file; the open subtitles are saved in
    // the encoding they were read in.
    void concatenatedFileKeepsTheTablesEncoding_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("added");
        QTest::addColumn<bool>("ask");
        QTest::newRow("windows-1252 table, UTF-8 file answered") << "windows-1252" << "UTF-8" << true;
        QTest::newRow("UTF-8 table, windows-1252 file answered") << "UTF-8" << "windows-1252" << true;
        QTest::newRow("windows-1252 table, UTF-16LE file with a mark, not asked")
            << "windows-1252" << "UTF-16LE" << false;
        QTest::newRow("windows-1252 table, UTF-8 file without a mark, not asked")
            << "windows-1252" << "UTF-8" << false;
    }
    void concatenatedFileKeepsTheTablesEncoding()
    {
        QFETCH(QString, table);
        QFETCH(QString, added);
        QFETCH(bool, ask);
        QTemporaryDir dir;
        const QString first = TestFiles::write(dir, "first.srt", in(table, block(1, kWords)));
        const QByteArray mark = added == "UTF-16LE" ? QByteArray("\xFF\xFE") : QByteArray();
        const QString second = TestFiles::write(dir, "second.srt", mark + in(added, block(2, QString::fromUtf8("écho"))));
        ShellFixture f;
        f.start();
        Globales::Glo_AskEncodingAtEachLaunch = true;
        auto shown = std::make_shared<QStringList>();
        answer(*f.fake, {table, added}, shown);

        f.app->openSrtFile(first);
        Globales::Glo_AskEncodingAtEachLaunch = ask;
        f.fake->openAnswers = {second};
        Wappend *w = Wappend::instance();
        w->show();
        w->RBsuperposer->click();
        w->PBappend->click();

        QCOMPARE(f.fake->questions.size(), 0);
        QCOMPARE(TableauTest::rows(), TableauTest::numbered({{kWords, "00:00:01,000", "00:00:01,500"},
                                                             {QString::fromUtf8("écho"), "00:00:02,000",
                                                              "00:00:02,500"}}));
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), table);
        const QString copy = dir.filePath("saved.srt");
        QVERIFY(Wboutons::instance()->save(copy));
        QCOMPARE(TestFiles::contents(copy), in(table, block(1, kWords) + block(2, QString::fromUtf8("écho"))));
    }

    // Unasked, a byte-order mark, or bytes that can only be UTF-8, decide the encoding of
    // their own file, which is saved in it; the remembered encoding stays the user's, in
    // memory and in the preferences file written when the project is closed, and the next
    // file that tells nothing is read in it.
    void markDecidesItsFileOnly_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QByteArray>("mark");
        QTest::newRow("UTF-16LE mark") << "UTF-16LE" << QByteArray("\xFF\xFE");
        QTest::newRow("UTF-8 mark") << "UTF-8" << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("UTF-8 without a mark") << "UTF-8" << QByteArray();
    }
    void markDecidesItsFileOnly()
    {
        QFETCH(QString, marked);
        QFETCH(QByteArray, mark);
        QTemporaryDir dir;
        const QString first = TestFiles::write(dir, "marked.srt", mark + in(marked, block(1, kWords)));
        const QString second = TestFiles::write(dir, "plain.srt", in("windows-1252", block(1, kWords)));
        ShellFixture f;
        f.start();
        Globales::Glo_MasterEncoding = Encodings::byInternetName("windows-1252");
        Globales::Glo_AskEncodingAtEachLaunch = false;

        f.app->openSrtFile(first);
        QCOMPARE(TableauTest::rows(), TableauTest::numbered({{kWords, "00:00:01,000", "00:00:01,500"}}));
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), QString("windows-1252"));
        const QString copy = dir.filePath("saved.srt");
        QVERIFY(Wboutons::instance()->save(copy));
        QCOMPARE(TestFiles::contents(copy), file(marked, block(1, kWords)));

        QFile::remove(ShellFixture::preferencesFile());
        f.app->closeProject();
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), QString("windows-1252"));
        QCOMPARE(Globales::Glo_AskEncodingAtEachLaunch, false);
        // The file written at closing holds them: read back over other values, they return.
        QVERIFY(QFileInfo::exists(ShellFixture::preferencesFile()));
        Globales::Glo_MasterEncoding = Encodings::utf8();
        Globales::Glo_AskEncodingAtEachLaunch = true;
        Globales::readGlobales();
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), QString("windows-1252"));
        QCOMPARE(Globales::Glo_AskEncodingAtEachLaunch, false);
        f.app->openSrtFile(second);
        QCOMPARE(f.fake->questions.size(), 0);
        QCOMPARE(f.fake->messages, QStringList());
        QCOMPARE(TableauTest::rows(), TableauTest::numbered({{kWords, "00:00:01,000", "00:00:01,500"}}));
        QVERIFY(Wboutons::instance()->save(copy));
        QCOMPARE(TestFiles::contents(copy), in("windows-1252", block(1, kWords)));
    }

    // The Preferences' OK with the encoding menu left as it shows the remembered encoding
    // changes neither that nor the encoding of the open subtitles; an encoding chosen there
    // becomes both.
    void preferencesChangeTheEncodingOnlyWhenChosen()
    {
        QTemporaryDir dir;
        const QString marked =
            TestFiles::write(dir, "marked.srt", QByteArray("\xFF\xFE") + in("UTF-16LE", block(1, kWords)));
        ShellFixture f;
        f.start();
        Globales::Glo_MasterEncoding = Encodings::byInternetName("windows-1252");
        Globales::Glo_AskEncodingAtEachLaunch = false;
        f.app->openSrtFile(marked);
        const QString copy = dir.filePath("saved.srt");

        Wpreferences *preferences = Wpreferences::instance();
        QCOMPARE(preferences->PMencodages->currentText(), QString("windows-1252"));
        preferences->PBok->click();
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), QString("windows-1252"));
        QVERIFY(Wboutons::instance()->save(copy));
        QCOMPARE(TestFiles::contents(copy), file("UTF-16LE", block(1, kWords)));

        preferences = Wpreferences::instance();
        preferences->PMencodages->setCurrentIndex(preferences->PMencodages->findText("UTF-8"));
        preferences->PBok->click();
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), QString("UTF-8"));
        QVERIFY(Wboutons::instance()->save(copy));
        QCOMPARE(TestFiles::contents(copy), in("UTF-8", block(1, kWords)));
    }
};

QUILLET_TEST(TestEncodingRoads)
#include "tst_encodingroads.moc"
