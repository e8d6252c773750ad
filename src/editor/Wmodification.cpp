/*
 * Builds the subtitle editor window by hand. Each control is created with its place in a 631 x 108
 * window and the edges it follows, and applyAnchors moves or stretches every anchored control from
 * those places at each resize. The constructor creates the fields, labels and buttons, sets the
 * tab order, wires the fields' signals and the buttons' clicks to the handlers, then sizes the
 * window and places the controls. stExiste and stNExistePas switch between the subtitle and
 * no-subtitle modes through PBnew's caption, the shown buttons and the fields' read-only state.
 * Moves and resizes that a user makes are written into the window geometry list, and while
 * constraints are on they carry the remarks window along.
 */
#include "editor/Wmodification.h"

#include "editor/Cadenas.h"
#include "editor/MorphingField.h"
#include "editor/Wremarques2.h"
#include "model/Localizables.h"
#include "palettes/WindowPlaces.h"
#include "settings/Globales.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// All anchored places are given at this size, and applyAnchors measures every resize from it.
constexpr int baseWidth = 631;
constexpr int baseHeight = 108;
// These are the sets of edges a control keeps its distance to. The time fields and their buttons
// follow the top right, the number and the button row follow the bottom right, the follow box
// follows the bottom left, and the text field follows all four edges, so it stretches.
constexpr Qt::Edges topRight = Qt::TopEdge | Qt::RightEdge;
constexpr Qt::Edges rightBottom = Qt::RightEdge | Qt::BottomEdge;
constexpr Qt::Edges leftBottom = Qt::LeftEdge | Qt::BottomEdge;
constexpr Qt::Edges allEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

void setPixelSize(QWidget *control, int pixels)
{
    // The font is copied, so only its pixel size changes.
    QFont font = control->font();
    font.setPixelSize(pixels);
    control->setFont(font);
}

void setColours(QWidget *control, const QColor &text, const QColor &background)
{
    QPalette colours = control->palette();
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Window, background);
    control->setPalette(colours);
    control->setBackgroundRole(QPalette::Window); // not the role of a parent button
    control->setForegroundRole(QPalette::WindowText);
    // Without filling its own background, the control would not paint the Window colour set above.
    control->setAutoFillBackground(true);
}

QLabel *staticText(const QString &text, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Vertical centring is always added to whatever alignment is asked for.
    label->setAlignment(alignment | Qt::AlignVCenter);
    setColours(label, Qt::white, Qt::black);
    return label;
}

QPushButton *bevelButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    setPixelSize(button, 10);
    button->setAutoDefault(false);
    return button;
}

// One entry of the window geometry list; a list not filled yet is left alone.
void storePlace(int index, int value)
{
    if (index < Globales::Glo_EmplacementDesFenetres.size())
        Globales::Glo_EmplacementDesFenetres[index] = value;
}

} // namespace

Wmodification::Wmodification()
{
    setWindowTitle(Localizables::Loc_EditionDUnST());
    // The window is a tool window with a title bar; CustomizeWindowHint with only WindowTitleHint
    // leaves out the other title bar buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The width may shrink to 586, which gives a dx of -45 in applyAnchors, but the height never
    // goes below the base 108, so dy is never negative.
    setMinimumSize(586, baseHeight);
    setMaximumSize(32000, 32000);
    setColours(this, Qt::white, Qt::black);
    // Every control must exist before setTabOrder and the connect calls reach it.
    createFields();
    createLabels();
    createButtons();
    setTabOrder();
    connectFields();
    connectButtons();
    // At the base size, dx and dy are 0, so every control stands at the place it was given.
    resize(baseWidth, baseHeight);
    applyAnchors();
}

