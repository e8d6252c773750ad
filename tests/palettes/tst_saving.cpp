/*
 * Checks how the subtitle table is saved as SubRip text, driven through the shell fixture and its
 * fake system services. Each test starts the program with prepare, which puts rows in the table,
 * marks them modified and sets the current subtitle file and movie. It queues the fake's
 * saveAnswers and questionAnswers before a click on Save or Save as. Then it compares the bytes on
 * disk, the recorded questions, messages and save dialogs, and the state that verifySaved or
 * verifyNotSaved expects. Most tests take their cases from a matching _data table.
 */
#include "common/FullDisk.h"
#include "common/SpecialFiles.h"
#include "common/TestFiles.h"
#include "common/TestRegistry.h"
#include "shell/ShellFixture.h"

#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "palettes/Wboutons.h"
#include "palettes/Winformations.h"
#include "palettes/Wtexte.h"
#include "platform/Encodings.h"
#include "platform/Text.h"
#include "table/TableauTest.h"
#include "table/Wtableau.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using L = Localizables;
using TableauTest::Rows;
using TableauTest::setRows;
using TestFiles::contents;

namespace {

// Two bytes per character, high byte first.
QByteArray bigEndian16(const QString &text)
{
    // Works on UTF-16 code units: "é" (U+00E9) gives 0x00 0xE9, and a character outside the basic
    // plane gives its two surrogates in turn.
    QByteArray out;
    for (const QChar c : text)
        out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return out;
}

// The same subtitle and the bytes expected for it in UTF-8: number, start and end joined by " -->
// ", each text line, then an empty line after the block.
const Rows kHelloWorld{{"1", "Hello\nworld", "00:00:01,000", "00:00:02,500"}};
const QByteArray kHelloWorldBytes = "1\n00:00:01,000 --> 00:00:02,500\nHello\nworld\n\n";

// The program started, the table holding the rows, modified, and the current subtitle file
// and movie as given (empty: none).
void prepare(ShellFixture &f, const Rows &rows, const QString &current = QString(),
             const QString &movie = QString())
{
    // Order matters: the new-file button comes first, then the rows, then the modified mark, so
    // that Save is enabled and verifyNotSaved can expect the modified state to stay.
    f.start();
    Wboutons::instance()->PBcreerSrt->click();
    setRows(rows);
    f.app->soustitresmodifies();
    Winformations *info = Winformations::instance();
    // An empty name shows Loc_Aucune, which is the text verifyNotSaved compares with when no file
    // was current.
    info->EFpisteST->setText(current.isEmpty() ? L::Loc_Aucune() : current);
    info->EFpisteFilm->setText(movie.isEmpty() ? L::Loc_Aucune() : movie);
}

// About 7 KB of subtitles: more than a page of the disk, less than a write buffer.
Rows manyRows()
{
    // Row i+1 runs from second 2i+1 to 2i+2, so 100 rows end at 00:03:20; each block is about 70
    // bytes.
    Rows rows;
    for (int i = 0; i < 100; ++i)
        rows.append({QString::number(i + 1), QStringLiteral("Subtitle number %1, a line of text").arg(i + 1),
                     FTime(double(2 * i + 1)).tag(), FTime(double(2 * i + 2)).tag()});
    return rows;
}

// After a good save the chosen path is current, nothing is modified, Save is disabled and no
// message was shown.
void verifySaved(ShellFixture &f, const QString &path)
{
    QCOMPARE(Winformations::instance()->EFpisteST->text(), path);
    QVERIFY(!f.app->soustitresSontModifies());
    QVERIFY(!Wboutons::instance()->PBsave->isEnabled());
    QVERIFY(f.fake->messages.isEmpty());
}

// After a failed or declined save the former current file still shows and the subtitles stay
// modified with Save enabled; callers check any messages themselves.
void verifyNotSaved(ShellFixture &f, const QString &current)
{
    QCOMPARE(Winformations::instance()->EFpisteST->text(), current);
    QVERIFY(f.app->soustitresSontModifies());
    QVERIFY(Wboutons::instance()->PBsave->isEnabled());
}

} // namespace

