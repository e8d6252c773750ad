// The whole program on a large subtitle file, on the offscreen platform: opening it through
// the application object until the table has painted, saving it, shifting every row, a
// one-letter search, and the memory held with the file open; beside the same file read and
// written by ffmpeg when it is installed.
//   bench_program [subtitles]   (default 100,000)
#include "BenchCommun.h"
#include "operations/Wsearchreplace.h"
#include "palettes/Wboutons.h"
#include "palettes/Wpalettes.h"
#include "platform/gui/FakeSystemServices.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "table/Wtableau.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The resident memory of this process in KiB, from /proc/self/status.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The median wall-clock milliseconds of `runs` runs.
double median(int runs, const std::function<void()> &prepare, const std::function<void()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// ffmpeg reading the file and writing it again as SubRip, or a negative time without ffmpeg.
double ffmpegMs(const QString &in, const QString &out)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return -1.0;
    return median(3, {}, [&] {
        QProcess process;
        process.start(ffmpeg, {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                               QStringLiteral("-y"), QStringLiteral("-i"), in, QStringLiteral("-f"),
                               QStringLiteral("srt"), out});
        process.waitForFinished(-1);
    });
}

void row(const char *operation, double ms, const QString &ffmpeg, const QString &note)
{
    std::printf("| %-34s | %10.1f | %12s | %-28s |\n", operation, ms, qPrintable(ffmpeg), qPrintable(note));
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    preparerSession(dir);
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int n = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 100000;

    const QString input = dir.filePath(QStringLiteral("feature.srt"));
    const QByteArray bytes = subRipAuHasard(n);
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 1;
    file.close();

    FakeSystemServices services; // every question answered with its action button
    FileTypes1::init();
    App app;
    app.Event_Open();
    Globales::Glo_AskEncodingAtEachLaunch = false;
    Wpalettes::instance();
    Wtableau *table = Wtableau::instance();
    table->show();
    Wsearchreplace::instance(); // follows every change of the subtitles, shown or not

    // The first opening gives the memory held; the timings are those of further openings too.
    auto opening = [&] {
        app.openSrtFile(input);
        table->grab();
    };
    const qint64 before = residentKiB();
    QElapsedTimer first;
    first.start();
    opening();
    const double firstOpen = first.nsecsElapsed() / 1e6;
    const qint64 after = residentKiB();
    const double open = std::max(firstOpen, median(3, {}, opening));
    const int rows = table->LBst->ListCount();

    const QString saved = dir.filePath(QStringLiteral("saved.srt"));
    const double save = median(3, [&] { QFile::remove(saved); }, [&] { Wboutons::instance()->save(saved); });
    QFile savedFile(saved);
    const bool same = savedFile.open(QIODevice::ReadOnly) && savedFile.readAll() == bytes;

    const double shift = median(3, {}, [&] { app.decalerSousTitresConstante(+1, FTime(1.0), 1, rows); });
    Wsearchreplace *search = Wsearchreplace::existing();
    const double letter = median(3, [&] { search->EFrechercher->setText(QString()); },
                                 [&] { search->EFrechercher->setText(QStringLiteral("e")); });

    const double ffmpeg = ffmpegMs(input, dir.filePath(QStringLiteral("ffmpeg.srt")));
    const QString ffmpegText = ffmpeg < 0 ? QStringLiteral("no ffmpeg") : QString::number(ffmpeg, 'f', 1);

    std::printf("%d subtitles, %.1f MB of SubRip text; median of 3 runs (opening: the slower of the first run and that median)\n\n", n, bytes.size() / 1e6);
    std::printf("| %-34s | %10s | %12s | %-28s |\n", "operation", "Quillet ms", "ffmpeg ms", "note");
    std::printf("|%s|%s|%s|%s|\n", QByteArray(36, '-').constData(), QByteArray(12, '-').constData(),
                QByteArray(14, '-').constData(), QByteArray(30, '-').constData());
    row("open (openSrtFile, table painted)", open, ffmpegText, QStringLiteral("%1 rows").arg(rows));
    row("save (SubRip, UTF-8)", save, ffmpegText, same ? QStringLiteral("same bytes as opened")
                                                       : QStringLiteral("DIFFERS from the file opened"));
    row("shift every row by 1 s", shift, QString(), QString());
    row("search one letter", letter, QString(), search->SToccurencesfound->text());
    std::printf("\nmemory held with the file open: %.1f MB (VmRSS %lld KiB before, %lld KiB after)\n",
                (after - before) / 1024.0, before, after);
    std::printf("ffmpeg: one run of 'ffmpeg -i file.srt -f srt out.srt' reads and writes the file.\n");
    return 0;
}
