#include "common/SpecialFiles.h"
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "shell/ShellFixture.h"
#include "table/TableauTest.h"

#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "operations/Wappend.h"
#include "palettes/Wboutons.h"
#include "palettes/Winformations.h"
#include "palettes/Wtexte.h"
#include "platform/Encodings.h"
#include "settings/Wencodage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>

using L = Localizables;
using TableauTest::Rows;

namespace {

const Rows kOld{{"1", "old", "01:00:00,000", "01:00:01,000"}};

QString fill(const QString &message, const QStringList &values)
{
    return Fonctions::ReplaceInOrder(message, values);
}

QString leftOut(const QString &path, int count, const QString &lines)
{
    return fill(L::Loc_PiecesIgnorees(), {QString::number(count), path, lines});
}

// The encoding dialog answers each time with the next encoding of the list and OK; an empty
// name closes it with Escape. Every other modal window but the concatenate dialog is closed.
void answerEncodings(FakeSystemServices &fake, const QStringList &encodings)
{
    fake.onModal = [next = std::make_shared<QStringList>(encodings)](QWidget *window) {
        if (qobject_cast<Wappend *>(window))
            return; // shown by the test, which pushes its buttons
        auto *dialog = qobject_cast<Wencodage *>(window);
        if (!dialog || next->isEmpty()) {
            window->close();
            return;
        }
        const QString name = next->takeFirst();
        if (name.isEmpty()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        dialog->PMencodages->setCurrentIndex(dialog->PMencodages->findText(name));
        dialog->PushButton1->click();
    };
}

// A file of the table of cases, what the encoding dialog and the questions answer, the rows
// read (none when the file is refused), how many questions come and the messages shown.
struct Case {
    QString path;
    QStringList encodings;
    QList<int> answers;
    Rows rows;
    int questions = 0;
    QStringList messages;

    // The case of the running test's data row.
    static Case fetched()
    {
        return {cell<QString>("path"), cell<QStringList>("encodings"), cell<QList<int>>("answers"),
                cell<Rows>("rows"),    cell<int>("questions"),         cell<QStringList>("messages")};
    }

private:
    template <typename T>
    static T cell(const char *column)
    {
        return *static_cast<T *>(QTest::qData(column, qMetaTypeId<T>()));
    }
};

struct Road {
    ShellFixture f;

    explicit Road(const Case &c) : Road(c.encodings, c.answers) {}

    Road(const QStringList &encodings, const QList<int> &answers)
    {
        f.start();
        Globales::Glo_AskEncodingAtEachLaunch = true;
        Globales::Glo_AskFramerateAtEachLaunch = false;
        answerEncodings(*f.fake, encodings);
        f.fake->questionAnswers = answers;
    }

    void open(const QString &path)
    {
        f.fake->openAnswers = {path};
        Wboutons::instance()->PBopenSrtFile->click();
    }

    // Overlays the file on the rows of the table.
    void concatenate(const QString &path)
    {
        f.fake->openAnswers = {path};
        Wappend *w = Wappend::instance();
        w->show();
        w->RBsuperposer->click();
        w->PBappend->click();
    }
};

} // namespace

// Subtitle files as they come from other programs, read through the opening and the
// concatenating roads: the same rows, the same questions and the same report for both.
class TestRealFiles : public QObject
{
    Q_OBJECT

    // Each fixture with what the encoding dialog and the questions answer, the rows read (none
    // when the file is refused) and the messages shown.
    static void cases()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("encodings");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("messages");

        const auto data = [](const char *name) { return TestEnv::dataPath(QString::fromLatin1(name)); };
        const QString utf16 = data("real_utf16le_bom.srt");
        const Rows utf16Rows{{"1", QString::fromUtf8("Ça commence"), "00:00:01,000", "00:00:02,000"},
                             {"2", QString::fromUtf8("Fin à 4,5 s"), "00:00:03,000", "00:00:04,500"}};
        QTest::newRow("UTF-16LE with a mark, read as such")
            << utf16 << QStringList{"UTF-16LE"} << QList<int>() << utf16Rows << 0 << QStringList();
        // The choice reads the bytes after the mark: as UTF-8 they are not valid.
        QTest::newRow("UTF-16LE with a mark as UTF-8, back to the question")
            << utf16 << QStringList{"UTF-8", "UTF-16LE"} << QList<int>{1} << utf16Rows << 1 << QStringList();

