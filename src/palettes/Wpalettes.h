#pragma once

#include "platform/gui/WindowRegistry.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QMenuBar;
class QPushButton;

// The palette manager: the program's default window, with one check box per palette and
// player window, the shift button, and the program's menu bar. Each box shows its window
// while ticked; the boxes' Enabled flags are the record of which palettes are available.
class Wpalettes : public SingleWindow<Wpalettes, QWidget>
{
    Q_OBJECT

public:
    Wpalettes();

    // The single manager; a new one opens at once: every box creates, places and hides its
    // window (the actions palette stays shown), then the manager places and shows itself.
    static Wpalettes *instance();

    QCheckBox *CBboutons = nullptr;
    QCheckBox *CBcompteur = nullptr;
    QCheckBox *CBfilm = nullptr;
    QCheckBox *CBregrouper = nullptr;
    QFrame *Separator1 = nullptr;
    QCheckBox *CBsousTitreCourant = nullptr;
    QCheckBox *CBcontroles = nullptr;
    QCheckBox *CBmodification = nullptr;
    QPushButton *BBdecalage = nullptr;
    QLabel *STdecalage = nullptr;
    QCheckBox *CBsearchreplace = nullptr;
    QCheckBox *CBtableau = nullptr;
    QCheckBox *CBtexte = nullptr;
    QCheckBox *CBposition = nullptr;
    QCheckBox *CBcalc = nullptr;
    QCheckBox *CBinformations = nullptr;

    void CBregrouper_Action();
    void BBdecalage_Action();
    void Event_Open();
    void Event_Moved();

    // The palette window of a box, or nullptr when that window does not exist in this
    // program yet; creates the window on first use.
    QWidget *paletteOf(QCheckBox *box);
    // The box that shows and hides a palette window, or nullptr for any other window.
    QCheckBox *boxOf(const QWidget *window) const;

protected:
    void moveEvent(QMoveEvent *event) override;

private:
    struct Palette;
    static const QList<Palette> &palettes();
    const Palette *paletteRow(QCheckBox *box) const;
    void createControls(QWidget *panel);
    void openBoxes();
    void openBox(const Palette &row);
    void boxAction(const Palette &row, bool value);
    void tickKeepingWindowHidden(QCheckBox *box);
    int menuBarHeight() const;

    QMenuBar *m_menuBar = nullptr;
};
