#pragma once

#include "platform/gui/WindowRegistry.h"

#include <QColor>
#include <QRect>
#include <QWidget>

class QListWidget;

// The table's remarks window: a list of readability remarks that the table keeps placed under
// itself while the checks are on. It hides itself as soon as it is built.
class Wremarques : public SingleWindow<Wremarques, QWidget>
{
    Q_OBJECT

public:
    Wremarques();

    QListWidget *LBremarques = nullptr;

    void Event_Open();
    // Sizes and places the window, its list filling it. Only the program sizes it: the size is
    // fixed to the given one, so the user cannot drag its frame.
    void placer(const QRect &geometry);
    // The colour of a remark's text: red for the overlap remark, amber for any other.
    static QColor LBremarques_CellTextPaint(const QString &texte);
};
