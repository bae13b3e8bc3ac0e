// The hash that tells runs of bytes apart: equal bytes hash alike wherever they lie, and a
// change of any one bit, of the length or of where a run ends changes the hash.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "engine/core/ByteHash.h"

namespace {

std::vector<uint8_t> Counting(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + 3);
    return bytes;
}

TEST(ByteHashTest, EqualBytesHashAlikeWhereverTheyLie) {
    const std::vector<uint8_t> bytes = Counting(100);
    std::vector<uint8_t> shifted(105, 0xAA);
    std::copy(bytes.begin(), bytes.end(), shifted.begin() + 5);
    EXPECT_EQ(engine::ByteHash(bytes), engine::ByteHash(std::span(shifted).subspan(5, 100)));
    EXPECT_EQ(engine::ByteHash({}), engine::ByteHash(std::span(shifted).subspan(3, 0)));
}

TEST(ByteHashTest, EveryBitFlippedAtEveryPlaceOfEachLengthChangesTheHash) {
    // Lengths on each side of the four-lane step and of a word's tail.
    for (size_t size : {1u, 7u, 8u, 9u, 31u, 32u, 33u, 63u, 64u, 100u}) {
        std::vector<uint8_t> bytes = Counting(size);
        const uint64_t original = engine::ByteHash(bytes);
        std::set<uint64_t> seen{original};
        for (size_t at = 0; at < size; ++at)
            for (int bit = 0; bit < 8; ++bit) {
                bytes[at] ^= uint8_t(1u << bit);
                seen.insert(engine::ByteHash(bytes));
                bytes[at] ^= uint8_t(1u << bit);
            }
        EXPECT_EQ(seen.size(), size * 8 + 1) << size << " bytes: two flips hashed alike, or one as the original";
    }
}

TEST(ByteHashTest, RunsOfZerosOfEachLengthHashApart) {
    // A tail padded with zeros must not pass for the shorter run it pads.
    std::set<uint64_t> seen;
    const std::vector<uint8_t> zeros(80, 0);
    for (size_t size = 0; size <= zeros.size(); ++size) seen.insert(engine::ByteHash(std::span(zeros).first(size)));
    EXPECT_EQ(seen.size(), zeros.size() + 1);
}

}  // namespace
