#include <gtest/gtest.h>

#include <string>

#include "engine/text/PluralRules.h"

using engine::PluralRules;

namespace {

struct PluralCase {
    const char* language;
    double number;
    const char* category;
};

// Russian and Polish split "one", "few" and "many" by the last digits, with the teens as
// exceptions; the two disagree on 21 and on 1 alone. Fractions take the "other" form in both.
const PluralCase kSlavicCases[] = {
    {"ru", 1, "one"},   {"ru", 2, "few"},    {"ru", 4, "few"},    {"ru", 5, "many"},  {"ru", 11, "many"},
    {"ru", 12, "many"}, {"ru", 14, "many"},  {"ru", 21, "one"},   {"ru", 22, "few"},  {"ru", 25, "many"},
    {"ru", 0, "many"},  {"ru", 111, "many"}, {"ru", 101, "one"},  {"ru", 1.5, "other"},
    {"pl", 1, "one"},   {"pl", 2, "few"},    {"pl", 5, "many"},   {"pl", 12, "many"}, {"pl", 21, "many"},
    {"pl", 22, "few"},  {"pl", 25, "many"},  {"pl", 0, "many"},   {"pl", 1.5, "other"},
};

TEST(PluralRulesTest, RussianAndPolishFormsFollowTheLastDigitsAndTheTeens) {
    for (const auto& c : kSlavicCases)
        EXPECT_EQ(PluralRules::Select(c.language, c.number), c.category) << c.language << " " << c.number;
}

TEST(PluralRulesTest, OtherLanguagesOfTheGameHaveTheirOwnRules) {
    const PluralCase cases[] = {
        {"en", 1, "one"},     {"en", 0, "other"},   {"en", 1.5, "other"}, {"en", 21, "other"},
        {"fr", 0, "one"},     {"fr", 1.5, "one"},   {"fr", 2, "other"},   {"ja", 1, "other"},
        {"ko", 1, "other"},   {"zh_Hant", 1, "other"}, {"tr", 1, "one"},  {"nb", 1, "one"},
        {"pt", 0, "one"},     {"de", 1, "one"},     {"de", 2, "other"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluralRules::Select(c.language, c.number), c.category) << c.language << " " << c.number;
}

TEST(PluralRulesTest, LanguageTagsWithHyphensOrRegionsFindTheirLanguage) {
    EXPECT_EQ(PluralRules::Select("ru-RU", 22), "few");
    EXPECT_EQ(PluralRules::Select("pt-BR", 1), "one");
    EXPECT_EQ(PluralRules::Select("pl_PL", 21), "many");
}

TEST(PluralRulesTest, UnknownOrEmptyLanguageAnswersOther) {
    EXPECT_EQ(PluralRules::Select("xx", 1), "other");
    EXPECT_EQ(PluralRules::Select("", 1), "other");
    // Asking again goes through the cache and gives the same answer.
    EXPECT_EQ(PluralRules::Select("xx", 1), "other");
}

}  // namespace