        const QString cp1252 = data("real_cp1252.srt");
        const Rows cp1252Rows{{"1", QString::fromUtf8("Voilà qui est réglé"), "00:00:01,000", "00:00:02,000"},
                              {"2", QString::fromUtf8("« Œuvre » de 5 €"), "00:00:03,000", "00:00:04,000"}};
        QTest::newRow("Windows-1252 read as such")
            << cp1252 << QStringList{"windows-1252"} << QList<int>() << cp1252Rows << 0 << QStringList();
        QTest::newRow("Windows-1252 as UTF-8, back to the question")
            << cp1252 << QStringList{"UTF-8", "windows-1252"} << QList<int>{1} << cp1252Rows << 1
            << QStringList();
        QTest::newRow("Windows-1252 as UTF-8, cancelled")
            << cp1252 << QStringList{"UTF-8"} << QList<int>{2} << Rows() << 1 << QStringList();
        QTest::newRow("Windows-1252 as UTF-8, read anyway")
            << cp1252 << QStringList{"UTF-8"} << QList<int>{3}
            << Rows{{"1", QString::fromUtf8("Voil\uFFFD qui est r\uFFFDgl\uFFFD"), "00:00:01,000", "00:00:02,000"},
                    {"2", QString::fromUtf8("\uFFFD \uFFFDuvre \uFFFD de 5 \uFFFD"), "00:00:03,000", "00:00:04,000"}}
            << 1 << QStringList();
        QTest::newRow("encoding dialog closed with Escape")
            << cp1252 << QStringList{""} << QList<int>() << Rows() << 0 << QStringList();
        QTest::newRow("encoding dialog closed by the second question")
            << cp1252 << QStringList{"UTF-8", ""} << QList<int>{1} << Rows() << 1 << QStringList();

        QTest::newRow("blank lines of blanks and tabs")
            << data("real_blank_separators.srt") << QStringList{"UTF-8"} << QList<int>()
            << Rows{{"1", "First", "00:00:01,000", "00:00:02,000"},
                    {"2", "Second", "00:00:03,000", "00:00:04,000"},
                    {"3", "Third", "00:00:05,000", "00:00:06,000"}}
            << 0 << QStringList();
        QTest::newRow("CR CR LF line ends")
            << data("real_crcrlf.srt") << QStringList{"UTF-8"} << QList<int>()
            << Rows{{"1", "Two\nlines", "00:00:01,000", "00:00:02,000"}, {"2", "Last", "00:00:03,000", "00:00:04,000"}}
            << 0 << QStringList();
        QTest::newRow("number 0, invisible marks, one line end at the end")
            << data("real_numbers_and_marks.srt") << QStringList{"UTF-8"} << QList<int>()
            << Rows{{"1", "Numbered zero", "00:00:01,000", "00:00:02,000"},
                    {"2", "After a left-to-right mark", "00:00:03,000", "00:00:04,000"},
                    {"3", "After a right-to-left mark", "00:00:05,000", "00:00:06,000"},
                    {"4", "After a byte-order mark", "00:00:07,000", "00:00:08,000"}}
            << 0 << QStringList();
        QTest::newRow("no empty line between blocks")
            << data("real_no_empty_lines.srt") << QStringList{"UTF-8"} << QList<int>()
            << Rows{{"1", "First", "00:00:01,000", "00:00:02,000"},
                    {"2", "Second\nstill second", "00:00:03,000", "00:00:04,000"},
                    {"3", "Third, no number", "00:00:05,000", "00:00:06,000"},
                    {"4", "2 numbers in text", "00:00:07,000", "00:00:08,000"}}
            << 0 << QStringList();
        const QString bad = data("real_left_out.srt");
        QTest::newRow("pieces left out are reported")
            << bad << QStringList{"UTF-8"} << QList<int>()
            << Rows{{"1", "Good", "00:00:01,000", "00:00:02,000"}, {"2", "Also good", "00:00:08,000", "00:00:09,000"}}
            << 0 << QStringList{leftOut(bad, 3, "5, 8, 12")};
        const QString conf = data("real_not_subtitles.conf");
        QTest::newRow("a configuration file is refused")
            << conf << QStringList{"UTF-8"} << QList<int>() << Rows() << 0
            << QStringList{fill(L::Loc_AucunSousTitre(), {conf})};
        const QString movie = data("testpattern.avi");
        QTest::newRow("a binary file read anyway is refused")
            << movie << QStringList{"UTF-8"} << QList<int>{3} << Rows() << 1
            << QStringList{fill(L::Loc_AucunSousTitre(), {movie})};
    }

private slots:
    void opening_data() { cases(); }

