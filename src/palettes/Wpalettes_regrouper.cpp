#include "palettes/Wpalettes.h"

#include "shell/App.h"

#include <QAction>
#include <QCheckBox>

// The grouping switch between the grouped player and the separate movie, subtitle and
// meter windows.
void Wpalettes::CBregrouper_Action()
{
    const bool grouped = CBregrouper->isChecked();
    if (App *app = App::instance())
        if (QAction *action = app->menuItem(QStringLiteral("MenRegrouper")))
            action->setChecked(grouped);
    for (QCheckBox *box : {CBfilm, CBsousTitreCourant, CBcompteur}) {
        box->setEnabled(!grouped);
        if (grouped)
            box->setChecked(true);
    }
}