// Saving the table as SubRip text: the bytes written, the names suggested, the replace
// question, and failures that leave the old file and the modified state alone.
class TestSaving : public QObject
{
    Q_OBJECT
private slots:
    // The expected bytes show the writer's rules: CRLF and lone CR in a text become LF, a row with
    // empty text is dropped, rows are sorted by start and renumbered (7 and 4 become 2 and 1),
    // ISO-8859-1 writes é as 0xE9, and "UTF-16" writes FE FF and then big-endian units.
    void bytesWritten_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("one subtitle, UTF-8") << kHelloWorld << "UTF-8" << kHelloWorldBytes;
        QTest::newRow("empty table") << Rows{} << "UTF-8" << QByteArray();
        QTest::newRow("line ends of every kind in a text")
            << Rows{{"1", "a\r\nb\rc\nd", "00:00:01,000", "00:00:02,000"}} << "UTF-8"
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\na\nb\nc\nd\n\n");
        QTest::newRow("rows normalised first")
            << Rows{{"7", "second", "00:00:05,000", "00:00:06,000"},
                    {"3", "", "00:00:02,000", "00:00:03,000"},
                    {"4", "first", "00:00:01,000", "00:00:02,000"}}
            << "UTF-8"
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nfirst\n\n"
                          "2\n00:00:05,000 --> 00:00:06,000\nsecond\n\n");
        QTest::newRow("accents in ISO-8859-1")
            << Rows{{"1", QString::fromUtf8("Café"), "00:00:01,000", "00:00:02,000"}} << "ISO-8859-1"
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nCaf\xE9\n\n");
        QTest::newRow("UTF-16, big-endian after its byte-order mark")
            << Rows{{"1", QString::fromUtf8("é"), "00:00:01,000", "00:00:02,000"}} << "UTF-16"
            << QByteArray("\xFE\xFF") + bigEndian16(QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\né\n\n"));
    }

    // With no current file, Save opens the save dialog, and the queued answer picks out.srt.
    void bytesWritten()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, encoding);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("out.srt");
        ShellFixture f;
        prepare(f, rows);
        Globales::Glo_MasterEncoding = Encodings::byInternetName(encoding);
        // Guards against a name in the table that the encoding lookup does not know, which would
        // make the byte comparison meaningless.
        QVERIFY(Globales::Glo_MasterEncoding.isValid());
        f.fake->saveAnswers = {path};

        Wboutons::instance()->PBsave->click();

        QCOMPARE(contents(path), bytes);
        QVERIFY(f.fake->questions.isEmpty());
        verifySaved(f, path);
        // The text view shows what was saved, before its conversion.
        QCOMPARE(Wtexte::instance()->texte(), f.app->unParse());
        // The file reads back in the same encoding.
        const QString saved = f.app->unParse();
        // The file is read back with the question at each launch turned off. The comparison goes
        // through toLineFeeds because the written file holds only LF, even where the table text
        // held CR.
        Globales::Glo_AskEncodingAtEachLaunch = false;
        f.app->openSrtFile(path);
        QCOMPARE(f.app->unParse(), Text::toLineFeeds(saved));
    }

    // Suggested names: no file and no movie gives "Subtitles.srt". A movie gives its file name
    // plus " (ST).srt". Save as on a file puts "(bis)" before its name and keeps the extension.
    // Save on a .sub file keeps its base name with ".srt". An empty suggestion means Save writes
    // at once, with no dialog.
    void suggestedName_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("movie");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("suggested");

        QTest::newRow("save, nothing open") << "" << "" << "save" << "Subtitles.srt";
        QTest::newRow("save as, nothing open") << "" << "" << "saveAs" << "Subtitles.srt";
        QTest::newRow("save, a movie open") << "" << "/films/Holiday.mov" << "save"
                                            << "Holiday.mov (ST).srt";
        QTest::newRow("save as, a subtitle file")
            << "Episode.srt" << "/films/Holiday.mov" << "saveAs" << "(bis)Episode.srt";
        QTest::newRow("save as, a frame-based file") << "Episode.sub" << "" << "saveAs"
                                                     << "(bis)Episode.sub";
        QTest::newRow("save, a frame-based file") << "Episode.sub" << "" << "save" << "Episode.srt";
        QTest::newRow("save, a subtitle file: no dialog") << "Episode.srt" << "" << "save" << "";
    }

    // Save writes the current SubRip file; without one, or over a frame-based file it was
    // read from, it asks for a file, as Save as does. A file chosen becomes the current one.
    void suggestedName()
    {
        QFETCH(QString, current);
        QFETCH(QString, movie);
        QFETCH(QString, button);
        QFETCH(QString, suggested);
        QTemporaryDir dir;
        const QByteArray old = "old bytes";
        // The current file is made real, with known bytes, so the test can show it is overwritten
        // only when Save needs no dialog.
        if (!current.isEmpty()) {
            current = dir.filePath(current);
            QVERIFY(TestFiles::write(current, old));
        }
        const QString chosen = dir.filePath("chosen.srt");
        ShellFixture f;
        prepare(f, kHelloWorld, current, movie);
        f.fake->saveAnswers = {chosen};

        QPushButton *push = button == "save" ? Wboutons::instance()->PBsave
                                             : Wboutons::instance()->PBsaveAs;
        push->click();

        if (suggested.isEmpty()) {
            QVERIFY(f.fake->saveDialogs.isEmpty());
            QCOMPARE(contents(current), kHelloWorldBytes);
            verifySaved(f, current);
            return;
        }
        // Exactly one dialog, offering only the "srt" extension. The chosen file gets the
        // subtitles, and a current file that was not chosen keeps its old bytes.
        QCOMPARE(f.fake->saveDialogs.size(), 1);
        QCOMPARE(f.fake->saveDialogs[0].suggestedName, suggested);
        QCOMPARE(f.fake->saveDialogs[0].filters.size(), 1);
        QCOMPARE(f.fake->saveDialogs[0].filters[0].extensions, QStringList{"srt"});
        QCOMPARE(contents(chosen), kHelloWorldBytes);
        verifySaved(f, chosen);
        if (!current.isEmpty())
            QCOMPARE(contents(current), old);
    }

    // No save answer is queued, so the one dialog gives no file; nothing is written and the state
    // stays unsaved.
    void saveAsCancelled()
    {
        ShellFixture f;
        prepare(f, kHelloWorld);
        Wboutons::instance()->PBsaveAs->click();
        QCOMPARE(f.fake->saveDialogs.size(), 1);
        verifyNotSaved(f, L::Loc_Aucune());
    }

    // Answer 1 stands for yes and 2 for no to the replace question.
    void replaceQuestion_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("written");

        QTest::newRow("yes") << QList<int>{1} << true;
        QTest::newRow("no") << QList<int>{2} << false;
    }

    // An existing file is replaced only after a yes, each time.
    void replaceQuestion()
    {
        // The existing file is current, so Save writes to it without a dialog but asks first
        // whether to replace it.
        QFETCH(QList<int>, answers);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath("Episode.srt");
        QVERIFY(TestFiles::write(path, "old bytes"));
        ShellFixture f;
        prepare(f, kHelloWorld, path);
        f.fake->questionAnswers = answers;

        Wboutons::instance()->PBsave->click();

        QCOMPARE(f.fake->questions.size(), 1);
        const FakeSystemServices::Question &q = f.fake->questions[0];
        QCOMPARE(q.message, L::Loc_ConfirmationEcraser());
        QCOMPARE(q.explanation, L::Loc_ChangementsPerdus());
        QCOMPARE(q.actionCaption, L::Loc_Oui());
        QCOMPARE(q.cancelCaption, L::Loc_Non());
        QCOMPARE(contents(path), written ? kHelloWorldBytes : QByteArray("old bytes"));
        QCOMPARE(f.app->soustitresSontModifies(), !written);
        if (!written)
            return;
        // Saving again asks again, since the file now exists.
        f.app->soustitresmodifies();
        Wboutons::instance()->PBsave->click();
        QCOMPARE(f.fake->questions.size(), 2);
    }

    // Two targets that cannot be written: a path under a regular file, and a name taken by a
    // folder.
    void failedWrite_data()
    {
        QTest::addColumn<QString>("target");

        QTest::newRow("folder that is a file") << "plain.txt/out.srt";
        QTest::newRow("name of a folder") << "folder.srt";
    }

    // A write that fails names the file, leaves the current file whole and current, and the
    // subtitles still modified.
    void failedWrite()
    {
        // Both blocking entries are made before the save. Afterwards they must be untouched, and
        // the former current file keeps its bytes.
        QFETCH(QString, target);
        QTemporaryDir dir;
        const QString current = dir.filePath("Episode.srt");
        QVERIFY(TestFiles::write(current, "old bytes"));
        QVERIFY(TestFiles::write(dir.filePath("plain.txt"), "a file"));
        QVERIFY(QDir(dir.path()).mkdir("folder.srt"));
        const QString path = dir.filePath(target);
        ShellFixture f;
        prepare(f, kHelloWorld, current);
        f.fake->saveAnswers = {path};

        Wboutons::instance()->PBsaveAs->click();

        QCOMPARE(f.fake->messages.size(), 1);
        QVERIFY(f.fake->messages[0].contains(path));
        QCOMPARE(contents(current), QByteArray("old bytes"));
        QVERIFY(QFileInfo(dir.filePath("folder.srt")).isDir());
        QCOMPARE(contents(dir.filePath("plain.txt")), QByteArray("a file"));
        verifyNotSaved(f, current);
    }

    // A disk too full for the new file: the old file stays whole, the user reads the system's
    // reason, and the subtitles stay modified.
    void fullDisk()
    {
        // Skips when no small full filesystem can be mounted. manyRows makes the new file larger
        // than a disk page, so the write cannot fit.
        FullDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(disk.skipReason()));
        const QString path = disk.filePath("Episode.srt");
        QVERIFY(TestFiles::write(path, "old bytes"));
        QVERIFY(disk.fill());
        ShellFixture f;
        prepare(f, manyRows(), path);

        Wboutons::instance()->PBsave->click();

        QCOMPARE(f.fake->messages.size(), 1);
        QVERIFY2(f.fake->messages[0].contains(path), qPrintable(f.fake->messages[0]));
        // The message must carry the system's own text for a full disk, not only the file name.
        QVERIFY2(f.fake->messages[0].contains("No space left on device"), qPrintable(f.fake->messages[0]));
        QCOMPARE(contents(path), QByteArray("old bytes"));
        // The only entry left is the old file, so a failed save leaves no partial or extra file
        // behind.
        QCOMPARE(disk.entries(), QStringList{"Episode.srt"});
        verifyNotSaved(f, path);
    }

    // refusedAs is a word that the refusal message must contain.
    void targetsThatAreNoRegularFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("refusedAs"); // empty: written

        QTest::newRow("link to a subtitle file") << "Episode.srt" << "";
        QTest::newRow("link to a device") << "null" << "a device";
        QTest::newRow("link to a FIFO") << "fifo" << "a FIFO";
    }

    // Saving through a link writes the file it leads to and keeps the link; a device or a
    // FIFO is named in a message and left alone.
    void targetsThatAreNoRegularFile()
    {
        QFETCH(QString, target);
        QFETCH(QString, refusedAs);
        QTemporaryDir dir;
        QVERIFY(TestFiles::write(dir.filePath("Episode.srt"), "old bytes"));
        QVERIFY(SpecialFiles::makeFifo(dir.filePath("fifo")));
        // A device node can only be made with root rights, so without them the whole test is
        // skipped.
        if (!SpecialFiles::makeNullDevice(dir.filePath("null")))
            QSKIP("making a device node needs root");
        const QString link = dir.filePath("link.srt");
        // The link target is a relative name, so link.srt leads to the entry of that name in the
        // same folder.
        QVERIFY(QFile::link(target, link));
        ShellFixture f;
        prepare(f, kHelloWorld);
        f.fake->saveAnswers = {link};

        Wboutons::instance()->PBsaveAs->click();

        using SpecialFiles::typeAt;
        // Each special entry keeps its type: the link stays a link and is not replaced by a
        // regular file, and the device and FIFO stay as they are.
        QCOMPARE(typeAt(link), mode_t(S_IFLNK));
        QCOMPARE(typeAt(dir.filePath("null")), mode_t(S_IFCHR));
        QCOMPARE(typeAt(dir.filePath("fifo")), mode_t(S_IFIFO));
        if (refusedAs.isEmpty()) {
            QCOMPARE(contents(dir.filePath("Episode.srt")), kHelloWorldBytes);
            verifySaved(f, link);
            return;
        }
        QCOMPARE(f.fake->messages.size(), 1);
        QVERIFY2(f.fake->messages[0].contains(link) && f.fake->messages[0].contains(refusedAs),
                 qPrintable(f.fake->messages[0]));
        // The same four entries as before the save, so nothing was made beside them.
        QVERIFY(f.fake->questions.isEmpty()); // nothing to replace: no question first
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 (QStringList{"Episode.srt", "fifo", "link.srt", "null"}));
        verifyNotSaved(f, L::Loc_Aucune());
    }

    // Answers go in the order of the questions. "other size, replaced" answers 1 to the changed
    // question and then 1 to the replace question. "removed" asks nothing, since there is nothing
    // to replace.
    void changedByAnotherProgram_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("written");

        const QString changed = "changed", replace = "replace";
        QTest::newRow("unchanged") << "none" << QList<int>{1} << QStringList{replace} << true;
        QTest::newRow("other size, kept") << "size" << QList<int>{2} << QStringList{changed} << false;
        QTest::newRow("other size, replaced")
            << "size" << QList<int>{1, 1} << QStringList{changed, replace} << true;
        QTest::newRow("same size, other time, kept")
            << "time" << QList<int>{2} << QStringList{changed} << false;
        QTest::newRow("removed") << "removed" << QList<int>{} << QStringList{} << true;
    }

    // Saving over a file that another program wrote after it was opened asks first; the
    // program's own save is no such change.
    void changedByAnotherProgram()
    {
        QFETCH(QString, change);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, questions);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath("Episode.srt");
        const QByteArray opened = "1\n00:00:01,000 --> 00:00:02,000\nold\n\n";
        // "time" swaps "old" for "new" so the size stays equal and only the modification time
        // tells the change.
        const QByteArray other = change == "size" ? opened + "2\n00:00:03,000 --> 00:00:04,000\nnew\n\n"
                                                  : QByteArray(opened).replace("old", "new");
        QVERIFY(TestFiles::write(path, opened));
        ShellFixture f;
        f.start();
        Globales::Glo_AskEncodingAtEachLaunch = false;
        f.app->openSrtFile(path);
        QCOMPARE(Winformations::instance()->EFpisteST->text(), path);
        setRows(kHelloWorld);
        f.app->soustitresmodifies();
        // Taken after the program opened the file, so the later time set below is newer than what
        // the program saw.
        const QDateTime openedAt = QFileInfo(path).lastModified();
        if (change == "removed") {
            QVERIFY(QFile::remove(path));
        } else if (change != "none") {
            QVERIFY(TestFiles::write(path, other));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Moving the time 5 s ahead makes the change visible even when the rewrite lands
            // within the same timestamp as the opening.
            QVERIFY(file.setFileTime(openedAt.addSecs(5), QFileDevice::FileModificationTime));
        }
        f.fake->questionAnswers = answers;

        Wboutons::instance()->PBsave->click();

        QStringList asked;
        // Each recorded question is turned into "replace", "changed" or its raw message, so an
        // unexpected question shows up in the comparison.
        for (const FakeSystemServices::Question &q : f.fake->questions) {
            if (q.message == L::Loc_ConfirmationEcraser())
                asked << "replace";
            else if (q.message == Fonctions::ReplaceInOrder(L::Loc_FichierModifieAilleurs(), {path}))
                asked << "changed";
            else
                asked << q.message;
        }
        QCOMPARE(asked, questions);
        QCOMPARE(contents(path), written ? kHelloWorldBytes : other);
        QCOMPARE(f.app->soustitresSontModifies(), !written);
        if (!written)
            return;
        // The file as saved here is the one known: the next save asks the usual question only.
        f.fake->questions.clear();
        f.fake->questionAnswers = {1};
        f.app->soustitresmodifies();
        Wboutons::instance()->PBsave->click();
        QCOMPARE(f.fake->questions.size(), 1);
        QCOMPARE(f.fake->questions[0].message, L::Loc_ConfirmationEcraser());
    }

    // With answer 1, € is left out, leaving "10 " with its trailing space, and é is written as the
    // Latin-1 byte 0xE9. With answer 2 the old bytes stay.
    void charactersTheEncodingCannotHold_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("write without them")
            << 1 << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n10 \nCaf\xE9\n\n");
        QTest::newRow("write nothing") << 2 << QByteArray("old bytes");
    }

    // The user is asked before anything is written; declining leaves the old file.
    void charactersTheEncodingCannotHold()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("Episode.srt");
        QVERIFY(TestFiles::write(path, "old bytes"));
        ShellFixture f;
        prepare(f, {{"1", QString::fromUtf8("10 €\nCafé"), "00:00:01,000", "00:00:02,000"}}, path);
        Globales::Glo_MasterEncoding = Encodings::latin1();
        // The file exists, so the first answer, 1, goes to the replace question and the second to
        // the question on characters the encoding cannot hold.
        f.fake->questionAnswers = {1, answer};

        Wboutons::instance()->PBsave->click();

        QCOMPARE(f.fake->questions.size(), 2);
        // The question names only the characters Latin-1 lacks: € is listed, é is not.
        QVERIFY(f.fake->questions[1].message.contains(QString::fromUtf8("€")));
        QVERIFY(!f.fake->questions[1].message.contains(QString::fromUtf8("é")));
        QCOMPARE(contents(path), bytes);
        QCOMPARE(f.app->soustitresSontModifies(), answer != 1);
    }
};

QUILLET_TEST(TestSaving)
#include "tst_saving.moc"
