#include "shell/App.h"

#include "model/Localizables.h"
#include "palettes/Wboutons.h"
#include "palettes/Wcontroles.h"
#include "palettes/Wfilm.h"
#include "palettes/Winformations.h"
#include "palettes/Wpalettes.h"
#include "palettes/Wposition.h"
#include "palettes/Wregrouper.h"
#include "platform/Numbers.h"
#include "platform/gui/Movie.h"
#include "platform/gui/SystemServices.h"
#include "table/Wtableau.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// A movie of the file, or none when the file is not a movie that can be played: one that
// cannot be opened, or that has no duration (a picture, a text file).
std::shared_ptr<Movie> openMovie(const QString &path)
{
    MovieBackend *backend = MovieBackend::instance();
    if (!backend)
        return nullptr;
    QString error;
    std::shared_ptr<Movie> movie = backend->open(path, &error);
    if (!movie || movie->timeScale() <= 0 || movie->duration() <= 0)
        return nullptr;
    return movie;
}

// The palettes and transport buttons that need a movie; ticking the grouping box shows the
// grouped player.
void enableMovieControls()
{
    Wpalettes *manager = Wpalettes::instance();
    Wcontroles *transport = Wcontroles::instance();
    manager->CBfilm->setEnabled(true);
    manager->CBcompteur->setEnabled(true);
    manager->CBregrouper->setEnabled(true);
    manager->CBposition->setEnabled(true);
    manager->CBregrouper->setChecked(true);
    manager->CBcontroles->setEnabled(true);
    Wboutons::instance()->PBopenFilm->setEnabled(false);
    for (QPushButton *button : {transport->BBplaypause, transport->BBplustroissec,
                                transport->BBmoinstroissec, transport->BBend,
                                transport->BBbeginning})
        button->setEnabled(true);
    Wboutons::instance()->PBcloseProject->setEnabled(true);
}

} // namespace

// Both players get a movie of their own from the same file.
void App::openFilm(const QString &path)
{
    if (path.isEmpty())
        return;
    std::shared_ptr<Movie> first = openMovie(path);
    std::shared_ptr<Movie> second = first ? openMovie(path) : nullptr;
    if (!second) {
        SystemServices::instance()->messageBox(Localizables::Loc_DocumentPasOuvert());
        return;
    }
    const double seconds = double(first->duration()) / double(first->timeScale());
    FilmDuration = FTime(seconds);
    {
        Wposition *timeline = Wposition::instance();
        timeline->rendreChampTenu();
        const QSignalBlocker fromCode(timeline->Slider); // a new range is no seek
        timeline->Slider->setMaximum(Numbers::toInt32(seconds * 1000.0));
    }
    Winformations *info = Winformations::instance();
    info->EFlongFilm->setText(FilmDuration->tag());
    info->EFpisteFilm->setText(QFileInfo(path).absoluteFilePath());
    Wfilm::instance()->chargerFilm(first);
    Wregrouper::instance()->chargerFilm(second);

    Wtableau *table = Wtableau::instance();
    const int32_t row = table->LBst->ListIndex();
    if (SrtFileLoaded && row >= 0) {
        table->click(row);
        stopFilm();
    }
    enableMovieControls();
}
