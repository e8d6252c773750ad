#pragma once

#include "palettes/Icompteur.h"
#include "platform/gui/WindowRegistry.h"

#include <QWidget>

class QLabel;

// The time meter: the playback time in large white figures on black.
class Wcompteur : public SingleWindow<Wcompteur, QWidget>, public Icompteur
{
    Q_OBJECT

public:
    Wcompteur();

    QLabel *STtime = nullptr;

    void Event_Moved();
    void changeTime(const FTime &time) override;

    // The time label's look: white on black, centred, in a monospace face of at most
    // pixelSize, smaller when the figures would not fit the label, the figures themselves
    // (not the taller line around them) centred in its height. Call again when it resizes.
    static void styleTimeLabel(QLabel *label, int pixelSize);
    // Sets the label's text only when it differs: the meter is updated on every tick.
    static void showTime(QLabel *label, const FTime &time);

protected:
    void moveEvent(QMoveEvent *event) override;
};
