#pragma once
// The heap a start grows into, made ready in one step.
//
// A start to the menu builds about 4 MiB of objects; grown the allocator's usual way, each new
// 4 KiB page of the heap costs the kernel a page fault, about half of the start's faults.
// Reserved here before anything is built, the heap grows once, the pages the start fills anyway
// are made present in one call, and the start's larger file buffers come from the heap, whose
// pages the next buffer reuses, instead of a fresh mapping each. The heap is not backed by huge
// pages: a huge page is resident whole however little of it is used, which held a headless
// battle some 3.5 MB above what it uses.

#include <cstddef>
#include <cstdint>

namespace engine {

struct StartHeapReport {
    /// False where the allocator is not glibc's (a sanitizer's, another system's): nothing was done.
    bool reserved = false;
    /// The bytes made present at once (0 when none or the kernel refused).
    size_t prefilledBytes = 0;
};

/// Keeps `room` bytes free above the heap's top from now on, grows the heap by that much at
/// once and makes its first `prefill` bytes present. Called first thing in main, so the reserve
/// holds what the start builds.
StartHeapReport ReserveStartHeap(size_t room, size_t prefill);

/// The whole pages of a heap grown from `grownFrom` up to `top` that a prefill of `prefill`
/// bytes makes present: [from, to), from the page holding `grownFrom`, never past the last whole
/// page below `top`. Empty (both equal) when `grownFrom` is not below `top`.
struct StartHeapRange {
    uintptr_t from = 0;
    uintptr_t to = 0;
};
StartHeapRange PrefillRange(uintptr_t grownFrom, uintptr_t top, uintptr_t pageSize, size_t prefill);

}  // namespace engine
