#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// RFC 4648 section 10.
const std::pair<std::string, std::string> kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, Rfc4648VectorsBothWays) {
    for (const auto& [plain, encoded] : kVectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::Encode(ToBytes(plain)), encoded);
        std::optional<Bytes> decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(ToString(*decoded), plain);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    Bytes all;
    for (int i = 0; i < 256; ++i) all.push_back(uint8_t(255 - i));
    std::string encoded = Base64::Encode(all);
    EXPECT_NE(encoded.find('+'), std::string::npos);
    EXPECT_NE(encoded.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(encoded), all);
}

TEST(Base64, InvalidTextIsRejected) {
    const std::string kInvalid[] = {
        "Zg",        // missing padding
        "Zg=",       // length not a multiple of 4
        "Z===",      // three padding characters
        "====",      // padding only
        "Zg=a",      // padding before the end
        "Zg==Zg==",  // padding in the middle
        "Zm-v",      // URL-safe alphabet
        "Zm_v",      // URL-safe alphabet
        " Zm9",      // whitespace, which some decoders skip
        "Zm9v\n\n\n\n", std::string("Zm9\0", 4), "Zm9\xc3",
    };
    for (const std::string& text : kInvalid) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::Decode(text).has_value());
    }
}

}  // namespace
}  // namespace engine
