#pragma once

#include "platform/gui/WindowRegistry.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The donation reminder, shown modally at start-up when the launch countdown reaches 0.
// Each button sets the countdown for the runs to come and closes the reminder; Return
// presses "remind me later".
class Wincitation : public SingleWindow<Wincitation, QDialog>
{
    Q_OBJECT

public:
    Wincitation();

    QLabel *STexplications = nullptr;
    QPushButton *PBdonner = nullptr;
    QPushButton *PBrapplerpustard = nullptr;
    QPushButton *PBoublierdon = nullptr;

    void PBdonner_Action();
    void PBrapplerpustard_Action();
    void PBoublierdon_Action();
};