void Wmodification::createFields()
{
    // MFvaleur is the only multi-line field, so Return can start a new line only there.
    MFvaleur = new MorphingField(true, this);
    anchor(MFvaleur, QRect(10, 6, 358, 66), allEdges);
    MFdebut = new MorphingField(false, this);
    anchor(MFdebut, QRect(452, 7, 98, 22), topRight);
    MFduree = new MorphingField(false, this);
    anchor(MFduree, QRect(452, 41, 98, 22), topRight);
    MFfin = new MorphingField(false, this);
    anchor(MFfin, QRect(452, 76, 98, 22), topRight);
    // All four fields start read-only. stExiste and stNExistePas switch only the text, start and
    // end, so neither of them opens the duration.
    for (MorphingField *field : {MFvaleur, MFdebut, MFduree, MFfin})
        field->setReadOnly(true);
}

void Wmodification::createLabels()
{
    StaticText1 = staticText(Localizables::Loc_Duree(), Qt::AlignRight, this);
    anchor(StaticText1, QRect(380, 42, 67, 20), topRight);
    StaticText2 = staticText(Localizables::Loc_Debut(), Qt::AlignRight, this);
    anchor(StaticText2, QRect(406, 8, 41, 20), topRight);
    // STnumero starts empty, and PBcancel_Action reads an empty number as the editor holding no
    // subtitle.
    STnumero = staticText(QString(), Qt::AlignLeft, this);
    setPixelSize(STnumero, 18);
    anchor(STnumero, QRect(144, 76, 46, 20), rightBottom);
    StaticText3 = staticText(Localizables::Loc_Fin(), Qt::AlignRight, this);
    anchor(StaticText3, QRect(419, 77, 28, 20), topRight);
}

void Wmodification::createButtons()
{
    BBallerDebut = bevelButton(Localizables::Loc_Aller(), this);
    anchor(BBallerDebut, QRect(591, 10, 30, 19), topRight);
    BBallerFin = bevelButton(Localizables::Loc_Aller(), this);
    anchor(BBallerFin, QRect(591, 79, 30, 19), topRight);
    BBfixerDebut = bevelButton(Localizables::Loc_Ici(), this);
    anchor(BBfixerDebut, QRect(556, 10, 30, 19), topRight);
    BBfixerFin = bevelButton(Localizables::Loc_Ici(), this);
    anchor(BBfixerFin, QRect(556, 79, 30, 19), topRight);

    CBsuivre = new QCheckBox(Localizables::Loc_SuivreFilm(), this);
    setPixelSize(CBsuivre, 10);
    CBsuivre->setChecked(true);
    CBsuivre->setToolTip(QStringLiteral("Permet aux sous-titres de s'afficher dans cete fenêtre en même temps "
                                        "que le film défile. A décocher pour repositionner un sous-titre."));
    anchor(CBsuivre, QRect(10, 79, 96, 20), leftBottom);
    // The box's own caption has no colour of its own; a white copy lies over it.
    StaticText4 = staticText(Localizables::Loc_SuivreFilm(), Qt::AlignLeft, CBsuivre);
    setPixelSize(StaticText4, 10);
    // This geometry is relative to the check box, not the window, and the label is not anchored,
    // so it moves with the box.
    StaticText4->setGeometry(18, 0, 65, 20);

    // New, Cancel and Add share the row at y 79: Cancel covers the left part of New's 192–368
    // span, from 192 to 274, and Add covers the right part, from 286 to 368.
    PBnew = new QPushButton(Localizables::Loc_Nouveau(), this);
    anchor(PBnew, QRect(192, 79, 176, 20), rightBottom);
    PBcancel = new QPushButton(Localizables::Loc_Annuler(), this);
    anchor(PBcancel, QRect(192, 79, 82, 20), rightBottom);
    PBcancel->hide();
    PBadd = new QPushButton(Localizables::Loc_Ajouter(), this);
    anchor(PBadd, QRect(286, 79, 82, 20), rightBottom);
    PBadd->hide();
    // The N° label stands just left of the number; stExiste and New show it, and stNExistePas and
    // closeEdit hide it.
    STn = staticText(QStringLiteral("N°"), Qt::AlignRight, this);
    setPixelSize(STn, 18);
    anchor(STn, QRect(118, 77, 24, 20), rightBottom);
    STn->hide();
    // The padlock starts open.
    DureeLiee = new Cadenas(this);
    anchor(DureeLiee, QRect(556, 42, 22, 21), topRight);
    for (QPushButton *button : {PBnew, PBcancel, PBadd})
        button->setAutoDefault(false);
}

