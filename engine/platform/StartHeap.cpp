#include "engine/platform/StartHeap.h"

#include <climits>
#include <cstdlib>

#include "engine/platform/CheckedHeap.h"

#if defined(__linux__) && defined(__GLIBC__) && !defined(BRACKENFALL_CHECKED_HEAP)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define BRACKENFALL_GLIBC_HEAP 1
#endif

namespace engine {

StartHeapRange PrefillRange(uintptr_t grownFrom, uintptr_t top, uintptr_t pageSize, size_t prefill) {
    const uintptr_t from = grownFrom & ~(pageSize - 1);
    const uintptr_t lastWhole = top & ~(pageSize - 1);
    if (grownFrom >= top || from >= lastWhole) return {top, top};
    const uintptr_t wanted = (from + prefill + pageSize - 1) & ~(pageSize - 1);
    return {from, wanted < from || wanted > lastWhole ? lastWhole : wanted};
}

StartHeapReport ReserveStartHeap(size_t room, size_t prefill) {
    StartHeapReport report;
#ifdef BRACKENFALL_GLIBC_HEAP
    // Blocks below this come from the heap: the start reads files of a few hundred KiB, each
    // mapped afresh (and faulted page by page) above the allocator's default of 128 KiB.
    constexpr int kMappedFrom = 1 << 20;
    if (room == 0 || room > size_t(INT_MAX) || mallopt(M_TOP_PAD, int(room)) != 1 ||
        mallopt(M_MMAP_THRESHOLD, kMappedFrom) != 1)
        return report;
    report.reserved = true;
    // A block just larger than the free top of the heap makes the allocator grow it by the block
    // and the pad; freed, the block joins the top, and the pad keeps the heap from shrinking back.
    const size_t free = mallinfo2().keepcost;
    if (free + 4096 >= size_t(kMappedFrom)) return report;
    void* block = std::malloc(free + 4096);
    if (block == nullptr) return report;
    // Where the heap could not grow in place the block was mapped elsewhere, above the top: the
    // range is then empty.
    const StartHeapRange range = PrefillRange(uintptr_t(block), uintptr_t(sbrk(0)), uintptr_t(sysconf(_SC_PAGESIZE)),
                                              prefill);
    std::free(block);
#ifdef MADV_POPULATE_WRITE
    // The pages the start fills anyway, present in one call rather than one fault each. An
    // older kernel refuses; no matter.
    if (range.from < range.to &&
        madvise(reinterpret_cast<void*>(range.from), range.to - range.from, MADV_POPULATE_WRITE) == 0)
        report.prefilledBytes = range.to - range.from;
#else
    (void)range;
#endif
#else
    (void)room;
    (void)prefill;
#endif
    return report;
}

}  // namespace engine
