/*
 * Builds the palette manager window and drives every palette window from its check boxes through
 * one static table. Each row ties a box (as a member pointer) to its object name, its menu item,
 * its slot in the stored window geometry and two functions that create or recognise its window, so
 * construction, first opening, lookups and toggling all loop over the same rows. On the first
 * instance() call the manager places every palette window and hides it, setting each menu check,
 * and only then places and shows itself. Its stored top is that of the boxes, so the menu bar
 * height is taken off when placing and added back when a user's move is stored.
 */
#include "palettes/Wpalettes.h"

#include "editor/Wmodification.h"
#include "editor/Wremarques2.h"
#include "model/Localizables.h"
#include "operations/Wcalc.h"
#include "operations/Wdecaler.h"
#include "operations/Wsearchreplace.h"
#include "palettes/Wboutons.h"
#include "palettes/Wcompteur.h"
#include "palettes/Wcontroles.h"
#include "palettes/Wfilm.h"
#include "palettes/Winformations.h"
#include "palettes/WindowPlaces.h"
#include "palettes/Wposition.h"
#include "palettes/Wregrouper.h"
#include "palettes/Wsoustitrecourant.h"
#include "palettes/Wtexte.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/MenuBar1.h"
#include "table/Wremarques.h"
#include "table/Wtableau.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

using L = Localizables;

namespace {

// Does nothing when there is no application object or no menu item of that name, so it can be
// called whatever the menu holds.
void setMenuCheck(const char *item, bool value)
{
    if (App *app = App::instance())
        if (QAction *action = app->menuItem(QString::fromLatin1(item)))
            action->setChecked(value);
}

// A caption wider than its box goes on two lines, broken at its blanks.
void fitOnTwoLines(QCheckBox *box)
{
    // The room is the box width less its indicator's width and 8 pixels; a caption that fits is
    // left as it is.
    const int room = box->width() - box->iconSize().width() - 8;
    if (box->fontMetrics().horizontalAdvance(box->text()) <= room)
        return;
    // simplified() first collapses runs of blanks, so each remaining blank becomes exactly one
    // line break; a caption of n words takes n lines.
    box->setText(box->text().simplified().replace(QLatin1Char(' '), QLatin1Char('\n')));
}

// Turns the window class's instance() into a plain function pointer that the table can hold.
template <class W>
QWidget *windowOf()
{
    return W::instance();
}

// Compares with existing() only, so it never creates a window; a null window never matches, even
// while existing() is null too.
template <class W>
bool isExistingWindow(const QWidget *window)
{
    return window && window == W::existing();
}

} // namespace

// One row per box: its window, its menu item and its entries in the window geometry list.
struct Wpalettes::Palette {
    // Applied as this->*box to reach this manager's own check box.
    QCheckBox *Wpalettes::*box;
    const char *name;
    const char *menuItem;
    // Index into the stored window geometry list given to WindowPlaces::apply.
    int place;
    // Whether the stored height, and on the next line the stored width, are applied as well as the
    // position.
    bool withHeight;
    bool withWidth;
    QWidget *(*window)();
    bool (*is)(const QWidget *window);
};

