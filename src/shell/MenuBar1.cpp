/*
 * Builds the program's menus and their actions from two static tables, then hands them to windows
 * through menu bars made on demand. The constructor creates every menu first and then walks the
 * item table in order, so each action lands in its menu in table order. Rows with no caption
 * become separators. All other rows get a caption, a shortcut converted from the table's Mac-style
 * spelling, and an optional icon. The actions and menus live as long as this object; windows only
 * borrow them through createBar(), and lookups by name find them later.
 */
#include "shell/MenuBar1.h"

#include "model/Localizables.h"
#include "shell/App.h"
#include "shell/Pictures.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

using L = Localizables;
using P = QPixmap (*)();

namespace {
// A null picture function of type P, so rows without an icon fill the icon field with the same
// type as rows that have one.
constexpr P noIcon = nullptr;
} // namespace

const QList<MenuBar1::Menu> &MenuBar1::menuTable()
{
    // Built once, on the first call, and shared by every caller; the order here is the order the
    // menus take on each bar.
    static const QList<Menu> table{
        {"FileMenu", &L::Loc_Fichier},
        {"EditMenu", &L::Loc_MenuEdition},
        {"WinMen", &L::Loc_Palettes},
        {"Loc_ControlesMenu", &L::Loc_Controles},
    };
    return table;
}

