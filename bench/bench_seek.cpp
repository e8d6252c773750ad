// Seeking and following playback in a large table: a seek through the application object
// (the player's seek, the table's resynchronisation and one follower run) to random
// positions; a drag of the player's own slider across the whole movie, each position it
// reports (the controller bar's seek and what the program does with the user's move), at rest
// and while playing; and one follower tick while playing. With a movie, then the real player
// (mpv, headless): the movie opened as the program opens it, and seeks to random whole
// milliseconds of it, from the call to the landing it reports.
//   bench_seek [subtitles ...] [--movie FILE]   (default 1000, 100000, 1000000; no movie)
#include "BenchCommun.h"
#include "palettes/Wpalettes.h"
#include "palettes/Wregrouper.h"
#include "platform/gui/FakeMovie.h"
#include "platform/gui/FakeSystemServices.h"
#include "platform/gui/MpvBackend.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "table/Wtableau.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <vector>

namespace {

// n subtitles of 2 s, one every 3 s.
QString subRip(int n)
{
    QString out;
    out.reserve(qsizetype(n) * 48);
    for (int i = 0; i < n; ++i)
        out += QString::number(i + 1) + u'\n' + FTime(1.0 + 3.0 * i).tag() + QStringLiteral(" --> ")
               + FTime(3.0 + 3.0 * i).tag() + QStringLiteral("\nline\n\n");
    return out;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

struct MovieTimes {
    std::vector<double> opens;    // ms
    std::vector<double> landings; // ms
};

// The real player: the movie opened as the program opens it (the backend's probe, then the
// player's own core), a few times; then seeks to random whole milliseconds of the movie, each
// from the call to the position it reports on landing. Empty when the movie does not open.
MovieTimes movieTimes(const QString &path, int opens, int seeks)
{
    MpvBackend backend(MpvHandle::Output::Headless);
    QString error;
    std::unique_ptr<MoviePlayer> player(backend.createPlayer(nullptr));
    MovieTimes times;
    for (int i = 0; i < opens; ++i) {
        QElapsedTimer timer;
        timer.start();
        player->setMovie(backend.open(path, &error));
        times.opens.push_back(timer.nsecsElapsed() / 1e6);
        if (!player->movie()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return {};
        }
    }
    const double seconds = double(player->movie()->duration()) / player->movie()->timeScale();
    int reports = 0;
    QObject::connect(player.get(), &MoviePlayer::positionChanged, [&] { ++reports; });
    QRandomGenerator random(7);
    for (int i = 0; i < seeks; ++i) {
        const double target = random.bounded(int(seconds * 1000.0)) / 1000.0;
        reports = 0;
        QElapsedTimer timer;
        timer.start();
        player->setPosition(target); // reports the seek at once, then its landing
        while (reports < 2 && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        times.landings.push_back(timer.nsecsElapsed() / 1e6);
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    preparerSession(dir);
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    std::vector<int> sizes;
    QString movie;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--movie" && i + 1 < argc)
            movie = QString::fromLocal8Bit(argv[++i]);
        else
            sizes.push_back(std::max(1, QByteArray(argv[i]).toInt()));
    }
    if (sizes.empty())
        sizes = {1000, 100000, 1000000};

    FakeSystemServices services;
    FakeMovieBackend movies;
    MovieBackend::setInstance(&movies);
    FileTypes1::init();
    App app;
    app.Event_Open();
    Globales::Glo_AskEncodingAtEachLaunch = false;
    Wpalettes::instance();
    Wtableau *table = Wtableau::instance();
    const QString moviePath = QStringLiteral("/films/long.mov");
    const qint64 longest = qint64(sizes.empty() ? 1 : *std::max_element(sizes.begin(), sizes.end())) * 3000 + 10000;
    movies.addMovie(moviePath, longest);
    app.openFilm(moviePath);
    auto *player = static_cast<FakeMoviePlayer *>(Wregrouper::instance()->MP);

    const QByteArray line(20, '-');
    std::printf("| %10s | %16s | %16s | %16s | %18s | %18s | %18s | %18s | %18s |\n", "subtitles",
                "seek median ms", "seek 95th pc ms", "seek longest ms", "drag at rest ms", "drag rest 95th ms",
                "drag rest max ms", "drag playing ms", "playing tick us");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", line.left(12).constData(), line.left(18).constData(),
                line.left(18).constData(), line.left(18).constData(), line.constData(), line.constData(),
                line.constData(), line.constData(), line.constData());
    for (int n : sizes) {
        app.parseSRT(subRip(n), true);
        app.SrtFileLoaded = true;
        if (table->LBst->ListCount() != n)
            return 1;
        // What the event loop does once the rows are in: the refresh of the subtitle under
        // the picture.
        QCoreApplication::sendPostedEvents();
        QRandomGenerator random(42);
        std::vector<double> seeks;
        for (int i = 0; i < 200; ++i) {
            const FTime target(random.bounded(3.0 * n + 1.0));
            QElapsedTimer timer;
            timer.start();
            app.setPosition(target);
            seeks.push_back(timer.nsecsElapsed() / 1e6);
        }
        // The slider dragged from the beginning to the end, each report a few rows on.
        const auto drag = [&] {
            std::vector<double> reports;
            for (int i = 0; i <= 500; ++i) {
                const double to = 3.0 * n * i / 500.0 + 2.0; // in a subtitle
                QElapsedTimer timer;
                timer.start();
                player->simulateSliderMove(to);
                reports.push_back(timer.nsecsElapsed() / 1e6);
            }
            return reports;
        };
        const std::vector<double> atRest = drag();
        app.playFilm();
        const std::vector<double> playing = drag();
        app.stopFilm();
        app.setPosition(FTime(1.5 * n));
        app.playFilm();
        std::vector<double> ticks;
        for (int i = 0; i < 20000; ++i) {
            player->simulateAdvance(0.001);
            QElapsedTimer timer;
            timer.start();
            table->Ttest1_Action();
            ticks.push_back(timer.nsecsElapsed() / 1e3);
        }
        app.stopFilm();
        std::printf("| %10d | %16.3f | %16.3f | %16.3f | %18.3f | %18.3f | %18.3f | %18.3f | %18.2f |\n", n,
                    percentile(seeks, 0.5), percentile(seeks, 0.95), percentile(seeks, 1.0),
                    percentile(atRest, 0.5), percentile(atRest, 0.95), percentile(atRest, 1.0),
                    percentile(playing, 0.5), percentile(ticks, 0.5));
    }
    MovieBackend::setInstance(nullptr);
    if (!movie.isEmpty()) {
        MovieTimes times = movieTimes(movie, 10, 200);
        if (times.landings.empty())
            return 1;
        std::printf("\n| %-40s | %16s | %16s | %16s | %16s |\n", "movie (mpv, headless)", "open median ms",
                    "landing median ms", "landing 95th ms", "landing max ms");
        std::printf("|%s|%s|%s|%s|%s|\n", QByteArray(42, '-').constData(), line.left(18).constData(),
                    line.left(18).constData(), line.left(18).constData(), line.left(18).constData());
        std::printf("| %-40s | %16.3f | %16.3f | %16.3f | %16.3f |\n", qPrintable(QFileInfo(movie).fileName()),
                    percentile(times.opens, 0.5), percentile(times.landings, 0.5),
                    percentile(times.landings, 0.95), percentile(times.landings, 1.0));
    }
    return 0;
}
