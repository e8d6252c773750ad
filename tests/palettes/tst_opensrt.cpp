/*
 * Checks opening a subtitle file from the actions palette, end to end. Each test starts a
 * ShellFixture and writes the file's bytes into a temporary folder. It then scripts the fake
 * system services: the paths the file dialog returns, how modal dialogs are answered, and the
 * default answer to questions. Next it triggers the opening, by the button, by App::openSrtFile or
 * by the fixture's openFile. Last it inspects the table rows, the text view, the information
 * field, the loaded flag, and the messages and windows the fake recorded. Globals such as
 * Glo_AskEncodingAtEachLaunch are set after f.start() and before the opening, so that the opening
 * reads them.
 */
#include "common/TestEnv.h"
#include "common/TestFiles.h"
#include "common/TestRegistry.h"
#include "shell/ShellFixture.h"

#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "palettes/Wboutons.h"
#include "palettes/Wcontroles.h"
#include "palettes/Winformations.h"
#include "palettes/ChampTexte.h"
#include "palettes/Wtexte.h"
#include "platform/Encodings.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "table/TexteSubRip.h"
#include "settings/Wchoixframerate.h"
#include "settings/Wencodage.h"
#include "table/TableauTest.h"
#include "table/Wtableau.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using L = Localizables;
using TableauTest::Rows;

namespace {

// The encoding dialog answers with the given encoding and OK; the frame-rate dialog with the
// given rate and OK.
void answerDialogs(FakeSystemServices &fake, const QString &encoding, const QString &rate)
{
    // The lambda captures both strings by value because it is stored in the fake and called after
    // this function has returned. Any modal window other than the two dialogs is closed
    // unanswered.
    fake.onModal = [encoding, rate](QWidget *window) {
        if (auto *dialog = qobject_cast<Wencodage *>(window)) {
            // If the encoding name is not in the list, findText gives -1 and setCurrentIndex(-1)
            // leaves no item chosen.
            dialog->PMencodages->setCurrentIndex(dialog->PMencodages->findText(encoding));
            dialog->PushButton1->click();
        } else if (auto *dialog = qobject_cast<Wchoixframerate *>(window)) {
            dialog->CBXframerate->setEditText(rate);
            dialog->PushButton1->click();
        } else {
            window->close();
        }
    };
}

// Expected table rows as number, text, start and end. The first subtitle's two lines are one cell
// joined by a line feed.
const Rows kTwoSubtitles{
    {"1", "Hello\nworld", "00:00:01,000", "00:00:02,500"},
    {"2", "Bye", "00:00:03,000", "00:00:04,000"},
};
// The same two subtitles as SubRip bytes with LF line ends. Every block, the last included, ends
// with a blank line.
const QByteArray kTwoSubtitlesLF =
    "1\n00:00:01,000 --> 00:00:02,500\nHello\nworld\n\n2\n00:00:03,000 --> 00:00:04,000\nBye\n\n";

// The array is taken by value, so replace edits only the copy. For example, "a\nb" with "\r\n"
// gives "a\r\nb".
QByteArray withLineEnd(QByteArray text, const QByteArray &end)
{
    return text.replace("\n", end);
}

// A row for each file with the text view hidden, and one with it shown: columns "bytes" and
// "shown".
void addRowsViewHiddenAndShown(const QList<std::pair<const char *, QByteArray>> &files)
{
    // The values are streamed in the caller's column order: bytes first, then the shown flag.
    for (const auto &[name, bytes] : files) {
        QTest::addRow("%s, view hidden", name) << bytes << false;
        QTest::addRow("%s, view shown", name) << bytes << true;
    }
}

// The blocks of `count` subtitles as the table writes them, two accented lines each, from
// subtitle `first` on.
QList<QByteArray> blocks(int count)
{
    // Subtitles are numbered from 1 to count, and an empty list comes back for a count of 0.
    QList<QByteArray> out;
    for (int k = 1; k <= count; ++k) {
        // Subtitle k spans 2k to 2k + 1.5 as FTime values, so k = 3 spans 6 to 7.5. The tags are
        // made by FTime::tag, as the table writes them.
        const FTime debut(double(k) * 2.0), fin(double(k) * 2.0 + 1.5);
        // Encoded as UTF-8, so each accented letter takes two bytes. Every block ends with a blank
        // line, so join() gives a whole file.
        out.append(QString("%1\n%2 --> %3\nR\u00e9plique %1\nd\u00e9j\u00e0 dite\n\n")
                       .arg(k)
                       .arg(debut.tag(), fin.tag())
                       .toUtf8());
    }
    return out;
}

} // namespace