void Wmodification::setTabOrder()
{
    // The fields come first, then the go and set buttons, the box and the bottom row; each call
    // ties one widget to the next.
    const QList<QWidget *> order = {MFvaleur, MFdebut, MFduree, MFfin, BBallerDebut, BBallerFin,
                                    BBfixerDebut, BBfixerFin, CBsuivre, PBnew, PBadd, PBcancel};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Wmodification::anchor(QWidget *control, const QRect &place, Qt::Edges edges)
{
    // The place is kept as given, in base coordinates, so every resize starts from it and not from
    // the last geometry.
    anchoredI.append({control, place, edges});
    control->setGeometry(place);
}

// The controls keep their distance to the edges they are anchored to; anchored to two
// opposite edges, a control stretches.
void Wmodification::applyAnchors()
{
    // Example: at 700 x 120, dx is 69 and dy is 12. A top right time field moves from x 452 to
    // 521, and the text field grows from 358 x 66 to 427 x 78.
    const int dx = width() - baseWidth;
    const int dy = height() - baseHeight;
    for (const Anchored &a : anchoredI) {
        QRect place = a.place;
        // A left edge alone leaves the x place and width as given; a right edge alone moves the
        // control, and both edges stretch it.
        if (a.edges.testFlag(Qt::RightEdge)) {
            if (a.edges.testFlag(Qt::LeftEdge))
                place.setWidth(place.width() + dx);
            else
                place.translate(dx, 0);
        }
        if (a.edges.testFlag(Qt::BottomEdge)) {
            if (a.edges.testFlag(Qt::TopEdge))
                place.setHeight(place.height() + dy);
            else
                place.translate(0, dy);
        }
        a.control->setGeometry(place);
    }
}

void Wmodification::stExiste()
{
    // The PBnew_Action command reads this caption back to tell Delete from New.
    PBnew->setText(Localizables::Loc_Supprimer());
    PBcancel->hide();
    PBadd->hide();
    PBnew->show();
    STn->show();
    for (MorphingField *field : {MFvaleur, MFfin, MFdebut})
        field->setReadOnly(false);
}

void Wmodification::stNExistePas()
{
    PBnew->setText(Localizables::Loc_Nouveau());
    STn->hide();
    for (MorphingField *field : {MFvaleur, MFfin, MFdebut})
        field->setReadOnly(true);
}

bool Wmodification::checkFTimes()
{
    bool valid = true;
    for (MorphingField *field : {MFdebut, MFfin}) {
        // A time is valid only when reading it and writing it back with tag() gives the same text,
        // so even a text FTime can read fails if it is in another form.
        const bool ok = FTime(field->Texte()).tag() == field->Texte();
        field->setTextColor(ok ? QColor(255, 255, 255) : QColor(255, 0, 0));
        // Every field is coloured, whatever the first one gave.
        valid = valid && ok;
    }
    return valid;
}

// The remarks window hangs under the editor: indented by 10 on each side, 15 below.
void Wmodification::placeRemarques()
{
    // The remarks window keeps its current height; remarquesPlace gives the rectangle to put it
    // in.
    Wremarques2 *remarques = Wremarques2::instance();
    remarques->placer(remarquesPlace(remarques->height()));
}

void Wmodification::Event_Moved()
{
    // While constraints are on, the remarks follow the editor, which is raised over them only
    // while it is shown.
    if (Globales::Glo_ActiverContraintes) {
        placeRemarques();
        if (isVisible())
            raise();
    }
    // Top and left go at the window's base index, and Event_Resized writes height and width at the
    // next two entries.
    storePlace(Globales::PlaceWmodification, geometry().top());
    storePlace(Globales::PlaceWmodification + 1, geometry().left());
}

void Wmodification::Event_Resized()
{
    if (Globales::Glo_ActiverContraintes) {
        placeRemarques();
        if (isVisible())
            raise();
    }
    storePlace(Globales::PlaceWmodification + 2, height());
    storePlace(Globales::PlaceWmodification + 3, width());
}

// Moves and resizes are recorded only once the window is on screen: the places applied
// before the first showing are the stored ones already.
void Wmodification::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}

