// The start's heap: which pages of a grown heap are made present at once.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/StartHeap.h"

namespace engine {
namespace {

// The base is a multiple of both the page size and a MiB, so the low digits in the cases are the
// offsets within a page. It needs 35 bits, hence a 64-bit uintptr_t.
constexpr uintptr_t kPage = 4096, kMiB = uintptr_t(1) << 20, kBase = uintptr_t(0x5600) << 20;

// The start is rounded down to its page, 0x1234 to 0x1000, and the end is that plus the prefill,
// capped at the top rounded down. When nothing fits, from equals to: an empty range.
TEST(StartHeapTest, TheStartsPagesArePrefilledWithinTheGrownHeap) {
    struct Case {
        const char* what;
        uintptr_t grownFrom, top;
        size_t prefill;
        StartHeapRange expected;
    } cases[] = {
        {"from the page holding the start, as far as asked", kBase + 0x1234, kBase + 8 * kMiB, 4 * kMiB,
         {kBase + 0x1000, kBase + 4 * kMiB + 0x1000}},
        {"a page-aligned start", kBase, kBase + 8 * kMiB, 4 * kMiB, {kBase, kBase + 4 * kMiB}},
        {"never past the last whole page below the top", kBase, kBase + 2 * kMiB + 0x800, 4 * kMiB,
         {kBase, kBase + 2 * kMiB}},
        {"nothing asked", kBase + 0x1000, kBase + 8 * kMiB, 0, {kBase + 0x1000, kBase + 0x1000}},
        {"a block above the top (mapped elsewhere)", kBase + 8 * kMiB, kBase + 2 * kMiB, 4 * kMiB,
         {kBase + 2 * kMiB, kBase + 2 * kMiB}},
        {"no whole page left", kBase + 0x1010, kBase + 0x1800, 4 * kMiB, {kBase + 0x1800, kBase + 0x1800}},
    };
    for (const Case& c : cases) {
        const StartHeapRange got = PrefillRange(c.grownFrom, c.top, kPage, c.prefill);
        EXPECT_EQ(got.from, c.expected.from) << c.what;
        EXPECT_EQ(got.to, c.expected.to) << c.what;
    }
}

}  // namespace
}  // namespace engine