    // The rows replace the table's; a refused or cancelled file changes nothing, the
    // encoding settings included.
    void opening()
    {
        const Case c = Case::fetched();
        Road road(c);
        TableauTest::setRows(kOld);
        Globales::Glo_MasterEncoding = Encodings::latin1();

        road.open(c.path);

        QCOMPARE(road.f.fake->questions.size(), c.questions);
        QCOMPARE(road.f.fake->messages, c.messages);
        const bool refused = c.rows.isEmpty();
        QCOMPARE(TableauTest::rows(), refused ? kOld : c.rows);
        QCOMPARE(road.f.app->SrtFileLoaded, !refused);
        QCOMPARE(Winformations::instance()->EFpisteST->text(), refused ? L::Loc_Aucune() : c.path);
        if (refused) {
            QCOMPARE(Globales::Glo_MasterEncoding, Encodings::latin1());
            QVERIFY(Globales::Glo_AskEncodingAtEachLaunch);
            QVERIFY(Wtexte::instance()->texte().isEmpty());
            QVERIFY(Wboutons::instance()->PBopenSrtFile->isEnabled());
        }
    }

    void concatenating_data() { cases(); }

    // Overlaid on an empty table, a file gives the rows that opening gives it; a refused or
    // cancelled file leaves the table unchanged and not modified.
    void concatenating()
    {
        const Case c = Case::fetched();
        Road road(c);
        TableauTest::setRows({});
        road.f.app->soustitresenregistres();

        road.concatenate(c.path);

        QCOMPARE(road.f.fake->questions.size(), c.questions);
        QCOMPARE(road.f.fake->messages, c.messages);
        QCOMPARE(TableauTest::rows(), c.rows);
        QCOMPARE(road.f.app->soustitresSontModifies(), !c.rows.isEmpty());
        QVERIFY(!Wappend::existing() || !Wappend::existing()->isVisible());
    }

    void roundTrip_data() { cases(); }

    // What Quillet saves from a file it read, it reads back the same, without a question.
    void roundTrip()
    {
        const Case c = Case::fetched();
        if (c.rows.isEmpty() || c.rows.first().value(1).contains(QChar(0xFFFD)))
            QSKIP("nothing read, or read with replaced bytes");
        Road road(c);
        road.open(c.path);
        QCOMPARE(TableauTest::rows(), c.rows);
        QTemporaryDir dir;
        const QString copy = dir.filePath("copy.srt");
        QVERIFY(Wboutons::instance()->save(copy));

        Globales::Glo_AskEncodingAtEachLaunch = false;
        road.f.fake->messages.clear();
        road.f.fake->questions.clear();
        road.f.app->openSrtFile(copy);
        QCOMPARE(TableauTest::rows(), c.rows);
        QCOMPARE(road.f.fake->messages, QStringList());
        QCOMPARE(road.f.fake->questions.size(), 0);
    }

