#pragma once
// Raw bytes as the crypto, compression and storage calls take and give them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;
/// A read-only view of bytes; a Bytes converts to it.
using ByteView = std::span<const uint8_t>;

/// The bytes of `text`, unchanged (no encoding is applied). O(n).
inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
/// The bytes of `text`, without a copy; valid while the text is.
inline ByteView AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }

/// The bytes as a string, unchanged (they need not be UTF-8). O(n).
inline std::string ToString(ByteView bytes) { return std::string(bytes.begin(), bytes.end()); }

/// Two lower-case hex digits per byte, e.g. {0xab, 0x01} -> "ab01". O(n).
inline std::string ToHex(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0x0f]);
    }
    return hex;
}

}  // namespace engine
