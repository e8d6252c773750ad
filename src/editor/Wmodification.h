#pragma once

#include "model/FTime.h"
#include "platform/gui/WindowRegistry.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class Cadenas;
class MorphingField;

// The subtitle editor: one subtitle's text, start, duration and end, the follow-video box,
// and the buttons that begin, commit or abandon a change.
class Wmodification : public SingleWindow<Wmodification, QWidget>
{
    Q_OBJECT

public:
    Wmodification();

    // Controls, in creation order.
    MorphingField *MFvaleur = nullptr;
    MorphingField *MFdebut = nullptr;
    MorphingField *MFduree = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *STnumero = nullptr;
    MorphingField *MFfin = nullptr;
    QLabel *StaticText3 = nullptr;
    QPushButton *BBallerDebut = nullptr;
    QPushButton *BBallerFin = nullptr;
    QPushButton *BBfixerDebut = nullptr;
    QPushButton *BBfixerFin = nullptr;
    QCheckBox *CBsuivre = nullptr;
    QLabel *StaticText4 = nullptr;
    QPushButton *PBnew = nullptr;
    QPushButton *PBcancel = nullptr;
    QPushButton *PBadd = nullptr;
    QLabel *STn = nullptr;
    Cadenas *DureeLiee = nullptr;

    bool isModifying = false;
    bool wasFollowing = false;
    bool wasPlayingG = false;

    // Handlers.
    void MFvaleur_LostFocus();
    void MFvaleur_MouseDown();
    void MFvaleur_UserTextChange();
    void MFvaleur_GotFocus();
    void MFdebut_MouseDown();
    void MFdebut_CodeTextChange();
    void MFdebut_UserTextChange();
    void MFdebut_KeyDown();
    void MFduree_AnyTextChange();
    void MFfin_MouseDown();
    void MFfin_CodeTextChange();
    void MFfin_UserTextChange();
    void MFfin_KeyDown();
    void BBallerDebut_Action();
    void BBallerFin_Action();
    void BBfixerDebut_Action();
    void BBfixerFin_Action();
    void CBsuivre_Action();
    void PBnew_Action();
    void PBcancel_Action();
    void PBadd_Action();
    void Event_Moved();
    void Event_Resized();

    // Modes, remarks, times.
    void stExiste();
    void stNExistePas();
    void edited();
    void modifyStartDate(const FTime &debut, const FTime &duree, const FTime &fin);
    void modifyEndDate(const FTime &debut, const FTime &duree, const FTime &fin);
    bool checkFTimes();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createFields();
    void createLabels();
    void createButtons();
    void connectHandlers();
};
