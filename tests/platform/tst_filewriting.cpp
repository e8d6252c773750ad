#include "common/FullDisk.h"
#include "common/SpecialFiles.h"
#include "common/TestFiles.h"
#include "common/TestRegistry.h"
#include "model/MessagesFichiers.h"
#include "platform/CommandLine.h"
#include "platform/FileStamp.h"
#include "platform/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using SpecialFiles::typeAt;
using TestFiles::contents;

namespace {

bool makeSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// Makes, inside `dir`, what the written path "out.srt" is for a case; `written` is the file
// whose content a successful write replaces. False when the case could not be made.
bool prepare(const QTemporaryDir &dir, const QString &setup, QString &written)
{
    const QString out = dir.filePath("out.srt");
    const QString target = dir.filePath("target");
    const auto link = [&](const QString &to) { return QFile::link(to, out); };
    written = target;
    if (setup == "nothing" || setup == "regular file") {
        written = out;
        return setup == "nothing" || TestFiles::write(out, "old");
    }
    if (setup == "link to a regular file")
        return TestFiles::write(target, "old") && link("target");
    if (setup == "link to a link to a regular file")
        return TestFiles::write(target, "old") && QFile::link("target", dir.filePath("middle")) && link("middle");
    if (setup == "link to nothing")
        return link("target");
    if (setup == "folder")
        return QDir(dir.path()).mkdir("out.srt");
    if (setup == "link to a folder")
        return QDir(dir.path()).mkdir("target") && link("target");
    if (setup == "FIFO")
        return SpecialFiles::makeFifo(out);
    if (setup == "link to a FIFO")
        return SpecialFiles::makeFifo(target) && link("target");
    if (setup == "socket")
        return makeSocket(out);
    if (setup == "link to a device")
        return SpecialFiles::makeNullDevice(target) && link("target");
    return false;
}

} // namespace

// Writing a whole file: what may be replaced, what is refused, and a disk that is full.
class TestFileWriting : public QObject
{
    Q_OBJECT
private slots:
    void targets_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("refusedAs"); // empty: written

