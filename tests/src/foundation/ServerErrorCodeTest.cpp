/*
 * Checks an error value made of a number and a name, read from a dictionary or built directly. The
 * number alone decides whether it is an error, which localization id it has and which other codes
 * it equals; the name is only carried along.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVErrorCode.h"
#include "tests/support/LogCapture.h"

using engine::Dictionary;

namespace {

TEST(ServerErrorCode, ReadsTheErrorObjectWithDefaults) {
    ZVErrorCode none(nullptr);
    EXPECT_EQ(none.errorVal, 200);
    EXPECT_EQ(none.ErrorName(), "NoError");
    EXPECT_FALSE(none.IsError());

    // A dictionary without entries reads like a null one: 200, no error.
    Dictionary empty;
    EXPECT_EQ(ZVErrorCode(&empty), 200);

    Dictionary error{{"identifier", "8808"}, {"name", "InvalidSyncHash"}};
    ZVErrorCode code(&error);
    EXPECT_EQ(code.errorVal, ZVConst::ERROR_CODE_INVALID_SYNC_HASH) << "a numeric text converts";
    EXPECT_EQ(code.ErrorName(), "InvalidSyncHash");
    EXPECT_EQ(code.LocalizationId(), "Error_8808");
}

TEST(ServerErrorCode, TextIsLocalizedFromItsId) {
    testsupport::LogCapture capture;
    // No language has a text for this code, whatever other tests have loaded.
    EXPECT_EQ(ZVErrorCode(987654, "Unheard of").ToString(),
              "Something went wrong (error 987654). Please try again in a moment.")
        << "a code without words of its own says what happened in general words, never its id";
}

// The values sit on both sides of the limits, so 200 and 299 are inside the range and 199 and 300
// outside.
TEST(ServerErrorCode, OnlyTwoHundredsAreNoError) {
    for (int value : {199, 300, 599, 8000}) EXPECT_TRUE(ZVErrorCode(value, "").IsError()) << value;
    for (int value : {200, 250, 299}) EXPECT_FALSE(ZVErrorCode(value, "").IsError()) << value;
}

TEST(ServerErrorCode, EqualityAndHashAgree) {
    ZVErrorCode auth(8000, "InvalidAuth");
    ZVErrorCode sameValueOtherName(8000, "Other");
    EXPECT_TRUE(auth == 8000);
    EXPECT_TRUE(8000 == auth);
    EXPECT_TRUE(auth != 8001);
    EXPECT_TRUE(auth == sameValueOtherName);
    EXPECT_FALSE(auth == ZVErrorCode(8808, "InvalidAuth"));

    std::hash<ZVErrorCode> hash;
    // If the hash took in the name, these equal codes could land in different buckets and the set
    // lookup below would miss.
    EXPECT_EQ(hash(auth), hash(sameValueOtherName));
    std::unordered_set<ZVErrorCode> seen{auth};
    EXPECT_TRUE(seen.contains(sameValueOtherName)) << "equal codes must find each other in a set";
    EXPECT_FALSE(seen.contains(ZVErrorCode(599, "")));
}

}  // namespace
