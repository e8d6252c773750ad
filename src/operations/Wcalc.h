#pragma once

#include "platform/gui/WindowRegistry.h"

#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>

// The time calculator: adds or subtracts two time codes as they are typed.
class Wcalc : public SingleWindow<Wcalc, QWidget>
{
    Q_OBJECT
public:
    Wcalc();

    QLineEdit *EF1 = nullptr;
    QRadioButton *RBplus = nullptr;
    QRadioButton *RBmoins = nullptr;
    QLineEdit *EF2 = nullptr;
    QFrame *Line1 = nullptr;
    QLineEdit *EFR = nullptr;

    void compute();
    // Stores the palette's place in the window geometry list.
    void Event_Moved();

protected:
    void moveEvent(QMoveEvent *event) override;

private:
    QLineEdit *timeField(int top, bool editable);
};