    // With no question to ask, a UTF-8 file is decoded as it is read, piece by piece: wherever
    // a piece ends (inside a character, a CRLF, a time line), the rows are those of the file,
    // and a fault anywhere asks the same question as the whole bytes give.
    void readAsItComes_data()
    {
        QTest::addColumn<int>("pad");        // characters added to the first text: moves every later byte
        QTest::addColumn<bool>("crlf");
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<QByteArray>("fault"); // put in the middle of a text far in the file
        QTest::addColumn<bool>("cutAtEnd");  // the last character lacks its last byte
        for (const bool crlf : {false, true}) {
            for (int pad = 0; pad < 4; ++pad) {
                QTest::addRow("%s, pad %d", crlf ? "CRLF" : "LF", pad)
                    << pad << crlf << QByteArray() << QByteArray() << false;
                QTest::addRow("%s, pad %d, UTF-8 mark", crlf ? "CRLF" : "LF", pad)
                    << pad << crlf << QByteArray("\xEF\xBB\xBF") << QByteArray() << false;
            }
        }
        QTest::newRow("a byte that is not valid far in the file") << 0 << false << QByteArray() << QByteArray("\xFF")
                                                                  << false;
        QTest::newRow("half a character far in the file, after a mark")
            << 1 << true << QByteArray("\xEF\xBB\xBF") << QByteArray("\xE2\x82") << false;
        QTest::newRow("a character cut at the end") << 2 << false << QByteArray() << QByteArray() << true;
        QTest::newRow("UTF-16 with its mark") << 0 << false << QByteArray("\xFF\xFE") << QByteArray() << false;
    }
    void readAsItComes()
    {
        QFETCH(int, pad);
        QFETCH(bool, crlf);
        QFETCH(QByteArray, mark);
        QFETCH(QByteArray, fault);
        QFETCH(bool, cutAtEnd);
        const bool utf16 = mark == "\xFF\xFE";
        const QString end = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
        // Texts of one-, two-, three- and four-byte characters, over several pieces of a read.
        const QString pieces[] = {QStringLiteral("a"), QStringLiteral("\u00E9"), QStringLiteral("\u20AC"),
                                  QStringLiteral("\U0001F600")};
        constexpr int kCount = 9002; // the last text ends with a four-byte character
        constexpr int kFaultAt = 7000;
        QByteArray bytes = mark;
        Rows rows;
        int line = 1, faultLine = 0;
        for (int i = 1; i <= kCount; ++i) {
            QString text = (i == 1 ? QString(pad, u'x') : QString()) + QStringLiteral("%1 ").arg(i);
            for (int k = 0; k < 6; ++k)
                text += pieces[(i + k) % 4];
            const QString times = QStringLiteral("%1 --> %2")
                                      .arg(QTime(0, 0).addSecs(i).toString("HH:mm:ss,zzz"),
                                           QTime(0, 0).addSecs(i).addMSecs(500).toString("HH:mm:ss,zzz"));
            QString block = QString::number(i) + end + times + end;
            const QString shown = i == kFaultAt && !fault.isEmpty() ? text.left(3) + QChar(0xFFFD) + text.mid(3) : text;
            QByteArray textBytes = utf16 ? QByteArray() : text.toUtf8();
            if (i == kFaultAt && !fault.isEmpty()) {
                textBytes.insert(3, fault);
                faultLine = line + 2;
            }
            QString last = shown;
            if (i == kCount && cutAtEnd) {
                textBytes.chop(1); // the last byte of a four-byte character
                last = shown.chopped(2) + QChar(0xFFFD);
                faultLine = line + 2;
            }
            if (utf16) {
                const QString whole = block + text + (i < kCount ? end + end : QString());
                bytes.append(reinterpret_cast<const char *>(whole.utf16()), whole.size() * 2);
            } else {
                bytes += block.toUtf8() + textBytes + (i < kCount ? (end + end).toUtf8() : QByteArray());
            }
            rows.append({QString::number(i), last, times.left(12), times.right(12)});
            line += 4;
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("pieces.srt");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        Road road({}, {3}); // the question on bytes is answered: read anyway
        Globales::Glo_AskEncodingAtEachLaunch = false;
        Globales::Glo_MasterEncoding = TextEncoding("UTF-8");
        road.open(path);

        QCOMPARE(road.f.fake->messages, QStringList());
        if (faultLine > 0) {
            QCOMPARE(road.f.fake->questions.size(), 1);
            const QString count = QString::number(cutAtEnd ? 3 : fault.size());
            QCOMPARE(road.f.fake->questions.first().message,
                     fill(L::Loc_OctetsInvalides(), {count, path, "UTF-8", QString::number(faultLine)}));
        } else {
            QCOMPARE(road.f.fake->questions.size(), 0);
        }
        const Rows read = TableauTest::rows();
        QCOMPARE(read.size(), rows.size());
        for (int k = 0; k < rows.size(); ++k) {
            if (read[k] != rows[k])
                QCOMPARE(read[k], rows[k]);
        }
        // Saved in the encoding read; the encoding remembered for the next file stays.
        QCOMPARE(road.f.app->encodageDesSousTitres(), TextEncoding(utf16 ? "UTF-16LE" : "UTF-8"));
        QCOMPARE(Globales::Glo_MasterEncoding, TextEncoding("UTF-8"));
    }

    // The question on bytes that are not valid names how many and the line of the first.
    void invalidBytesQuestion()
    {
        const QString path = TestEnv::dataPath("real_cp1252.srt");
        Road road({"UTF-8"}, {2});
        road.open(path);
        QCOMPARE(road.f.fake->questions.size(), 1);
        // "à", "é", "é" on line 3; "«", "Œ", "»", "€" on line 6.
        QCOMPARE(road.f.fake->questions.first().message,
                 fill(L::Loc_OctetsInvalides(), {"7", path, "UTF-8", "3"}));
        QCOMPARE(road.f.fake->questions.first().actionCaption, L::Loc_ChoisirEncodage());
        QCOMPARE(road.f.fake->questions.first().cancelCaption, L::Loc_Annuler());
        QCOMPARE(road.f.fake->questions.first().alternateCaption, L::Loc_LireQuandMeme());
    }

    void notARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("what"); // as the message says it
        QTest::newRow("FIFO without a writer") << "fifo" << L::Loc_UnTube();
        QTest::newRow("a folder") << "folder" << L::Loc_UnDossier();
        QTest::newRow("an endless device") << "device" << L::Loc_UnPeripherique();
    }

