#pragma once

#include <QString>

class QComboBox;
class QWidget;

// The frame-rate field shared by the preferences and frame-rate dialogs.
namespace FramerateText {

// An editable combo box offering the usual rates, "24" chosen, without completion.
QComboBox *createCombo(QWidget *parent);

// The text shown for a rate; the rates of the list read back unchanged.
QString text(double rate);

// The rate a text gives, through the program's number reading. Answers false for a rate
// that cannot be used: 0 or less, or no number at all.
bool read(const QString &text, double *rate);

} // namespace FramerateText
