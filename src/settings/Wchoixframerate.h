#pragma once

#include "model/EnsembleSousTitres.h"
#include "settings/SingleDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The frame-rate question asked before frame-based subtitles are read: OK stores the rate
// and, with "do not ask again" ticked, switches the question off.
class Wchoixframerate : public SingleDialog<Wchoixframerate>
{
    Q_OBJECT
public:
    Wchoixframerate();

    QComboBox *CBXframerate = nullptr;
    QLabel *StaticText1 = nullptr;
    QCheckBox *CBdonotaskframerateagain = nullptr;
    QPushButton *PushButton1 = nullptr;
    QLabel *StaticText3 = nullptr;

    void PushButton1_Action();

    // The question handed to the subtitle set reading frame-based text: shows the dialog
    // modally while Glo_AskFramerateAtEachLaunch is set, then answers Glo_MasterFPS.
    static EnsembleSousTitres::DemandeFramesParSeconde demandeFramesParSeconde();

private:
    void Event_Open();
};
