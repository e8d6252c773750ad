// Loading and saving a subtitle file as a whole process, start-up included, beside ffmpeg
// doing the same in the same run.
//   bench_loadsave IN OUT            reads IN as the program opens a file, writes OUT as it
//                                    saves one (UTF-8), and exits: the process to time
//   bench_loadsave [subtitles ...]   makes files of these sizes (default 1, 1000, 100000),
//                                    runs the line above and `ffmpeg -i IN OUT` in turn and
//                                    prints the medians and their ratio
// It links the model alone (Qt Core and ICU), as a program without a movie loads nothing more.
#include "model/EnsembleSousTitres.h"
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

namespace {

constexpr int kRuns = 9;

int loadAndSave(const QString &in, const QString &out)
{
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = file.readAll();
    const TextEncoding utf8("UTF-8");
    const EnsembleSousTitres set(Text::toLineFeeds(utf8.decode(bytes)), 25.0);
    const TextEncoding::Encoded encoded = utf8.encode(set.formater(1, 25.0));
    QSaveFile saved(out);
    if (!encoded.ok() || !saved.open(QIODevice::WriteOnly) || saved.write(encoded.bytes) != encoded.bytes.size()
        || !saved.commit())
        return 3;
    return set.count() > 0 ? 0 : 4;
}

// Subtitles of random words on one or two lines, in order, from a fixed seed.
QByteArray subRip(int n)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz      ',.!?";
    QRandomGenerator random(1234);
    auto line = [&] {
        QByteArray s(8 + int(random.bounded(30)), 'a');
        for (char &c : s)
            c = letters[random.bounded(int(sizeof letters - 1))];
        s[0] = 'A';
        return s;
    };
    auto tag = [](qint64 ms) {
        char text[32];
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld", ms / 3600000, ms / 60000 % 60,
                      ms / 1000 % 60, ms % 1000);
        return QByteArray(text);
    };
    QByteArray out;
    qint64 t = 1000;
    for (int i = 1; i <= n; ++i) {
        const qint64 start = t + random.bounded(1500);
        const qint64 end = start + 1000 + random.bounded(4000);
        t = end + 100;
        QByteArray text = line();
        if (random.bounded(2))
            text += '\n' + line();
        out += QByteArray::number(i) + '\n' + tag(start) + " --> " + tag(end) + '\n' + text + "\n\n";
    }
    return out;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Wall-clock milliseconds of one run of the command.
double timed(const QString &program, const QStringList &arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    process.waitForFinished(-1);
    const double ms = timer.nsecsElapsed() / 1e6;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? ms : -1.0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3)
        return loadAndSave(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1, QByteArray(argv[i]).toInt()));
    if (sizes.empty())
        sizes = {1, 1000, 100000};
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir dir;

    std::printf("load + save as a whole process, start-up included; median of %d runs, taken in turn\n\n", kRuns);
    std::printf("| %10s | %8s | %12s | %12s | %14s |\n", "subtitles", "MB", "Quillet ms", "ffmpeg ms", "ffmpeg/Quillet");
    std::printf("|%s|%s|%s|%s|%s|\n", QByteArray(12, '-').constData(), QByteArray(10, '-').constData(),
                QByteArray(14, '-').constData(), QByteArray(14, '-').constData(), QByteArray(16, '-').constData());
    for (int n : sizes) {
        const QString in = dir.filePath(QStringLiteral("in%1.srt").arg(n));
        const QByteArray bytes = subRip(n);
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
        file.close();
        const QString out = dir.filePath(QStringLiteral("out.srt"));
        const QString ffmpegOut = dir.filePath(QStringLiteral("ffmpeg.srt"));
        std::vector<double> ours, theirs;
        timed(self, {in, out}); // warm the caches
        for (int run = 0; run < kRuns; ++run) {
            ours.push_back(timed(self, {in, out}));
            if (!ffmpeg.isEmpty())
                theirs.push_back(timed(ffmpeg, {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
                                                QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-i"),
                                                in, ffmpegOut}));
        }
        const double a = median(ours);
        const double b = theirs.empty() ? -1.0 : median(theirs);
        std::printf("| %10d | %8.2f | %12.1f | %12s | %14s |\n", n, bytes.size() / 1e6, a,
                    b < 0 ? "no ffmpeg" : qPrintable(QString::number(b, 'f', 1)),
                    b < 0 || a <= 0 ? "" : qPrintable(QString::number(b / a, 'f', 2)));
    }
    return 0;
}
