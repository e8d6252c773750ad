#include "shell/App.h"

#include "model/Localizables.h"
#include "operations/Wdecaler.h"
#include "palettes/Wboutons.h"
#include "palettes/Wpalettes.h"
#include "platform/gui/SystemServices.h"
#include "platform/gui/WindowRegistry.h"
#include "settings/Wpreferences.h"
#include "shell/MenuBar1.h"
#include "shell/Pictures.h"
#include "shell/Wabout.h"
#include "table/Wtableau.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using L = Localizables;

namespace {

// Delete, as the Delete key does: the selection, or else the character after the cursor,
// in the text field that has the keyboard.
void deleteInFocusedField()
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(focus)) {
        if (!line->isReadOnly())
            line->del();
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(focus)) {
        if (text->isReadOnly())
            return;
        QTextCursor cursor = text->textCursor();
        if (cursor.hasSelection())
            cursor.removeSelectedText();
        else
            cursor.deleteChar();
        text->setTextCursor(cursor);
    }
}

} // namespace

void App::bindMenuHandlers()
{
    for (const MenuBar1::Item &row : MenuBar1::itemTable()) {
        QAction *action = menuItem(QString::fromLatin1(row.name));
        if (row.handler) {
            const auto handler = row.handler;
            connect(action, &QAction::triggered, this, [this, action, handler](bool checked) {
                // Check marks are the program's: undo the toggle Qt makes on its own.
                if (action->isCheckable())
                    action->setChecked(!checked);
                (this->*handler)();
            });
        }
    }
    // The Palettes items carry check marks; the program alone sets them.
    for (QAction *action : menuBar()->menu(QStringLiteral("WinMen"))->actions())
        if (!action->isSeparator() && action->objectName() != QLatin1String("MenDecalage"))
            action->setCheckable(true);
    for (QMenu *menu : menuBar()->menus())
        connect(menu, &QMenu::aboutToShow, this, &App::Event_EnableMenuItems);
    // The Edit items act on the text control that has the keyboard.
    struct EditRow {
        const char *name;
        const char *slot;
    };
    for (const EditRow &e : {EditRow{"EditUndo", "undo"}, EditRow{"EditCut", "cut"},
                             EditRow{"EditCopy", "copy"}, EditRow{"EditPaste", "paste"},
                             EditRow{"EditSelectAll", "selectAll"}}) {
        const QByteArray slot(e.slot);
        connect(menuItem(QString::fromLatin1(e.name)), &QAction::triggered, this, [slot] {
            if (QWidget *focus = QApplication::focusWidget())
                QMetaObject::invokeMethod(focus, slot.constData());
        });
    }
    connect(menuItem(QStringLiteral("EditClear")), &QAction::triggered, this, &deleteInFocusedField);
}

void App::Event_EnableMenuItems()
{
    Wpalettes *p = Wpalettes::instance();
    Wboutons *b = Wboutons::instance();
    const struct {
        const char *item;
        QWidget *control; // none: always enabled
    } rows[] = {
        {"AboutMen", nullptr}, {"MenPrefs", nullptr},
        {"MenCreateSrt", b->PBcreerSrt}, {"MenOpenFilm", b->PBopenFilm},
        {"MenOpenSrtFile", b->PBopenSrtFile}, {"MenSave", b->PBsave},
        {"MenSaveAs", b->PBsaveAs}, {"MenSaveCut", b->PBsaveCut},
        {"MenCloseProject", b->PBcloseProject},
        {"MenPalettes", nullptr}, {"MenActions", p->CBboutons},
        {"MenCompteur", p->CBcompteur}, {"MenFilm", p->CBfilm},
        {"MenSousTitres", p->CBsousTitreCourant}, {"MenRegrouper", p->CBregrouper},
        {"MenModification", p->CBmodification}, {"MenDecalage", p->BBdecalage},
        {"MenSearchreplace", p->CBsearchreplace}, {"MenTableau", p->CBtableau},
        {"MenTexte", p->CBtexte}, {"MenPosition", p->CBposition},
        {"MenCalc", p->CBcalc}, {"MenInformations", nullptr},
        {"MenPlayPause", p->CBregrouper}, {"MenmoinsTroisSec", p->CBregrouper},
        {"MenplusTroisSec", p->CBregrouper}, {"MenBeginning", p->CBregrouper},
        {"MenEnd", p->CBregrouper},
        {"MenFirstSt", p->CBtableau}, {"MenPrecSt", p->CBtableau},
        {"MenNextSt", p->CBtableau}, {"MenLastSt", p->CBtableau},
    };
    for (const auto &row : rows)
        menuItem(QString::fromLatin1(row.item))->setEnabled(!row.control || row.control->isEnabled());
    QAction *playPause = menuItem(QStringLiteral("MenPlayPause"));
    playPause->setText(isPlaying() ? L::Loc_Pause() : L::Loc_Play());
    playPause->setIcon(QIcon(isPlaying() ? Pictures::PtBoutonPause() : Pictures::PtBoutonPlay()));
}

