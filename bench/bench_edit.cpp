// One edit on a large file, on the program's own roads, with the movie standing in the middle
// subtitle: validate a changed text in the editor, add a subtitle in the
// editor, delete the selected subtitle with the table's button, and replace all the hits of a
// rare pair of letters in the search palette. First the first edits of a session one by one, as
// a user makes them after opening the file (three rounds of a validated text, an added subtitle
// and a deleted one); then each figure as the median of several edits. Every figure includes the
// refresh that the event loop makes after the rows changed. The file is one of random words
// with accents on one or two lines. bench/compare.sh bench_edit runs this program built from two
// commits, one after the other, in one run.
//   bench_edit [subtitles] [runs]   (default 1,000,000 and 7)
#include "BenchCommun.h"
#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "operations/Wsearchreplace.h"
#include "palettes/Wpalettes.h"
#include "palettes/Wregrouper.h"
#include "platform/gui/FakeMovie.h"
#include "platform/gui/FakeSystemServices.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "table/Wtableau.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The milliseconds of one edit made ready by `prepare` (not timed), the posted events of the
// edit run as the event loop runs them.
double once(const std::function<void()> &prepare, const std::function<void()> &edit)
{
    prepare();
    QCoreApplication::sendPostedEvents();
    QElapsedTimer timer;
    timer.start();
    edit();
    QCoreApplication::sendPostedEvents();
    return timer.nsecsElapsed() / 1e6;
}

// The median milliseconds of `runs` edits.
double median(int runs, const std::function<void()> &prepare, const std::function<void()> &edit)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(once(prepare, edit));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    preparerSession(dir);
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int n = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 1000000;
    const int runs = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 7;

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
    movies.addMovie(moviePath, qint64(n) * 6000 + 10000);
    app.openFilm(moviePath);

    const QString input = dir.filePath(QStringLiteral("in.srt"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly) || file.write(subRipAuHasard(n, true)) < 0)
            return 1;
    }
    app.openSrtFile(input);
    QCoreApplication::sendPostedEvents();
    const int32_t middle = table->LBst->ListCount() / 2;
    Wmodification *w = Wmodification::instance();
    w->CBsuivre->setChecked(true);
    // Every edit is made where the movie stands: in the middle subtitle.
    auto goToMiddle = [&] { table->click(middle); };

    int fois = 0;
    const auto changeText = [&] {
        goToMiddle();
        w->MFvaleur->setTexte(QStringLiteral("Une ligne modifiée, %1").arg(++fois));
        w->MFvaleur_UserTextChange();
    };
    // New where the movie stands, as the user clicks it after the edit before.
    const auto newOnly = [&] {
        w->stNExistePas();
        w->PBnew_Action();
        w->MFvaleur->setTexte(QStringLiteral("Une ligne ajoutée"));
    };
    const auto newSubtitle = [&] {
        goToMiddle();
        newOnly();
    };
    const auto selectMiddle = [&] {
        goToMiddle();
        table->LBst->setListIndex(middle);
    };
    const auto validateOrAdd = [&] { w->PBadd_Action(); };
    const auto deleteRow = [&] { table->BBsupprimer_Action(); };

    // The first edits after opening, one by one: a row clicked, its text changed and Validate;
    // New, a text and Add; a row clicked and Delete.
    constexpr int kRounds = 3;
    services.questionAnswers = QList<int>(kRounds + runs, 1);
    double first[kRounds][3];
    for (auto &round : first) {
        round[0] = once(changeText, validateOrAdd);
        round[1] = once(newOnly, validateOrAdd);
        round[2] = once(selectMiddle, deleteRow);
    }

    const double validate = median(runs, changeText, validateOrAdd);
    const double add = median(runs, newSubtitle, validateOrAdd);
    const double remove = median(runs, selectMiddle, deleteRow);

    Wsearchreplace *search = Wsearchreplace::instance();
    search->CBtenircomptecasse->setChecked(true);
    const QString pairs[] = {QStringLiteral("éà"), QStringLiteral("àé"), QStringLiteral("çé"), QStringLiteral("éç"),
                             QStringLiteral("èà"), QStringLiteral("àè"), QStringLiteral("çè"), QStringLiteral("èç"),
                             QStringLiteral("éè"), QStringLiteral("èé")};
    int pair = 0;
    const double replace = median(runs, [&] {
        goToMiddle();
        search->EFremplacer->setText(QStringLiteral("ae"));
        search->EFrechercher->setText(pairs[pair++ % 10]);
        search->BBtout_Action();
    }, [&] { search->PBreplaceselected_Action(); });

    std::printf("| %10s | %12s | %12s | %12s | %16s |\n", "subtitles", "first edits", "validate ms", "add ms",
                "table delete ms");
    std::printf("|------------|--------------|--------------|--------------|------------------|\n");
    for (int r = 0; r < kRounds; ++r)
        std::printf("| %10d | %10s %d | %12.2f | %12.2f | %16.2f |\n", n, "round", r + 1, first[r][0], first[r][1],
                    first[r][2]);
    std::printf("\n| %10s | %12s | %12s | %16s | %14s |\n", "subtitles", "validate ms", "add ms", "table delete ms",
                "replace all ms");
    std::printf("|------------|--------------|--------------|------------------|----------------|\n");
    std::printf("| %10d | %12.2f | %12.2f | %16.2f | %14.2f |\n", n, validate, add, remove, replace);
    MovieBackend::setInstance(nullptr);
    return 0;
}
