// Loading and saving a subtitle file as a whole process, start-up included, beside ffmpeg
// doing the same in the same run.
//   bench_loadsave --run IN OUT      reads IN as the program opens a file, writes OUT as it
//                                    saves one (UTF-8), and exits: the process to time
//   bench_loadsave [subtitles ...]   makes files of these sizes (default 1, 1000, 100000),
//                                    runs the line above and `ffmpeg -i IN OUT` in turn and
//                                    prints the medians and their ratio
// It links the model alone (Qt Core and ICU), as a program without a movie loads nothing more.
#include "BenchCommun.h"
#include "model/EnsembleSousTitres.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kRuns = 9;

int loadAndSave(const QString &in, const QString &out)
{
    QByteArray bytes;
    if (Files::lire(in, bytes) != Files::Lecture::Lu)
        return 2;
    const TextEncoding utf8("UTF-8");
    const EnsembleSousTitres set(Text::toLineFeeds(utf8.decode(bytes)), 25.0);
    const TextEncoding::Encoded encoded = utf8.encode(set.formater(1, 25.0));
    QSaveFile saved(out);
    if (!encoded.ok() || !saved.open(QIODevice::WriteOnly) || saved.write(encoded.bytes) != encoded.bytes.size()
        || !saved.commit())
        return 3;
    return set.count() > 0 ? 0 : 4;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Run {
    double wallMs = -1.0;
    double cpuMs = -1.0; // user and system time of the process
};

double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// One run of the command, timed on the wall clock and by the processor time it used: on a
// busy machine the second says more.
Run timed(const QString &program, const QStringList &arguments)
{
    const double cpuBefore = childrenCpuMs();
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    process.waitForFinished(-1);
    Run run;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return run;
    run.wallMs = timer.nsecsElapsed() / 1e6;
    run.cpuMs = childrenCpuMs() - cpuBefore;
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--run")
        return loadAndSave(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1, QByteArray(argv[i]).toInt()));
    if (sizes.empty())
        sizes = {1, 1000, 100000};
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir dir;

    std::printf("load + save as a whole process, start-up included; medians of %d runs, taken in turn\n\n", kRuns);
    std::printf("| %10s | %6s | %10s | %10s | %10s | %10s | %10s | %10s |\n", "subtitles", "MB", "Quillet ms",
                "ffmpeg ms", "ratio", "Quillet cpu", "ffmpeg cpu", "cpu ratio");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|\n", QByteArray(12, '-').constData(), QByteArray(8, '-').constData(),
                QByteArray(12, '-').constData(), QByteArray(12, '-').constData(), QByteArray(12, '-').constData(),
                QByteArray(12, '-').constData(), QByteArray(12, '-').constData(), QByteArray(12, '-').constData());
    for (int n : sizes) {
        const QString in = dir.filePath(QStringLiteral("in%1.srt").arg(n));
        const QByteArray bytes = subRipAuHasard(n);
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
        file.close();
        const QString out = dir.filePath(QStringLiteral("out.srt"));
        const QString ffmpegOut = dir.filePath(QStringLiteral("ffmpeg.srt"));
        const QStringList ffmpegArguments{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                          QStringLiteral("-y"), QStringLiteral("-i"), in, ffmpegOut};
        std::vector<double> ourWall, ourCpu, theirWall, theirCpu;
        timed(self, {QStringLiteral("--run"), in, out}); // warm the caches
        for (int run = 0; run < kRuns; ++run) {
            const Run ours = timed(self, {QStringLiteral("--run"), in, out});
            if (ours.wallMs < 0)
                return 1;
            ourWall.push_back(ours.wallMs);
            ourCpu.push_back(ours.cpuMs);
            if (ffmpeg.isEmpty())
                continue;
            const Run theirs = timed(ffmpeg, ffmpegArguments);
            theirWall.push_back(theirs.wallMs);
            theirCpu.push_back(theirs.cpuMs);
        }
        auto text = [](double v) { return v < 0 ? QByteArray("-") : QByteArray::number(v, 'f', 1); };
        const double a = median(ourWall), ac = median(ourCpu);
        const double b = theirWall.empty() ? -1.0 : median(theirWall), bc = theirCpu.empty() ? -1.0 : median(theirCpu);
        std::printf("| %10d | %6.2f | %10.1f | %10s | %10s | %10.1f | %10s | %10s |\n", n, bytes.size() / 1e6, a,
                    text(b).constData(), b < 0 ? "-" : QByteArray::number(b / a, 'f', 2).constData(), ac,
                    text(bc).constData(), bc < 0 ? "-" : QByteArray::number(bc / std::max(ac, 0.001), 'f', 2).constData());
    }
    std::printf("\nratio: ffmpeg's time over Quillet's (above 1: Quillet is faster); cpu: user and system ms\n");
    return 0;
}
