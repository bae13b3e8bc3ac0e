#include "engine/crypto/DesCbc.h"

#include <gtest/gtest.h>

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
    }
    EXPECT_FALSE(DesCbc::Encrypt(ToBytes("a"), Bytes(7, 1), kZeroIv));
}

// The providers are loaded on first use; racing first uses must all see a working cipher.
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
