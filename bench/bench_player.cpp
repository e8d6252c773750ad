// The GUI thread while a movie plays on screen: how long an event waits before the thread
// handles it. Another thread posts an event every 5 ms, as input would arrive; the delay of
// each is what a key or a click would wait. Needs an X display with OpenGL (xvfb-run).
//   bench_player [MOVIE] [SECONDS]   (default: the 25 fps test pattern, 4 s)
#include "platform/gui/MpvBackend.h"
#include "platform/gui/MpvPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>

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

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(QUILLET_TEST_DATA "/testpattern.mov");
    const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    MpvBackend backend(MpvHandle::Output::Video);
    QString error;
    const std::shared_ptr<Movie> movie = backend.open(path, &error);
    if (!movie) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QWidget window;
    MoviePlayer *player = backend.createPlayer(&window);
    const int height = movie->baseHeight() + player->controllerHeight();
    window.resize(movie->baseWidth(), height);
    player->widget()->setGeometry(0, 0, movie->baseWidth(), height);
    player->setMovie(movie);
    window.show();

    QElapsedTimer clock;
    clock.start();
    Receiver receiver;
    receiver.clock = &clock;
    std::atomic<bool> sending{false};
    std::atomic<bool> done{false};
    QThread *input = QThread::create([&] {
        while (!done) {
            if (sending)
                QCoreApplication::postEvent(&receiver, new Probe(clock.nsecsElapsed()));
            QThread::usleep(5000);
        }
    });
    input->start();
    // Half a second for the picture to come up, then play the movie over and over.
    QTimer::singleShot(500, &app, [&] {
        player->play();
        sending = true;
    });
    QTimer restart;
    QObject::connect(&restart, &QTimer::timeout, &app, [&] {
        if (!player->isPlaying()) {
            player->setPosition(0.0);
            player->play();
        }
    });
    restart.start(50);
    QTimer::singleShot(500 + seconds * 1000, &app, [&] {
        sending = false;
        QCoreApplication::quit();
    });
    app.exec();
    done = true;
    input->wait();
    delete input;
    player->stop();

    const std::vector<double> &d = receiver.delaysMs;
    std::printf("events posted every 5 ms to the GUI thread while %s plays on screen for %d s\n\n",
                qPrintable(QFileInfo(path).fileName()), seconds);
    std::printf("| %-22s | %10s |\n", "figure", "value");
    std::printf("|%s|%s|\n", QByteArray(24, '-').constData(), QByteArray(12, '-').constData());
    std::printf("| %-22s | %10zu |\n", "events handled", d.size());
    std::printf("| %-22s | %10.2f |\n", "median wait, ms", percentile(d, 0.5));
    std::printf("| %-22s | %10.2f |\n", "99th percentile, ms", percentile(d, 0.99));
    std::printf("| %-22s | %10.2f |\n", "longest wait, ms", percentile(d, 1.0));
    std::printf("| %-22s | %10.1f |\n", "waits over 10 ms, %",
                d.empty() ? 0.0 : 100.0 * double(std::count_if(d.begin(), d.end(), [](double v) { return v > 10.0; })) / double(d.size()));
    return 0;
}
