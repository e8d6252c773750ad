#pragma once

#include <QList>
#include <QtGlobal>

#include <new>

// How much more memory this process can get, asked before a large piece of work that would
// otherwise stop half-way for want of it.
namespace MemoryRoom {

// The bytes the process can still get: the least of the room left under its address-space
// limit and the memory the system can give (available memory and free swap). -1 when
// neither can be known.
qint64 available();

// Whether `bytes` more fit in what available() answers; true when it cannot be known.
bool fits(qint64 bytes);

// Throws std::bad_alloc when `bytes` more do not fit. A road that reads outside input asks
// before its containers grow: Qt's containers do not report an allocation that fails (they
// write through the null pointer), so the room must be known to be there first.
void require(qint64 bytes);

// Gives `list` room for `n` elements, the room asked for first; throws std::bad_alloc, with
// the list as it was, when the memory is not there or the allocation fails.
template <typename T>
void reserve(QList<T> &list, qsizetype n)
{
    if (n <= list.capacity() && list.isDetached())
        return;
    require(qint64(n) * qint64(sizeof(T)));
    // An empty list given room that cannot be had stays empty; a list with elements would be
    // copied into it.
    QList<T> room;
    room.reserve(n);
    if (room.capacity() < n)
        throw std::bad_alloc();
    room.append(std::move(list));
    list.swap(room);
}

} // namespace MemoryRoom
