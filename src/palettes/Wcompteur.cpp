/*
 * Shows the playback time as one centred label of white figures on a black, fixed-size tool
 * window. The label's font is a system monospace face sized by TaillePolice so that the zero time
 * fits the label, and its margins move the text so the figures' ink, not the line box, sits at the
 * vertical centre. Time changes arrive through changeTime and go through showTime.
 */
#include "palettes/Wcompteur.h"

#include "model/FTime.h"
#include "model/Localizables.h"
#include "palettes/TaillePolice.h"
#include "palettes/WindowPlaces.h"

#include <QFontDatabase>
#include <QLabel>

namespace {
const QString kZeroTime = QStringLiteral("00:00:00,000");
// Smallest pixel size the font search may fall to when nothing larger fits.
constexpr int kMinimumPixelSize = 8;

void paintWhiteOnBlack(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
} // namespace

Wcompteur::Wcompteur()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowTitle(Localizables::Loc_Compteur());
    setFixedSize(391, 65);
    paintWhiteOnBlack(this);
    STtime = new QLabel(kZeroTime, this);
    STtime->setObjectName(QStringLiteral("STtime"));
    STtime->setGeometry(20, 14, 351, 37);
    // 50 pixels is where the search starts; it shrinks when the zero time can't fit 351 by 37.
    styleTimeLabel(STtime, 50);
}

void Wcompteur::styleTimeLabel(QLabel *label, int pixelSize)
{
    paintWhiteOnBlack(label);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(TaillePolice::pourLigne(font, pixelSize, kMinimumPixelSize, kZeroTime, label->size()));
    const QFontMetrics metrics(font);
    label->setFont(font);
    // The label centres the line (ascent and descent); move it so the figures, which sit
    // on the baseline, are centred instead.
    const QRect ink = metrics.tightBoundingRect(kZeroTime);
    // With ascent 40 and height 48 the line's centre is 16 above the baseline; ink from -30 to 0
    // has its centre 15 above, so shift is -1 and the text moves up one pixel.
    const int lineCentreToBaseline = metrics.ascent() - metrics.height() / 2;
    const int shift = -(ink.top() + ink.height() / 2) - lineCentreToBaseline;
    label->setContentsMargins(0, shift, 0, -shift);
}

void Wcompteur::showTime(QLabel *label, const FTime &time)
{
    const QString text = time.tag();
    if (label->text() != text)
        label->setText(text);
}

void Wcompteur::changeTime(const FTime &time) { showTime(STtime, time); }

void Wcompteur::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}

void Wcompteur::Event_Moved() { WindowPlaces::recordMove(this, Globales::PlaceWcompteur); }
