#pragma once
// Test helper: bytes written as hex, so known-answer vectors read as they are published.

#include <cassert>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace engine::test {

/// The bytes of an even-length hex string; spaces are ignored.
inline Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    std::string digits;
    for (char c : hex)
        if (c != ' ') digits.push_back(c);
    assert(digits.size() % 2 == 0 && "FromHex: odd number of hex digits");
    for (size_t i = 0; i < digits.size(); i += 2) bytes.push_back(uint8_t(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace engine::test
