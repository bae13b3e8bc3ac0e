// The start's heap: how a grown heap splits into small and huge pages.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/StartHeap.h"

namespace engine {
namespace {

constexpr uintptr_t kPage = 4096, kHuge = uintptr_t(2) << 20, kBase = uintptr_t(0x5600) << 20;

TEST(StartHeapTest, AGrownHeapSplitsAtItsWholeHugePages) {
    struct Case {
        const char* what;
        uintptr_t grownFrom, top;
        StartHeapRanges expected;
    } cases[] = {
        {"mid-page start, three huge pages and a tail", kBase + 0x1234, kBase + 3 * kHuge + 0x5000,
         {kBase + 0x1000, kBase + kHuge, kBase + 3 * kHuge}},
        {"a start on a huge page has no small pages", kBase, kBase + 2 * kHuge, {kBase, kBase, kBase + 2 * kHuge}},
        {"just below a boundary", kBase + kHuge - 8, kBase + 3 * kHuge,
         {kBase + kHuge - kPage, kBase + kHuge, kBase + 3 * kHuge}},
        {"no whole huge page", kBase + 0x1000, kBase + kHuge + 0x1000, {kBase + kHuge + 0x1000, kBase + kHuge + 0x1000,
                                                                       kBase + kHuge + 0x1000}},
        {"a block above the top (mapped elsewhere)", kBase + 8 * kHuge, kBase + 2 * kHuge,
         {kBase + 2 * kHuge, kBase + 2 * kHuge, kBase + 2 * kHuge}},
    };
    for (const Case& c : cases) {
        const StartHeapRanges got = SplitStartHeap(c.grownFrom, c.top, kPage, kHuge);
        EXPECT_EQ(got.smallFrom, c.expected.smallFrom) << c.what;
        EXPECT_EQ(got.hugeFrom, c.expected.hugeFrom) << c.what;
        EXPECT_EQ(got.hugeTo, c.expected.hugeTo) << c.what;
    }
}

}  // namespace
}  // namespace engine
