#pragma once

#include <QLabel>
#include <QPalette>

// Labels drawn on the windows' black backgrounds.
inline QLabel *whiteLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}
