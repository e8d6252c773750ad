/*
 * Keeps the live windows in one function-local list, built on first use, so the registry works
 * before other statics exist; add ignores a window already listed.
 */
#include "platform/gui/WindowRegistry.h"

namespace {
QList<QWidget *> &live()
{
    static QList<QWidget *> list;
    return list;
}
} // namespace

namespace WindowRegistry {

void add(QWidget *window)
{
    if (!live().contains(window))
        live().append(window);
}

void remove(QWidget *window) { live().removeAll(window); }

int windowCount() { return int(live().size()); }

QWidget *window(int index)
{
    return index >= 0 && index < live().size() ? live().at(index) : nullptr;
}

QList<QWidget *> windows() { return live(); }

} // namespace WindowRegistry
