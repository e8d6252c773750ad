#pragma once

#include "platform/gui/WindowRegistry.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

class QListWidget;

// The remarks of the subtitle being edited, in a plain window hung under the editor.
// Created hidden; only the editor fills, sizes and shows it.
class Wremarques2 : public SingleWindow<Wremarques2, QWidget>
{
    Q_OBJECT

public:
    Wremarques2();

    QListWidget *LBremarques = nullptr;

    // Replaces the rows by one row per remark, coloured as LBremarques_CellTextPaint says.
    void setRemarques(const QStringList &remarques);
    QStringList remarques() const;

    // Sizes and places the window. Only the program sizes it: the size is fixed to the given
    // one (kept within 15 x 15 and 32000 x 32000), so the user cannot drag its frame.
    void placer(const QRect &geometry);

    // The colour of a remark: dark red for an overlap, amber for any other.
    static QColor LBremarques_CellTextPaint(const QString &remarque);
};