    // Refused at once with a message naming it, by opening, by concatenating and by the
    // encoding preview; nothing waits and nothing changes.
    void notARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, what);
        QTemporaryDir dir;
        QString path = dir.filePath("subtitles.srt");
        if (kind == "fifo")
            QVERIFY(SpecialFiles::makeFifo(path));
        else if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir("subtitles.srt"));
        else
            path = QStringLiteral("/dev/zero");
        const QString message = fill(L::Loc_FichierIllisible(), {path, fill(L::Loc_PasFichierOrdinaire(), {what})});

        Road road({"UTF-8"}, {});
        TableauTest::setRows(kOld);
        road.open(path);
        QCOMPARE(road.f.fake->messages, QStringList{message});
        QCOMPARE(road.f.fake->modalWindows, QStringList());
        QCOMPARE(TableauTest::rows(), kOld);
        QVERIFY(!road.f.app->SrtFileLoaded);

        road.f.fake->messages.clear();
        road.f.app->soustitresenregistres();
        road.concatenate(path);
        QCOMPARE(road.f.fake->messages, QStringList{message});
        QCOMPARE(TableauTest::rows(), kOld);
        QVERIFY(!road.f.app->soustitresSontModifies());

        road.f.fake->messages.clear();
        Wencodage preview(path);
        QCOMPARE(road.f.fake->messages, QStringList{message});
        QVERIFY(preview.EFpreview->toPlainText().isEmpty());
    }
};

QUILLET_TEST(TestRealFiles)
#include "tst_realfiles.moc"
