#include "engine/crypto/DesCbc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/crypto/Base64.h"
#include "tests/engine/crypto/HexBytes.h"

namespace engine {
namespace {

using test::FromHex;

const Bytes kZeroIv(8, 0);

Bytes GameKey() { return Base64::Decode("Qm7hTd0pWa4=").value(); }

TEST(DesCbc, GameKeyKnownAnswer) {
    const Bytes cipher = FromHex("19b90708b3c8f7d7");
    Result<Bytes> plain = DesCbc::Decrypt(cipher, GameKey(), kZeroIv);
    ASSERT_TRUE(plain) << plain.Error();
    EXPECT_EQ(ToString(plain.Value()), "a");

    Result<Bytes> encrypted = DesCbc::Encrypt(ToBytes("a"), GameKey(), kZeroIv);
    ASSERT_TRUE(encrypted) << encrypted.Error();
    EXPECT_EQ(encrypted.Value(), cipher);
}

// FIPS 81 appendix C (CBC mode). The input is block-aligned, so PKCS7 adds a whole block
// of 08s; its ciphertext was taken from `openssl enc -des-cbc`.
TEST(DesCbc, Fips81CbcVector) {
    const Bytes key = FromHex("0123456789abcdef");
    const Bytes iv = FromHex("1234567890abcdef");
    const Bytes cipher = FromHex("e5c7cdde872bf27c 43e934008c389c0f 683788499a7c05f6 62c16a27e4fcf277");
    const std::string plain = "Now is the time for all ";

    Result<Bytes> encrypted = DesCbc::Encrypt(ToBytes(plain), key, iv);
    ASSERT_TRUE(encrypted) << encrypted.Error();
    EXPECT_EQ(ToHex(encrypted.Value()), ToHex(cipher));

    Result<Bytes> decrypted = DesCbc::Decrypt(cipher, key, iv);
    ASSERT_TRUE(decrypted) << decrypted.Error();
    EXPECT_EQ(ToString(decrypted.Value()), plain);
}

// Single blocks of the standard's examples and of the NIST known-answer tables (SP 800-17:
// variable plaintext, variable key, permutation operation): with a zero IV the first CBC block
// is the block cipher's own output.
TEST(DesCbc, StandardBlocks) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"},
        {"0123456789abcdef", "0123456789abcde7", "c95744256a5ed31d"},
        {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
        {"0101010101010101", "8000000000000000", "95f8a5e5dd31d900"},
        {"8001010101010101", "0000000000000000", "95a8d72813daa94d"},
        {"1046913489980131", "0000000000000000", "88d55e54f54c97b4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Result<Bytes> encrypted = DesCbc::Encrypt(FromHex(c.plain), FromHex(c.key), kZeroIv);
        ASSERT_TRUE(encrypted) << encrypted.Error();
        EXPECT_EQ(ToHex(Bytes(encrypted.Value().begin(), encrypted.Value().begin() + 8)), c.cipher);
    }
}

// Chained blocks with padding, as `openssl enc -des-cbc` writes them; keys without parity too.
TEST(DesCbc, ChainedAndPaddedAsTheCommonToolWritesThem) {
    struct Case {
        const char* key;
        const char* iv;
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"133457799bbcdff1", "0000000000000000", "0123456789abcdef", "85e813540f0ab40577a2a9308f18d27b"},
        {"0000000000000000", "ffffffffffffffff", "00", "e2fa856c9580895c"},
        {"ffffffffffffffff", "0000000000000000", "ffffffffffffffffff", "7359b2163e4edc58807ec14768f82955"},
        {"fedcba9876543210", "0011223344556677", "000102030405060708090a0b0c0d0e", "a8f928f19c2f125dec833565eef083f1"},
        {"426ee14ddd2959ae", "0000000000000000", "7b7d", "a00bc7187873ac97"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Result<Bytes> encrypted = DesCbc::Encrypt(FromHex(c.plain), FromHex(c.key), FromHex(c.iv));
        ASSERT_TRUE(encrypted) << encrypted.Error();
        EXPECT_EQ(ToHex(encrypted.Value()), c.cipher);
        Result<Bytes> decrypted = DesCbc::Decrypt(FromHex(c.cipher), FromHex(c.key), FromHex(c.iv));
        ASSERT_TRUE(decrypted) << decrypted.Error();
        EXPECT_EQ(ToHex(decrypted.Value()), c.plain);
    }
}

// Save files written by an earlier build (its IV, then the enciphered JSON): they read, and
// enciphered again with their own IV they are the same bytes.
TEST(DesCbc, EarlierSavesReadAndEncipherBackByteForByte) {
    for (const char* name : {"Game.adat", "Settings.adat"}) {
        SCOPED_TRACE(name);
        std::ifstream file(std::filesystem::path(TEST_FIXTURE_DIR) / "saves" / name, std::ios::binary);
        const Bytes saved{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        ASSERT_GT(saved.size(), DesCbc::kIvSize);
        const ByteView iv = ByteView(saved).first(DesCbc::kIvSize);
        const ByteView cipher = ByteView(saved).subspan(DesCbc::kIvSize);

        Result<Bytes> plain = DesCbc::Decrypt(cipher, GameKey(), iv);
        ASSERT_TRUE(plain) << plain.Error();
        const std::string text = ToString(plain.Value());
        EXPECT_TRUE(text.starts_with("{") && text.ends_with("}")) << text.substr(0, 40);

        Result<Bytes> again = DesCbc::Encrypt(plain.Value(), GameKey(), iv);
        ASSERT_TRUE(again) << again.Error();
        EXPECT_TRUE(std::equal(again.Value().begin(), again.Value().end(), cipher.begin(), cipher.end()));
    }
}

TEST(DesCbc, EveryLengthAroundTheBlockSizeRoundTrips) {
    const Bytes iv = FromHex("0001020304050607");
    for (size_t length = 0; length <= 17; ++length) {
        SCOPED_TRACE(length);
        Bytes plain(length);
        for (size_t i = 0; i < length; ++i) plain[i] = uint8_t(i * 37 + 1);
        Result<Bytes> cipher = DesCbc::Encrypt(plain, GameKey(), iv);
        ASSERT_TRUE(cipher) << cipher.Error();
        EXPECT_EQ(cipher.Value().size(), (length / 8 + 1) * 8);
        Result<Bytes> back = DesCbc::Decrypt(cipher.Value(), GameKey(), iv);
        ASSERT_TRUE(back) << back.Error();
        EXPECT_EQ(back.Value(), plain);
    }
}

// Deciphering takes blocks in groups: a message of several groups and a tail, against what
// `openssl enc -des-cbc` wrote, and every length of one to three groups against the
// block-by-block encipher, as bytes and as text.
TEST(DesCbc, DecipherInGroupsChainsEveryBlock) {
    const Bytes key = FromHex("0123456789abcdef");
    const Bytes iv = FromHex("1234567890abcdef");
    const Bytes cipher = FromHex(
        "e5c7cdde872bf27c 43e934008c389c0f 683788499a7c05f6 f11ac16178c4af21 affc84ebaccc489a 7b18a1a36f4e2200 "
        "78856426b65268c5");
    const std::string plain = "Now is the time for all good men to come to the aid";
    Result<std::string> text = DesCbc::DecryptText(cipher, key, iv);
    ASSERT_TRUE(text) << text.Error();
    EXPECT_EQ(text.Value(), plain);

    for (size_t length = 24; length <= 100; ++length) {
        SCOPED_TRACE(length);
        Bytes message(length);
        for (size_t i = 0; i < length; ++i) message[i] = uint8_t(i * 91 + 7);
        Result<Bytes> enciphered = DesCbc::Encrypt(message, GameKey(), iv);
        ASSERT_TRUE(enciphered) << enciphered.Error();
        Result<Bytes> back = DesCbc::Decrypt(enciphered.Value(), GameKey(), iv);
        ASSERT_TRUE(back) << back.Error();
        EXPECT_EQ(back.Value(), message);
        Result<std::string> backText = DesCbc::DecryptText(enciphered.Value(), GameKey(), iv);
        ASSERT_TRUE(backText) << backText.Error();
        EXPECT_EQ(ToBytes(backText.Value()), message);
    }
    // A damaged block in the middle of a group garbles that block and the next only.
    Bytes damaged = cipher;
    damaged[17] ^= 0x01;
    Result<std::string> garbled = DesCbc::DecryptText(damaged, key, iv);
    ASSERT_TRUE(garbled) << garbled.Error();
    EXPECT_EQ(garbled.Value().substr(0, 16), plain.substr(0, 16));
    EXPECT_NE(garbled.Value().substr(16, 16), plain.substr(16, 16));
    EXPECT_EQ(garbled.Value().substr(32), plain.substr(32));
}

// Thirteen blocks (twelve of text and the padding), as the common tool enciphers them: groups
// deciphered side by side and a tail after them. A damaged block garbles itself and the next
// only, inside a group and across its end alike.
TEST(DesCbc, ThirteenBlocksDecipherAcrossAGroupAndItsTail) {
    const Bytes key = FromHex("0123456789abcdef");
    const Bytes iv = FromHex("1234567890abcdef");
    const Bytes cipher = FromHex(
        "e5c7cdde872bf27c 43e934008c389c0f 683788499a7c05f6 f11ac16178c4af21 affc84ebaccc489a 7b18a1a36f4e2200 "
        "44418464027a624f 4c6c0f48cd9ce3b0 c6a387365adff712 d086bbc41f7f558d ff03404c640feaaf 81c1fa23ea99aca7 "
        "0c4d6e0a804cfc65");
    const std::string plain = "Now is the time for all good men to come to the aid of the party, said the grey man at dusk!!!!!";
    Result<std::string> text = DesCbc::DecryptText(cipher, key, iv);
    ASSERT_TRUE(text) << text.Error();
    EXPECT_EQ(text.Value(), plain);
    for (size_t damagedBlock : {1u, 3u, 6u, 7u}) {
        SCOPED_TRACE(damagedBlock);
        Bytes damaged = cipher;
        damaged[8 * damagedBlock + 1] ^= 0x01;
        Result<std::string> garbled = DesCbc::DecryptText(damaged, key, iv);
        ASSERT_TRUE(garbled) << garbled.Error();
        const size_t at = 8 * damagedBlock;
        EXPECT_EQ(garbled.Value().substr(0, at), plain.substr(0, at));
        EXPECT_NE(garbled.Value().substr(at, 8), plain.substr(at, 8));
        EXPECT_NE(garbled.Value().substr(at + 8, 8), plain.substr(at + 8, 8));
        EXPECT_EQ(garbled.Value().substr(at + 16), plain.substr(at + 16));
    }
}

TEST(DesCbc, BadInputGivesAnErrorNotACrash) {
    const Bytes cipher = FromHex("19b90708b3c8f7d7");
    Bytes damaged = cipher;
    damaged.back() ^= 0x5a;
    struct Case {
        const char* name;
        Bytes cipher, key, iv;
        const char* message;  // a part of the error text
    } cases[] = {
        {"wrong key", cipher, FromHex("a1b2c3d4e5f60718"), kZeroIv, "bad padding"},
        {"damaged bytes", damaged, GameKey(), kZeroIv, "bad padding"},
        {"not a multiple of 8", FromHex("19b90708b3c8f7"), GameKey(), kZeroIv, "multiple of 8"},
        {"empty", {}, GameKey(), kZeroIv, "multiple of 8"},
        {"short key", cipher, FromHex("426ee14ddd2959"), kZeroIv, "8 bytes"},
        {"long IV", cipher, GameKey(), Bytes(9, 0), "8 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result<Bytes> result = DesCbc::Decrypt(c.cipher, c.key, c.iv);
        ASSERT_FALSE(result);
        EXPECT_NE(result.Error().find(c.message), std::string::npos) << result.Error();
        Result<std::string> text = DesCbc::DecryptText(c.cipher, c.key, c.iv);
        ASSERT_FALSE(text);
        EXPECT_EQ(text.Error(), result.Error());
    }
    EXPECT_FALSE(DesCbc::Encrypt(ToBytes("a"), Bytes(7, 1), kZeroIv));
}

// The cipher keeps nothing between calls: racing calls all give the same answer.
TEST(DesCbc, FirstUseFromManyThreads) {
    const Bytes cipher = FromHex("19b90708b3c8f7d7");
    std::vector<Bytes> results(8);
    std::vector<std::thread> threads;
    for (Bytes& out : results)
        threads.emplace_back([&out] {
            Result<Bytes> r = DesCbc::Encrypt(ToBytes("a"), GameKey(), kZeroIv);
            if (r) out = r.Value();
        });
    for (std::thread& t : threads) t.join();
    for (const Bytes& out : results) EXPECT_EQ(out, cipher);
}

}  // namespace
}  // namespace engine
