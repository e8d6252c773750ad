/*
 * Declares the preferences dialog as a SingleDialog of itself. Every widget is held in a public
 * pointer that stays null until the constructor builds it, so the handlers can reach each field by
 * name.
 */
#pragma once

#include "settings/SingleDialog.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TBpreferences;

// The preferences dialog: readability limits, encoding and frame rate, on three pages
// chosen from its toolbar. OK stores every field into the settings; Cancel stores nothing.
class Wpreferences : public SingleDialog<Wpreferences>
{
    Q_OBJECT
public:
    Wpreferences();

    TBpreferences *TBpreferences1 = nullptr;
    QPushButton *PBok = nullptr;
    QPushButton *PBannuler = nullptr;
    // Holds the constraints, encodings and timing pages at indices 0, 1 and 2;
    // TBpreferences1_Action and PBok_Action switch pages by those numbers.
    QStackedWidget *PPsection = nullptr;
    QComboBox *PMencodages = nullptr;
    QLabel *StaticText8 = nullptr;
    QLabel *StaticText9 = nullptr;
    QCheckBox *CBaskEncodingAtEachLaunch = nullptr;
    QComboBox *CBXframerate = nullptr;
    QLabel *StaticText10 = nullptr;
    QCheckBox *CBaskFramerateAtEachLaunch = nullptr;
    QCheckBox *CBactiver = nullptr;
    QLabel *STactiver = nullptr;
    QLabel *StaticText1 = nullptr;
    QLineEdit *EFnbcarmaxparligne = nullptr;
    QLineEdit *EFnbcarminparligne = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText7 = nullptr;
    QLineEdit *EFespacementmin = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *StaticText6 = nullptr;
    QLineEdit *EFdureeminuneligne = nullptr;
    QLineEdit *EFdureemaxuneligne = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText5 = nullptr;
    QLineEdit *EFdureemindeuxlignes = nullptr;
    QLineEdit *EFdureemaxdeuxlignes = nullptr;
    QFrame *Separator1 = nullptr;
    QPushButton *PBdefaut = nullptr;

    // Picks the page from the triggered action's objectName; a null action or an unknown name
    // leaves the page unchanged.
    void TBpreferences1_Action(QAction *button);
    void PBok_Action();
    void PBannuler_Action();
    void PPsection_Change();
    void PMencodages_Open();
    void PBdefaut_Action();

private:
    // Fills every field from the Globales settings; it runs as the last step of the constructor,
    // after all pages are built.
    void Event_Open();
    QWidget *createConstraintsPage();
    QWidget *createEncodingsPage();
    QWidget *createTimingPage();
    void createButtons();
    // Toggles the frame-rate ask box when a mouse button is released over its caption label, then
    // passes the event on.
    bool eventFilter(QObject *watched, QEvent *event) override;
};
