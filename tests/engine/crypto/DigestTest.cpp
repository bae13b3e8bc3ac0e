/*
 * Checks the MD5 and SHA-256 digests against known answers, and holds the two sets of SHA-256
 * rounds against each other. One table of cases feeds three of the tests: once through the default
 * call, once through the processor's rounds and once through the portable ones. The last tests
 * cover the hex and text conversions, on which the digest tests depend to feed their input and to
 * compare results.
 */
#include "engine/crypto/Digest.h"

#include <gtest/gtest.h>

#include "engine/crypto/Base64.h"

namespace engine {
namespace {

// Both digests are lower-case hex, because they are compared as text with what ToHex returns.
struct DigestCase {
    std::string input;
    std::string md5;
    std::string sha256;
};

// RFC 1321 appendix A.5 and FIPS 180-2 appendix B.
const DigestCase kDigestCases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
};

TEST(Digest, KnownAnswers) {
    for (const DigestCase& c : kDigestCases) {
        SCOPED_TRACE(c.input);
        Bytes md5 = Digest::Md5(ToBytes(c.input));
        Bytes sha256 = Digest::Sha256(ToBytes(c.input));
        EXPECT_EQ(md5.size(), Digest::kMd5Size);
        EXPECT_EQ(sha256.size(), Digest::kSha256Size);
        EXPECT_EQ(ToHex(md5), c.md5);
        EXPECT_EQ(ToHex(sha256), c.sha256);
    }
}

// The processor's rounds where it has them, against the portable ones: the published vectors,
// then every length across the padding's one- and two-block tails and a long message.
TEST(Digest, ProcessorRoundsGiveThePortableDigests) {
    using Rounds = Digest::Sha256Rounds;
    // The skip leaves the test here, so without the instructions the million-byte check of the
    // portable rounds further down does not run either.
    if (!Digest::Sha256RoundsAvailable(Rounds::Processor)) GTEST_SKIP() << "this processor has no SHA instructions";
    for (const DigestCase& c : kDigestCases)
        EXPECT_EQ(ToHex(Digest::Sha256(ToBytes(c.input), Rounds::Processor)), c.sha256) << c.input;
    Bytes message;
    // Padding takes at least 9 bytes of a 64-byte block, so a tail of 55 bytes still fits one
    // block and 56 needs a second. Lengths up to 300 cross that border at 55, 119, 183 and 247.
    for (size_t length = 0; length <= 300; ++length) {
        EXPECT_EQ(Digest::Sha256(message, Rounds::Processor), Digest::Sha256(message, Rounds::Portable)) << length;
        // Appended after the comparison, so the message holds exactly length bytes when it is
        // hashed. The bytes run 7, 138, 13 (269 cut to eight bits) and so on.
        message.push_back(uint8_t(length * 131 + 7));
    }
    Bytes million(1000000, uint8_t('a'));  // FIPS 180-2 appendix B.3
    EXPECT_EQ(ToHex(Digest::Sha256(million, Rounds::Processor)),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(ToHex(Digest::Sha256(million, Rounds::Portable)),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Digest, PortableRoundsAreAlwaysThere) {
    EXPECT_TRUE(Digest::Sha256RoundsAvailable(Digest::Sha256Rounds::Portable));
    for (const DigestCase& c : kDigestCases)
        EXPECT_EQ(ToHex(Digest::Sha256(ToBytes(c.input), Digest::Sha256Rounds::Portable)), c.sha256) << c.input;
}

TEST(Digest, Sha256OfEmptyInBase64) {
    // The raw 32 bytes are encoded, not their hex: ten groups of three and two bytes left over,
    // hence the single "=" at the end.
    EXPECT_EQ(Base64::Encode(Digest::Sha256({})), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
}

TEST(Bytes, HexIsLowerCaseWithLeadingZeros) {
    EXPECT_EQ(ToHex(Bytes{0x00, 0x0f, 0xa0, 0xab, 0xff}), "000fa0abff");
    EXPECT_EQ(ToHex(Bytes{}), "");
}

TEST(Bytes, StringConversionKeepsEveryByte) {
    // The length of 5 is needed, since a string built from the bare literal would stop at the zero
    // after "a".
    std::string text("a\0\xff\x80z", 5);
    Bytes bytes = ToBytes(text);
    EXPECT_EQ(bytes, (Bytes{'a', 0x00, 0xff, 0x80, 'z'}));
    EXPECT_EQ(ToString(bytes), text);
}

}  // namespace
}  // namespace engine
