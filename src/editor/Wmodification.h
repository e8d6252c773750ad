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

    // Loads the number, text, start and end of a table row, and holds on to that subtitle
    // whatever later happens to the rows: sorting, renumbering, other rows coming and going.
    void chargerLigne(int32_t row);
    // Empties the number and the fields; the editor then holds no subtitle.
    void vider();
    // The row that holds the edited subtitle now; -1 when the editor holds none or when its
    // subtitle has left the table.
    int32_t ligneEditee() const;
    // The table's rows changed: the number, and every field the user has not typed in, show
    // the edited subtitle as the table now holds it.
    void suivreLaTable();
    void lignesInserees(int32_t first, int32_t last);
    void lignesRetirees(int32_t first, int32_t last);

    // The editor holds changes the user typed and has not written to the table yet, a time
    // not yet whole among them: its Validate or Add is shown.
    bool aDesChangementsEnCours() const;
    // Before a road that puts another subtitle in the editor or ends the project: with typed
    // changes open, asks whether to validate them, discard them or go back. True when the road
    // may go on (nothing was open, the changes were written, or the user discarded them).
    bool terminerEdition();
    // Drops the typed changes: the editor then holds no subtitle.
    void abandonnerEdition();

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
    // Where the remarks window of that height stands under the editor.
    QRect remarquesPlace(int height) const;

    bool isAdding() const;
    void modifyingStep();
    void typingStep();
    void applyTimes(const FTime &debut, const FTime &duree, const FTime &fin);
    void closeEdit();
    void addSubtitle();
    void validateSubtitle();

    // The fields of the edited subtitle that the user has typed in (or set with a button).
    struct Tapes {
        bool texte = false;
        bool debut = false;
        bool fin = false;
    };
    void lacherSousTitre();
    void cacherRemarques();
    void ecrireChamps(int32_t row);
    void supprimerParValidation(int32_t row);

    QList<Anchored> anchoredI;
    // The identity of the edited subtitle in the table (0 for none), the row last seen
    // holding it (-1 unknown) and whether it has left the table.
    int32_t identiteI = 0;
    mutable int32_t ligneI = -1;
    bool perduI = false;
    Tapes tapesI;
};
