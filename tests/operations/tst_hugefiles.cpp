#include "common/TestRegistry.h"
#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "operations/OperationsTest.h"
#include "operations/Wappend.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace OperationsTest;

namespace {

enum Road { Open, Append };

// What the child process found, as its exit status.
enum Finding { Sound = 0, WrongMessages = 10, TableChanged = 11, NoLongerModified = 12 };

// The address space this process uses now, in bytes.
qint64 addressSpaceUsed()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readLine().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// Runs the road in a child process whose address space is limited to `limit` bytes, and
// answers what it found, or the signal that ended it (negated).
int inChild(qint64 limit, Road road, const QString &path, const Rows &before)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        rlimit rl{};
        rl.rlim_cur = rl.rlim_max = rlim_t(limit);
        if (::setrlimit(RLIMIT_AS, &rl) != 0)
            ::_exit(20);
        FakeSystemServices services;
        if (road == Open) {
            App::instance()->openSrtFile(path);
        } else {
            services.openAnswers = {path};
            Wappend *w = Wappend::instance();
            w->show();
            w->RBaLaFin->click();
            w->PBappend->click();
        }
        const QStringList expected{
            Fonctions::ReplaceInOrder(Localizables::Loc_FichierTropGrand(), {path})};
        int finding = Sound;
        if (services.messages != expected)
            finding = WrongMessages;
        else if (rows() != before)
            finding = TableChanged;
        else if (!App::instance()->soustitresSontModifies())
            finding = NoLongerModified;
        ::_exit(finding);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return 30;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace

// Files far larger than the memory the program may use: opening or concatenating one is
// refused with a message naming it, and the subtitles open, modified, stay as they were.
class TestHugeFiles : public QObject
{
    Q_OBJECT
private slots:
    void refused_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<qint64>("room"); // beyond the address space in use; 0: a fixed 6 GB limit

        const qint64 gb = qint64(1) << 30;
        const qint64 huge = qint64(2200) * 1000 * 1000;
        QTest::newRow("open 2.2 GB under a 6 GB limit") << int(Open) << huge << qint64(0);
        QTest::newRow("concatenate 2.2 GB under a 6 GB limit") << int(Append) << huge << qint64(0);
        // Under the largest size, but three times it does not fit in what is left.
        QTest::newRow("open 1 GB with 2 GB left") << int(Open) << gb << 2 * gb;
        QTest::newRow("concatenate 1 GB with 2 GB left") << int(Append) << gb << 2 * gb;
    }
    void refused()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves its shadow memory up front: an address-space limit leaves it no room");
#endif
        QFETCH(int, road);
        QFETCH(qint64, fileSize);
        QFETCH(qint64, room);
        QTemporaryDir dir;
        const QString path = dir.filePath("huge.srt");
        {
            QFile file(path); // sparse: all NUL, no block on disk
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(fileSize));
        }
        Fixture f;
        const Rows before = numbered({{"one", "00:00:01,000", "00:00:02,000"},
                                      {"two", "00:00:03,000", "00:00:04,000"}});
        f.start(before);
        App::instance()->soustitresmodifies();
        const qint64 limit = room > 0 ? addressSpaceUsed() + room : qint64(6) << 30;
        QVERIFY(limit > addressSpaceUsed());
        QCOMPARE(inChild(limit, Road(road), path, before), int(Sound));
        // The parent's own table is untouched by the child's work.
        QCOMPARE(rows(), before);
    }
};

QUILLET_TEST(TestHugeFiles)
#include "tst_hugefiles.moc"
