// The program's `operator new` and `operator delete`: small blocks from the process's
// SmallBlockHeap, the rest (and whatever the C library made) from the C library.
//
// The heap and each thread's cache are constant-initialised, so a block can be made before any
// constructor of the program has run and freed after every destructor: the heap is never
// destroyed. A sanitized build keeps the C library's operators, which its allocator checks.

#include <cstdlib>
#include <new>

#include "engine/platform/CheckedHeap.h"
#include "engine/platform/SmallBlockHeap.h"

#ifdef BRACKENFALL_CHECKED_HEAP

engine::SmallBlockHeap* engine::ProcessSmallBlockHeap() { return nullptr; }

#else

namespace {

using engine::SmallBlockCache;
using engine::SmallBlockHeap;

// A union, so that the heap's destructor never runs: blocks are freed up to the process's end.
union ProcessHeap {
    constexpr ProcessHeap() : heap() {}
    ~ProcessHeap() {}
    SmallBlockHeap heap;
};
constinit ProcessHeap gProcess;

// Open from a thread's first block until its end, which gives its free blocks back; a block
// freed after that (by a later thread_local's destructor) goes straight back to the heap, and
// one made after that comes from the C library.
enum class ThreadState : unsigned char { New, Open, Ended };
constinit thread_local SmallBlockCache tCache;
constinit thread_local ThreadState tState = ThreadState::New;

struct ThreadEnd {
    ~ThreadEnd() {
        tCache.Flush(gProcess.heap);
        tState = ThreadState::Ended;
    }
};
thread_local ThreadEnd tEnd;

// Registers the thread's end (the C library's list of thread_local destructors takes a block of
// its own malloc, not of this heap).
[[gnu::noinline]] bool OpenThread() {
    if (tState == ThreadState::Ended) return false;
    [[maybe_unused]] ThreadEnd& end = tEnd;
    tState = ThreadState::Open;
    return true;
}

void* LargeBlock(std::size_t size) {
    for (;;) {
        if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void* Allocate(std::size_t size) {
    if (size <= SmallBlockHeap::kLargest && (tState == ThreadState::Open || OpenThread()))
        if (void* block = tCache.Allocate(gProcess.heap, size)) return block;
    return LargeBlock(size);
}

void Release(void* block) noexcept {
    SmallBlockHeap& heap = gProcess.heap;
    if (!heap.Owns(block)) {
        std::free(block);
        return;
    }
    if (tState == ThreadState::Open || OpenThread()) {
        tCache.Free(heap, block);
        return;
    }
    *static_cast<void**>(block) = nullptr;
    heap.GiveBack(heap.ClassOf(block), block);
}

}  // namespace

engine::SmallBlockHeap* engine::ProcessSmallBlockHeap() { return &gProcess.heap; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }

#endif
