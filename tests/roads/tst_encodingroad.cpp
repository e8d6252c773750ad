#include "common/TestRegistry.h"
#include "roads/RoadsProgram.h"

#include "operations/Wappend.h"
#include "operations/Wsplit.h"
#include "platform/Encodings.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A SubRip file of these texts, one second each from second 1.
QString subRip(const QStringList &texts, int first = 1)
{
    QString out;
    for (int i = 0; i < texts.size(); ++i)
        out += QStringLiteral("%1\n00:00:0%2,000 --> 00:00:0%2,500\n%3\n\n").arg(i + 1).arg(first + i).arg(texts[i]);
    return out;
}

QByteArray in(const QString &encoding, const QString &text)
{
    return Encodings::byInternetName(encoding).encode(text).bytes;
}

// The rows of the table as its text column.
QStringList texts()
{
    QStringList out;
    for (const QStringList &row : RoadsProgram::rows())
        out << row[1];
    return out;
}

void retype(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

} // namespace

// The encoding question switched off and windows-1252 remembered: each file opened or
// concatenated is read in the encoding the question would have proposed, saved and split in
// it, and the remembered encoding, in memory and in the preferences file, stays the user's.
class TestEncodingRoad : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // The preferences the program starts with.
    static void rememberWindows1252Unasked()
    {
        Globales::defaultGlobales();
        Globales::Glo_MasterEncoding = Encodings::byInternetName(QStringLiteral("windows-1252"));
        Globales::Glo_AskEncodingAtEachLaunch = false;
        Globales::Glo_LancementsAvantIncitation = 5;
        QVERIFY(Globales::writeGlobales());
    }

    // Closes the project with its button and reads the preferences file it wrote over other
    // settings: the remembered encoding is windows-1252, still unasked.
    static void closeAndCheckThePreferences()
    {
        QFile::remove(RoadsProgram::preferencesFile());
        RoadsProgram::push(Wboutons::instance()->PBcloseProject);
        QCOMPARE(RoadsProgram::rows().size(), 0);
        QVERIFY(QFileInfo::exists(RoadsProgram::preferencesFile()));
        Globales::Glo_MasterEncoding = Encodings::utf8();
        Globales::Glo_AskEncodingAtEachLaunch = true;
        Globales::readGlobales();
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), QStringLiteral("windows-1252"));
        QVERIFY(!Globales::Glo_AskEncodingAtEachLaunch);
    }

private slots:
    void cleanup() { QFile::remove(RoadsProgram::preferencesFile()); }

    // A UTF-8 file without a mark: read as UTF-8, split and saved in UTF-8.
    void utf8FileOpenedSplitAndSavedInUtf8()
    {
        rememberWindows1252Unasked();
        const QStringList words{QString::fromUtf8("Café é è à"), QString::fromUtf8("Deuxième")};
        const QString source = m_dir.filePath("utf8.srt");
        QVERIFY(RoadsProgram::write(source, in("UTF-8", subRip(words))));
        RoadsProgram program;
        program.openSubtitles(source);
        QVERIFY(!program.system.modalWindows.contains("Wencodage"));
        QCOMPARE(program.system.questions.size(), 0);
        QCOMPARE(texts(), words);
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), QStringLiteral("windows-1252"));

        const QString part1 = m_dir.filePath("utf8 part 1.srt");
        const QString part2 = m_dir.filePath("utf8 part 2.srt");
        program.system.saveAnswers = {part1, part2};
        program.driver = [](QWidget *w) {
            auto *split = qobject_cast<Wsplit *>(w);
            if (!split) {
                w->close();
                return;
            }
            retype(split->EFsplitDate, QStringLiteral("00:00:01,800"));
            RoadsProgram::push(split->PBsplit);
        };
        RoadsProgram::push(Wboutons::instance()->PBsaveCut);
        QCOMPARE(RoadsProgram::readAll(part1), in("UTF-8", subRip({words[0]})));
        QCOMPARE(RoadsProgram::readAll(part2), in("UTF-8", "1\n00:00:00,200 --> 00:00:00,700\n" + words[1] + "\n\n"));

        const QString copy = m_dir.filePath("utf8 saved.srt");
        program.system.saveAnswers = {copy};
        RoadsProgram::push(Wboutons::instance()->PBsaveAs);
        QCOMPARE(RoadsProgram::readAll(copy), in("UTF-8", subRip(words)));
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), QStringLiteral("windows-1252"));
        closeAndCheckThePreferences();
    }

    // A file concatenated is read in its own encoding; the table is saved in the one its
    // file was read in. A file of plain ASCII tells no encoding: it is the remembered one.
    void concatenatedFileReadInItsOwnEncoding_data()
    {
        QTest::addColumn<QString>("tableEncoding");
        QTest::addColumn<QString>("tableText");
        QTest::addColumn<QString>("addedEncoding");
        QTest::addColumn<QString>("addedText");
        QTest::newRow("plain ASCII table, UTF-8 file")
            << "windows-1252" << "Hello" << "UTF-8" << QString::fromUtf8("Café é è à");
        QTest::newRow("UTF-8 table, windows-1252 file")
            << "UTF-8" << QString::fromUtf8("Deuxième") << "windows-1252" << QString::fromUtf8("Café é è à");
    }
    void concatenatedFileReadInItsOwnEncoding()
    {
        QFETCH(QString, tableEncoding);
        QFETCH(QString, tableText);
        QFETCH(QString, addedEncoding);
        QFETCH(QString, addedText);
        rememberWindows1252Unasked();
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QString first = m_dir.filePath(tag + " table.srt");
        const QString second = m_dir.filePath(tag + " added.srt");
        QVERIFY(RoadsProgram::write(first, in(tableEncoding, subRip({tableText}))));
        QVERIFY(RoadsProgram::write(second, in(addedEncoding, subRip({addedText}, 2))));
        RoadsProgram program;
        program.openSubtitles(first);
        QCOMPARE(texts(), QStringList{tableText});

        program.system.openAnswers = {second};
        RoadsProgram::push(Wboutons::instance()->PBappend);
        Wappend *append = Wappend::existing();
        QVERIFY(append && append->isVisible());
        RoadsProgram::push(append->RBsuperposer);
        RoadsProgram::push(append->PBappend);
        QTRY_VERIFY(!Wappend::existing());
        QVERIFY(!program.system.modalWindows.contains("Wencodage"));
        QCOMPARE(program.system.questions.size(), 0);
        QCOMPARE(texts(), QStringList({tableText, addedText}));
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), QStringLiteral("windows-1252"));

        const QString copy = m_dir.filePath(tag + " saved.srt");
        program.system.saveAnswers = {copy};
        RoadsProgram::push(Wboutons::instance()->PBsaveAs);
        QCOMPARE(RoadsProgram::readAll(copy), in(tableEncoding, subRip({tableText, addedText})));
        closeAndCheckThePreferences();
    }
};

QUILLET_TEST(TestEncodingRoad)
#include "tst_encodingroad.moc"
