#include "platform/LargeBuffers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#endif

namespace LargeBuffers {

namespace {

constexpr qsizetype kSmallest = qsizetype(4) << 20;

} // namespace

void preferLargePages(const void *data, qsizetype bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    if (!data || bytes < kSmallest)
        return;
    // Only whole pages inside the buffer: the memory around it is left as it is.
    const auto page = uintptr_t(::sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(data) + uintptr_t(bytes)) & ~(page - 1);
    if (end > first)
        ::madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE); // a hint: failure changes nothing
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

#if defined(Q_OS_LINUX) && defined(__GLIBC__) && defined(M_TOP_PAD) && defined(MADV_HUGEPAGE)

namespace {

// The C library's own margin when the heap grows, which it goes back to.
constexpr int kUsualTopPad = 128 * 1024;
// Setting the margin stops the C library from raising on its own, as large blocks are freed,
// the size from which a block gets a mapping of its own and the free room at the top of the
// heap that it keeps: both are put where it would have raised them, so that the buffers of
// a few megabytes that come and go keep reusing the heap's memory.
constexpr int kMostFromTheHeap = 32 * 1024 * 1024;
constexpr int kKeptAtTheTop = 2 * kMostFromTheHeap;
// Blocks small enough that the C library takes them from the heap, never from a mapping of
// their own.
constexpr size_t kBlock = 64 * 1024;

} // namespace

HeapRoom::HeapRoom(qsizetype bytes)
{
    if (bytes < kSmallest)
        return;
    auto *before = static_cast<char *>(::sbrk(0));
    if (before == reinterpret_cast<char *>(-1))
        return;
    // The margin taken each time the heap grows: the next growth takes the whole room, and
    // blocks freed meanwhile never make the heap give it back.
    if (::mallopt(M_TOP_PAD, int(std::min<qsizetype>(bytes, INT_MAX / 2))) == 0)
        return;
    ::mallopt(M_MMAP_THRESHOLD, kMostFromTheHeap);
    ::mallopt(M_TRIM_THRESHOLD, kKeptAtTheTop);
    m_grown = true;
    // Blocks until one is beyond what the heap holds: that one makes it grow. Freed at
    // once, they join the room. A heap that already holds the room, or cannot grow, is left
    // after as many blocks as the room.
    std::vector<void *> blocks;
    const size_t most = size_t(bytes) / kBlock + 1;
    blocks.reserve(most);
    while (blocks.size() < most && ::sbrk(0) == before) {
        void *block = std::malloc(kBlock);
        if (!block)
            break;
        blocks.push_back(block);
    }
    for (void *block : blocks)
        std::free(block);
    // Where the heap ends once they are freed: the C library may give a little back.
    auto *after = static_cast<char *>(::sbrk(0));
    if (after > before)
        preferLargePages(before, after - before);
}

HeapRoom::~HeapRoom()
{
    if (m_grown)
        ::mallopt(M_TOP_PAD, kUsualTopPad);
}

#else

HeapRoom::HeapRoom(qsizetype bytes) { Q_UNUSED(bytes); }

HeapRoom::~HeapRoom() = default;

#endif

} // namespace LargeBuffers