const QList<MenuBar1::Item> &MenuBar1::itemTable()
{
    // Each row's menu must be one of the names in menuTable(), because build() adds the action to
    // the menu it finds by that name. The rows' order is their order in that menu. The handler
    // field is not read by build().
    static const QList<Item> table{
        {"FileMenu", "AboutMen", &L::Loc_APropos, "Cmd+?", noIcon, &App::_AboutMen_Action},
        {"FileMenu", "MenPrefs", &L::Loc_PreferencesTP, "Cmd+,", noIcon, &App::_MenPrefs_Action},
        {"FileMenu", "MenCreateSrt", &L::Loc_CreerST, "Cmd+N", noIcon, &App::_MenCreateSrt_Action},
        {"FileMenu", "UntitledSeparator0", nullptr, "", noIcon, nullptr},
        {"FileMenu", "MenOpenFilm", &L::Loc_OuvrirFilm, "Cmd+Shift+O", noIcon, &App::_MenOpenFilm_Action},
        {"FileMenu", "MenOpenSrtFile", &L::Loc_OuvrirSRTFile, "Cmd+O", noIcon, &App::_MenOpenSrtFile_Action},
        {"FileMenu", "UntitledSeparator4", nullptr, "", noIcon, nullptr},
        {"FileMenu", "MenSave", &L::Loc_Enregistrer, "Cmd+S", noIcon, &App::_MenSave_Action},
        {"FileMenu", "MenSaveAs", &L::Loc_SauverSous, "Cmd+Shift+S", noIcon, &App::_MenSaveAs_Action},
        {"FileMenu", "MenSaveCut", &L::Loc_SauverDecoupe, "Cmd+Shift+Option+S", noIcon, &App::_MenSaveCut_Action},
        {"FileMenu", "UntitledSeparator3", nullptr, "", noIcon, nullptr},
        {"FileMenu", "MenCloseProject", &L::Loc_CloseProject, "Cmd+Shift+W", noIcon, &App::_MenCloseProject_Action},
        {"FileMenu", "FileQuit", &L::Loc_Quitter, "Cmd+Q", noIcon, &App::_FileQuit_Action},

        {"EditMenu", "EditUndo", &L::Loc_Annuler, "Cmd+Z", noIcon, nullptr},
        {"EditMenu", "UntitledMenu1", nullptr, "", noIcon, nullptr},
        {"EditMenu", "EditCut", &L::Loc_Couper, "Cmd+X", noIcon, nullptr},
        {"EditMenu", "EditCopy", &L::Loc_Copier, "Cmd+C", noIcon, nullptr},
        {"EditMenu", "EditPaste", &L::Loc_Coller, "Cmd+V", noIcon, nullptr},
        {"EditMenu", "EditClear", &L::Loc_Effacer, "", noIcon, nullptr},
        {"EditMenu", "UntitledMenu0", nullptr, "", noIcon, nullptr},
        {"EditMenu", "EditSelectAll", &L::Loc_ToutSelectionner, "Cmd+A", noIcon, nullptr},

        {"WinMen", "MenPalettes", &L::Loc_Palettes, "Cmd+1", noIcon, &App::_MenPalettes_Action},
        {"WinMen", "MenActions", &L::Loc_Actions, "Cmd+2", noIcon, &App::_MenActions_Action},
        {"WinMen", "MenCompteur", &L::Loc_Compteur, "", noIcon, &App::_MenCompteur_Action},
        {"WinMen", "MenFilm", &L::Loc_Film, "", noIcon, &App::_MenFilm_Action},
        {"WinMen", "MenSousTitres", &L::Loc_SousTitres, "", noIcon, &App::_MenSousTitres_Action},
        {"WinMen", "MenControles", &L::Loc_Controles, "", noIcon, &App::_MenControles_Action},
        {"WinMen", "MenRegrouper", &L::Loc_Regrouper, "Cmd+R", noIcon, &App::_MenRegrouper_Action},
        {"WinMen", "MenModification", &L::Loc_Edition, "Cmd+E", noIcon, &App::_MenModification_Action},
        {"WinMen", "MenDecalage", &L::Loc_Decalage, "Cmd+D", noIcon, &App::_MenDecalage_Action},
        {"WinMen", "MenSearchreplace", &L::Loc_SearchReplace, "Cmd+Shift+F", noIcon, &App::_MenSearchreplace_Action},
        {"WinMen", "MenTableau", &L::Loc_Tableau, "Cmd+T", noIcon, &App::_MenTableau_Action},
        {"WinMen", "MenTexte", &L::Loc_Texte, "", noIcon, &App::_MenTexte_Action},
        {"WinMen", "MenPosition", &L::Loc_Position, "Cmd+Shift+P", noIcon, &App::_MenPosition_Action},
        {"WinMen", "MenCalc", &L::Loc_Calculatrice, "Cmd+Shift+C", noIcon, &App::_MenCalc_Action},
        {"WinMen", "MenInformations", &L::Loc_Informations, "Cmd+I", noIcon, &App::_MenInformations_Action},

        {"Loc_ControlesMenu", "MenPlayPause", &L::Loc_Play, "Cmd+K", &Pictures::PtBoutonPlay, &App::_MenPlayPause_Action},
        {"Loc_ControlesMenu", "UntitledSeparator1", nullptr, "", noIcon, nullptr},
        {"Loc_ControlesMenu", "MenFirstSt", &L::Loc_GoToFirstSt, "Cmd+H", &Pictures::PtBoutonFirstSt, &App::_MenFirstSt_Action},
        {"Loc_ControlesMenu", "MenPrecSt", &L::Loc_PrecSt, "Cmd+J", &Pictures::PtBoutonPrec, &App::_MenPrecSt_Action},
        {"Loc_ControlesMenu", "MenNextSt", &L::Loc_NextSt, "Cmd+L", &Pictures::PtBoutonSuiv, &App::_MenNextSt_Action},
        {"Loc_ControlesMenu", "MenLastSt", &L::Loc_GoToLastSt, "Cmd+M", &Pictures::PtBoutonLastSt, &App::_MenLastSt_Action},
        {"Loc_ControlesMenu", "UntitledSeparator2", nullptr, "", noIcon, nullptr},
        {"Loc_ControlesMenu", "MenBeginning", &L::Loc_GoToBeginning, "Cmd+Shift+H", &Pictures::PtBoutonBeginning, &App::_MenBeginning_Action},
        {"Loc_ControlesMenu", "MenmoinsTroisSec", &L::Loc_MoinsTroisSec, "Cmd+Shift+J", &Pictures::PtBoutonMoinsTrois, &App::_MenmoinsTroisSec_Action},
        {"Loc_ControlesMenu", "MenplusTroisSec", &L::Loc_PlusTroisSec, "Cmd+Shift+L", &Pictures::PtBoutonPlusTrois, &App::_MenplusTroisSec_Action},
        {"Loc_ControlesMenu", "MenEnd", &L::Loc_GoToEnd, "Cmd+Shift+M", &Pictures::PtBoutonEnd, &App::_MenEnd_Action},
    };
    return table;
}

