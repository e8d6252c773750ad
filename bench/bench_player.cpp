// The program playing a movie on screen with the table following, beside mpv playing the same
// movie at the same size in the same run:
//   - renders per movie frame: how often mpv drew into the player's picture (as mpv tells it:
//     the frames drawn through the render API, or the new frames reported while it draws into
//     a native window less those it dropped), and how often the toolkit repainted the
//     picture, for each frame the movie has in that time;
//   - the CPU of the whole process (its GL threads included) beside `mpv --vo=gpu`;
//   - GUI-thread wake-ups per movie frame;
// then how long an event waits on the GUI thread while the movie plays, another thread
// posting one every 5 ms as input would arrive. Needs an X display with OpenGL (xvfb-run; it
// runs on xcb, the program's own platform), and ffmpeg to make the default movie.
// The picture is as large as the first-start place allows on the screen: 388 x 218 on a
// 1280 x 800 screen, the movie's own 1280 x 720 on a 2560 x 1600 one.
//   bench_player [MOVIE] [SECONDS]   (default: a 1280 x 720, 25 fps movie it makes; 6 s)
#include "BenchCommun.h"
#include "palettes/Wpalettes.h"
#include "palettes/Wregrouper.h"
#include "platform/gui/FakeSystemServices.h"
#include "platform/gui/MpvBackend.h"
#include "platform/gui/MpvHandle.h"
#include "platform/gui/MpvPlayer.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "table/Wtableau.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

const QEvent::Type kProbe = QEvent::Type(QEvent::User + 1);

struct Probe : QEvent {
    qint64 sentNs;
    explicit Probe(qint64 ns)
        : QEvent(kProbe)
        , sentNs(ns)
    {
    }
};

struct Receiver : QObject {
    const QElapsedTimer *clock = nullptr;
    std::vector<double> delaysMs;
    bool event(QEvent *event) override
    {
        if (event->type() != kProbe)
            return QObject::event(event);
        delaysMs.push_back((clock->nsecsElapsed() - static_cast<Probe *>(event)->sentNs) / 1e6);
        return true;
    }
};

