#pragma once

#include "platform/gui/WindowRegistry.h"
#include "table/Wtableau.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ResultatsRecherche;

// The search and replace palette: every occurrence of a text in the subtitles, listed with an
// excerpt; a click goes to its subtitle; the ticked ones are replaced after a confirmation.
// The list follows every change of the subtitles, also while the palette is hidden.
class Wsearchreplace : public SingleWindow<Wsearchreplace, QWidget>
{
    Q_OBJECT
public:
    Wsearchreplace();

    QLineEdit *EFremplacer = nullptr;
    QLabel *STrechercher = nullptr;
    QLabel *STremplacer = nullptr;
    QLineEdit *EFrechercher = nullptr;
    QCheckBox *CBtenircomptecasse = nullptr;
    QLabel *STTenircomptecasse = nullptr;
    QPushButton *PBreplaceselected = nullptr;
    QLabel *SToccurencesfound = nullptr;
    QTableView *LBresultat = nullptr;
    QPushButton *BBtout = nullptr;
    QPushButton *BBrien = nullptr;

    void EFrechercher_TextChange();
    void CBtenircomptecasse_Action();
    void PBreplaceselected_Action();
    void LBresultat_Open();
    bool LBresultat_CellClick(int row, int column);
    void LBresultat_CellAction(int row, int column);
    void BBtout_Action();
    void BBrien_Action();
    void Event_Moved();
    void Event_Resized();

    // Rebuilds the hits, the count and the list from the fields and the table.
    void searchanddisplay();

    // The rows of the result list.
    ResultatsRecherche *resultats() const { return resultatsI; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createFields();
    void createList();
    void createButtons();
    void placeControls();
    int verifiercasescochees();

    ResultatsRecherche *resultatsI = nullptr;
    Wtableau::Occurrences EmplacementsCourants;
};