// The shortcut text is turned into the Qt spelling: "Cmd+Shift+Option+S" becomes
// "Ctrl+Shift+Alt+S". An empty text stays empty, which gives an empty key sequence and so no
// shortcut.
QString MenuBar1::portableShortcut(const char *shortcut)
{
    QString text = QString::fromLatin1(shortcut);
    text.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"));
    text.replace(QLatin1String("Option"), QLatin1String("Alt"));
    return text;
}

MenuBar1::MenuBar1(QObject *parent)
    : QObject(parent)
{
    // The menus and actions exist as soon as the object is constructed, so menu(), item() and
    // createBar() can be called right away.
    build();
}

// The menus are made without a parent, so they are deleted here. The actions have this object as
// parent and go with it.
MenuBar1::~MenuBar1() { qDeleteAll(m_menus); }

void MenuBar1::build()
{
    // Every menu is made before any item, so that the item loop below can find the menu each row
    // names.
    for (const Menu &m : menuTable()) {
        auto *menu = new QMenu(m.caption());
        menu->setObjectName(QString::fromLatin1(m.name));
        m_menus << menu;
    }
    for (const Item &row : itemTable()) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(row.name));
        // A row with no caption is a separator; its shortcut and icon fields are not read.
        if (!row.caption) {
            action->setSeparator(true);
        } else {
            action->setText(row.caption());
            action->setShortcut(QKeySequence(portableShortcut(row.shortcut)));
            // The shortcut works in every window of the application, not only in the window whose
            // bar shows the action.
            action->setShortcutContext(Qt::ApplicationShortcut);
            if (row.icon)
                action->setIcon(QIcon(row.icon()));
        }
        // Only the About, Preferences and Quit items get a platform role. Every other item is set
        // to NoRole, so Qt does not move it out of its menu because of its text.
        const QString name = action->objectName();
        if (name == QLatin1String("AboutMen"))
            action->setMenuRole(QAction::AboutRole);
        else if (name == QLatin1String("MenPrefs"))
            action->setMenuRole(QAction::PreferencesRole);
        else if (name == QLatin1String("FileQuit"))
            action->setMenuRole(QAction::QuitRole);
        else
            action->setMenuRole(QAction::NoRole);
        // The action goes into the first menu whose object name equals the row's menu name.
        menu(QString::fromLatin1(row.menu))->addAction(action);
        m_items << action;
    }
}

QMenu *MenuBar1::menu(const QString &name) const
{
    // A linear search that returns the first menu with that object name; nullptr when none
    // matches.
    for (QMenu *m : m_menus)
        if (m->objectName() == name)
            return m;
    return nullptr;
}

QAction *MenuBar1::item(const QString &name) const
{
    // Same search over the actions; separators are found too, by their row names.
    for (QAction *a : m_items)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

QMenuBar *MenuBar1::createBar(QWidget *parent) const
{
    auto *bar = new QMenuBar(parent);
    // The bar stays inside its window instead of going into the platform's global menu bar. The
    // caller's parent owns the bar; the menus added to it stay owned by this object.
    bar->setNativeMenuBar(false);
    for (QMenu *m : m_menus)
        bar->addMenu(m);
    return bar;
}