// Opening a subtitle file from the actions palette: the bytes decoded in the chosen
// encoding, line ends made LF, the rows replaced, the file made current and the commands
// that need subtitles made available.
class TestOpenSrt : public QObject
{
    Q_OBJECT
private slots:
    // One row per file: its name, its bytes, the encoding and frame rate typed into the dialogs
    // (an empty rate means no frame-rate question), the view's expected text and the expected
    // rows.
    void rowsFromTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("viewText");
        QTest::addColumn<Rows>("rows");

        // The view is expected to hold the decoded text with LF line ends. fromLatin1 is enough
        // because these bytes are ASCII.
        const QString lf = QString::fromLatin1(kTwoSubtitlesLF);
        QTest::newRow("LF") << "a.srt" << kTwoSubtitlesLF << "UTF-8" << "" << lf << kTwoSubtitles;
        // CR LF and lone CR line ends must give the same view text and rows as LF.
        QTest::newRow("CR LF") << "a.srt" << withLineEnd(kTwoSubtitlesLF, "\r\n") << "UTF-8" << ""
                               << lf << kTwoSubtitles;
        QTest::newRow("CR") << "a.srt" << withLineEnd(kTwoSubtitlesLF, "\r") << "UTF-8" << "" << lf
                            << kTwoSubtitles;
        // The byte-order mark is dropped from the view's text, and the two bytes C3 A9 decode as é
        // in UTF-8.
        QTest::newRow("UTF-8 with a byte-order mark")
            << "a.srt" << QByteArray("\xEF\xBB\xBF" "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xC3\xA9\r\n\r\n")
            << "UTF-8" << "" << QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\nCafé\n\n")
            << Rows{{"1", QString::fromUtf8("Café"), "00:00:01,000", "00:00:02,000"}};
        // Here é and è are single bytes, which come out right only because ISO-8859-1 is picked in
        // the encoding dialog.
        QTest::newRow("Latin-1 read in ISO-8859-1")
            << "a.srt" << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nCaf\xE9 cr\xE8me\n\n")
            << "ISO-8859-1" << "" << QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\nCafé crème\n\n")
            << Rows{{"1", QString::fromUtf8("Café crème"), "00:00:01,000", "00:00:02,000"}};
        // A failing QVERIFY in a data function returns at once, so the rows added before it still
        // run and the later rows are never added.
        QFile episode(TestEnv::dataPath("open_episode.srt"));
        QVERIFY(episode.open(QIODevice::ReadOnly));
        const QByteArray episodeBytes = episode.readAll();
        // The expected view text is derived from the file itself, so only the rows are written out
        // by hand.
        QTest::newRow("a file of a user, CR LF")
            << "Episode.srt" << episodeBytes << "UTF-8" << ""
            << Text::toLineFeeds(QString::fromUtf8(episodeBytes))
            << Rows{{"1", QString::fromUtf8("Bonjour à tous,\net bienvenue."), "00:00:01,000", "00:00:03,200"},
                    {"2", QString::fromUtf8("Voici notre épisode."), "00:00:04,000", "00:00:06,500"},
                    {"3", QString::fromUtf8("À bientôt !"), "00:00:07,100", "00:00:09,000"}};
        // At 25 frames a second, frame 25 is 1 s and frame 100 is 4 s. A "|" splits a subtitle
        // into lines.
        QTest::newRow("frame-based, 25 frames a second")
            << "a.sub" << QByteArray("{25}{50}Hello|world\r\n{75}{100}Bye\r\n") << "UTF-8" << "25"
            << QStringLiteral("{25}{50}Hello|world\n{75}{100}Bye\n")
            << Rows{{"1", "Hello\nworld", "00:00:01,000", "00:00:02,000"},
                    {"2", "Bye", "00:00:03,000", "00:00:04,000"}};
    }

    void rowsFromTheFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QFETCH(QString, rate);
        QFETCH(QString, viewText);
        QFETCH(Rows, rows);
        // The temporary folder and its file are removed when dir goes out of scope at the end of
        // the test.
        QTemporaryDir dir;
        const QString path = TestFiles::write(dir, name, bytes);
        ShellFixture f;
        f.start();
        Globales::Glo_AskEncodingAtEachLaunch = true;
        // The frame-rate question is enabled only for frame-based rows, so the modal windows asked
        // for can be compared exactly.
        Globales::Glo_AskFramerateAtEachLaunch = !rate.isEmpty();
        answerDialogs(*f.fake, encoding, rate);
        // An old row that the opening must replace completely.
        TableauTest::setRows({{"1", "old", "00:00:01,000", "00:00:02,000"}});
        // The fake file dialog answers with this path.
        f.fake->openAnswers = {path};

        // One click drives the whole road: file dialog, encoding and rate dialogs, reading, and
        // updating the palettes.
        Wboutons::instance()->PBopenSrtFile->click();

        QStringList filters;
        // value(0) gives an empty dialog if none was opened, and then the filter comparison fails
        // instead of crashing.
        for (const FileTypeFilter &filter : f.fake->openDialogs.value(0).filters)
            filters << filter.extensions;
        QCOMPARE(filters, (QStringList{"srt", "sub"}));
        // The encoding dialog comes first, then the frame-rate dialog when one is asked.
        QStringList asked{"Wencodage"};
        if (!rate.isEmpty())
            asked << "Wchoixframerate";
        QCOMPARE(f.fake->modalWindows, asked);
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), encoding);
        QCOMPARE(TableauTest::rows(), rows);
        QCOMPARE(Wtexte::instance()->texte(), viewText);
        // The information field shows the absolute path, even though TestFiles::write produced the
        // path.
        QCOMPARE(Winformations::instance()->EFpisteST->text(), QFileInfo(path).absoluteFilePath());
        QVERIFY(f.app->SrtFileLoaded);
        QVERIFY(f.fake->messages.isEmpty());
    }

    // A UTF-8 file opened without a question is read as it comes: the rows, the view's text and
    // the questions are those of the file read whole, whether the view is shown or not, the
    // file as the table writes it or not (a difference far in, past the first pieces read,
    // included); hidden, the view keeps nothing of a text the table gives back.
    void openedAsItComes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        const QByteArray small = blocks(3).join();
        const QList<QByteArray> many = blocks(6000); // several pieces
        QList<QByteArray> outOfOrder = many;
        outOfOrder.swapItemsAt(5990, 5991);
        QList<QByteArray> blankLine = many;
        blankLine[5990].prepend("\n");
        QList<QByteArray> badByte = many;
        badByte[5990].replace("dite", "d\xffte");
        QList<QByteArray> noTime = blocks(3);
        noTime[1] = "2\nno time\n\n";
        QList<QByteArray> renumbered = blocks(3);
        renumbered[0].replace(0, 1, "7");
        const QList<std::pair<const char *, QByteArray>> files{
            {"as the table writes it", small},
            {"many, as the table writes it", many.join()},
            {"many, out of order far in", outOfOrder.join()},
            {"many, one more blank line far in", blankLine.join()},
            {"many, a bad byte far in", badByte.join()},
            {"CR LF", withLineEnd(small, "\r\n")},
            {"byte-order mark", "\xEF\xBB\xBF" + small},
            {"a piece left out", noTime.join()},
            {"a number not in its place", renumbered.join()},
            {"no line end at the end", small.chopped(2)},
            {"frame-based", "{50}{75}a|b\n{100}{125}c\n"},
            {"out of order, equal starts keep their order",
             "1\n00:00:05,000 --> 00:00:06,000\nlast\n\n2\n00:00:01,000 --> 00:00:02,000\nfirst\n\n"
             "3\n00:00:01,000 --> 00:00:03,000\nsecond\n\n"},
        };
        addRowsViewHiddenAndShown(files);
    }
    void openedAsItComes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        // The expected result is built independently: the whole file is decoded at once, the
        // replaced bytes are counted, and line ends are made LF.
        const TextEncoding::Decoded decoded = TextEncoding("UTF-8").decodeReporting(bytes);
        const QString text = Text::toLineFeeds(decoded.text);
        ShellFixture f;
        f.start();
        // The rate is set before parsing, so frame-based rows are parsed at the same 25 frames a
        // second the program uses.
        Globales::Glo_MasterFPS = 25.0;
        const EnsembleSousTitres whole(text, Globales::Glo_MasterFPS);
        Rows expected;
        // Subtitles are fetched from 1, and rows are numbered from 1 whatever numbers the file
        // holds, as the renumbered row checks.
        for (int32_t k = 1; k <= whole.count(); ++k) {
            const SousTitre *st = whole.get(k);
            expected.append({QString::number(k), st->getTexte(), st->getDebut().tag(), st->getFin().tag()});
        }
        f.fake->defaultQuestionAnswer = 3; // bytes that are not UTF-8 are read anyway
        Globales::Glo_MasterEncoding = TextEncoding("UTF-8");
        Wtexte *view = Wtexte::instance();
        view->setVisible(shown);

        f.openFile(bytes);

        // Exactly one question is expected when decoding replaced any byte, as with the 0xFF byte,
        // and none otherwise.
        QCOMPARE(f.fake->questions.size(), decoded.replacedBytes > 0 ? 1 : 0);
        const Rows rows = TableauTest::rows();
        QCOMPARE(rows.size(), expected.size());
        // Rows are compared one by one, so that a failure among 6000 rows reports only the first
        // row that differs.
        for (qsizetype k = 0; k < rows.size(); ++k) {
            if (rows[k] != expected[k])
                QCOMPARE(rows[k], expected[k]);
        }
        // QVERIFY reports only the failed expression, not the two multi-megabyte texts.
        QVERIFY(view->texte() == text);
        // True when the file's text is exactly what the table would write for the rows it now
        // holds.
        const bool tableText = TexteSubRip::estLeTexteDe(text, Wtableau::instance()->LBst->modele()->toutesLesLignes());
        // The field has given up its own copy only when the view is hidden and the table can
        // rebuild the same text.
        QCOMPARE(view->EFst->estLibere(), !shown && tableText);
    }

    // A UTF-8 file read as it comes that holds text but no subtitle is refused with the
    // message that names it, as when read whole, whether the view is shown or not: the table
    // keeps the subtitles it had.
    void noSubtitleReadAsItComes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        QByteArray lines;
        // 60000 lines of 21 bytes make about 1.26 MB, with no blank line anywhere.
        for (int k = 0; k < 60000; ++k) // several pieces
            lines += "une ligne sans temps\n";
        const QList<std::pair<const char *, QByteArray>> files{
            {"plain text", "not a subtitle\nat all\n"},
            {"blocks without times", "1\nno time\n\n2\nnone either\n\n"},
            {"many lines, no blank", lines},
        };
        addRowsViewHiddenAndShown(files);
    }
    void noSubtitleReadAsItComes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        ShellFixture f;
        f.start();
        Globales::Glo_MasterEncoding = TextEncoding("UTF-8");
        Wtexte::instance()->setVisible(shown);
        // A valid file is opened first, so the failed opening has subtitles and a file name to
        // keep.
        f.openFile(kTwoSubtitlesLF, "before.srt");
        QCOMPARE(TableauTest::rows(), kTwoSubtitles);

        const QString path = f.openFile(bytes);

        // The localised template has the opened path put in its place.
        QCOMPARE(f.fake->messages, QStringList{Fonctions::ReplaceInOrder(L::Loc_AucunSousTitre(), {path})});
        QCOMPARE(TableauTest::rows(), kTwoSubtitles);
        QVERIFY(Winformations::instance()->EFpisteST->text().endsWith("before.srt"));
    }

    // The encoding dialog closed by its close box: the opening is cancelled, nothing changes.
    void encodingDialogClosedCancelsTheOpening()
    {
        QTemporaryDir dir;
        // 0xE9 is a lone Latin-1 byte, so the chosen encoding would matter if the reading went
        // ahead.
        const QString path = TestFiles::write(dir, "a.srt", "1\n00:00:01,000 --> 00:00:02,000\nCaf\xE9\n\n");
        ShellFixture f;
        f.start();
        Globales::Glo_MasterEncoding = Encodings::latin1();
        Globales::Glo_AskEncodingAtEachLaunch = true;
        const Rows before{{"1", "kept", "00:00:01,000", "00:00:02,000"}};
        TableauTest::setRows(before);
        // Called directly, which skips the file dialog and goes straight to the encoding question.
        f.app->openSrtFile(path);
        QCOMPARE(f.fake->modalWindows, QStringList{"Wencodage"});
        // The master encoding and the ask-each-time flag are both expected unchanged after the
        // cancel.
        QCOMPARE(Globales::Glo_MasterEncoding, Encodings::latin1());
        QVERIFY(Globales::Glo_AskEncodingAtEachLaunch);
        QCOMPARE(TableauTest::rows(), before);
        QVERIFY(!f.app->SrtFileLoaded);
        QCOMPARE(Winformations::instance()->EFpisteST->text(), L::Loc_Aucune());
        QVERIFY(Wtexte::instance()->texte().isEmpty());
        QVERIFY(f.fake->messages.isEmpty());
    }

    void controlsAfterOpening_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<int>("nextST");

        // With subtitles, NextST is expected to be the first row, 0; with none, it is -1.
        QTest::newRow("subtitles") << kTwoSubtitlesLF << false << 0;
        QTest::newRow("subtitles, grouped player") << kTwoSubtitlesLF << true << 0;
        QTest::newRow("empty file") << QByteArray() << false << -1;
        // Spaces, tabs and mixed line ends with no text count as no subtitles, just like an empty
        // file.
        QTest::newRow("only blank lines") << QByteArray("\n \r\n\t\n") << false << -1;
    }

    // Every control of the opening road, with what the file leaves for navigation; the
    // subtitles are marked saved even when the table held changes, and no palette is shown.
    void controlsAfterOpening()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, grouped);
        QFETCH(int, nextST);
        QTemporaryDir dir;
        const QString path = TestFiles::write(dir, "a.srt", bytes);
        ShellFixture f;
        f.start();
        // Without the encoding question, no modal dialog comes up during the opening.
        Globales::Glo_AskEncodingAtEachLaunch = false;
        Wpalettes *p = Wpalettes::instance();
        Wboutons *b = Wboutons::instance();
        Wcontroles *c = Wcontroles::instance();
        // With the player grouped, the current-subtitle box is expected to stay disabled after the
        // opening.
        if (grouped) {
            p->CBregrouper->setEnabled(true);
            p->CBregrouper->setChecked(true);
        }
        TableauTest::setRows({{"1", "old", "00:00:01,000", "00:00:02,000"}});
        // Marks the table changed and so enables Save, which lets the test see that the opening
        // marks the subtitles saved.
        f.app->soustitresmodifies();
        QVERIFY(b->PBsave->isEnabled());
        // Recorded before the opening, because the opening is expected to leave this field
        // untouched.
        const QString lastEnd = Winformations::instance()->EFlongST->text();

        f.app->openSrtFile(path);

        const QList<QWidget *> enabled{p->CBtableau,   p->CBmodification, p->CBsearchreplace,
                                       p->CBtexte,     p->CBcontroles,    b->PBsaveAs,
                                       p->BBdecalage,  p->STdecalage,     b->PBappend,
                                       b->PBsaveCut,   c->BBstprec,       c->BBstsuiv,
                                       c->BBfirstSt,   c->BBlastSt,       b->PBcloseProject};
        for (QWidget *w : enabled)
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName() + w->metaObject()->className()));
        QVERIFY(!b->PBopenSrtFile->isEnabled());
        QVERIFY(!b->PBcreerSrt->isEnabled());
        QVERIFY(!b->PBsave->isEnabled());
        QVERIFY(!f.app->soustitresSontModifies());
        QCOMPARE(p->CBsousTitreCourant->isEnabled(), !grouped);
        QVERIFY(!p->CBtableau->isChecked());
        QVERIFY(!Wtableau::instance()->isVisible());
        QVERIFY(!p->CBtexte->isChecked());
        QVERIFY(!Wtexte::instance()->isVisible());
        // Movie controls wait for a movie.
        QVERIFY(!c->BBplaypause->isEnabled());
        QVERIFY(!p->CBposition->isEnabled());

        QCOMPARE(Wtableau::instance()->NextST, nextST);
        QCOMPARE(Wtableau::instance()->PrevST, -1);
        // Two rows for the two subtitles, and none for the empty rows.
        QCOMPARE(Wtableau::instance()->LBst->ListCount(), nextST == 0 ? 2 : 0);
        QVERIFY(f.app->SrtFileLoaded);
        // The end of the last subtitle is shown only once the table is normalised again.
        QCOMPARE(Winformations::instance()->EFlongST->text(), lastEnd);
    }

    void fileNotOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("messages");

        // An empty name puts a null path in the answers, which stands for the file dialog being
        // cancelled.
        QTest::newRow("dialog cancelled") << "" << 0;
        QTest::newRow("missing file") << "missing.srt" << 1;
        QTest::newRow("a folder") << "folder.srt" << 1;
    }

    // Nothing of the table, the palettes or the flags changes; a file that cannot be read is
    // named in a message, before any encoding question.
    void fileNotOpened()
    {
        QFETCH(QString, name);
        QFETCH(int, messages);
        QTemporaryDir dir;
        // A folder named like a subtitle file: the path exists but cannot be read as a file.
        QVERIFY(QDir(dir.path()).mkdir("folder.srt"));
        ShellFixture f;
        f.start();
        Globales::Glo_AskEncodingAtEachLaunch = true;
        const Rows before{{"1", "kept", "00:00:01,000", "00:00:02,000"}};
        TableauTest::setRows(before);
        f.fake->openAnswers = {name.isEmpty() ? QString() : dir.filePath(name)};

        Wboutons::instance()->PBopenSrtFile->click();

        QCOMPARE(f.fake->messages.size(), messages);
        // The message names the full path that was asked for.
        if (messages)
            QVERIFY(f.fake->messages.first().contains(dir.filePath(name)));
        // The encoding question is on, yet no dialog appears, because the failed read stops the
        // opening before the question.
        QVERIFY(f.fake->modalWindows.isEmpty());
        QCOMPARE(TableauTest::rows(), before);
        QVERIFY(!f.app->SrtFileLoaded);
        QCOMPARE(Winformations::instance()->EFpisteST->text(), L::Loc_Aucune());
        QVERIFY(Wboutons::instance()->PBopenSrtFile->isEnabled());
        QVERIFY(!Wpalettes::instance()->CBtableau->isEnabled());
        QVERIFY(Wtexte::instance()->texte().isEmpty());
    }
};

QUILLET_TEST(TestOpenSrt)
#include "tst_opensrt.moc"
