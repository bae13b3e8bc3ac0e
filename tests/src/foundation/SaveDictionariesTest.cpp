/*
 * Checks how save sections are read and copied, and how JSON text is indented for reading. A
 * section wraps a dictionary of mixed value types; its readers convert an entry to the requested
 * type, or return the caller's default or an empty value when the entry is missing or does not
 * convert.
 */
#include <gtest/gtest.h>

#include "src/foundation/JsonHelper.h"
#include "src/foundation/SaveDict.h"
#include "tests/support/LogCapture.h"

using engine::Dictionary;
using engine::List;

namespace {

// Empty tags that make sections of different kinds separate C++ types; they hold no data.
struct GameTag {};
struct SettingsTag {};

TEST(SaveDictionaries, ReadersConvertOrFallBack) {
    testsupport::LogCapture capture;
    SaveDict<GameTag> section(Dictionary{{"Gold", "120"}, {"Tutorial", true}, {"Heroes", List{int64_t(1)}},
                                         {"Broken", "many"}});
    EXPECT_EQ(section.GetValueOrDefault<int>("Gold", 0), 120);
    EXPECT_TRUE(section.GetValueOrDefault<bool>("Tutorial", false));
    EXPECT_EQ(section.GetValueOrDefault<int>("Missing", 7), 7);
    // The default 7, not 0, shows that a failed conversion is not passed off as a number.
    EXPECT_EQ(section.GetValueOrDefault<int>("Broken", 7), 7);
    EXPECT_EQ(section.GetValueOrEmpty<List>("Heroes").size(), 1u);

    // A model's Load can always read its nested sections.
    auto nested = section.GetValueOrEmpty<SaveDict<GameTag>>("Missing");
    EXPECT_TRUE(nested.Empty());
    EXPECT_EQ(section.GetValueOrEmpty<SaveDict<SettingsTag>>("Gold").Size(), 0u) << "not a dictionary";
    EXPECT_EQ(section.GetValueOrEmpty<double>("Missing"), 0.0);
}

TEST(SaveDictionaries, CopyKeepsTheSourceOrder) {
    // The keys are out of alphabetical order on purpose: a sorted container would put "a" first.
    Dictionary source{{"b", int64_t(1)}, {"a", int64_t(2)}};
    SaveDict<GameTag> copy(source);
    ASSERT_EQ(copy.Size(), 2u);
    EXPECT_EQ(copy.begin()->first, "b");
}

// Each open bracket adds four spaces, and commas and colons are spaced out only outside strings,
// so the formatter has to track quotes and escapes.
TEST(SaveDictionaries, FormatJsonIndentsOutsideStrings) {
    EXPECT_EQ(JsonHelper::FormatJson(R"({"a":[1,2]})"), "{\n"
                                                          "    \"a\": [\n"
                                                          "        1,\n"
                                                          "        2\n"
                                                          "    ]\n"
                                                          "}");
    EXPECT_EQ(JsonHelper::FormatJson(R"({"t":"x:y,{z}"})"), "{\n    \"t\": \"x:y,{z}\"\n}");
    EXPECT_EQ(JsonHelper::FormatJson(R"(["a\"b,c"])"), "[\n    \"a\\\"b,c\"\n]") << "an escaped quote stays inside";
    EXPECT_EQ(JsonHelper::FormatJson(R"(["a\\",1])"), "[\n    \"a\\\\\",\n    1\n]")
        << "an escaped backslash does not escape the quote";
    EXPECT_EQ(JsonHelper::FormatJson("}"), "\n}") << "unbalanced text stays at the margin";
}

}  // namespace
