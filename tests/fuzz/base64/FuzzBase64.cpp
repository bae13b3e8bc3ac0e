// Base64 decoding (the save key setting, and whatever text comes encoded). Decoded bytes encode
// to a text that decodes to them again, and any bytes survive encoding and decoding.

#include <algorithm>

#include "engine/crypto/Base64.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzzsupport::Text(data, size);
    if (auto decoded = engine::Base64::Decode(text)) {
        fuzzsupport::Promise(decoded->size() <= text.size() / 4 * 3, "3 bytes at most per 4 characters");
        auto again = engine::Base64::Decode(engine::Base64::Encode(*decoded));
        fuzzsupport::Promise(again && *again == *decoded, "decoded bytes encode and decode to themselves");
    }
    engine::ByteView bytes = fuzzsupport::Bytes(data, size);
    auto back = engine::Base64::Decode(engine::Base64::Encode(bytes));
    fuzzsupport::Promise(back && std::equal(back->begin(), back->end(), bytes.begin(), bytes.end()),
                         "any bytes encode and decode to themselves");
    return 0;
}