// Keeps the items in step when a control they copy changes, and answers the shortcuts while
// the palette manager, which shows the menu bar, is hidden and no modal window is open. Also
// sees the documents and the window closes that the system hands over.
bool App::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FileOpen:
        if (watched == qApp) {
            postOpenDocument(static_cast<QFileOpenEvent *>(event)->file());
            return true;
        }
        break;
    case QEvent::EnabledChange:
        if (watched->isWidgetType() && Wpalettes::existing() && Wboutons::existing()) {
            QWidget *window = static_cast<QWidget *>(watched)->window();
            if (window == Wpalettes::existing() || window == Wboutons::existing())
                Event_EnableMenuItems();
        }
        break;
    case QEvent::KeyPress:
        if (watched->isWindowType() && !QApplication::activeModalWidget()
            && !(Wpalettes::existing() && Wpalettes::existing()->isVisible()))
            return menuShortcut(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::Close:
        return windowClosedBySystem(watched, static_cast<QCloseEvent *>(event));
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Acts only once the palette manager and the actions palette are open, on items enabled as
// the controls they copy are now. A character typed with Shift (the "?" of Ctrl+?, the digits
// of keyboards that put them on the shifted level) also matches its shortcut written without
// Shift, as the menu bar's own shortcuts do; an item with Shift in its shortcut goes first.
bool App::menuShortcut(QKeyEvent *event)
{
    if (!Wpalettes::existing() || !Wboutons::existing())
        return false;
    Event_EnableMenuItems();
    const QKeyCombination typed = event->keyCombination();
    QList<QKeySequence> candidates{QKeySequence(typed)};
    const Qt::Key key = typed.key();
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    if ((typed.keyboardModifiers() & Qt::ShiftModifier) && !letter)
        candidates.append(QKeySequence(QKeyCombination(typed.keyboardModifiers() & ~Qt::ShiftModifier, key)));
    for (const QKeySequence &sequence : candidates) {
        for (const MenuBar1::Item &row : MenuBar1::itemTable()) {
            QAction *action = menuItem(QString::fromLatin1(row.name));
            if (row.handler && action->isEnabled() && action->shortcut() == sequence) {
                action->trigger();
                return true;
            }
        }
    }
    return false;
}

// The window manager closing the palette manager or the last window shown asks to quit;
// closing a palette hides it as unticking its box does, and the palette keeps what it holds.
// A dialog's close box ends the dialog only (the donation reminder's included, which may be
// the only window at start-up or while a project is closed).
bool App::windowClosedBySystem(QObject *watched, QCloseEvent *event)
{
    if (!event->spontaneous() || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow() || qobject_cast<QDialog *>(window))
        return false;
    bool lastShown = true;
    for (QWidget *other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && !other->inherits("QMenu"))
            lastShown = false;
    if (window == Wpalettes::existing() || lastShown) {
        event->ignore();
        quitIfAllowed();
        return true;
    }
    if (!hidePalette(window))
        return false;
    event->ignore();
    return true;
}

bool App::hidePalette(QWidget *window)
{
    Wpalettes *manager = Wpalettes::existing();
    QCheckBox *box = manager ? manager->boxOf(window) : nullptr;
    if (!box)
        return false;
    if (box->isChecked())
        box->setChecked(false); // the box's action hides the window and clears the mark
    window->hide();
    return true;
}

// Whether a window of the program other than `window` is on screen, so that hiding
// `window` still leaves the user a window to type in.
bool App::otherWindowShown(const QWidget *window) const
{
    for (QWidget *other : WindowRegistry::windows())
        if (other && other != window && other->isVisible() && !qobject_cast<QDialog *>(other))
            return true;
    return false;
}

bool App::paletteItemAction(const char *item, QCheckBox *box)
{
    if (!box->isEnabled()) {
        SystemServices::instance()->beep();
        return false;
    }
    // Hiding the last window shown would leave the program out of reach.
    Wpalettes *manager = Wpalettes::instance();
    QWidget *window = box->isChecked() && box != manager->CBregrouper ? manager->paletteOf(box) : nullptr;
    if (window && window->isVisible() && !otherWindowShown(window)) {
        SystemServices::instance()->beep();
        return false;
    }
    box->setChecked(!box->isChecked());
    menuItem(QString::fromLatin1(item))->setChecked(box->isChecked());
    return false;
}

bool App::_AboutMen_Action()
{
    Wabout *about = Wabout::instance();
    about->show();
    about->raise();
    return false;
}

bool App::_MenActions_Action() { return paletteItemAction("MenActions", Wpalettes::instance()->CBboutons); }
bool App::_MenCompteur_Action() { return paletteItemAction("MenCompteur", Wpalettes::instance()->CBcompteur); }
bool App::_MenFilm_Action() { return paletteItemAction("MenFilm", Wpalettes::instance()->CBfilm); }
bool App::_MenModification_Action() { return paletteItemAction("MenModification", Wpalettes::instance()->CBmodification); }
bool App::_MenInformations_Action() { return paletteItemAction("MenInformations", Wpalettes::instance()->CBinformations); }
bool App::_MenPosition_Action() { return paletteItemAction("MenPosition", Wpalettes::instance()->CBposition); }
bool App::_MenRegrouper_Action() { return paletteItemAction("MenRegrouper", Wpalettes::instance()->CBregrouper); }
bool App::_MenSousTitres_Action() { return paletteItemAction("MenSousTitres", Wpalettes::instance()->CBsousTitreCourant); }
bool App::_MenTableau_Action() { return paletteItemAction("MenTableau", Wpalettes::instance()->CBtableau); }
bool App::_MenTexte_Action() { return paletteItemAction("MenTexte", Wpalettes::instance()->CBtexte); }
bool App::_MenCalc_Action() { return paletteItemAction("MenCalc", Wpalettes::instance()->CBcalc); }
bool App::_MenSearchreplace_Action() { return paletteItemAction("MenSearchreplace", Wpalettes::instance()->CBsearchreplace); }
bool App::_MenControles_Action() { return paletteItemAction("MenControles", Wpalettes::instance()->CBcontroles); }

bool App::_MenPalettes_Action()
{
    Wpalettes *manager = Wpalettes::instance();
    if (manager->isVisible() && !otherWindowShown(manager)) {
        SystemServices::instance()->beep();
        return false;
    }
    manager->setVisible(!manager->isVisible());
    menuItem(QStringLiteral("MenPalettes"))->setChecked(manager->isVisible());
    return false;
}

// The File items push the actions palette's buttons.
bool App::_MenCreateSrt_Action() { Wboutons::instance()->PBcreerSrt_Action(); return false; }
bool App::_MenOpenFilm_Action() { Wboutons::instance()->PBopenFilm_Action(); return false; }
bool App::_MenOpenSrtFile_Action() { Wboutons::instance()->PBopenSrtFile_Action(); return false; }
bool App::_MenSaveAs_Action() { Wboutons::instance()->PBsaveAs_Action(); return false; }
bool App::_MenSave_Action() { Wboutons::instance()->PBsave_Action(); return false; }
bool App::_MenSaveCut_Action() { Wboutons::instance()->PBsaveCut_Action(); return false; }
bool App::_FileQuit_Action() { Wboutons::instance()->PBquit_Action(); return false; }

bool App::_MenCloseProject_Action()
{
    if (SavingBeforeClosing())
        closeProject();
    return false;
}

bool App::_MenDecalage_Action()
{
    Wpalettes::instance()->BBdecalage_Action();
    return false;
}

bool App::_MenPrefs_Action()
{
    Wpreferences::instance()->show();
    return false;
}

bool App::_MenPlayPause_Action()
{
    if (isPlaying())
        stopFilm();
    else
        playFilm();
    return false;
}

bool App::_MenNextSt_Action() { goToNextSt(); return false; }
bool App::_MenPrecSt_Action() { goToPrecSt(); return false; }
bool App::_MenmoinsTroisSec_Action() { moinsTroisSec(); return false; }
bool App::_MenplusTroisSec_Action() { plusTroisSec(); return false; }
bool App::_MenFirstSt_Action() { goToFirstSt(); return false; }
bool App::_MenLastSt_Action() { goToLastSt(); return false; }
bool App::_MenBeginning_Action() { goToBeginning(); return false; }
bool App::_MenEnd_Action() { goToEnd(); return false; }
