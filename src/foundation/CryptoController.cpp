/*
 * Enciphers and deciphers save text with DES-CBC and computes text hashes. The key text is read on
 * first use and decoded once, and the outcome, a failure included, stays fixed for the rest of the
 * process. EncryptToBytes puts the IV in front of the ciphertext and DecryptFromBytes splits it
 * off again, so both must keep the same layout.
 */
#include "src/foundation/CryptoController.h"

#include <cstdlib>

#include "engine/crypto/Base64.h"
#include "engine/crypto/DesCbc.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/SecureRandom.h"

using engine::Bytes;
using engine::ByteView;
using engine::Result;

namespace {

// Decoded once; a malformed setting fails every cipher call rather than falling back to the
// default key, which would write files that the configured key cannot read.
const Result<Bytes>& BytesKey() {
    static const Result<Bytes> key = []() -> Result<Bytes> {
        auto decoded = engine::Base64::Decode(CryptoController::stringKey());
        if (!decoded || decoded->size() != engine::DesCbc::kKeySize)
            return Result<Bytes>::Fail("The save-file key from " + std::string(CryptoController::kKeyVariable) +
                                       " is not Base64 of 8 bytes");
        return *decoded;
    }();
    return key;
}

// The length of the UTF-8 sequence that starts with `lead`, or 0 when it cannot start one.
size_t SequenceLength(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xC3 starts two bytes, while a continuation
    // byte such as 0xA9 matches no pattern and gives 0.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

const std::string& CryptoController::stringKey() {
    static const std::string key = [] {
        const char* set = std::getenv(std::string(kKeyVariable).c_str());
        // An empty variable counts as unset. The copy keeps the text valid if the environment
        // changes later.
        return std::string(set && *set ? set : kDefaultStringKey);
    }();
    return key;
}

Result<void> CryptoController::CheckKey() {
    // DES takes any 8 bytes as a key.
    const auto& key = BytesKey();
    if (!key) return Result<void>::Fail(key.Error());
    return {};
}

Result<Bytes> CryptoController::EncryptToBytes(std::string_view text) {
    if (text.empty()) return Bytes{};
    const auto& key = BytesKey();
    if (!key) return Result<Bytes>::Fail(key.Error());
    auto iv = engine::SecureRandom::Generate(engine::DesCbc::kIvSize);
    if (!iv) return Result<Bytes>::Fail(iv.Error());
    auto cipher = engine::DesCbc::Encrypt(engine::AsBytes(text), key.Value(), iv.Value());
    if (!cipher) return Result<Bytes>::Fail(cipher.Error());
    // Decryption needs the same IV, so it is stored with the data: 5 bytes of text pad to 8, which
    // makes 16 bytes in all.
    Bytes out = std::move(iv).Value();
    out.insert(out.end(), cipher.Value().begin(), cipher.Value().end());
    return out;
}

Result<std::string> CryptoController::DecryptFromBytes(ByteView bytes) {
    if (bytes.empty()) return std::string();
    // The split below needs a full IV, so the length is checked before anything is cut.
    if (bytes.size() < engine::DesCbc::kIvSize)
        return Result<std::string>::Fail("Enciphered data of " + std::to_string(bytes.size()) +
                                         " bytes is shorter than its initialization vector");
    const auto& key = BytesKey();
    if (!key) return Result<std::string>::Fail(key.Error());
    return engine::DesCbc::DecryptText(bytes.subspan(engine::DesCbc::kIvSize), key.Value(),
                                       bytes.first(engine::DesCbc::kIvSize));
}

std::string CryptoController::HashSHA256(std::string_view text) {
    return engine::Base64::Encode(engine::Digest::Sha256(engine::AsBytes(text)));
}

std::string CryptoController::HashMD5(std::string_view text) {
    Bytes ascii;
    ascii.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t length = SequenceLength(lead);
        ascii.push_back(length == 1 ? lead : uint8_t('?'));
        // A broken sequence counts one '?' per byte; a whole one, one '?' per character.
        bool whole = length > 1 && i + length <= text.size();
        for (size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // A whole "é" (0xC3 0xA9) moves on by 2 and leaves one '?'; a lone 0xC3 at the end moves
        // on by 1. A lead of length 0 also moves on by 1, so the loop cannot stall.
        i += whole ? length : 1;
    }
    return engine::ToHex(engine::Digest::Md5(ascii));
}
