/*
 * Turns bytes into Base64 text and back by moving 6-bit groups through a 32-bit accumulator.
 * kAlphabet drives both directions: encoding indexes it, and decoding reads kSextets, its inverse
 * built at compile time. Neither direction keeps state between calls, and decoding gives up at the
 * first character it can't place.
 */
#include "engine/crypto/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotInAlphabet = -1;

constexpr std::array<int8_t, 256> MakeSextets() {
    std::array<int8_t, 256> sextets{};
    sextets.fill(kNotInAlphabet);
    // Stops at 64, so the terminating NUL of kAlphabet stays kNotInAlphabet, as '=' does.
    for (int i = 0; i < 64; ++i) sextets[size_t(uint8_t(kAlphabet[i]))] = int8_t(i);
    return sextets;
}
constexpr std::array<int8_t, 256> kSextets = MakeSextets();

}  // namespace

std::string Base64::Encode(ByteView data) {
    std::string text;
    text.reserve(4 * ((data.size() + 2) / 3));
    size_t at = 0;
    for (; data.size() - at >= 3; at += 3) {
        const uint32_t group = uint32_t(data[at]) << 16 | uint32_t(data[at + 1]) << 8 | data[at + 2];
        for (int shift = 18; shift >= 0; shift -= 6) text.push_back(kAlphabet[(group >> shift) & 0x3F]);
    }
    if (const size_t rest = data.size() - at; rest > 0) {
        const uint32_t group = uint32_t(data[at]) << 16 | (rest == 2 ? uint32_t(data[at + 1]) << 8 : 0);
        text.push_back(kAlphabet[(group >> 18) & 0x3F]);
        text.push_back(kAlphabet[(group >> 12) & 0x3F]);
        text.push_back(rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=');
        text.push_back('=');
    }
    return text;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    const size_t characters = text.size() - padding;
    Bytes data;
    data.reserve(characters * 3 / 4);
    uint32_t group = 0;
    int bits = 0;
    for (size_t i = 0; i < characters; ++i) {
        const int8_t sextet = kSextets[uint8_t(text[i])];
        if (sextet == kNotInAlphabet) return std::nullopt;
        // Old bits run off the top of `group` unmasked; the cast below keeps the newest eight. For
        // "TWE=" 18 bits arrive: two bytes go out, 4D and 61, and 2 bits remain.
        group = (group << 6) | uint32_t(sextet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            data.push_back(uint8_t(group >> bits));
        }
    }
    // The bits left of a padded group are not data.
    return data;
}

}  // namespace engine
