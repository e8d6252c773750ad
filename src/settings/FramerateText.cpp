/*
 * Builds the frame-rate combo box and turns rates to and from text through the program's Numbers
 * functions.
 */
#include "settings/FramerateText.h"

#include "platform/Numbers.h"

#include <QComboBox>

#include <cmath>

QComboBox *FramerateText::createCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const char *rate : {"12", "24", "25", "29.97", "30", "50", "60"})
        combo->addItem(QString::fromLatin1(rate));
    combo->setCurrentIndex(1);
    return combo;
}

QString FramerateText::text(double rate)
{
    return Numbers::Str(rate);
}

bool FramerateText::read(const QString &text, double *rate)
{
    const double value = Numbers::Val(text);
    // NaN is tested first, because every comparison with NaN is false; on false, *rate is left
    // untouched.
    if (!std::isfinite(value) || value <= 0.0)
        return false;
    *rate = value;
    return true;
}