const QList<Wpalettes::Palette> &Wpalettes::palettes()
{
    using G = Globales;
    // Built once on first use. The rows keep their addresses for the program's life, which the
    // constructor's lambdas need, since they capture &row. The row order is the order openBoxes
    // opens windows in and the order lookups search.
    static const QList<Palette> rows{
        {&Wpalettes::CBfilm, "CBfilm", "MenFilm", G::PlaceWfilm, false, false, &windowOf<Wfilm>, &isExistingWindow<Wfilm>},
        {&Wpalettes::CBsousTitreCourant, "CBsousTitreCourant", "MenSousTitres", G::PlaceWsoustitrecourant, false, false, &windowOf<Wsoustitrecourant>, &isExistingWindow<Wsoustitrecourant>},
        {&Wpalettes::CBcompteur, "CBcompteur", "MenCompteur", G::PlaceWcompteur, false, false, &windowOf<Wcompteur>, &isExistingWindow<Wcompteur>},
        {&Wpalettes::CBboutons, "CBboutons", "MenActions", G::PlaceWboutons, false, false, &windowOf<Wboutons>, &isExistingWindow<Wboutons>},
        {&Wpalettes::CBtableau, "CBtableau", "MenTableau", G::PlaceWtableau, true, true, &windowOf<Wtableau>, &isExistingWindow<Wtableau>},
        {&Wpalettes::CBregrouper, "CBregrouper", "MenRegrouper", G::PlaceWregrouper, false, false, &windowOf<Wregrouper>, &isExistingWindow<Wregrouper>},
        {&Wpalettes::CBposition, "CBposition", "MenPosition", G::PlaceWposition, false, true, &windowOf<Wposition>, &isExistingWindow<Wposition>},
        {&Wpalettes::CBmodification, "CBmodification", "MenModification", G::PlaceWmodification, true, true, &windowOf<Wmodification>, &isExistingWindow<Wmodification>},
        {&Wpalettes::CBtexte, "CBtexte", "MenTexte", G::PlaceWtexte, true, true, &windowOf<Wtexte>, &isExistingWindow<Wtexte>},
        {&Wpalettes::CBinformations, "CBinformations", "MenInformations", G::PlaceWinformations, true, true, &windowOf<Winformations>, &isExistingWindow<Winformations>},
        {&Wpalettes::CBcalc, "CBcalc", "MenCalc", G::PlaceWcalc, false, false, &windowOf<Wcalc>, &isExistingWindow<Wcalc>},
        {&Wpalettes::CBsearchreplace, "CBsearchreplace", "MenSearchreplace", G::PlaceWsearchreplace, true, true, &windowOf<Wsearchreplace>, &isExistingWindow<Wsearchreplace>},
        {&Wpalettes::CBcontroles, "CBcontroles", "MenControles", G::PlaceWcontroles, false, false, &windowOf<Wcontroles>, &isExistingWindow<Wcontroles>},
    };
    return rows;
}

Wpalettes::Wpalettes()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(L::Loc_Palettes());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // SetFixedSize gives the window exactly the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (App *app = App::instance()) {
        // Without an application object m_menuBar stays null, and menuBarHeight then gives 0.
        m_menuBar = app->menuBar()->createBar(this);
        layout->setMenuBar(m_menuBar);
    }
    // The window is as wide as its menu bar needs, the boxes standing in the middle.
    auto *frame = new QWidget(this);
    // Example: a menu bar hint 200 wide gives a 200×313 frame with the panel at left (200 - 115) /
    // 2 = 42; a bar narrower than 115 leaves frame and panel both 115 wide.
    frame->setFixedSize(qMax(115, m_menuBar ? m_menuBar->sizeHint().width() : 0), 313);
    auto *panel = new QWidget(frame);
    panel->setGeometry((frame->width() - 115) / 2, 0, 115, 313);
    layout->addWidget(frame);
    createControls(panel);

    for (const Palette &row : palettes()) {
        QCheckBox *box = this->*row.box;
        // The grouping box has its own handler; every other box goes through boxAction with its
        // row.
        if (box == CBregrouper)
            connect(box, &QCheckBox::toggled, this, &Wpalettes::CBregrouper_Action);
        else
            connect(box, &QCheckBox::toggled, this, [this, &row](bool v) { boxAction(row, v); });
    }
    connect(BBdecalage, &QPushButton::clicked, this, &Wpalettes::BBdecalage_Action);
}

