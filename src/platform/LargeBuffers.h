#pragma once

#include <QtGlobal>

// Whole files held in memory (their bytes, their text, the text written back) are written
// once from end to end. On Linux each of their pages is otherwise given one by one on first
// use, which for tens of megabytes costs more than the work on them: such buffers ask for
// large pages instead. Nothing changes in what they hold.
namespace LargeBuffers {

// Asks the system for large pages for the memory of the buffer, before it is first written.
// Buffers under a few megabytes, and systems without large pages, are left as they are.
void preferLargePages(const void *data, qsizetype bytes);

} // namespace LargeBuffers
