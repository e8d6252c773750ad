#include "palettes/Wpalettes.h"

#include "palettes/Wcompteur.h"
#include "palettes/Wfilm.h"
#include "palettes/Wregrouper.h"
#include "palettes/Wsoustitrecourant.h"
#include "platform/gui/Movie.h"
#include "shell/App.h"

#include <QAction>
#include <QCheckBox>

namespace {

// The movie goes from one player to the other: same position, and it plays on in the new
// one when it was playing. The flag is read before the stop, whose report clears it.
void handOver(MoviePlayer *from, MoviePlayer *to, QWidget *shown)
{
    if (from && to)
        to->setPosition(from->position());
    const App *app = App::instance();
    const bool wasPlaying = app && app->isPlaying();
    if (from)
        from->stop();
    shown->show();
    if (wasPlaying && to)
        to->play();
}

} // namespace

// The grouping switch: the grouped player, or the separate movie, subtitle and meter
// windows, whose boxes are locked ticked while grouped.
void Wpalettes::CBregrouper_Action()
{
    const bool grouped = CBregrouper->isChecked();
    if (App *app = App::instance())
        if (QAction *action = app->menuItem(QStringLiteral("MenRegrouper")))
            action->setChecked(grouped);
    // Grouping ticks the separate windows' boxes without showing their windows, which it hides.
    for (QCheckBox *box : {CBfilm, CBsousTitreCourant, CBcompteur}) {
        box->setEnabled(!grouped);
        if (grouped)
            tickKeepingWindowHidden(box);
    }
    Wfilm *film = Wfilm::instance();
    Wregrouper *group = Wregrouper::instance();
    if (grouped) {
        Wsoustitrecourant::instance()->hide();
        Wcompteur::instance()->hide();
        film->hide();
        handOver(film->MP, group->MP, group);
    } else {
        group->hide();
        Wsoustitrecourant::instance()->show();
        Wcompteur::instance()->show();
        handOver(group->MP, film->MP, film);
    }
}
