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

StartHeapRanges SplitStartHeap(uintptr_t grownFrom, uintptr_t top, uintptr_t pageSize, uintptr_t hugePageSize) {
    const uintptr_t hugeFrom = (grownFrom + hugePageSize - 1) & ~(hugePageSize - 1);
    const uintptr_t hugeTo = top & ~(hugePageSize - 1);
    if (grownFrom >= top || hugeFrom >= hugeTo || hugeFrom < grownFrom) return {top, top, top};
    return {grownFrom & ~(pageSize - 1), hugeFrom, hugeTo};
}

StartHeapReport ReserveStartHeap(size_t room) {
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
    // Where the heap could not grow in place the block was mapped elsewhere, above the top:
    // the split is then empty.
    const StartHeapRanges ranges = SplitStartHeap(uintptr_t(block), uintptr_t(sbrk(0)), uintptr_t(sysconf(_SC_PAGESIZE)),
                                                  uintptr_t(2) << 20);
    std::free(block);
    if (ranges.hugeFrom == ranges.hugeTo) return report;
    if (madvise(reinterpret_cast<void*>(ranges.hugeFrom), ranges.hugeTo - ranges.hugeFrom, MADV_HUGEPAGE) != 0)
        return report;
    report.hugePageBytes = ranges.hugeTo - ranges.hugeFrom;
#ifdef MADV_POPULATE_WRITE
    // The small pages below, which the start fills anyway: present in one call rather than one
    // fault each. An older kernel refuses; no matter.
    if (ranges.smallFrom < ranges.hugeFrom &&
        madvise(reinterpret_cast<void*>(ranges.smallFrom), ranges.hugeFrom - ranges.smallFrom, MADV_POPULATE_WRITE) == 0)
        report.prefilledBytes = ranges.hugeFrom - ranges.smallFrom;
#endif
#else
    (void)room;
#endif
    return report;
}

}  // namespace engine
