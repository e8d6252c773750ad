#pragma once

#include "platform/gui/WindowRegistry.h"

#include <QWidget>

class QPushButton;

// The transport palette: nine icon buttons for playback and navigation, each calling one
// operation of the application object. The large button shows Pause while the movie plays.
class Wcontroles : public SingleWindow<Wcontroles, QWidget>
{
    Q_OBJECT

public:
    Wcontroles();

    QPushButton *BBplaypause = nullptr;
    QPushButton *BBstsuiv = nullptr;
    QPushButton *BBstprec = nullptr;
    QPushButton *BBplustroissec = nullptr;
    QPushButton *BBmoinstroissec = nullptr;
    QPushButton *BBfirstSt = nullptr;
    QPushButton *BBlastSt = nullptr;
    QPushButton *BBend = nullptr;
    QPushButton *BBbeginning = nullptr;

    // Each button calls one operation of the application object.
    void BBplaypause_Action();
    void BBstsuiv_Action();
    void BBstprec_Action();
    void BBplustroissec_Action();
    void BBmoinstroissec_Action();
    void BBfirstSt_Action();
    void BBlastSt_Action();
    void BBend_Action();
    void BBbeginning_Action();
    void Event_Moved();
    // The large button shows Pause from the player's Play report to its Stop report.
    void hasBeenStopped();
    void hasBeenStarted();

protected:
    void moveEvent(QMoveEvent *event) override;
};
