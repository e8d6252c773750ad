#pragma once

#include "platform/gui/WindowRegistry.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The shift dialog: a range of subtitles and a constant or affine shift of their times.
// Every opening builds it anew with the defaults taken from the table.
class Wdecaler : public SingleWindow<Wdecaler, QDialog>
{
    Q_OBJECT
public:
    Wdecaler();

    QLabel *StaticText1 = nullptr;
    QRadioButton *RBduNauN = nullptr;
    QLineEdit *EFduN = nullptr;
    QLineEdit *EFauN = nullptr;
    QRadioButton *RBtous = nullptr;
    QTabWidget *TPtypedecalage = nullptr;
    QLabel *StaticText2 = nullptr;
    QLineEdit *EFdecalage = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QRadioButton *RBversDebut = nullptr;
    QRadioButton *RBversFin = nullptr;
    QLabel *StaticText3 = nullptr;
    QLineEdit *EFlineairenumero1 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLineEdit *EFlineaireposition1 = nullptr;
    QLabel *StaticText5 = nullptr;
    QLabel *StaticText6 = nullptr;
    QLineEdit *EFlineairenumero2 = nullptr;
    QLabel *StaticText7 = nullptr;
    QLineEdit *EFlineaireposition2 = nullptr;
    QLabel *StaticText8 = nullptr;
    QLabel *StaticText9 = nullptr;
    QPushButton *PBcancel = nullptr;
    QPushButton *PBdecaler = nullptr;

    void RBduNauN_Action();
    void RBtous_Action();
    void PBcancel_Action();
    void PBdecaler_Action();

private:
    void createRange();
    void placeRangeFields();
    void createConstantPage();
    void createAffinePage();
    void fillFromTable();
    void showPage(int page);
    QLabel *label(const QString &text, const QRect &place, Qt::Alignment align, int page);
    QLineEdit *field(const QString &text, const QRect &place, bool centred, int page);

    // Controls of the two tab pages, placed in window coordinates over the tab panel.
    QList<QPair<QWidget *, int>> m_pageControls;
};
