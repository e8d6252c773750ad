// Whole-table operations of the subtitle table on 100,000 subtitles, on the offscreen
// platform. Prints one line per operation with its time.
#include "model/EnsembleSousTitres.h"
#include "platform/gui/FakeSystemServices.h"
#include "shell/App.h"
#include "table/Wtableau.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

constexpr int kSubtitles = 100000;

// Builds SubRip text for n subtitles. Subtitle i starts at 1 + 3i seconds and ends 2 seconds
// later, so one second separates neighbours. For example, i = 2 runs from 7 s to 9 s and is
// numbered 3. Each entry ends with a blank line that separates it from the next.
QString subRip(int n)
{
    QString text;
    QTextStream out(&text);
    for (int i = 0; i < n; ++i) {
        const FTime start(1.0 + 3.0 * i);
        const FTime end(1.0 + 3.0 * i + 2.0);
        out << (i + 1) << '\n' << start.tag() << " --> " << end.tag() << '\n'
            << "Subtitle number " << (i + 1) << " of the benchmark" << '\n'
            << "with a second line" << "\n\n";
    }
    return text;
}

struct Mesure {
    double mur = 0.0; // wall-clock milliseconds
    double cpu = 0.0; // milliseconds of this thread's processor time
};

// Counts processor time of the calling thread only, in milliseconds, so work done on other threads
// stays out of the cpu column.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Times one call of f and divides both figures by fois. A caller that loops inside f passes its
// loop count to get one pass. For example, 10000 ticks taking 50 ms report 0.005 ms.
Mesure mesurer(const std::function<void()> &f, int fois = 1)
{
    QElapsedTimer timer;
    const double cpu0 = cpuMs();
    timer.start();
    f();
    return {timer.nsecsElapsed() / 1e6 / fois, (cpuMs() - cpu0) / fois};
}

// The note callback runs after the measurement, so it reports the state the operation left, such
// as a row count. An empty callback prints an empty note.
void ligne(const char *operation, const Mesure &m, const std::function<QString()> &note = {})
{
    std::printf("| %-40s | %10.3f | %10.3f | %-22s |\n", operation, m.mur, m.cpu,
                qPrintable(note ? note() : QString()));
}

} // namespace

int main(int argc, char **argv)
{
    // A platform already set in the environment is kept. Otherwise the offscreen one lets the
    // table build and paint without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    FakeSystemServices services; // answers Yes to the deletion question
    App app;
    Wtableau *table = Wtableau::instance();
    ModeleTableau *m = table->LBst->modele();
    // The set is built once, outside any timing, with a frame rate of 25.
    const EnsembleSousTitres ensemble(subRip(kSubtitles), 25.0);

    std::printf("%d subtitles\n\n", kSubtitles);
    std::printf("| %-40s | %10s | %10s | %-22s |\n", "operation", "wall ms", "cpu ms", "note");
    // Each dash ruler is the column width plus its two padding spaces, so the separator lines up
    // with the header.
    std::printf("|%s|%s|%s|%s|\n", QByteArray(42, '-').constData(), QByteArray(12, '-').constData(),
                QByteArray(12, '-').constData(), QByteArray(24, '-').constData());

    ligne("fill the table (afficherSousTitres)", mesurer([&] { table->afficherSousTitres(ensemble); }),
          [&] { return QStringLiteral("%1 rows").arg(m->ListCount()); });
    ligne("checkList, rows in order", mesurer([&] { table->checkList(); }));

    // The second checkList run then starts from rows out of start order, to compare with the run
    // on ordered rows.
    QList<ModeleTableau::Ligne> melangees = m->toutesLesLignes();
    std::shuffle(melangees.begin(), melangees.end(), *QRandomGenerator::global());
    m->remplacerLignes(melangees);
    ligne("checkList, rows shuffled", mesurer([&] { table->checkList(); }));

    QString text;
    ligne("App.unParse", mesurer([&] { text = app.unParse(); }),
          [&] { return QStringLiteral("%1 characters").arg(text.size()); });
    // Reads back the text unParse just wrote, so the note shows how many rows survive writing and
    // reading.
    ligne("App.parseSRT (clearing the table)", mesurer([&] { app.parseSRT(text, true); }),
          [&] { return QStringLiteral("%1 rows").arg(m->ListCount()); });

    Wtableau::Occurrences hits;
    ligne("search one letter, all rows", mesurer([&] { hits = table->search(QStringLiteral("e"), false); }),
          [&] { return QStringLiteral("%1 hits").arg(hits.size()); });
    ligne("search one letter, exact case", mesurer([&] { hits = table->search(QStringLiteral("S"), true); }),
          [&] { return QStringLiteral("%1 hits").arg(hits.size()); });

    // Deletes the middle subtitle. The fake services answer the confirmation, so no dialog stops
    // the run.
    ligne("delete one subtitle (supprimer)", mesurer([&] { table->supprimer(kSubtitles / 2); }),
          [&] { return QStringLiteral("%1 rows left").arg(m->ListCount()); });

    app.SrtFileLoaded = true;
    table->positionnerLectureSousTitres();
    constexpr int kTicks = 10000;
    // One call is too short to time alone, so 10000 calls are timed together and averaged.
    const Mesure ticks = mesurer([&] {
        for (int i = 0; i < kTicks; ++i)
            table->majSousTitres();
    }, kTicks);
    ligne("follower run (majSousTitres), each", ticks, [&] { return QStringLiteral("mean of %1").arg(kTicks); });

    table->resize(590, 237);
    table->show();
    table->grab(); // first paint lays the view out
    // The timed grab comes after the layout grab, so it measures repainting alone.
    ligne("repaint the visible rows with colours", mesurer([&] { table->grab(); }));
    std::printf("\n");
    return 0;
}
