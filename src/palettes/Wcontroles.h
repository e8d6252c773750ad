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

    void Event_Moved();
    void hasBeenStopped();
    void hasBeenStarted();

protected:
    void moveEvent(QMoveEvent *event) override;
};
