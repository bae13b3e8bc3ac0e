/*
 * Feeds a table of typed characters to two input filters and checks what each lets through. A kept
 * character comes back unchanged and a refused one comes back as 0, so each row's flags turn
 * directly into the expected return value.
 */
#include "src/foundation/InputValidators.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    char32_t typed;
    bool lettersAndDigits;  // kept by InputField_Validate_LettersAndDigits
    bool withPunctuation;   // kept by InputField_Validate_LettersDigitsAndPunctuation
};

// Grouped by outcome: letters, digits and blanks pass both filters, punctuation passes the second
// alone, and symbols pass neither. Tab and the wide space U+3000 count as blanks.
constexpr Case kCases[] = {
    {U'a', true, true},     {U'Z', true, true},      {U'7', true, true},      {U' ', true, true},
    {U'\t', true, true},    {U'\u00E9', true, true}, {U'\u00DF', true, true}, {U'\u0416', true, true},
    {U'\u3042', true, true}, {U'\u4E2D', true, true}, {U'\uD55C', true, true}, {U'\u3000', true, true},
    {U'.', false, true},    {U',', false, true},     {U'!', false, true},     {U'?', false, true},
    {U'\'', false, true},   {U'-', false, true},     {U'\u2026', false, true}, {U'\u00BF', false, true},
    {U'&', false, false},   {U'<', false, false},    {U'>', false, false},    {U'=', false, false},
    {U'$', false, false},   {U'\u00D7', false, false}, {U'\U0001F642', false, false}, {U'\u20AC', false, false},
};

TEST(InputValidators, EachFilterKeepsExactlyItsCharacters) {
    for (const Case& c : kCases) {
        // The cast makes a failure print the code point as a hex number.
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << uint32_t(c.typed));
        EXPECT_EQ(ZVTool::InputField_Validate_LettersAndDigits("ab", 2, c.typed), c.lettersAndDigits ? c.typed : 0);
        EXPECT_EQ(ZVTool::InputField_Validate_LettersDigitsAndPunctuation("ab", 2, c.typed),
                  c.withPunctuation ? c.typed : 0);
    }
}

}  // namespace
