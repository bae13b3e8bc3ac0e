/*
 * Checks the save encryption against a fixed answer, in round trips and with damaged input, then
 * the hash helpers. Encrypted data is an 8-byte IV followed by padded 8-byte blocks, except that
 * empty text gives no bytes. Both directions return a result that has to be tested before its
 * Value is read.
 */
#include <gtest/gtest.h>

#include "engine/crypto/Bytes.h"
#include "src/foundation/CryptoController.h"
#include "src/foundation/ZVEncryption.h"

using engine::Bytes;

namespace {

// A round trip alone would still pass if both directions changed in the same way; fixed bytes
// catch a change that would make existing saves unreadable.
TEST(SaveCipher, DefaultKeyDeciphersTheKnownAnswer) {
    // The bytes below decipher only under this key, so another key stops the test here with a
    // clear message.
    ASSERT_EQ(CryptoController::stringKey(), "Qm7hTd0pWa4=") << "tests expect BRACKENFALL_SAVE_KEY unset";
    Bytes file = {0, 0, 0, 0, 0, 0, 0, 0, 0x19, 0xb9, 0x07, 0x08, 0xb3, 0xc8, 0xf7, 0xd7};
    auto text = CryptoController::DecryptFromBytes(file);
    ASSERT_TRUE(text) << text.Error();
    EXPECT_EQ(text.Value(), "a");
}

// One text and the full size of its encrypted form, IV included.
struct LengthCase {
    std::string text;
    size_t bytes;
};

class SaveCipherLengths : public testing::TestWithParam<LengthCase> {};

TEST_P(SaveCipherLengths, IvThenWholeBlocksAndBackAgain) {
    auto cipher = CryptoController::EncryptToBytes(GetParam().text);
    ASSERT_TRUE(cipher) << cipher.Error();
    EXPECT_EQ(cipher.Value().size(), GetParam().bytes);
    auto plain = CryptoController::DecryptFromBytes(cipher.Value());
    ASSERT_TRUE(plain) << plain.Error();
    EXPECT_EQ(plain.Value(), GetParam().text);
}

// Padding adds at least one byte, so 7 characters fill one block (8 + 8 = 16) while 8 need a
// second (8 + 16 = 24). Length counts UTF-8 bytes: the accented text has 9, which also take two
// blocks.
INSTANTIATE_TEST_SUITE_P(Table, SaveCipherLengths,
                         testing::Values(LengthCase{"a", 16}, LengthCase{"1234567", 16}, LengthCase{"12345678", 24},
                                         LengthCase{std::string(16, 'x'), 32},
                                         LengthCase{"caf\xc3\xa9 \xe5\xae\x9d", 24}, LengthCase{"", 0}));

TEST(SaveCipher, EveryEncryptionHasItsOwnIv) {
    auto first = CryptoController::EncryptToBytes("same text");
    auto second = CryptoController::EncryptToBytes("same text");
    ASSERT_TRUE(first && second);
    // The IV travels in front of the data, which is why both results can still be decrypted below.
    EXPECT_NE(Bytes(first.Value().begin(), first.Value().begin() + 8),
              Bytes(second.Value().begin(), second.Value().begin() + 8));
    EXPECT_NE(first.Value(), second.Value());
    EXPECT_EQ(CryptoController::DecryptFromBytes(first.Value()).Value(), "same text");
    EXPECT_EQ(CryptoController::DecryptFromBytes(second.Value()).Value(), "same text");
}

TEST(SaveCipher, DamagedBytesFailInsteadOfGivingText) {
    const std::string text = "{\"saveString\":\"{}\"}";
    auto good = CryptoController::EncryptToBytes(text);
    ASSERT_TRUE(good);
    Bytes ivOnly(good.Value().begin(), good.Value().begin() + 8);
    // The 19-byte text encrypts to 32 bytes; cutting 3 leaves 29, which is no whole number of
    // blocks.
    Bytes ragged(good.Value().begin(), good.Value().end() - 3);
    for (const Bytes& damaged : {Bytes{1, 2, 3, 4, 5}, ivOnly, ragged})
        EXPECT_FALSE(CryptoController::DecryptFromBytes(damaged)) << damaged.size() << " bytes";
    // A damaged last block scrambles its padding: mostly refused, but about once in 256 IVs the
    // scrambled block ends in valid padding. It never gives the text back; the save's hash
    // refuses the other text it gives.
    Bytes badPadding = good.Value();
    badPadding.back() ^= 0x5a;
    // The failure test comes first, so Value is read only from a result that has one.
    const auto scrambled = CryptoController::DecryptFromBytes(badPadding);
    EXPECT_TRUE(!scrambled || scrambled.Value() != text);
    EXPECT_EQ(CryptoController::DecryptFromBytes(Bytes{}).Value(), "") << "no bytes are no text";
}

TEST(SaveCipher, HashesInTheirTwoForms) {
    EXPECT_EQ(CryptoController::HashSHA256(""), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
    EXPECT_EQ(CryptoController::HashSHA256("{}"), "RBNvo1WzZ4oRRq0W9+hknpT7T8If536DEMBg9hyq/4o=");
    // The same digest as hex of ASCII and Base64 of UTF-8, until the text leaves ASCII.
    EXPECT_EQ(CryptoController::HashMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ZVEncryption::Md5Sum("abc"), "kAFQmDzST7DWlj99KOF/cg==");
    // HashMD5 turns the accented letter into a question mark before hashing, so texts that differ
    // only in such letters can share a hash. Md5Sum hashes the UTF-8 bytes instead.
    EXPECT_EQ(CryptoController::HashMD5("caf\xc3\xa9"), "333027b148fc48b3494f9b895f9c857a") << "md5 of \"caf?\"";
    EXPECT_EQ(ZVEncryption::Md5Sum("caf\xc3\xa9"), "BxF/5KHr1USWXcGVcxg9og==");
}

}  // namespace
