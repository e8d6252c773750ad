#pragma once

#include "model/FTime.h"
#include "platform/gui/WindowRegistry.h"

#include <QList>
#include <QRect>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class Cadenas;
class MorphingField;

// The subtitle editor: one subtitle's text, start, duration and end, the follow-video box,
// and the buttons that begin, commit or abandon a change. Its mode is what its controls
// show; the commands read it back from the captions and the number label.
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

    // Written back by Validate; the playback follower then leaves the fields alone once.
    bool isModifying = false;
    // The follow-video box as it was when New began an addition.
    bool wasFollowing = false;
    // The movie was playing when the current edit began; Add, Validate and Cancel restart it.
    bool wasPlayingG = false;

    // Handlers of the controls.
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

    // The subtitle-shown and no-subtitle modes.
    void stExiste();
    void stNExistePas();
    // Lists the readability remarks of the edited subtitle under the editor.
    void edited();
    // Apply a new start or end; the padlock decides whether the duration or the other end moves.
    void modifyStartDate(const FTime &debut, const FTime &duree, const FTime &fin);
    void modifyEndDate(const FTime &debut, const FTime &duree, const FTime &fin);
    // True when the start and the end both hold valid time text; colours them.
    bool checkFTimes();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Anchored {
        QWidget *control;
        QRect place; // in a window of 631 x 108
        Qt::Edges edges;
    };

    void createFields();
    void createLabels();
    void createButtons();
    void setTabOrder();
    void connectFields();
    void connectButtons();
    void anchor(QWidget *control, const QRect &place, Qt::Edges edges);
    void applyAnchors();
    void placeRemarques();

    bool isAdding() const;
    void modifyingStep();
    void applyTimes(const FTime &debut, const FTime &duree, const FTime &fin);
    void closeEdit();
    void addSubtitle();
    void validateSubtitle();

    QList<Anchored> anchoredI;
};
