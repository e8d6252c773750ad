/*
 * Builds the preferences toolbar: three checkable buttons with captions under 32-pixel icons. They
 * sit in one QActionGroup, so checking a page's button unchecks the others, and the constraints
 * page starts checked.
 */
#include "settings/TBpreferences.h"

#include "model/Localizables.h"
#include "shell/Pictures.h"

#include <QAction>
#include <QActionGroup>
#include <QPainter>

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
    // Every picture stands in a box of the icon size, so that the captions under them line
    // up whatever the pictures' own sizes.
    QPixmap boxed(iconSize());
    boxed.fill(Qt::transparent);
    // Only a picture larger than the box is scaled, down and keeping its proportions; a smaller
    // one keeps its size. For example a 48 × 24 picture becomes 32 × 16 and is drawn at (0, 8),
    // and a 16 × 16 one is drawn at (8, 8).
    const QPixmap fitted = icon.width() > boxed.width() || icon.height() > boxed.height()
        ? icon.scaled(boxed.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : icon;
    QPainter painter(&boxed);
    painter.drawPixmap((boxed.width() - fitted.width()) / 2, (boxed.height() - fitted.height()) / 2, fitted);
    // Painting ends before the pixmap becomes the icon.
    painter.end();
    auto *button = new QAction(QIcon(boxed), caption, this);
    button->setObjectName(name);
    button->setCheckable(true);
    addAction(button);
    return button;
}
