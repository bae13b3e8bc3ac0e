#pragma once
// The heap a start grows into, made ready in one step.
//
// A start to the menu builds about 4 MiB of objects; grown the allocator's usual way, each new
// 4 KiB page of the heap costs the kernel a page fault, about half of the start's faults.
// Reserved here before anything is built, the heap grows once, its room is backed by huge pages
// where the kernel offers them on request (the small pages below the first one made present in
// one call), and the start's larger file buffers come from the heap, whose pages the next
// buffer reuses, instead of a fresh mapping each.

#include <cstddef>
#include <cstdint>

namespace engine {

struct StartHeapReport {
    /// False where the allocator is not glibc's (a sanitizer's, another system's): nothing was done.
    bool reserved = false;
    /// The bytes the kernel was asked to back with huge pages (0 when none fitted).
    size_t hugePageBytes = 0;
    /// The bytes below the first huge page made present at once (0 when none or refused).
    size_t prefilledBytes = 0;
};

/// Keeps `room` bytes free above the heap's top from now on and grows the heap by that much at
/// once. Called first thing in main, so the reserve holds what the start builds.
StartHeapReport ReserveStartHeap(size_t room);

/// Where a heap grown from `grownFrom` up to `top` is split: the whole huge pages inside it,
/// [hugeFrom, hugeTo), and the small pages below them, [smallFrom, hugeFrom). Empty (all
/// equal to `top`) when no whole huge page fits or `grownFrom` is not below `top`.
struct StartHeapRanges {
    uintptr_t smallFrom = 0;
    uintptr_t hugeFrom = 0;
    uintptr_t hugeTo = 0;
};
StartHeapRanges SplitStartHeap(uintptr_t grownFrom, uintptr_t top, uintptr_t pageSize, uintptr_t hugePageSize);

}  // namespace engine