void Wmodification::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The anchors are reapplied on every resize, whoever made it; only a user's resize is stored.
    applyAnchors();
    if (WindowPlaces::byUser(event, this))
        Event_Resized();
}

// Return pushes the default button and Escape the cancel button, while they are shown.
void Wmodification::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Add and Validate share PBadd, so Return commits either one while it shows. The one-line
    // fields ignore Return, which passes it up to this handler.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && PBadd->isVisible()) {
        PBadd->click();
        return;
    }
    if (key == Qt::Key_Escape && PBcancel->isVisible()) {
        PBcancel->click();
        return;
    }
    // Any other key goes on to QWidget's own handling.
    QWidget::keyPressEvent(event);
}

void Wmodification::connectFields()
{
    // MFduree is heard for any change, while the start and end fields are heard apart for code and
    // user changes; MFvaleur's code changes have no handler.
    connect(MFvaleur, &MorphingField::LostFocus, this, &Wmodification::MFvaleur_LostFocus);
    connect(MFvaleur, &MorphingField::MouseDown, this, &Wmodification::MFvaleur_MouseDown);
    connect(MFvaleur, &MorphingField::UserTextChange, this, &Wmodification::MFvaleur_UserTextChange);
    connect(MFvaleur, &MorphingField::GotFocus, this, &Wmodification::MFvaleur_GotFocus);
    connect(MFdebut, &MorphingField::MouseDown, this, &Wmodification::MFdebut_MouseDown);
    connect(MFdebut, &MorphingField::CodeTextChange, this, &Wmodification::MFdebut_CodeTextChange);
    connect(MFdebut, &MorphingField::UserTextChange, this, &Wmodification::MFdebut_UserTextChange);
    connect(MFdebut, &MorphingField::KeyDown, this, &Wmodification::MFdebut_KeyDown);
    connect(MFduree, &MorphingField::AnyTextChange, this, &Wmodification::MFduree_AnyTextChange);
    connect(MFfin, &MorphingField::MouseDown, this, &Wmodification::MFfin_MouseDown);
    connect(MFfin, &MorphingField::CodeTextChange, this, &Wmodification::MFfin_CodeTextChange);
    connect(MFfin, &MorphingField::UserTextChange, this, &Wmodification::MFfin_UserTextChange);
    connect(MFfin, &MorphingField::KeyDown, this, &Wmodification::MFfin_KeyDown);
}

void Wmodification::connectButtons()
{
    connect(BBallerDebut, &QPushButton::clicked, this, &Wmodification::BBallerDebut_Action);
    connect(BBallerFin, &QPushButton::clicked, this, &Wmodification::BBallerFin_Action);
    connect(BBfixerDebut, &QPushButton::clicked, this, &Wmodification::BBfixerDebut_Action);
    connect(BBfixerFin, &QPushButton::clicked, this, &Wmodification::BBfixerFin_Action);
    // toggled also fires for setChecked from code, as when New unchecks the box.
    connect(CBsuivre, &QCheckBox::toggled, this, &Wmodification::CBsuivre_Action);
    connect(PBnew, &QPushButton::clicked, this, &Wmodification::PBnew_Action);
    connect(PBcancel, &QPushButton::clicked, this, &Wmodification::PBcancel_Action);
    connect(PBadd, &QPushButton::clicked, this, &Wmodification::PBadd_Action);
}
