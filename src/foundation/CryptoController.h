#pragma once
// The save-file cipher and the text hashes over it.
//
// Save files are DES-CBC with PKCS7 padding under one 8-byte key, with a fresh random IV in
// front of every ciphertext. The key is a setting, not a literal of the code: the environment
// variable BRACKENFALL_SAVE_KEY (Base64 of 8 bytes), read once on first use, else the default
// below. Every save ever written under the default must stay readable, so a deployment that
// sets its own key can no longer read files written under another one.

#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"

class CryptoController {
public:
    static constexpr std::string_view kKeyVariable = "BRACKENFALL_SAVE_KEY";
    static constexpr std::string_view kDefaultStringKey = "Qm7hTd0pWa4=";

    /// The key text in use (the variable's value when set and not empty, else the default).
    static const std::string& stringKey();
    /// Whether the key setting can encipher saves: Base64 of 8 bytes (DES takes any). Checked
    /// at start, before any save is read, so a bad setting moves no file aside. O(1).
    static engine::Result<void> CheckKey();

    /// 8 random IV bytes then the ciphertext of the UTF-8 text (8 x (n / 8 + 1) bytes for n
    /// bytes of text); empty text gives no bytes. Fails on a key setting that is not Base64 of
    /// 8 bytes, or when no DES or random source is available. O(n).
    static engine::Result<engine::Bytes> EncryptToBytes(std::string_view text);
    /// The text back; no bytes give empty text. Fails on fewer than 8 bytes, a remainder that
    /// is not a positive multiple of 8, or padding that does not check out (a wrong key or
    /// damaged bytes). O(n).
    static engine::Result<std::string> DecryptFromBytes(engine::ByteView bytes);

    /// Base64 (44 characters) of the SHA-256 of the text's UTF-8 bytes. O(n).
    static std::string HashSHA256(std::string_view text);
    /// 32 lower-case hex digits of the MD5 of the text in 7-bit ASCII, each character outside
    /// ASCII (and each byte that is not UTF-8) counted as '?'. O(n).
    static std::string HashMD5(std::string_view text);
};
