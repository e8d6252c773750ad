#pragma once

#include <QtGlobal>

// How much more memory this process can get, asked before a large piece of work that would
// otherwise stop half-way for want of it.
namespace MemoryRoom {

// The bytes the process can still get: the least of the room left under its address-space
// limit and the memory the system can give (available memory and free swap). -1 when
// neither can be known.
qint64 available();

// Whether `bytes` more fit in what available() answers; true when it cannot be known.
bool fits(qint64 bytes);

} // namespace MemoryRoom
