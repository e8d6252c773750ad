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

// Room in the process heap for a great many small blocks about to be made one after the
// other (the texts of the subtitles of a large file): while it lives, the heap grows by about
// `bytes` at once, in large pages, instead of a page at a time as the blocks come, and
// freeing a block does not give that room back. Once it is gone the heap gives back what is
// left unused as usual. Under a few megabytes, and where the heap cannot be grown so, it does
// nothing; what the blocks hold never changes.
class HeapRoom
{
public:
    explicit HeapRoom(qsizetype bytes);
    ~HeapRoom();
    HeapRoom(const HeapRoom &) = delete;
    HeapRoom &operator=(const HeapRoom &) = delete;

private:
    bool m_grown = false;
};

} // namespace LargeBuffers