// Counts the paint events of a widget.
struct PaintCounter : QObject {
    quint64 paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The CPU seconds a process has used so far, its threads included.
double cpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0.0;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0.0;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// mpv playing the movie in a window of that picture size for the seconds, measured after
// the first second (on a software renderer too); a negative figure when mpv cannot be run.
double mpvCpuPercent(const QString &movie, QSize picture, int seconds)
{
    QProcess mpv;
    mpv.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mpv.setStandardOutputFile(QProcess::nullDevice());
    mpv.start(QStringLiteral("mpv"),
              {QStringLiteral("--no-config"), QStringLiteral("--vo=gpu"), QStringLiteral("--gpu-sw=yes"), QStringLiteral("--hwdec=no"),
               QStringLiteral("--osc=no"), QStringLiteral("--audio-fallback-to-null=yes"),
               QStringLiteral("--loop-file=inf"), QStringLiteral("--really-quiet"),
               QStringLiteral("--geometry=%1x%2+0+0").arg(picture.width()).arg(picture.height()), movie});
    if (!mpv.waitForStarted(5000))
        return -1.0;
    QThread::msleep(1000);
    const double before = cpuSecondsOf(mpv.processId());
    QElapsedTimer wall;
    wall.start();
    QThread::msleep(seconds * 1000);
    const double used = cpuSecondsOf(mpv.processId()) - before;
    const double elapsed = wall.nsecsElapsed() / 1e9;
    if (mpv.state() != QProcess::Running)
        return -1.0; // it gave up on the movie or the display
    mpv.kill();
    mpv.waitForFinished(5000);
    return 100.0 * used / elapsed;
}

double framesPerSecond(const QString &movie)
{
    QString error;
    const auto core = MpvHandle::create(MpvHandle::Output::Headless, &error);
    if (!core || !core->load(movie, 10000, &error) || !core->waitForVideo(10000))
        return 0.0;
    return core->readDouble("container-fps", 0.0);
}

// n subtitles of 2 s, one every 3 s.
QString subRip(int n)
{
    QString out;
    for (int i = 0; i < n; ++i)
        out += QString::number(i + 1) + u'\n' + FTime(0.5 + 3.0 * i).tag() + QStringLiteral(" --> ")
               + FTime(2.5 + 3.0 * i).tag() + QStringLiteral("\nA line of a subtitle\nand its second line\n\n");
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    // On screen, as the program runs: the offscreen platform has no GL for the picture.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    preparerSession(dir);
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 6;
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("movie720p.mp4"));
        const int made = QProcess::execute(
            QStringLiteral("ffmpeg"),
            {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
             QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("testsrc2=size=1280x720:rate=25:duration=%1").arg(seconds + 6),
             QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
             QStringLiteral("veryfast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), path});
        if (made != 0) {
            std::fprintf(stderr, "ffmpeg could not make the movie\n");
            return 1;
        }
    }
    const double fps = framesPerSecond(path);
    if (fps <= 0.0) {
        std::fprintf(stderr, "%s: no frame rate\n", qPrintable(path));
        return 1;
    }

    // The program's road: the grouped player at its first-start place, the table following
    // a subtitle file.
    FakeSystemServices services;
    MpvBackend movies(MpvHandle::Output::Video);
    MovieBackend::setInstance(&movies);
    FileTypes1::init();
    App app;
    app.Event_Open();
    Globales::Glo_AskEncodingAtEachLaunch = false;
    Wpalettes::instance();
    app.parseSRT(subRip(200), true);
    app.SrtFileLoaded = true;
    app.openFilm(path);
    Wregrouper *window = Wregrouper::instance();
    auto *player = qobject_cast<MpvPlayer *>(window->MP);
    QWidget *view = player ? player->widget()->findChild<QWidget *>(QStringLiteral("MoviePicture")) : nullptr;
    if (!view) {
        std::fprintf(stderr, "%s: the player did not open it\n", qPrintable(path));
        return 1;
    }
    Wtableau::instance()->show();
    window->show();
    PaintCounter paints;
    view->installEventFilter(&paints);

    quint64 wakeUps = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &app,
                     [&wakeUps] { ++wakeUps; }, Qt::DirectConnection);

    // Half a second for the picture to come up, one of playing, then the measure.
    struct Sample {
        double cpu = 0, position = 0;
        qint64 ns = 0;
        quint64 wakeUps = 0, renders = 0, paints = 0;
    };
    Sample first, last;
    QElapsedTimer clock;
    clock.start();
    auto sample = [&] {
        return Sample{cpuSeconds(), player->position(), clock.nsecsElapsed(), wakeUps, player->renders(), paints.paints};
    };
    QTimer::singleShot(500, &app, [&] { app.playFilm(); });
    QTimer::singleShot(1500, &app, [&] { first = sample(); });
    QTimer::singleShot(1500 + seconds * 1000, &app, [&] {
        last = sample();
        QCoreApplication::quit();
    });
    qapp.exec();
    const QSize picture = view->size();
    const double wall = (last.ns - first.ns) / 1e9;
    const double frames = (last.position - first.position) * fps;
    const double cpu = 100.0 * (last.cpu - first.cpu) / wall;

    // Input while the movie plays.
    Receiver receiver;
    receiver.clock = &clock;
    std::atomic<bool> done{false};
    QThread *input = QThread::create([&] {
        while (!done) {
            QCoreApplication::postEvent(&receiver, new Probe(clock.nsecsElapsed()));
            QThread::usleep(5000);
        }
    });
    input->start();
    QTimer::singleShot(2000, &app, [] { QCoreApplication::quit(); });
    qapp.exec();
    done = true;
    input->wait();
    delete input;
    app.stopFilm();

    const double mpvCpu = mpvCpuPercent(path, picture, seconds);

    std::printf("%s (%.0f fps) playing for %.1f s in the grouped player, picture %d x %d %s, the "
                "table following; mpv --vo=gpu at the same size\n\n",
                qPrintable(QFileInfo(path).fileName()), fps, wall, picture.width(), picture.height(),
                player->picture() == MpvPlayer::Picture::NativeWindow ? "in a native window" : "through the render API");
    std::printf("| %-34s | %10s |\n", "figure", "value");
    std::printf("|%s|%s|\n", QByteArray(36, '-').constData(), QByteArray(12, '-').constData());
    std::printf("| %-34s | %10.0f |\n", "movie frames", frames);
    std::printf("| %-34s | %10.2f |\n", "renders per movie frame", double(last.renders - first.renders) / frames);
    std::printf("| %-34s | %10.2f |\n", "repaints per movie frame", double(last.paints - first.paints) / frames);
    std::printf("| %-34s | %10.2f |\n", "GUI-thread wake-ups per movie frame", double(last.wakeUps - first.wakeUps) / frames);
    std::printf("| %-34s | %10.1f |\n", "CPU, % of a core", cpu);
    if (mpvCpu >= 0.0) {
        std::printf("| %-34s | %10.1f |\n", "mpv --vo=gpu CPU, % of a core", mpvCpu);
        std::printf("| %-34s | %10.2f |\n", "CPU against mpv's", cpu / std::max(mpvCpu, 0.1));
    } else {
        std::printf("| %-34s | %10s |\n", "mpv --vo=gpu CPU, % of a core", "no mpv");
    }
    const std::vector<double> &d = receiver.delaysMs;
    std::printf("| %-34s | %10zu |\n", "input events handled", d.size());
    std::printf("| %-34s | %10.2f |\n", "input wait median, ms", percentile(d, 0.5));
    std::printf("| %-34s | %10.2f |\n", "input wait 99th percentile, ms", percentile(d, 0.99));
    std::printf("| %-34s | %10.2f |\n", "input wait longest, ms", percentile(d, 1.0));
    MovieBackend::setInstance(nullptr);
    return 0;
}
