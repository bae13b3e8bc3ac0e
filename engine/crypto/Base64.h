#pragma once
// Base64 with the standard alphabet and '=' padding (RFC 4648 section 4).

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace engine {

class Base64 {
public:
    /// The padded text of `data`; 4 characters per 3 bytes, no line breaks. O(n).
    static std::string Encode(ByteView data);
    /// The bytes of padded Base64 text; nullopt when the length is not a multiple of 4, a
    /// character is outside the alphabet (whitespace too), or '=' appears other than as the
    /// last one or two characters. O(n).
    static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace engine
