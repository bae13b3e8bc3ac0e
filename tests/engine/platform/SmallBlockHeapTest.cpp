// The small-block heap: its classes, reuse, the batches threads hand each other, a full range,
// and the program's operator new on top of it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/SmallBlockHeap.h"

namespace engine {
namespace {

TEST(SmallBlockHeapTest, EverySizeGetsTheSmallestClassThatHoldsIt) {
    struct Case {
        size_t size, classSize;
    } cases[] = {{0, 16}, {1, 16}, {16, 16}, {17, 32}, {255, 256}, {256, 256}, {257, 320}, {320, 320},
                 {321, 384}, {511, 512}, {512, 512}};
    for (const Case& c : cases) {
        const size_t sizeClass = SmallBlockHeap::ClassOfSize(c.size);
        EXPECT_LT(sizeClass, SmallBlockHeap::kClasses) << c.size;
        EXPECT_EQ(SmallBlockHeap::SizeOfClass(sizeClass), c.classSize) << c.size;
    }
}

// Fills each block with its index and checks them all afterwards: blocks that overlapped, or
// reached past their size into the next, would have written over another's bytes.
TEST(SmallBlockHeapTest, BlocksOfEveryClassAreAlignedAndApartAndFreedOnesAreMadeAgain) {
    auto heap = std::make_unique<SmallBlockHeap>();
    SmallBlockCache cache;
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (int round = 0; round < 2000; ++round)
        for (size_t size : {size_t(1), size_t(24), size_t(100), size_t(256), size_t(300), SmallBlockHeap::kLargest}) {
            auto* block = static_cast<unsigned char*>(cache.Allocate(*heap, size));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
            EXPECT_TRUE(heap->Owns(block));
            EXPECT_EQ(heap->ClassOf(block), SmallBlockHeap::ClassOfSize(size));
            std::memset(block, int(blocks.size() % 251), size);
            blocks.emplace_back(block, size);
        }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t byte = 0; byte < blocks[i].second; ++byte)
            ASSERT_EQ(blocks[i].first[byte], i % 251) << "block " << i << " byte " << byte;

    const size_t carved = heap->CarvedBytes();
    std::set<unsigned char*> first;
    for (auto [block, size] : blocks) {
        first.insert(block);
        cache.Free(*heap, block);
    }
    for (auto [block, size] : blocks) EXPECT_TRUE(first.count(static_cast<unsigned char*>(cache.Allocate(*heap, size))));
    EXPECT_EQ(heap->CarvedBytes(), carved);
    int local = 0;
    EXPECT_FALSE(heap->Owns(&local));
    EXPECT_FALSE(heap->Owns(nullptr));
}

// One thread makes what another frees, round after round (a worker's replies read by the main
// thread): the freeing thread hands its surplus back, so the making one does not carve forever.
TEST(SmallBlockHeapTest, AThreadThatFreesWhatAnotherMakesHandsTheSurplusBack) {
    auto heap = std::make_unique<SmallBlockHeap>();
    SmallBlockCache maker, freer;
    constexpr int kBlocks = 5000;
    size_t carvedAfterFirst = 0;
    for (int round = 0; round < 50; ++round) {
        std::vector<void*> made;
        std::thread([&] {
            for (int i = 0; i < kBlocks; ++i) made.push_back(maker.Allocate(*heap, 48));
        }).join();
        for (void* block : made) {
            ASSERT_NE(block, nullptr);
            freer.Free(*heap, block);
        }
        if (round == 0) carvedAfterFirst = heap->CarvedBytes();
    }
    // The freeing thread keeps at most its cap; the maker makes the rest from what came back.
    EXPECT_LE(heap->CarvedBytes(), carvedAfterFirst + SmallBlockHeap::kChunk * 2);
}

TEST(SmallBlockHeapTest, AnEndedThreadsBlocksServeTheNextThread) {
    auto heap = std::make_unique<SmallBlockHeap>();
    std::vector<void*> freed;
    std::thread([&] {
        SmallBlockCache cache;
        std::vector<void*> blocks;
        for (int i = 0; i < 300; ++i) blocks.push_back(cache.Allocate(*heap, 64));
        for (void* block : blocks) cache.Free(*heap, block);
        freed = blocks;
        cache.Flush(*heap);
    }).join();
    const size_t carved = heap->CarvedBytes();
    SmallBlockCache next;
    const std::set<void*> known(freed.begin(), freed.end());
    for (int i = 0; i < 300; ++i) EXPECT_TRUE(known.count(next.Allocate(*heap, 64))) << i;
    EXPECT_EQ(heap->CarvedBytes(), carved);
}

TEST(SmallBlockHeapTest, AFullRangeRefusesBlocksInsteadOfOverrunningIt) {
    auto heap = std::make_unique<SmallBlockHeap>(2 * SmallBlockHeap::kChunk);
    SmallBlockCache cache;
    size_t served = 0;
    while (cache.Allocate(*heap, SmallBlockHeap::kLargest) != nullptr) ++served;
    EXPECT_EQ(served, SmallBlockHeap::kChunk / SmallBlockHeap::kLargest * 2);
    EXPECT_EQ(cache.Allocate(*heap, 16), nullptr) << "every chunk is taken";
    EXPECT_EQ(heap->CarvedBytes(), 2 * SmallBlockHeap::kChunk);
}

TEST(SmallBlockHeapTest, TheProgramsNewServesSmallBlocksFromTheHeapAndTheRestFromTheCLibrary) {
    SmallBlockHeap* heap = ProcessSmallBlockHeap();
    if (heap == nullptr) GTEST_SKIP() << "a sanitized build keeps the C library's operator new";
    auto small = std::make_unique<char[]>(40);
    auto large = std::make_unique<char[]>(SmallBlockHeap::kLargest + 1);
    EXPECT_TRUE(heap->Owns(small.get()));
    EXPECT_FALSE(heap->Owns(large.get()));
    // A block made on one thread and freed on another, both ways.
    std::unique_ptr<std::string> madeThere;
    auto madeHere = std::make_unique<std::string>(100, 'x');
    std::thread([&] {
        madeThere = std::make_unique<std::string>(200, 'y');
        madeHere.reset();
    }).join();
    EXPECT_TRUE(heap->Owns(madeThere.get()));
    EXPECT_EQ(*madeThere, std::string(200, 'y'));
}

}  // namespace
}  // namespace engine