        QTest::newRow("nothing there") << "nothing" << "";
        QTest::newRow("regular file") << "regular file" << "";
        QTest::newRow("link to a regular file") << "link to a regular file" << "";
        QTest::newRow("chain of links") << "link to a link to a regular file" << "";
        QTest::newRow("link to nothing") << "link to nothing" << "";
        QTest::newRow("folder") << "folder" << "a folder";
        QTest::newRow("link to a folder") << "link to a folder" << "a folder";
        QTest::newRow("FIFO") << "FIFO" << "a FIFO";
        QTest::newRow("link to a FIFO") << "link to a FIFO" << "a FIFO";
        QTest::newRow("socket") << "socket" << "a socket";
        QTest::newRow("link to a device") << "link to a device" << "a device";
    }

    // A link is followed and kept; anything that is not a regular file is left as it was,
    // with a message that names it and says what it is.
    void targets()
    {
        QFETCH(QString, setup);
        QFETCH(QString, refusedAs);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath("out.srt");
        QString written;
        if (!prepare(dir, setup, written)) {
            if (setup == "link to a device" && ::geteuid() != 0)
                QSKIP("making a device node needs root");
            QFAIL(qPrintable("the case could not be made: " + setup));
        }
        const mode_t before = typeAt(out);
        const mode_t targetBefore = typeAt(written);
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

        const std::optional<Files::Echec> echec = FileWriting::write(out, "new bytes\n");

        QCOMPARE(typeAt(out), before == 0 ? mode_t(S_IFREG) : before);
        if (refusedAs.isEmpty()) {
            QVERIFY2(!echec, echec ? qPrintable(MessagesFichiers::ecriture(out, *echec)) : "");
            QCOMPARE(contents(written), QByteArray("new bytes\n"));
        } else {
            QVERIFY(echec && echec->nonOrdinaire);
            const QString message = MessagesFichiers::ecriture(out, *echec);
            QVERIFY2(message.contains(out) && message.contains(refusedAs), qPrintable(message));
            const std::optional<Files::Echec> refused = FileWriting::refusal(out);
            QVERIFY(refused);
            QCOMPARE(MessagesFichiers::ecriture(out, *refused), message);
            QCOMPARE(typeAt(written), targetBefore);
        }
        // No file of the write is left beside the target.
        QStringList after = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        if (setup == "nothing")
            after.removeOne("out.srt");
        if (setup == "link to nothing")
            after.removeOne("target");
        QCOMPARE(after, entries);
    }

    // A disk that cannot hold the new content: the old file stays whole, no temporary file
    // is left, and the message gives the system's reason.
    void fullDisk()
    {
        FullDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(disk.skipReason()));
        const QString path = disk.filePath("Episode.srt");
        const QByteArray old(3000, 'o');
        QVERIFY(TestFiles::write(path, old));
        QVERIFY(disk.fill());

        const std::optional<Files::Echec> echec = FileWriting::write(path, QByteArray(7327, 'n'));
        QVERIFY(echec && !echec->nonOrdinaire);
        const QString message = MessagesFichiers::ecriture(path, *echec);

        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY2(message.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(message));
        QCOMPARE(contents(path), old);
        QCOMPARE(disk.entries(), QStringList{"Episode.srt"});
    }

    // Under a file-size limit (ulimit -f), a content past it is refused like a full disk: the
    // program is not ended by the system's signal, the old file stays whole, no temporary file
    // is left, and the message gives the system's reason. Run in a child with the limit set.
    void fileSizeLimit_data()
    {
        QTest::addColumn<int>("pieces"); // 0: the bytes written whole
        QTest::addColumn<int>("size");
        QTest::newRow("whole, just past the limit") << 0 << 8193;
        QTest::newRow("whole, far past the limit") << 0 << 1000000;
        QTest::newRow("in pieces past the limit") << 20 << 20000;
    }
    void fileSizeLimit()
    {
        QFETCH(int, pieces);
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath("Episode.srt");
        const QByteArray old(3000, 'o');
        QVERIFY(TestFiles::write(path, old));
        const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const rlimit limit{8192, 8192};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(10);
            std::optional<Files::Echec> echec;
            if (pieces == 0) {
                echec = FileWriting::write(path, QByteArray(size, 'n'));
            } else {
                int made = 0;
                bool givenUp = false;
                echec = FileWriting::write(
                    path,
                    [&](QByteArray &piece) {
                        piece = QByteArray(size / pieces, 'n');
                        return ++made == pieces ? FileWriting::Piece::Last : FileWriting::Piece::More;
                    },
                    &givenUp);
            }
            if (!echec || echec->nonOrdinaire)
                ::_exit(11); // reported as written
            if (!MessagesFichiers::ecriture(path, *echec).contains(reason))
                ::_exit(12);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(!WIFSIGNALED(status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(contents(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"Episode.srt"});
    }

    // Written piece by piece, the file holds the pieces in order once the last is written; a
    // maker that gives up, even after pieces were written, leaves the old file whole and no
    // file of the write beside it. The buffer of each piece comes empty.
    void pieces_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("giveUp");
        QTest::newRow("one piece") << 1 << false;
        QTest::newRow("many pieces") << 40 << false;
        QTest::newRow("given up first") << 0 << true;
        QTest::newRow("given up after pieces") << 5 << true;
    }
    void pieces()
    {
        QFETCH(int, count);
        QFETCH(bool, giveUp);
        QTemporaryDir dir;
        const QString path = dir.filePath("Episode.srt");
        const QByteArray old("old content\n");
        QVERIFY(TestFiles::write(path, old));
        QByteArray expected;
        int made = 0;
        bool emptyEachTime = true;
        bool givenUp = !giveUp;
        const std::optional<Files::Echec> echec = FileWriting::write(
            path,
            [&](QByteArray &piece) {
                emptyEachTime = emptyEachTime && piece.isEmpty();
                if (made == count && giveUp)
                    return FileWriting::Piece::GiveUp;
                piece = QByteArray(1000 + made, char('a' + made % 26));
                expected += piece;
                ++made;
                return made == count && !giveUp ? FileWriting::Piece::Last : FileWriting::Piece::More;
            },
            &givenUp);
        QVERIFY(!echec);
        QCOMPARE(givenUp, giveUp);
        QVERIFY(emptyEachTime);
        QCOMPARE(contents(path), giveUp ? old : expected);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"Episode.srt"});
    }

    // Another program's write shows as a new size or a new modification time.
    void stampsNoticeChanges()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Episode.srt");
        QVERIFY(TestFiles::write(path, "12345"));
        QFile file(path);
        const QDateTime then = QFileInfo(path).lastModified().addSecs(-60);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(then, QFileDevice::FileModificationTime));
        file.close();
        const FileStamp stamp = FileStamp::of(path);
        QVERIFY(!stamp.changedOnDisk(path));
        QVERIFY(!FileStamp().changedOnDisk(path));
        QVERIFY(!stamp.changedOnDisk(dir.filePath("other.srt")));

        QVERIFY(TestFiles::write(path, "54321")); // same size, now
        QVERIFY(stamp.changedOnDisk(path));
        QVERIFY(!FileStamp::of(path).changedOnDisk(path));
        QVERIFY(TestFiles::write(path, "123456"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(then, QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(stamp.changedOnDisk(path)); // same time, other size
        QVERIFY(QFile::remove(path));
        QVERIFY(!stamp.changedOnDisk(path));
    }

    void commandLineDocuments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("documents");

        QTest::newRow("none") << QStringList{"quillet"} << QStringList{};
        QTest::newRow("files") << QStringList{"quillet", "a.srt", "b.mov"} << QStringList{"a.srt", "b.mov"};
        QTest::newRow("end of options alone") << QStringList{"quillet", "--"} << QStringList{};
        QTest::newRow("files after the end of options")
            << QStringList{"quillet", "a.srt", "--", "-b.srt", "--"} << QStringList{"a.srt", "-b.srt", "--"};
    }
    void commandLineDocuments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, documents);
        QCOMPARE(CommandLine::documents(arguments), documents);
    }
};

QUILLET_TEST(TestFileWriting)
#include "tst_filewriting.moc"
