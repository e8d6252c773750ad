/*
 * Builds the time calculator palette and recomputes its result whenever a time field or a sign
 * button changes. The constructor lays out two editable time fields, a plus and minus pair in one
 * button group, a black rule and a read-only result field, then connects every input to compute.
 * compute reads both fields as FTime and writes either their sum or their signed difference. Moves
 * that WindowPlaces counts as made by the user are recorded under the palette's own place key.
 */
#include "operations/Wcalc.h"

#include "model/FTime.h"
#include "model/Localizables.h"
#include "palettes/WindowPlaces.h"
#include "settings/Globales.h"

#include <QButtonGroup>
#include <QMoveEvent>

#include <algorithm>

namespace {
// The starting text of all three fields; compute is not run at construction, so the result shows
// this until an input changes.
const QString kZero = QStringLiteral("00:00:00,000");

// A difference below zero has no time code of its own: it is shown as a minus sign and
// the time code of its size.
QString differenceText(double seconds)
{
    // For example 10 s minus 12.5 s gives -2.5 here, shown as a minus sign before the tag of
    // FTime(2.5).
    if (seconds < 0)
        return QLatin1Char('-') + FTime(-seconds).tag();
    return FTime(seconds).tag();
}
} // namespace

Wcalc::Wcalc()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Localizables::Loc_Calculatrice());
    // The width grows past 121 only when the localized title needs more room.
    setFixedSize(std::max(121, WindowPlaces::widthForTitle(windowTitle())), 132);

    EF1 = timeField(7, true);
    RBplus = new QRadioButton(QStringLiteral("+"), this);
    RBplus->setGeometry(29, 37, 37, 20);
    RBmoins = new QRadioButton(QStringLiteral("-"), this);
    RBmoins->setGeometry(68, 37, 37, 20);
    // Minus starts checked; the exclusive button group keeps exactly one of the pair checked.
    RBmoins->setChecked(true);
    auto *group = new QButtonGroup(this);
    group->addButton(RBplus);
    group->addButton(RBmoins);
    EF2 = timeField(67, true);
    Line1 = new QFrame(this);
    Line1->setGeometry(9, 94, 102, 1);
    Line1->setFrameShape(QFrame::NoFrame);
    Line1->setAutoFillBackground(true);
    Line1->setStyleSheet(QStringLiteral("background: black;"));
    // The result field is read-only and is written only by compute.
    EFR = timeField(101, false);

    setTabOrder(RBplus, RBmoins);
    setTabOrder(RBmoins, EF1);
    setTabOrder(EF1, EF2);
    setTabOrder(EF2, EFR);

    // textChanged fires on every keystroke, so the result follows the typing; the radio buttons
    // use clicked, so only a click by the user recomputes, not a setChecked from code.
    connect(EF1, &QLineEdit::textChanged, this, &Wcalc::compute);
    connect(EF2, &QLineEdit::textChanged, this, &Wcalc::compute);
    connect(RBplus, &QRadioButton::clicked, this, &Wcalc::compute);
    connect(RBmoins, &QRadioButton::clicked, this, &Wcalc::compute);
}

QLineEdit *Wcalc::timeField(int top, bool editable)
{
    auto *field = new QLineEdit(kZero, this);
    field->setGeometry(9, top, 102, 22);
    field->setAlignment(Qt::AlignCenter);
    field->setReadOnly(!editable);
    return field;
}

void Wcalc::compute()
{
    const FTime a(EF1->text());
    const FTime b(EF2->text());
    // A difference goes through seconds so that a negative result can be shown; the sum stays in
    // FTime through ajouter.
    if (RBmoins->isChecked())
        EFR->setText(differenceText(a.toutEnSecondes() - b.toutEnSecondes()));
    else
        EFR->setText(a.ajouter(b).tag());
}

void Wcalc::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Only a move counted as made by the user is recorded, so placing the window from code leaves
    // the stored place alone.
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}

void Wcalc::Event_Moved()
{
    WindowPlaces::recordMove(this, Globales::PlaceWcalc);
}
