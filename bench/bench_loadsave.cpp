// Loading and saving a subtitle file as a whole process, start-up included, beside ffmpeg
// doing the same and a plain copy of the file in the same run.
//   bench_loadsave --run IN OUT [ENCODING]
//                                    starts by the program's own start-up (application object,
//                                    settings, pictures and texts from the program's resources,
//                                    movie players, palettes, on the offscreen platform), opens
//                                    IN with the program's open command, saves it to OUT with its
//                                    save command (flushed to disk), and exits: the process to
//                                    time. The file is read and written in ENCODING, UTF-8 when
//                                    none is given.
//   bench_loadsave --copy IN OUT     reads IN whole and writes it to OUT, flushed to disk:
//                                    the least any program that loads and saves must do
//   bench_loadsave --make N FILE [ENCODING]
//                                    writes N random accented subtitles on one or two lines, in
//                                    ENCODING (UTF-8 when none is given)
//   bench_loadsave [subtitles ...]   makes such files of these sizes (default 1, 1000,
//                                    100000), runs the three commands above in turn and prints
//                                    the medians and their ratios
#include "BenchCommun.h"
#include "palettes/Wboutons.h"
#include "platform/FileWriting.h"
#include "platform/Files.h"
#include "platform/TextEncoding.h"
#include "platform/gui/FakeSystemServices.h"
#include "platform/gui/MpvBackend.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/Demarrage.h"
#include "table/Wtableau.h"

#include <QApplication>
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

// The program's own start-up, opening and saving.
int loadAndSave(int argc, char **argv, const QString &in, const QString &out, const QByteArray &encoding)
{
    QTemporaryDir home;
    preparerSession(home);
    QApplication qapp(argc, argv);
    FakeSystemServices services; // every question answered with its action button
    MpvBackend movies;
    MovieBackend::setInstance(&movies);
    const std::unique_ptr<App> app = Demarrage::demarrer();
    Globales::Glo_AskEncodingAtEachLaunch = false;
    Globales::Glo_MasterEncoding = TextEncoding(encoding);
    app->openSrtFile(in);
    int status = 0;
    if (Wtableau::instance()->LBst->ListCount() == 0)
        status = 4;
    else if (!Wboutons::instance()->save(out))
        status = 3;
    MovieBackend::setInstance(nullptr);
    return status;
}

int copy(const QString &in, const QString &out)
{
    QByteArray bytes;
    if (Files::lire(in, bytes) != Files::Lecture::Lu)
        return 2;
    return FileWriting::write(out, bytes) ? 3 : 0;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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
    const QByteArray encoding = argc == 5 ? QByteArray(argv[4]) : QByteArrayLiteral("UTF-8");
    if ((argc == 4 || argc == 5) && QByteArray(argv[1]) == "--run")
        return loadAndSave(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), encoding);
    if (argc == 4 && QByteArray(argv[1]) == "--copy")
        return copy(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if ((argc == 4 || argc == 5) && QByteArray(argv[1]) == "--make") {
        const QString text = QString::fromUtf8(subRipAuHasard(std::max(1, QByteArray(argv[2]).toInt()), true));
        return writeFile(QString::fromLocal8Bit(argv[3]), TextEncoding(encoding).encode(text).bytes) ? 0 : 1;
    }

    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1, QByteArray(argv[i]).toInt()));
    if (sizes.empty())
        sizes = {1, 1000, 100000};
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir dir;

    std::printf("load + save of accented subtitles as a whole process, start-up included; medians of %d "
                "runs, taken in turn\n\n", kRuns);
    std::printf("| %10s | %6s | %10s | %10s | %12s | %10s | %11s | %11s | %10s |\n", "subtitles", "MB", "Quillet ms",
                "ffmpeg ms", "ffmpeg/ours", "copy ms", "ours/copy", "Quillet cpu", "ffmpeg cpu");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", QByteArray(12, '-').constData(), QByteArray(8, '-').constData(),
                QByteArray(12, '-').constData(), QByteArray(12, '-').constData(), QByteArray(14, '-').constData(),
                QByteArray(12, '-').constData(), QByteArray(13, '-').constData(), QByteArray(13, '-').constData(),
                QByteArray(12, '-').constData());
    for (int n : sizes) {
        const QString in = dir.filePath(QStringLiteral("in%1.srt").arg(n));
        const QByteArray bytes = subRipAuHasard(n, true);
        if (!writeFile(in, bytes))
            return 1;
        const QString out = dir.filePath(QStringLiteral("out.srt"));
        const QString copied = dir.filePath(QStringLiteral("copy.srt"));
        const QString ffmpegOut = dir.filePath(QStringLiteral("ffmpeg.srt"));
        const QStringList ffmpegArguments{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                          QStringLiteral("-y"), QStringLiteral("-i"), in, ffmpegOut};
        std::vector<double> ourWall, ourCpu, theirWall, theirCpu, copyWall;
        timed(self, {QStringLiteral("--run"), in, out}); // warm the caches
        for (int run = 0; run < kRuns; ++run) {
            const Run ours = timed(self, {QStringLiteral("--run"), in, out});
            if (ours.wallMs < 0)
                return 1;
            ourWall.push_back(ours.wallMs);
            ourCpu.push_back(ours.cpuMs);
            copyWall.push_back(timed(self, {QStringLiteral("--copy"), in, copied}).wallMs);
            if (ffmpeg.isEmpty())
                continue;
            const Run theirs = timed(ffmpeg, ffmpegArguments);
            theirWall.push_back(theirs.wallMs);
            theirCpu.push_back(theirs.cpuMs);
        }
        QFile saved(out);
        if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != bytes)
            std::printf("(the file saved differs from the file opened)\n");
        auto text = [](double v) { return v < 0 ? QByteArray("-") : QByteArray::number(v, 'f', 1); };
        const double a = median(ourWall), ac = median(ourCpu), c = median(copyWall);
        const double b = theirWall.empty() ? -1.0 : median(theirWall), bc = theirCpu.empty() ? -1.0 : median(theirCpu);
        std::printf("| %10d | %6.2f | %10.1f | %10s | %12s | %10.1f | %11.2f | %11.1f | %10s |\n", n,
                    bytes.size() / 1e6, a, text(b).constData(),
                    b < 0 ? "-" : QByteArray::number(b / a, 'f', 2).constData(), c, a / c, ac, text(bc).constData());
    }
    std::printf("\nffmpeg/ours above 1: Quillet is faster; copy: the file read whole and written back, "
                "flushed; cpu: user and system ms\n");
    return 0;
}
