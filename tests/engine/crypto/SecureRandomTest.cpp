/*
 * Checks that random bytes come in the number asked for and differ between calls, and that GUIDs
 * have the version 4 form and do not repeat. The form is tested by a small matcher that walks a
 * pattern beside the text.
 */
#include "engine/crypto/SecureRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(SecureRandom, GivesTheAskedNumberOfFreshBytes) {
    EXPECT_TRUE(SecureRandom::Generate(0).Value().empty());
    Result<Bytes> a = SecureRandom::Generate(32);
    Result<Bytes> b = SecureRandom::Generate(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a.Value().size(), 32u);
    EXPECT_NE(a.Value(), b.Value());  // equal only with probability 2^-256
}

// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", x a lower-case hex digit and y one of 8 9 a b.
bool IsGuidV4(const std::string& text) {
    const std::string pattern = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    // Must come before the loop, which uses the index into text for the pattern as well.
    if (text.size() != pattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        // An "x" takes a hex digit and a "y" one of four; anything else in the pattern, the dashes
        // and the "4", stands for itself. Upper-case digits fail.
        bool ok = pattern[i] == 'x'   ? hex
                  : pattern[i] == 'y' ? std::string("89ab").find(c) != std::string::npos
                                      : c == pattern[i];
        if (!ok) return false;
    }
    return true;
}

TEST(SecureRandom, GuidsAreVersion4AndDistinct) {
    std::set<std::string> seen;
    std::set<char> variants;
    for (int i = 0; i < 200; ++i) {
        Result<std::string> guid = SecureRandom::Guid();
        ASSERT_TRUE(guid) << guid.Error();
        ASSERT_TRUE(IsGuidV4(guid.Value())) << guid.Value();
        seen.insert(guid.Value());
        // Index 19 is the "y" of the pattern: 8, 4 and 4 digits and three dashes come before it.
        variants.insert(guid.Value()[19]);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_GT(variants.size(), 1u);  // the variant keeps two random bits
}

}  // namespace
}  // namespace engine
