#include "engine/platform/SmallBlockHeap.h"

#include <sys/mman.h>

namespace engine {

namespace {

// The range is made usable this much at a time, on huge-page boundaries, so the kernel can back
// it with huge pages where it offers them on request.
constexpr size_t kCommitStep = size_t(2) << 20;

void*& NextOf(void* block) { return *static_cast<void**>(block); }

// A list given back is linked through the blocks' first words; its head's second word links it
// to the next list of its class, and its third word (the smallest blocks have two) is not
// needed: TakeBack counts the list it hands out.
void*& NextListOf(void* head) { return static_cast<void**>(head)[1]; }

}  // namespace

SmallBlockHeap::~SmallBlockHeap() {
    if (const uintptr_t base = base_.load(std::memory_order_relaxed))
        munmap(reinterpret_cast<void*>(base), reserve_);
}

bool SmallBlockHeap::Reserve() {
    // Over-reserved by a huge page, so the range can start on one; the slack is unmapped.
    const size_t mapped = reserve_ + kCommitStep;
    void* at = mmap(nullptr, mapped, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED) return false;
    const auto start = reinterpret_cast<uintptr_t>(at);
    const uintptr_t base = (start + kCommitStep - 1) & ~(kCommitStep - 1);
    if (base > start) munmap(at, base - start);
    if (const uintptr_t tail = start + mapped - (base + reserve_)) munmap(reinterpret_cast<void*>(base + reserve_), tail);
    // Refused where huge pages are off; small pages serve as well.
    madvise(reinterpret_cast<void*>(base), reserve_, MADV_HUGEPAGE);
    base_.store(base, std::memory_order_relaxed);
    return true;
}

SmallBlockHeap::Range SmallBlockHeap::CarveChunk(size_t sizeClass) {
    std::lock_guard lock(mutex_);
    if (failed_) return {};
    if (base_.load(std::memory_order_relaxed) == 0 && !Reserve()) {
        failed_ = true;
        return {};
    }
    const size_t carved = carved_.load(std::memory_order_relaxed);
    if (carved + kChunk > reserve_) return {};
    char* const base = reinterpret_cast<char*>(base_.load(std::memory_order_relaxed));
    if (carved + kChunk > committed_) {
        const size_t grow = reserve_ - committed_ < kCommitStep ? reserve_ - committed_ : kCommitStep;
        if (mprotect(base + committed_, grow, PROT_READ | PROT_WRITE) != 0) return {};
        committed_ += grow;
    }
    chunkClass_[carved / kChunk] = uint8_t(sizeClass);
    carved_.store(carved + kChunk, std::memory_order_relaxed);
    return {base + carved, base + carved + kChunk};
}

void SmallBlockHeap::GiveBack(size_t sizeClass, void* list) {
    if (list == nullptr) return;
    std::lock_guard lock(mutex_);
    NextListOf(list) = givenBack_[sizeClass].load(std::memory_order_relaxed);
    givenBack_[sizeClass].store(list, std::memory_order_relaxed);
}

void* SmallBlockHeap::TakeBack(size_t sizeClass, uint32_t& count) {
    void* list = nullptr;
    {
        std::lock_guard lock(mutex_);
        list = givenBack_[sizeClass].load(std::memory_order_relaxed);
        if (list == nullptr) return nullptr;
        givenBack_[sizeClass].store(NextListOf(list), std::memory_order_relaxed);
    }
    count = 0;
    for (void* block = list; block != nullptr; block = NextOf(block)) ++count;
    return list;
}

size_t SmallBlockHeap::CarvedBytes() const { return carved_.load(std::memory_order_relaxed); }

void* SmallBlockCache::TakeGivenBack(SmallBlockHeap& heap, size_t sizeClass) {
    uint32_t count = 0;
    void* list = heap.TakeBack(sizeClass, count);
    if (list == nullptr) return nullptr;
    free_[sizeClass] = NextOf(list);
    count_[sizeClass] = count - 1;
    return list;
}

void* SmallBlockCache::Carve(SmallBlockHeap& heap, size_t sizeClass) {
    const SmallBlockHeap::Range chunk = heap.CarveChunk(sizeClass);
    if (chunk.begin == nullptr) return nullptr;
    bump_[sizeClass] = chunk.begin + SmallBlockHeap::SizeOfClass(sizeClass);
    bumpEnd_[sizeClass] = chunk.end;
    return chunk.begin;
}

void SmallBlockCache::GiveHalfBack(SmallBlockHeap& heap, size_t sizeClass) {
    // The newest half stays: it is the likeliest to be in the cache.
    void* last = free_[sizeClass];
    for (uint32_t i = 1; i < kKeep / 2; ++i) last = NextOf(last);
    void* given = NextOf(last);
    NextOf(last) = nullptr;
    heap.GiveBack(sizeClass, given);
    count_[sizeClass] = kKeep / 2;
}

void SmallBlockCache::Flush(SmallBlockHeap& heap) {
    for (size_t sizeClass = 0; sizeClass < SmallBlockHeap::kClasses; ++sizeClass) {
        heap.GiveBack(sizeClass, free_[sizeClass]);
        free_[sizeClass] = nullptr;
        count_[sizeClass] = 0;
        bump_[sizeClass] = bumpEnd_[sizeClass] = nullptr;
    }
}

}  // namespace engine