void Wpalettes::createControls(QWidget *panel)
{
    // Each box gets a fixed geometry in panel coordinates. Only the actions, calculator and
    // informations boxes start enabled.
    auto box = [panel](const QString &text, int left, int top, int w, int h, bool enabled) {
        auto *cb = new QCheckBox(text, panel);
        cb->setGeometry(left, top, w, h);
        cb->setEnabled(enabled);
        return cb;
    };
    CBboutons = box(L::Loc_Actions(), 1, 0, 100, 20, true);
    // Ticked from the start, so openBox shows the actions palette when the manager first opens.
    CBboutons->setChecked(true);
    CBcompteur = box(L::Loc_Compteur(), 1, 25, 82, 20, false);
    CBfilm = box(L::Loc_Film(), 1, 50, 91, 20, false);
    CBregrouper = box(QStringLiteral("Regrouper"), 96, 50, 19, 20, false);
    Separator1 = new QFrame(panel);
    Separator1->setFrameShape(QFrame::VLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    Separator1->setGeometry(93, 29, 5, 62);
    CBsousTitreCourant = box(L::Loc_SousTitres(), 1, 74, 91, 20, false);
    CBcontroles = box(L::Loc_Controles(), 1, 100, 100, 20, false);
    CBmodification = box(L::Loc_Edition(), 1, 126, 100, 20, false);
    BBdecalage = new QPushButton(panel);
    BBdecalage->setGeometry(4, 153, 13, 13);
    BBdecalage->setFocusPolicy(Qt::NoFocus);
    BBdecalage->setEnabled(false);
    STdecalage = new QLabel(L::Loc_Decalage(), panel);
    STdecalage->setGeometry(21, 149, 94, 20);
    STdecalage->setEnabled(false);
    // A taller box with a 10-pixel font, so that its caption can be stacked on several lines.
    CBsearchreplace = box(L::Loc_SearchReplaceWS(), 1, 170, 100, 28, false);
    QFont small = CBsearchreplace->font();
    small.setPixelSize(10);
    CBsearchreplace->setFont(small);
    // Must come after setGeometry and setFont, because the fit is measured with the box's width
    // and font.
    fitOnTwoLines(CBsearchreplace);
    CBtableau = box(L::Loc_Tableau(), 1, 199, 100, 20, false);
    CBtexte = box(L::Loc_Texte(), 1, 222, 100, 18, false);
    CBposition = box(L::Loc_Position(), 1, 240, 100, 29, false);
    CBcalc = box(L::Loc_Calculatrice(), 1, 269, 100, 20, true);
    CBinformations = box(L::Loc_Informations(), 1, 293, 100, 20, true);
    // Names are taken from the table, so each box's object name matches its row's name.
    for (const Palette &row : palettes())
        (this->*row.box)->setObjectName(QString::fromLatin1(row.name));
    BBdecalage->setObjectName(QStringLiteral("BBdecalage"));
    STdecalage->setObjectName(QStringLiteral("STdecalage"));
}

Wpalettes *Wpalettes::instance()
{
    // Checked before SingleWindow::instance() can create the manager: only the call that creates
    // it runs openBoxes and Event_Open, and later calls just return it.
    const bool fresh = existing() == nullptr;
    Wpalettes *manager = SingleWindow::instance();
    if (fresh) {
        // The palette windows are placed and hidden before the manager shows itself.
        manager->openBoxes();
        manager->Event_Open();
    }
    return manager;
}

void Wpalettes::openBoxes()
{
    // When the language is PT, the position box caption gets a 10-pixel font.
    if (L::Langue() == QLatin1String("PT")) {
        QFont small = CBposition->font();
        small.setPixelSize(10);
        CBposition->setFont(small);
    }
    for (const Palette &row : palettes())
        openBox(row);
}

void Wpalettes::openBox(const Palette &row)
{
    // A row without a window function gives null; its menu check is still set below.
    QWidget *window = row.window ? row.window() : nullptr;
    // Geometry is restored before the window is shown or hidden.
    if (window)
        WindowPlaces::apply(window, row.place, row.withHeight, row.withWidth);
    // Every item's check mark says what its box says, also after a project was closed.
    setMenuCheck(row.menuItem, (this->*row.box)->isChecked());
    if (!window)
        return;
    // Only the actions palette follows its box at opening; every other window is hidden whatever
    // its box says.
    if (row.box == &Wpalettes::CBboutons)
        window->setVisible(CBboutons->isChecked());
    else
        window->hide();
}

// The stored place is that of the boxes; the menu bar stands above them, inside the window.
void Wpalettes::Event_Open()
{
    // adjustSize first, so that width() and height() are the layout's fixed size when placing.
    adjustSize();
    // Example: a stored top of 100 and a 22-pixel menu bar put the window top at 78. The value is
    // computed in 64 bits and clamped at INT32_MIN, so a stored value near the int minimum cannot
    // wrap.
    const qint64 top = qint64(WindowPlaces::entry(Globales::PlaceWpalettes)) - menuBarHeight();
    const int left = WindowPlaces::entry(Globales::PlaceWpalettes + 1);
    WindowPlaces::place(this, left, int(std::max<qint64>(top, INT32_MIN)), width(), height());
    show();
    // The check follows actual visibility after show(), not an assumed value.
    setMenuCheck("MenPalettes", isVisible());
}

QWidget *Wpalettes::paletteOf(QCheckBox *box)
{
    // Null for a box that has no row in the table.
    const Palette *row = paletteRow(box);
    return row && row->window ? row->window() : nullptr;
}

QCheckBox *Wpalettes::boxOf(const QWidget *window) const
{
    // The first row whose window is this one wins. The is functions never create windows.
    for (const Palette &row : palettes())
        if (row.is(window))
            return this->*row.box;
    return nullptr;
}

const Wpalettes::Palette *Wpalettes::paletteRow(QCheckBox *box) const
{
    // Matches by pointer value against this manager's own boxes.
    for (const Palette &row : palettes())
        if (this->*row.box == box)
            return &row;
    return nullptr;
}

void Wpalettes::boxAction(const Palette &row, bool value)
{
    // Showing goes through the row's window function, which can create the window.
    if (row.window)
        row.window()->setVisible(value);
    setMenuCheck(row.menuItem, value);
    // Ticking ends here; only unticking closes a remarks window.
    if (value)
        return;
    // A remarks window goes with its table or editor; one that does not exist stays so.
    if (row.box == &Wpalettes::CBtableau) {
        // existing() is used, so closing never creates a remarks window just to close it.
        if (Wremarques *remarques = Wremarques::existing())
            remarques->close();
    } else if (row.box == &Wpalettes::CBmodification) {
        if (Wremarques2 *remarques = Wremarques2::existing())
            remarques->close();
    }
}

// The box ticked and its menu item marked, as its own step does, but its window left hidden:
// for a window that would be hidden again at once. A window mapped and withdrawn in one go
// flashes on the screen, and a window manager still framing it when the withdrawal comes can
// keep it framed but unmapped, so that it no longer comes up when shown later.
void Wpalettes::tickKeepingWindowHidden(QCheckBox *box)
{
    // A box already ticked is left alone, and so is its menu item.
    if (box->isChecked())
        return;
    {
        // The blocker keeps toggled from reaching boxAction, which would show the window.
        const QSignalBlocker quiet(box);
        box->setChecked(true);
    }
    // The menu check is set by hand because boxAction did not run.
    if (const Palette *row = paletteRow(box))
        setMenuCheck(row->menuItem, true);
}

// The grouping switch, CBregrouper_Action, is in Wpalettes_regrouper.cpp.

// An empty table has nothing to shift: no dialog, no message.
void Wpalettes::BBdecalage_Action()
{
    // Wtableau::instance() is reached even when the table window does not exist yet; the dialog
    // opens only when its list has rows.
    if (Wtableau::instance()->LBst->ListCount() > 0)
        Wdecaler::instance()->show();
}

void Wpalettes::Event_Moved()
{
    // The inverse of Event_Open. Example: a window top of 78 with a 22-pixel bar stores 100. The
    // left is stored in the next slot.
    WindowPlaces::store(Globales::PlaceWpalettes, geometry().top() + menuBarHeight());
    WindowPlaces::store(Globales::PlaceWpalettes + 1, geometry().left());
}

int Wpalettes::menuBarHeight() const
{
    // Both Event_Open and Event_Moved use this same size hint, so storing and then restoring a
    // place returns the same top.
    return m_menuBar ? m_menuBar->sizeHint().height() : 0;
}

void Wpalettes::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Only moves that WindowPlaces::byUser judges to be the user's are stored, so Event_Open's own
    // placing does not write back.
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}
