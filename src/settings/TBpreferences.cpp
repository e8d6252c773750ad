#include "settings/TBpreferences.h"

#include "model/Localizables.h"
#include "shell/Pictures.h"

#include <QAction>
#include <QActionGroup>

TBpreferences::TBpreferences(QWidget *parent)
    : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    TIconstraints = addToggle(QStringLiteral("TIconstraints"), Localizables::Loc_Contraintes(),
                              Pictures::CadenasOuvert());
    TIencodages = addToggle(QStringLiteral("TIencodages"), Localizables::Loc_Encodings(),
                            Pictures::Iconeencodage());
    TItiming = addToggle(QStringLiteral("TItiming"), Localizables::Loc_Timing(),
                         Pictures::Chronometre());
    TIconstraints->setChecked(true);
    auto *group = new QActionGroup(this);
    for (QAction *button : {TIconstraints, TIencodages, TItiming})
        group->addAction(button);
}

QAction *TBpreferences::addToggle(const QString &name, const QString &caption, const QPixmap &icon)
{
    auto *button = new QAction(QIcon(icon), caption, this);
    button->setObjectName(name);
    button->setCheckable(true);
    addAction(button);
    return button;
}
