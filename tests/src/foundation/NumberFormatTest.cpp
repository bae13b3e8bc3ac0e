/*
 * Checks number formatting with tables of value, pattern and expected text: custom digit patterns,
 * standard letter patterns, precision, refused patterns, and finally data sizes. Each value is
 * first wrapped in a DecimalNumber, and its C++ type matters: integers keep all their digits,
 * while a double counts for 15 significant digits and a float for 7. Rounding then works on those
 * decimal digits, not on the binary value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "src/foundation/DataSize.h"
#include "src/foundation/NumberFormat.h"

namespace {

using ZVTool::DecimalNumber;
using ZVTool::TryFormatNumber;

struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(NumberFormatTest, CustomPatternsRoundHalvesAwayFromZero) {
    const PatternCase cases[] = {
        {1.5, "0.##", "1.5"},          {1.005, "0.##", "1.01"},        {-1.005, "0.##", "-1.01"},
        {2.5, "0", "3"},               {-2.5, "0", "-3"},              {0.004, "0.##", "0"},
        {-0.004, "0.##", "0"},         {12.34, "0.#", "12.3"},         {5, "00", "05"},
        {123, "00", "123"},            {1.5, "00.00", "01.50"},        {0.5, "#.##", ".5"},
        {0, "#", ""},                  {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.999, "#,##0.00", "1,000.00"}, {12345, "0,", "12"},         {12345678, "0,,.0", "12.3"},
        {0.256, "0%", "26%"},          {5, "'#'0", "#5"},              {5, "\\#0", "#5"},
        {-5, "0;(0)", "(5)"},          {5, "0;(0)", "5"},              {0, "+0;-0;zero", "zero"},
        {-0.2, "+0;-0;zero", "zero"},  {9.99, "0.0 pts", "10.0 pts"},   {1e20, "0", "100000000000000000000"},
    };
    // The result is an optional, so a pattern refused by mistake compares unequal and fails its
    // row.
    for (const auto& c : cases) EXPECT_EQ(TryFormatNumber(DecimalNumber(c.value), c.pattern), c.expected) << c.pattern << " " << c.value;
}

// The number after F, N or P sets the decimals, two if left out. P multiplies by 100 before
// rounding: 12.345 becomes 1234.5, then 1,235%.
TEST(NumberFormatTest, StandardPatternsHaveTheirInvariantForms) {
    const PatternCase cases[] = {
        {2.25, "F1", "2.3"},  {-2.25, "f1", "-2.3"}, {3, "F", "3.00"},        {1234567.5, "N0", "1,234,568"},
        {-1234.5, "N1", "-1,234.5"}, {0.5, "N0", "1"}, {0.125, "P0", "13%"},  {0.125, "P1", "12.5%"},
        {-0.25, "P0", "-25%"}, {12.345, "P0", "1,235%"}, {0.001, "P2", "0.10%"}, {-0.001, "F1", "0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(TryFormatNumber(DecimalNumber(c.value), c.pattern), c.expected) << c.pattern << " " << c.value;
    // For D the number is a minimum width, filled with leading zeros.
    EXPECT_EQ(TryFormatNumber(DecimalNumber(7), "D3"), "007");
    EXPECT_EQ(TryFormatNumber(DecimalNumber(-42), "D"), "-42");
}

TEST(NumberFormatTest, IntegersKeepEveryDigitAndFloatsShowTheirOwnPrecision) {
    // Nineteen digits, more than a double can hold exactly, and a magnitude that does not fit in
    // int64_t itself.
    EXPECT_EQ(TryFormatNumber(DecimalNumber(std::numeric_limits<int64_t>::min()), "N0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(TryFormatNumber(DecimalNumber(std::numeric_limits<uint64_t>::max()), "0"), "18446744073709551615");
    // Widened to double first, 0.1f would show as 0.1000000015.
    EXPECT_EQ(TryFormatNumber(DecimalNumber(0.1f), "0.##########"), "0.1");
    EXPECT_EQ(TryFormatNumber(DecimalNumber(0.1), "0.####################"), "0.1");
}

// The digits come from the 15 (a float's 7) correctly rounded significant digits at every
// magnitude: a round-up that carries into a new leading digit, and exponents of one to three
// digits either way.
TEST(NumberFormatTest, SignificantDigitsHoldAtEveryMagnitude) {
    // Room for the smallest double below: 323 zeros and 15 digits need 338 places.
    const std::string manyDecimals = "0." + std::string(340, '#');
    const PatternCase cases[] = {
        {123456789012345.6, "0.##", "123456789012346"},
        {0.000123456789012345678, "0.####################", "0.000123456789012346"},
        {9.999999999999999, "0.##############", "10"},
        {-9.999999999999999, "0.##############", "-10"},
        {2.675, "0.00", "2.68"},
        {0.1 + 0.2, "0.####################", "0.3"},
        {1e-300, "0.##", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(TryFormatNumber(DecimalNumber(c.value), c.pattern), c.expected) << c.pattern << " " << c.value;
    EXPECT_EQ(TryFormatNumber(DecimalNumber(1e100), "0"), "1" + std::string(100, '0'));
    // The largest double has 309 digits before the point: 15 significant ones, then 294 zeros.
    EXPECT_EQ(TryFormatNumber(DecimalNumber(1.7976931348623157e308), "0"), "179769313486232" + std::string(294, '0'));
    EXPECT_EQ(TryFormatNumber(DecimalNumber(5e-324), manyDecimals), "0." + std::string(323, '0') + "494065645841247");
    // A float cannot hold 16777217 and stores 16777216, which seven digits round to 16777220.
    EXPECT_EQ(TryFormatNumber(DecimalNumber(16777217.0f), "0"), "16777220");
    EXPECT_EQ(TryFormatNumber(DecimalNumber(-0.3f), "0.##########"), "-0.3");
}

TEST(NumberFormatTest, UnsupportedPatternsGiveNothing) {
    for (const char* pattern : {"E2", "G3", "X", "C", "R", "F100", "0.0E+0", "#e0"})
        EXPECT_EQ(TryFormatNumber(DecimalNumber(1.5), pattern), std::nullopt) << pattern;
    EXPECT_EQ(TryFormatNumber(DecimalNumber(1.5), "D2"), std::nullopt);  // D needs an integer
    // Values that are not finite bypass the pattern, so P0 adds no percent sign.
    EXPECT_EQ(TryFormatNumber(DecimalNumber(std::numeric_limits<double>::quiet_NaN()), "0.##"), "NaN");
    EXPECT_EQ(TryFormatNumber(DecimalNumber(-std::numeric_limits<double>::infinity()), "P0"), "-Infinity");
}

// Units step by 1024, so 1e9 bytes are 0.931 GB, shown as 0.93. The half in 5.125 rounds up, and
// trailing zeros are dropped.
TEST(DataSizeTest, BytesAreShownInTheUnitWithAtMostTwoDecimals) {
    EXPECT_EQ(DataSize::ToSize(1536, DataSize::SizeUnits::KB), "1.5");
    EXPECT_EQ(DataSize::ToSize(1048576, DataSize::SizeUnits::MB), "1");
    EXPECT_EQ(DataSize::ToSize(1000, DataSize::SizeUnits::B), "1000");
    EXPECT_EQ(DataSize::ToSize(1e9, DataSize::SizeUnits::GB), "0.93");
    EXPECT_EQ(DataSize::ToSize(1024.0 * 1024 * 1024 * 1024 * 5.125, DataSize::SizeUnits::TB), "5.13");
}

}  // namespace
