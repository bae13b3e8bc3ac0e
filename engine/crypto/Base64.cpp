#include "engine/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace engine {

namespace {

bool InAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// OpenSSL's block decoder skips surrounding whitespace and returns the padding as zero
// bytes, so the text is checked here and the padding trimmed after.
size_t PaddingOf(std::string_view text) {
    if (text.size() % 4 != 0 || text.size() > size_t(INT_MAX)) return SIZE_MAX;
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!InAlphabet(text[i])) return SIZE_MAX;
    return padding;
}

}  // namespace

std::string Base64::Encode(ByteView data) {
    std::string text(4 * ((data.size() + 2) / 3), '\0');
    // EVP_EncodeBlock takes an int length; encode in chunks that are a multiple of 3.
    constexpr size_t kChunk = 3 * (1u << 28);
    size_t in = 0;
    size_t out = 0;
    while (in < data.size()) {
        size_t n = std::min(kChunk, data.size() - in);
        out += size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + out), data.data() + in, int(n)));
        in += n;
    }
    text.resize(out);
    return text;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    size_t padding = PaddingOf(text);
    if (padding == SIZE_MAX) return std::nullopt;
    if (text.empty()) return Bytes{};
    Bytes data(text.size() / 4 * 3);
    int written = EVP_DecodeBlock(data.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (written < 0) return std::nullopt;
    data.resize(size_t(written) - padding);
    return data;
}

}  // namespace engine
