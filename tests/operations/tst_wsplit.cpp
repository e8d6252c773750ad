/*
 * Tests the split of the open subtitles in two files at a cut time: a fixture loads a table, the
 * cut is typed in the Wsplit window and its split button is clicked, while fake services answer
 * the two save dialogs in order and record the messages and questions shown. The cases check the
 * exact bytes of each part, the renumbering and shifting of part 2, and that the table itself is
 * neither changed nor marked modified. Other cases check that nothing is written when both answers
 * name one file, by path, link or linked folder, when a target is no regular file, or when a write
 * fails. Helpers build the rows, the expected bytes of the wide encodings, and a forked child
 * process under a file-size limit that sends its messages back through a pipe.
 * Globales::Glo_MasterEncoding is set by some tests and read when the parts are encoded.
 */
#include "common/FullDisk.h"
#include "common/TestFiles.h"
#include "common/TestRegistry.h"
#include "model/Localizables.h"
#include "operations/OperationsTest.h"
#include "operations/Wsplit.h"
#include "platform/Encodings.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace OperationsTest;
using TestFiles::contents;

namespace {
// Three subtitles with gaps between them, the second holding two lines of text, so a cut can fall
// inside, between or at the edges of subtitles.
Rows three()
{
    return numbered({{"one", "00:00:01,000", "00:00:02,000"},
                     {"two\nlines", "00:00:05,000", "00:00:08,000"},
                     {"three", "00:00:10,000", "00:00:12,000"}});
}

// The text in UTF-16 or UTF-32, most significant byte first, after its byte-order mark.
QByteArray bigEndian(const QString &text, int width)
{
    // The mark comes first: U+FEFF gives FE FF at width 2 and 00 00 FE FF at width 4.
    QList<uint> units{0xFEFF};
    // At width 2 each UTF-16 code unit is kept, so a character beyond U+FFFF such as the emoji
    // stays a surrogate pair; width 4 takes whole code points.
    if (width == 2) {
        for (const QChar c : text)
            units.append(c.unicode());
    } else {
        units += text.toUcs4();
    }
    QByteArray out;
    // Each unit gives `width` bytes, the highest shift first: 0x00E9 at width 2 gives 00 E9, at
    // width 4 00 00 00 E9.
    for (const uint c : units)
        for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
            out.append(char((c >> shift) & 0xFF));
    return out;
}

// Three short subtitles in the first minute, then many more: split at one minute, part 1
// is small and part 2 is not.
Rows shortThenLong()
{
    QList<QStringList> cells{{"one", "00:00:01,000", "00:00:02,000"},
                             {"two", "00:00:05,000", "00:00:08,000"},
                             {"three", "00:00:10,000", "00:00:12,000"}};
    // Subtitle k runs from 61 + 2k to 62 + 2k seconds, so the 150 added ones span 61 to 360
    // seconds, all after a cut at one minute.
    for (int k = 0; k < 150; ++k)
        cells.append({QStringLiteral("Subtitle %1 after the first minute").arg(k), FTime(61.0 + 2 * k).tag(),
                      FTime(62.0 + 2 * k).tag()});
    return numbered(cells);
}

// Runs the road in a child process whose files may not grow past `limit` bytes, and gives the
// messages it showed; a child ended otherwise gives why.
QStringList underFileSizeLimit(rlim_t limit, const std::function<QStringList()> &road)
{
    // The pipe carries the child's messages to the parent, since nothing the child changes in
    // memory reaches it.
    int tube[2];
    if (::pipe(tube) != 0)
        return {QStringLiteral("no pipe")};
    // Flushing every stdio stream before the fork keeps buffered output from being written twice,
    // once by each process.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    // Child: exit status 20 means the limit could not be set and 21 that the messages were not all
    // sent; _exit skips the destructors and exit handlers of the copied parent state.
    if (pid == 0) {
        ::close(tube[0]);
        // Soft and hard limit are both set, so the child cannot raise the soft one again; a write
        // past it fails or, if the process is killed by SIGXFSZ, the parent reports the signal.
        const rlimit rl{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
            ::_exit(20);
        const QByteArray out = road().join(u'\n').toUtf8();
        const bool sent = ::write(tube[1], out.constData(), size_t(out.size())) == out.size();
        ::_exit(sent ? 0 : 21);
    }
    ::close(tube[1]);
    QByteArray in;
    char buffer[4096];
    // Reading until end of file works because the parent has closed its own write end; the end
    // comes when the child exits.
    for (ssize_t n; (n = ::read(tube[0], buffer, sizeof buffer)) > 0;)
        in.append(buffer, n);
    ::close(tube[0]);
    int status = 0;
    // A failed fork reaches here too: with both write ends closed the read loop ends at once.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return {QStringLiteral("no child")};
    if (WIFSIGNALED(status))
        return {QStringLiteral("ended by signal %1").arg(WTERMSIG(status))};
    if (WEXITSTATUS(status) != 0)
        return {QStringLiteral("exit status %1").arg(WEXITSTATUS(status))};
    // SkipEmptyParts makes a child that showed no message give an empty list rather than one empty
    // string.
    return QString::fromUtf8(in).split(u'\n', Qt::SkipEmptyParts);
}
} // namespace

// Each test builds its own Fixture and temporary folder; Wsplit::instance() opens the window, and
// the split closes it, as Wsplit::existing() checks.
class TestWsplit : public QObject
{
    Q_OBJECT
private slots:
    // Each row: the table, the cut typed in the field, and the bytes expected in the files for
    // part 1 and part 2.
    void split_data()
    {
        QTest::addColumn<Rows>("table");
        QTest::addColumn<QString>("cut");
        QTest::addColumn<QByteArray>("part1");
        QTest::addColumn<QByteArray>("part2");

        // Cut at 6 s: "two" (5 to 8 s) is divided, part 1 ending 5 ms before the cut at 5.995;
        // part 2 is renumbered from 1 and shifted by 6 s, "two" 0 to 2, "three" 10-6=4 to 12-6=6.
        QTest::newRow("cut inside the second subtitle")
            << three() << "00:00:06,000"
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\none\n\n"
                          "2\n00:00:05,000 --> 00:00:05,995\ntwo\nlines\n\n")
            << QByteArray("1\n00:00:00,000 --> 00:00:02,000\ntwo\nlines\n\n"
                          "2\n00:00:04,000 --> 00:00:06,000\nthree\n\n");
        // Cut at 9 s: no subtitle is divided, and "three" shifted by 9 s runs 1 to 3.
        QTest::newRow("cut between subtitles")
            << three() << "00:00:09,000"
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\none\n\n"
                          "2\n00:00:05,000 --> 00:00:08,000\ntwo\nlines\n\n")
            << QByteArray("1\n00:00:01,000 --> 00:00:03,000\nthree\n\n");
        // A start equal to the cut puts the whole subtitle in part 2: "two" 5-5=0 to 8-5=3.
        QTest::newRow("a subtitle starting at the cut is not divided")
            << three() << "00:00:05,000"
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\none\n\n")
            << QByteArray("1\n00:00:00,000 --> 00:00:03,000\ntwo\nlines\n\n"
                          "2\n00:00:05,000 --> 00:00:07,000\nthree\n\n");
        // An end equal to the cut divides it: part 1 keeps 5 to 7.995 and part 2 gets 0 to 0.
        QTest::newRow("a subtitle ending at the cut is divided")
            << three() << "00:00:08,000"
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\none\n\n"
                          "2\n00:00:05,000 --> 00:00:07,995\ntwo\nlines\n\n")
            << QByteArray("1\n00:00:00,000 --> 00:00:00,000\ntwo\nlines\n\n"
                          "2\n00:00:02,000 --> 00:00:04,000\nthree\n\n");
        // An empty part gives an empty file, and part 2 is unshifted because the cut is zero.
        QTest::newRow("cut at zero: part 1 empty")
            << three() << "00:00:00,000" << QByteArray()
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\none\n\n"
                          "2\n00:00:05,000 --> 00:00:08,000\ntwo\nlines\n\n"
                          "3\n00:00:10,000 --> 00:00:12,000\nthree\n\n");
        // Cut at 1.5 s: "one" keeps 1 to 1.495 in part 1 and 0 to 0.5 in part 2; the others shift
        // by 1.5 s.
        QTest::newRow("cut inside the first subtitle divides it")
            << three() << "00:00:01,500"
            << QByteArray("1\n00:00:01,000 --> 00:00:01,495\none\n\n")
            << QByteArray("1\n00:00:00,000 --> 00:00:00,500\none\n\n"
                          "2\n00:00:03,500 --> 00:00:06,500\ntwo\nlines\n\n"
                          "3\n00:00:08,500 --> 00:00:10,500\nthree\n\n");
        QTest::newRow("cut after the last end: part 2 empty")
            << three() << "01:00:00,000"
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\none\n\n"
                          "2\n00:00:05,000 --> 00:00:08,000\ntwo\nlines\n\n"
                          "3\n00:00:10,000 --> 00:00:12,000\nthree\n\n")
            << QByteArray();
        // Even with no subtitles both save dialogs are shown and both files written empty.
        QTest::newRow("empty table") << Rows() << "00:00:05,000" << QByteArray() << QByteArray();
        // Cut at 10 s: "long" (1 to 20) would start at 1-10=-9 in part 2 and starts at 0, ending
        // 10; "inside before" ends before the cut and stays in part 1 only; "across" gives 4 to
        // 9.995 and 0 to 2.
        QTest::newRow("overlapping subtitles never start below zero")
            << numbered({{"long", "00:00:01,000", "00:00:20,000"},
                         {"inside before", "00:00:02,000", "00:00:03,000"},
                         {"across", "00:00:04,000", "00:00:12,000"}})
            << "00:00:10,000"
            << QByteArray("1\n00:00:01,000 --> 00:00:09,995\nlong\n\n"
                          "2\n00:00:02,000 --> 00:00:03,000\ninside before\n\n"
                          "3\n00:00:04,000 --> 00:00:09,995\nacross\n\n")
            << QByteArray("1\n00:00:00,000 --> 00:00:10,000\nlong\n\n"
                          "2\n00:00:00,000 --> 00:00:02,000\nacross\n\n");
    }
    void split()
    {
        QFETCH(Rows, table);
        QFETCH(QString, cut);
        QFETCH(QByteArray, part1);
        QFETCH(QByteArray, part2);
        QTemporaryDir dir;
        Fixture f;
        f.start(table);
        const QString p1 = dir.filePath("part one.srt");
        const QString p2 = dir.filePath("part two.srt");
        // The answers are taken in order: the first save dialog names part 1, the second part 2.
        f.services->saveAnswers = {p1, p2};
        Wsplit *w = Wsplit::instance();
        w->EFsplitDate->setText(cut);
        w->PBsplit->click();

        QVERIFY(!Wsplit::existing());
        QCOMPARE(f.services->saveDialogs.size(), 2);
        QCOMPARE(f.services->saveDialogs[0].suggestedName, Localizables::Loc_SousTitres() + " (1/2).srt");
        QCOMPARE(f.services->saveDialogs[1].suggestedName, Localizables::Loc_SousTitres() + " (2/2).srt");
        QCOMPARE(contents(p1), part1);
        QCOMPARE(contents(p2), part2);
        // The split only writes files: the table equals its input and is not marked modified.
        QCOMPARE(rows(), table);
        QVERIFY(!f.modified());
        QCOMPARE(f.services->messages, QStringList());
    }

    // A file already there stays whole unless its replacement is written.
    void nothingWrittenWithoutTwoDistinctFiles_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("message");
        // An empty answer is a cancelled save dialog.
        QTest::newRow("first dialog cancelled") << QStringList{""} << false;
        QTest::newRow("second dialog cancelled") << QStringList{"old.srt", ""} << false;
        // Only naming one file twice shows a message; a cancel is silent.
        QTest::newRow("the same file twice") << QStringList{"old.srt", "old.srt"} << true;
    }
    void nothingWrittenWithoutTwoDistinctFiles()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, message);
        QTemporaryDir dir;
        const QString old = dir.filePath("old.srt");
        QFile out(old);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("keep me");
        out.close();
        // Names are placed in the temporary folder, empty ones left empty so they still cancel.
        for (QString &a : answers)
            a = a.isEmpty() ? a : dir.filePath(a);
        Fixture f;
        f.start(three());
        f.services->saveAnswers = answers;
        Wsplit::instance()->PBsplit->click();
        QVERIFY(!Wsplit::existing());
        QCOMPARE(contents(old), QByteArray("keep me"));
        // No other file, such as a part written before the check, is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.srt"});
        QCOMPARE(f.services->messages.size(), message ? 1 : 0);
    }

    // A second name of the first part's file is that file: part 2 would replace part 1.
    void nothingWrittenThroughASecondNameOfTheFirstPart_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("firstThere");
        QTest::newRow("symbolic link to the first part") << "symbolic" << true;
        // A link to a file not there yet: writing part 1 would create it and part 2 through the
        // link would then replace it.
        QTest::newRow("symbolic link to a first part not there yet") << "symbolic" << false;
        QTest::newRow("hard link to the first part") << "hard" << true;
    }
    void nothingWrittenThroughASecondNameOfTheFirstPart()
    {
        QFETCH(QString, link);
        QFETCH(bool, firstThere);
        QTemporaryDir dir;
        const QString first = dir.filePath("first.srt");
        const QString second = dir.filePath("second.srt");
        if (firstThere) {
            QFile out(first);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("keep me");
        }
        if (link == QLatin1String("symbolic"))
            QVERIFY(QFile::link(first, second));
        else
            QCOMPARE(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
        // QDir::System adds broken symbolic links to the listing, so a dangling link is part of
        // the snapshot compared after the split.
        const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::System);

        Fixture f;
        f.start(three());
        f.services->saveAnswers = {first, second};
        Wsplit::instance()->PBsplit->click();
        QVERIFY(!Wsplit::existing());
        QCOMPARE(f.services->messages, QStringList{Localizables::Loc_MemeFichier()});
        // The listing is unchanged: nothing created, no link replaced by a regular file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System), before);
        if (firstThere)
            QCOMPARE(contents(first), QByteArray("keep me"));
        else
            QVERIFY(!QFileInfo::exists(first));
    }

    // A part named through a symbolic link to a folder, the link's target named by its path or
    // by a path of links: the same file when the folder and the name are, the file there yet or
    // not. `links`: {name, target} made in order, "%1" in a target standing for the temporary
    // folder.
    void secondNamesThroughLinkedFolders_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QList<QStringList>>("links");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("firstThere");
        QTest::addColumn<bool>("same");

        const QStringList d{"d"};
        const QList<QStringList> dl{{"dl", "d"}};
        QTest::newRow("part 2 through a link to the folder")
            << d << dl << "d/first.srt" << "dl/first.srt" << false << true;
        QTest::newRow("part 2 through a link to the folder, part 1 there")
            << d << dl << "d/first.srt" << "dl/first.srt" << true << true;
        QTest::newRow("part 1 through a link to the folder")
            << d << dl << "dl/first.srt" << "d/first.srt" << false << true;
        QTest::newRow("a link by its full path")
            << d << QList<QStringList>{{"dl", "%1/d"}} << "d/first.srt" << "dl/first.srt" << false << true;
        QTest::newRow("a link to a link to the folder")
            << d << QList<QStringList>{{"dl", "d"}, {"dll", "dl"}} << "d/first.srt" << "dll/first.srt" << false
            << true;
        QTest::newRow("a folder link inside a linked folder")
            << QStringList{"d", "d/sub"} << QList<QStringList>{{"dl", "d"}, {"d/subl", "sub"}} << "d/sub/first.srt"
            << "dl/subl/first.srt" << false << true;
        // The link d/second.srt holds the relative target first.srt, read from d even when reached
        // as dl/second.srt, so it names d/first.srt.
        QTest::newRow("a link to part 1 reached through a linked folder")
            << d << QList<QStringList>{{"dl", "d"}, {"d/second.srt", "first.srt"}} << "d/first.srt"
            << "dl/second.srt" << false << true;
        // ".." in a link leads up from where the link is, not from the name it was reached by.
        QTest::newRow("a link up a folder, reached through a linked folder")
            << QStringList{"e", "e/sub"} << QList<QStringList>{{"sl", "e/sub"}, {"e/sub/second.srt", "../first.srt"}}
            << "e/first.srt" << "sl/second.srt" << false << true;
        // Different names in one folder, and one name in two real folders, are distinct files and
        // both parts are written.
        QTest::newRow("two names in a linked folder")
            << d << dl << "d/first.srt" << "dl/second.srt" << false << false;
        QTest::newRow("one name in two folders")
            << QStringList{"d", "e"} << QList<QStringList>() << "d/first.srt" << "e/first.srt" << false << false;
    }
    void secondNamesThroughLinkedFolders()
    {
        QFETCH(QStringList, folders);
        QFETCH(QList<QStringList>, links);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, firstThere);
        QFETCH(bool, same);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const QString &folder : folders)
            QVERIFY(QDir(dir.path()).mkpath(folder));
        for (const QStringList &link : links) {
            // "%1" becomes the temporary folder, giving an absolute target; other targets are
            // stored as written and read from the link's own folder.
            const QByteArray target = QFile::encodeName(link[1].contains("%1") ? link[1].arg(dir.path()) : link[1]);
            QCOMPARE(::symlink(target.constData(), QFile::encodeName(dir.filePath(link[0])).constData()), 0);
        }
        first = dir.filePath(first);
        second = dir.filePath(second);
        if (firstThere) {
            QFile out(first);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("keep me");
        }

        Fixture f;
        f.start(three());
        f.services->saveAnswers = {first, second};
        // Cut at 4 s: part 1 holds only "one", and part 2 starts with "two" shifted to 1 to 4 s.
        Wsplit::instance()->EFsplitDate->setText("00:00:04,000");
        Wsplit::instance()->PBsplit->click();
        QVERIFY(!Wsplit::existing());
        if (same) {
            QCOMPARE(f.services->messages, QStringList{Localizables::Loc_MemeFichier()});
            if (firstThere)
                QCOMPARE(contents(first), QByteArray("keep me"));
            else
                QVERIFY(!QFileInfo::exists(first));
        } else {
            QCOMPARE(f.services->messages, QStringList());
            QCOMPARE(contents(first), QByteArray("1\n00:00:01,000 --> 00:00:02,000\none\n\n"));
            // A prefix is compared because part 2 also holds "three".
            QVERIFY(contents(second).startsWith("1\n00:00:01,000 --> 00:00:04,000\ntwo\nlines\n\n"));
        }
    }

    void writtenInTheEncodingOfTheSettings()
    {
        QTemporaryDir dir;
        Fixture f;
        f.start(numbered({{QString::fromUtf8("été"), "00:00:01,000", "00:00:02,000"}}));
        f.services->saveAnswers = {dir.filePath("a.srt"), dir.filePath("b.srt")};
        Wsplit::instance()->PBsplit->click();
        // With the default encoding "été" is written as UTF-8, two bytes C3 A9 for each é; the cut
        // is left as the field shows it, and b.srt holds the subtitle unshifted.
        QCOMPARE(contents(dir.filePath("b.srt")),
                 QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\xc3\xa9t\xc3\xa9\n\n"));

        // After switching to Latin-1 each é is the single byte E9, and no question is asked since
        // every character fits.
        Globales::Glo_MasterEncoding = Encodings::latin1();
        // The same two paths are answered again and the files from the first click are replaced.
        f.services->saveAnswers = {dir.filePath("a.srt"), dir.filePath("b.srt")};
        Wsplit::instance()->PBsplit->click();
        QCOMPARE(contents(dir.filePath("b.srt")), QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\xe9t\xe9\n\n"));
        QCOMPARE(f.services->questions.size(), 0);
    }

    void partsWrittenAsSaveWritesThem_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<int>("width");
        QTest::newRow("UTF-16") << "UTF-16" << 2;
        QTest::newRow("UTF-32") << "UTF-32" << 4;
    }
    // In the wide encodings, as a saved file: big-endian, after the byte-order mark.
    void partsWrittenAsSaveWritesThem()
    {
        QFETCH(QString, encoding);
        QFETCH(int, width);
        QTemporaryDir dir;
        Fixture f;
        Globales::Glo_MasterEncoding = Encodings::byInternetName(encoding);
        QVERIFY(Globales::Glo_MasterEncoding.isValid());
        f.start(numbered({{QString::fromUtf8("été"), "00:00:01,000", "00:00:02,000"},
                          {QString::fromUtf8("über 😀"), "00:00:04,000", "00:00:05,000"}}));
        f.services->saveAnswers = {dir.filePath("a.srt"), dir.filePath("b.srt")};
        // Cut at 3 s: "été" stays in part 1, and "über 😀" moves to part 2 shifted to 1 to 2 s; the
        // emoji checks a surrogate pair in UTF-16 and one four-byte unit in UTF-32.
        Wsplit::instance()->EFsplitDate->setText("00:00:03,000");
        Wsplit::instance()->PBsplit->click();
        QCOMPARE(contents(dir.filePath("a.srt")),
                 bigEndian(QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\nété\n\n"), width));
        QCOMPARE(contents(dir.filePath("b.srt")),
                 bigEndian(QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\nüber 😀\n\n"), width));
        QCOMPARE(f.services->messages, QStringList());
    }

    void asksBeforeLeavingOutCharacters_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("written");
        // Answer 2 declines the question: no file is written, as the comparisons of both paths
        // show.
        QTest::newRow("declined: nothing written") << 2 << QByteArray("(none)");
        QTest::newRow("accepted: written without them")
            << 1 << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\xe9t\xe9 \n\n");
    }
    void asksBeforeLeavingOutCharacters()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, written);
        QTemporaryDir dir;
        Fixture f;
        Globales::Glo_MasterEncoding = Encodings::latin1();
        f.start(numbered({{QString::fromUtf8("été €"), "00:00:01,000", "00:00:02,000"}}));
        f.services->saveAnswers = {dir.filePath("a.srt"), dir.filePath("b.srt")};
        f.services->questionAnswers = {answer};
        Wsplit::instance()->PBsplit->click();
        // A single question is asked for the whole split, and it names the character that would be
        // left out.
        QCOMPARE(f.services->questions.size(), 1);
        QVERIFY(f.services->questions.first().message.contains(QString::fromUtf8("€")));
        QCOMPARE(contents(dir.filePath("b.srt")), written);
        QCOMPARE(contents(dir.filePath("a.srt")), answer == 1 ? QByteArray() : QByteArray("(none)"));
    }

    void aFailedWriteIsReported()
    {
        QTemporaryDir dir;
        Fixture f;
        f.start(three());
        // Part 1 cannot be created in a folder that does not exist; the message names it, and part
        // 2 is then not written.
        f.services->saveAnswers = {dir.filePath("missing folder/a.srt"), dir.filePath("b.srt")};
        Wsplit::instance()->PBsplit->click();
        QCOMPARE(f.services->messages.size(), 1);
        QVERIFY(f.services->messages.first().contains("a.srt"));
        QVERIFY(!QFile::exists(dir.filePath("b.srt")));
    }

    // A file that is not a regular file is named, and neither part is written.
    void aTargetThatIsNoRegularFileWritesNothing_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("first part") << QStringList{"fifo", "b.srt"};
        // The FIFO as either part: its kind is checked before any part is written, so a.srt is not
        // created even when it comes first.
        QTest::newRow("second part") << QStringList{"a.srt", "fifo"};
    }
    void aTargetThatIsNoRegularFileWritesNothing()
    {
        QFETCH(QStringList, answers);
        QTemporaryDir dir;
        const QString fifo = dir.filePath("fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        for (QString &a : answers)
            a = dir.filePath(a);
        Fixture f;
        f.start(three());
        f.services->saveAnswers = answers;
        Wsplit::instance()->EFsplitDate->setText("00:00:06,000");
        Wsplit::instance()->PBsplit->click();
        QCOMPARE(f.services->messages.size(), 1);
        QVERIFY2(f.services->messages[0].contains(fifo) && f.services->messages[0].contains("a FIFO"),
                 qPrintable(f.services->messages[0]));
        // Only the FIFO remains: no part file and no temporary file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"fifo"});
        QFileInfo info(fifo);
        // The FIFO is still there and still not a regular file, so it was neither opened for
        // writing nor replaced.
        QVERIFY(!info.isFile() && info.exists());
    }

    // A full disk: the old file stays whole and the message gives the system's reason.
    void aFullDiskIsReported()
    {
        FullDisk disk;
        // Without a small filesystem to fill the test is skipped with the reason FullDisk gives.
        if (!disk.mounted())
            QSKIP(qPrintable(disk.skipReason()));
        const QString first = disk.filePath("a.srt");
        QFile old(first);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("keep me") == 7);
        old.close();
        // The disk is filled after the old file is written, so that the 7 bytes are already on it.
        QVERIFY(disk.fill());
        Fixture f;
        f.start(three());
        f.services->saveAnswers = {first, disk.filePath("b.srt")};
        Wsplit::instance()->EFsplitDate->setText("00:00:06,000");
        Wsplit::instance()->PBsplit->click();
        QCOMPARE(f.services->messages.size(), 1);
        // The message names the file and carries the system's text for a full device.
        QVERIFY2(f.services->messages[0].contains(first)
                     && f.services->messages[0].contains("No space left on device"),
                 qPrintable(f.services->messages[0]));
        QCOMPARE(contents(first), QByteArray("keep me"));
        // b.srt was not created and nothing partly written is left.
        QCOMPARE(disk.entries(), QStringList{"a.srt"});
    }

    // Under a file-size limit the message tells what is on disk. The first part past the limit:
    // neither file is changed, and the message says so. The second past it, once the first is
    // written: the message names the file written and the one that was not, left as it was.
    void aPartPastTheFileSizeLimit_data()
    {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<bool>("firstWritten");
        // Cut at one minute: part 1 holds the three short subtitles and stays under 4096 bytes,
        // part 2 the 150 later ones and passes it.
        QTest::newRow("the second part past the limit") << "00:01:00,000" << true;
        // Cut at one hour: every subtitle is in part 1, past the limit.
        QTest::newRow("the first part past the limit") << "01:00:00,000" << false;
    }
    void aPartPastTheFileSizeLimit()
    {
        QFETCH(QString, cut);
        QFETCH(bool, firstWritten);
        constexpr rlim_t kLimit = 4096;
        QTemporaryDir dir;
        const QString p1 = dir.filePath("Episode (1).srt");
        const QString p2 = dir.filePath("Episode (2).srt");
        QVERIFY(TestFiles::write(p1, "old first"));
        QVERIFY(TestFiles::write(p2, "old second"));
        Fixture f;
        f.start(shortThenLong());
        // The parts are computed in the parent, outside the limit, to check that each row's sizes
        // in UTF-8 make the premise hold before the child runs.
        const Wsplit::Parties parts = Wsplit::decouper(FTime(cut).toutEnSecondes());
        const QByteArray part1 = parts.partie1.toUtf8();
        QVERIFY(firstWritten ? part1.size() < qsizetype(kLimit) : part1.size() > qsizetype(kLimit));
        QVERIFY(!firstWritten || parts.partie2.toUtf8().size() > qsizetype(kLimit));

        // Everything inside runs in the child: its fixture and fake services are copies, so the
        // messages come back through the pipe, while the files it writes are on disk for the
        // parent to read.
        const QStringList messages = underFileSizeLimit(kLimit, [&] {
            f.services->saveAnswers = {p1, p2};
            Wsplit::instance()->EFsplitDate->setText(cut);
            Wsplit::instance()->PBsplit->click();
            return f.services->messages;
        });

        // The expected message carries the system's text for EFBIG, decoded from the local
        // encoding.
        const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
        const QString message =
            firstWritten ? QStringLiteral("The file %1 could not be written: %2. The first part was written to "
                                          "the file %3; nothing else was changed.")
                               .arg(p2, tooLarge, p1)
                         : QStringLiteral("The file %1 could not be written: %2. Nothing was changed.")
                               .arg(p1, tooLarge);
        QCOMPARE(messages, QStringList{message});
        // When part 2 fails after part 1 is written, part 1 holds its new bytes and part 2 its old
        // ones.
        QCOMPARE(contents(p1), firstWritten ? part1 : QByteArray("old first"));
        QCOMPARE(contents(p2), QByteArray("old second"));
        // Hidden and System are listed too, so that a temporary file left by a failed write would
        // show.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList({"Episode (1).srt", "Episode (2).srt"}));
    }
};

QUILLET_TEST(TestWsplit)
#include "tst_wsplit.moc"
