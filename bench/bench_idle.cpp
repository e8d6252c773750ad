// The program at rest: started with nothing open, how often it wakes up and how much of a
// processor it takes while nothing plays. Needs an X display (run it under xvfb-run).
//   bench_idle [PROGRAM] [SECONDS]   (default: the quillet beside this build, 5 s)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {

// Context switches of every thread of the process: each is one wake-up after a sleep or
// one preemption.
qint64 contextSwitches(qint64 pid)
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return total;
}

// User and system time of the process in clock ticks, from /proc/PID/stat.
qint64 cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

qint64 threads(qint64 pid) { return QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString program = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                     : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../src/quillet"));
    const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_idle needs an X display: run it under xvfb-run\n");
        return 2;
    }
    QTemporaryDir home; // never the user's preferences
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess quillet;
    quillet.setProcessEnvironment(environment);
    quillet.setProcessChannelMode(QProcess::ForwardedChannels);
    quillet.start(program, {});
    if (!quillet.waitForStarted())
        return 1;
    const qint64 pid = quillet.processId();
    QThread::sleep(3); // start-up and the first painting
    const qint64 switches0 = contextSwitches(pid);
    const qint64 cpu0 = cpuTicks(pid);
    QThread::sleep(seconds);
    const qint64 switches1 = contextSwitches(pid);
    const qint64 cpu1 = cpuTicks(pid);
    const qint64 running = threads(pid);
    quillet.kill();
    quillet.waitForFinished();
    const double hz = double(sysconf(_SC_CLK_TCK));
    std::printf("the program at rest (nothing open, nothing playing), %d s after a 3 s start-up, %lld threads\n\n",
                seconds, running);
    std::printf("| %-26s | %10s |\n", "figure", "value");
    std::printf("|%s|%s|\n", QByteArray(28, '-').constData(), QByteArray(12, '-').constData());
    std::printf("| %-26s | %10.1f |\n", "wake-ups per second", double(switches1 - switches0) / seconds);
    std::printf("| %-26s | %10.2f |\n", "CPU, % of one core", 100.0 * double(cpu1 - cpu0) / hz / seconds);
    return 0;
}
