#pragma once
// The program's small blocks: where `operator new` gets anything of 512 bytes or less.
//
// The game makes tens of thousands of small objects (components, strings, the documents'
// values, closures) at its start and churns as many in every battle. The C library's allocator
// serves a fresh block in some 140 instructions and keeps per-thread caches of only seven blocks
// a size; here a block comes from a free list or a bump pointer of its thread in a dozen.
//
// Blocks are grouped in size classes (16-byte steps up to 256, 64-byte steps up to 512). Each
// class carves 64 KiB chunks out of one range of address space reserved at the first block, so
// a pointer's class is one table read and a pointer outside the range is the C library's. A
// thread keeps what it frees for its own next blocks; past a cap, a batch goes back to the heap
// for any thread to take, so a thread that frees what another makes does not hoard it. Memory
// is never given back to the system: a battle's blocks serve the next battle's.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace engine {

class SmallBlockHeap {
public:
    /// The largest block served; larger ones are the C library's.
    static constexpr size_t kLargest = 512;
    static constexpr size_t kClasses = 20;
    static constexpr size_t kChunk = size_t(64) << 10;
    /// Address space reserved for small blocks (only what is used takes memory).
    static constexpr size_t kDefaultReserve = size_t(1) << 30;

    /// Nothing is mapped until the first chunk; `reserve` is rounded up to whole chunks, at most
    /// the default.
    constexpr explicit SmallBlockHeap(size_t reserve = kDefaultReserve)
        : reserve_(reserve > kDefaultReserve ? kDefaultReserve : (reserve + kChunk - 1) / kChunk * kChunk) {}
    /// Gives the range back; only a heap whose blocks are all gone may end (the tests' heaps).
    ~SmallBlockHeap();
    SmallBlockHeap(const SmallBlockHeap&) = delete;
    SmallBlockHeap& operator=(const SmallBlockHeap&) = delete;

    static constexpr size_t ClassOfSize(size_t size) {
        if (size <= 256) return size == 0 ? 0 : (size + 15) / 16 - 1;
        return (size - 256 + 63) / 64 + 15;
    }
    static constexpr size_t SizeOfClass(size_t sizeClass) {
        return sizeClass < 16 ? (sizeClass + 1) * 16 : 256 + (sizeClass - 15) * 64;
    }

    bool Owns(const void* block) const {
        const auto at = reinterpret_cast<uintptr_t>(block);
        return at - base_.load(std::memory_order_relaxed) < carved_.load(std::memory_order_relaxed);
    }
    /// The class of a block this heap owns.
    size_t ClassOf(const void* block) const {
        return chunkClass_[(reinterpret_cast<uintptr_t>(block) - base_.load(std::memory_order_relaxed)) / kChunk];
    }

    /// A new chunk for `sizeClass` as [begin, end), or both null once the range is used up or
    /// cannot be mapped.
    struct Range {
        char* begin = nullptr;
        char* end = nullptr;
    };
    Range CarveChunk(size_t sizeClass);
    /// A list of free blocks of `sizeClass`, linked through their first words, for any thread.
    void GiveBack(size_t sizeClass, void* list);
    /// A list given back earlier, with its length, or null when there is none.
    void* TakeBack(size_t sizeClass, uint32_t& count);
    /// Whether a list may be there to take, without the lock.
    bool HasGivenBack(size_t sizeClass) const {
        return givenBack_[sizeClass].load(std::memory_order_relaxed) != nullptr;
    }

    /// The bytes carved into chunks so far.
    size_t CarvedBytes() const;

private:
    bool Reserve();

    mutable std::mutex mutex_;
    const size_t reserve_;
    // Read without the lock by Owns and ClassOf: a block is freed only after it was carved, so its
    // thread has seen the carving; a pointer of the C library's is outside whatever it reads.
    std::atomic<uintptr_t> base_ = 0;
    std::atomic<size_t> carved_ = 0;
    size_t committed_ = 0;
    bool failed_ = false;
    // Changed under the lock; read without it only to skip the lock when there is nothing.
    std::array<std::atomic<void*>, kClasses> givenBack_{};
    std::array<uint8_t, kDefaultReserve / kChunk> chunkClass_{};
};

/// One thread's blocks: its free lists and the rest of its chunks, for one heap. Holds no
/// resource of its own (so it can live in a constant-initialised thread_local); Flush gives
/// everything back when its thread ends.
class SmallBlockCache {
public:
    /// Past this many free blocks of one class a thread gives half back.
    static constexpr uint32_t kKeep = 1024;

    /// A block of at least `size` bytes (at most kLargest), aligned to 16, or null when the
    /// heap has no room left.
    void* Allocate(SmallBlockHeap& heap, size_t size) {
        const size_t sizeClass = SmallBlockHeap::ClassOfSize(size);
        if (void* block = free_[sizeClass]) {
            free_[sizeClass] = *static_cast<void**>(block);
            --count_[sizeClass];
            return block;
        }
        // Blocks freed elsewhere before fresh ones: their memory is already in use.
        if (heap.HasGivenBack(sizeClass))
            if (void* block = TakeGivenBack(heap, sizeClass)) return block;
        const size_t step = SmallBlockHeap::SizeOfClass(sizeClass);
        if (size_t(bumpEnd_[sizeClass] - bump_[sizeClass]) >= step) {
            void* block = bump_[sizeClass];
            bump_[sizeClass] += step;
            return block;
        }
        return Carve(heap, sizeClass);
    }

    /// Takes back a block `heap` owns.
    void Free(SmallBlockHeap& heap, void* block) {
        const size_t sizeClass = heap.ClassOf(block);
        *static_cast<void**>(block) = free_[sizeClass];
        free_[sizeClass] = block;
        if (++count_[sizeClass] > kKeep) GiveHalfBack(heap, sizeClass);
    }

    /// Gives every free block back to the heap (the rest of the chunks stays unused).
    void Flush(SmallBlockHeap& heap);

private:
    void* TakeGivenBack(SmallBlockHeap& heap, size_t sizeClass);
    void* Carve(SmallBlockHeap& heap, size_t sizeClass);
    void GiveHalfBack(SmallBlockHeap& heap, size_t sizeClass);

    std::array<void*, SmallBlockHeap::kClasses> free_{};
    std::array<uint32_t, SmallBlockHeap::kClasses> count_{};
    std::array<char*, SmallBlockHeap::kClasses> bump_{};
    std::array<char*, SmallBlockHeap::kClasses> bumpEnd_{};
};

/// The heap the program's `operator new` serves small blocks from, or null where the program
/// keeps the C library's (a sanitized build, whose allocator checks every block).
SmallBlockHeap* ProcessSmallBlockHeap();

}  // namespace engine
