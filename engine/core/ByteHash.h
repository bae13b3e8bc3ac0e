#pragma once
// A fast 64-bit hash of bytes, for telling one run of bytes from another (a file from its
// changed copy, a record from the records already seen): not for security, and not stable
// across versions of the program. Four lanes of eight bytes each take a step, so the multiplies
// do not wait on each other: some four times the speed of std::hash over a few KB and more.
//
//   const uint64_t hash = engine::ByteHash(bytes);
//
// StableHash is the slow one that never changes, for a hash that names something kept.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace engine {

inline uint64_t ByteHash(std::span<const uint8_t> bytes) {
    constexpr uint64_t kOdd = 0x9E3779B97F4A7C15ULL, kMix = 0xFF51AFD7ED558CCDULL;
    auto word = [](const uint8_t* at) {
        uint64_t value = 0;
        std::memcpy(&value, at, sizeof value);
        return value;
    };
    auto step = [&](uint64_t lane, uint64_t value) { return std::rotl((lane ^ value) * kMix, 29) * kOdd; };
    uint64_t lanes[4] = {kOdd, kMix, ~kOdd, ~kMix};
    const uint8_t* at = bytes.data();
    size_t left = bytes.size();
    for (; left >= 32; at += 32, left -= 32)
        for (int i = 0; i < 4; ++i) lanes[i] = step(lanes[i], word(at + 8 * i));
    uint64_t hash = uint64_t(bytes.size()) * kOdd;
    for (uint64_t lane : lanes) hash = step(hash, lane);
    for (; left >= 8; at += 8, left -= 8) hash = step(hash, word(at));
    if (left > 0) {
        uint64_t tail = 0;
        std::memcpy(&tail, at, left);
        hash = step(hash, tail ^ (uint64_t(left) << 56));
    }
    hash ^= hash >> 33;
    hash *= kMix;
    return hash ^ (hash >> 29);
}

/// FNV-1a of `text`: the same 64 bits for the same text on every platform and in every version,
/// for what a hash names (a roll's seed, a slot kept between runs). O(text).
constexpr uint64_t StableHash(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : text) hash = (hash ^ uint8_t(c)) * 1099511628211ull;
    return hash;
}

}  // namespace engine
