/*
 * Checks how loosely typed dictionary and list values become typed ones, and what a caller gets
 * when they don't. The dictionary readers fall back to a default and log, the typed list parsers
 * throw, and the object list casts quietly put a default in place of an element of another type.
 * Most tests hold a log capture from their first line, so the order of reads and log checks
 * matters: a message stays counted for the checks after it. The last tests cover the helpers for
 * storing changes and shuffling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "src/foundation/DictionaryReaders.h"
#include "tests/support/LogCapture.h"

using engine::Dictionary;
using engine::List;
using engine::Value;

namespace {

// Energy takes the value after Diamond, 6, and 2 to 4 have no name. The gap lets the tests tell
// stepping through names from adding one.
ZV_ENUM(Currency, int, None = 0, Gold = 1, Diamond = 5, Energy)

struct IntCase {
    Value stored;
    int expected;
    // Whether the read must leave an error in the log.
    bool logs;
};

class IntReads : public testing::TestWithParam<IntCase> {};

// No row converts to -1, so a result of -1 shows that the default was used.
TEST_P(IntReads, ConvertOrFallBackToTheDefault) {
    testsupport::LogCapture capture;
    Dictionary d{{"k", GetParam().stored}};
    EXPECT_EQ(ZVTool::GetValueOrDefault<int>("k", d, -1), GetParam().expected);
    EXPECT_EQ(!capture.OfLevel(engine::LogLevel::Error).empty(), GetParam().logs);
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. 2147483648 is one past
// the largest int and is refused rather than wrapped. Text may have spaces around it but must be a
// whole number, so "12.0" fails although the double 2.5 is accepted. A stored null is an error
// here, not a zero.
INSTANTIATE_TEST_SUITE_P(
    Table, IntReads,
    testing::Values(IntCase{Value(int64_t(7)), 7, false}, IntCase{Value(int64_t(2147483648LL)), -1, true},
                    IntCase{Value(2.5), 2, false}, IntCase{Value(3.5), 4, false}, IntCase{Value(-2.5), -2, false},
                    IntCase{Value("12"), 12, false}, IntCase{Value(" -12 "), -12, false},
                    IntCase{Value("12.0"), -1, true}, IntCase{Value(true), 1, false}, IntCase{Value(), -1, true},
                    IntCase{Value(List{}), -1, true}));

TEST(DictionaryReaders, ADoubleAtTheTopOfA64BitIntegerIsRefused) {
    testsupport::LogCapture capture;
    // 9223372036854775807 read as a double is 2^63, one past the largest 64-bit integer.
    Dictionary d{{"k", Value(9223372036854775807.0)}, {"j", Value(-9223372036854775808.0)}};
    EXPECT_EQ(ZVTool::GetValueOrDefault<int64_t>("k", d, -1), -1);
    // -2^63 is both an exact double and the smallest 64-bit integer, so the lower bound is
    // accepted while the upper one, 2^63, is not.
    EXPECT_EQ(ZVTool::GetValueOrDefault<int64_t>("j", d, -1), std::numeric_limits<int64_t>::min());
}

TEST(DictionaryReaders, FloatsFlagsAndTexts) {
    testsupport::LogCapture capture;
    Dictionary d{{"three", int64_t(3)}, {"quarter", "0.25"}, {"one", int64_t(1)}, {"zero", int64_t(0)},
                 {"yes", "true"}, {"digit", "1"}, {"null", Value()}, {"thousands", "1,234.5"}};
    EXPECT_FLOAT_EQ(ZVTool::GetValueOrDefault<float>("three", d, 0), 3.0f);
    EXPECT_FLOAT_EQ(ZVTool::GetValueOrDefault<float>("quarter", d, 0), 0.25f);
    EXPECT_DOUBLE_EQ(ZVTool::GetValueOrDefault<double>("thousands", d, 0), 1234.5);
    EXPECT_TRUE(ZVTool::GetValueOrDefault<bool>("one", d, false));
    EXPECT_FALSE(ZVTool::GetValueOrDefault<bool>("zero", d, true));
    EXPECT_TRUE(ZVTool::GetValueOrDefault<bool>("yes", d, false));
    // This check has to stand before the next read, which logs on purpose.
    EXPECT_TRUE(capture.messages.empty());
    // The number 1 reads as true but the text "1" does not: it logs one error and gives the
    // default.
    EXPECT_FALSE(ZVTool::GetValueOrDefault<bool>("digit", d, false));
    EXPECT_EQ(capture.OfLevel(engine::LogLevel::Error).size(), 1u);
    // The default is for an absent key; a key that holds null gives empty text instead.
    EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("null", d, "default"), "") << "a stored null is no text";
    EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("three", d, ""), "3");
    EXPECT_EQ(ZVTool::GetValueOrDefault("missing", d, "fallback"), "fallback");
    // A null dictionary is read like one without the key.
    EXPECT_EQ(ZVTool::GetValueOrDefault<int>("missing", nullptr, 9), 9);
}

TEST(DictionaryReaders, EnumerationsReadNamesAndNumbers) {
    testsupport::LogCapture capture;
    Dictionary d{{"name", "Diamond"}, {"lower", "diamond"}, {"number", int64_t(11)}, {"combo", "Gold, Diamond"}};
    EXPECT_EQ(ZVTool::GetValueOrDefault<Currency>("name", d, Currency::None), Currency::Diamond);
    // A number without a name is kept as it is, so callers can receive a value outside the named
    // ones.
    EXPECT_EQ(ZVTool::GetValueOrDefault<Currency>("number", d, Currency::None), Currency(11));
    // Names parted by commas are joined bit by bit: 1 | 5 = 5, which here equals Diamond alone.
    EXPECT_EQ(ZVTool::GetValueOrDefault<Currency>("combo", d, Currency::None), Currency(5));
    EXPECT_TRUE(capture.messages.empty());
    // Names are case-sensitive; the failed read returns the given default and logs once.
    EXPECT_EQ(ZVTool::GetValueOrDefault<Currency>("lower", d, Currency::Gold), Currency::Gold);
    EXPECT_EQ(capture.messages.size(), 1u);

    EXPECT_EQ(ZVTool::GetEnum<Currency>("Energy"), Currency::Energy);
    EXPECT_EQ(static_cast<int>(Currency::Energy), 6);
    EXPECT_EQ(ZVTool::GetEnum<Currency>("Nope"), Currency(0));
    EXPECT_TRUE(capture.Contains("Failed to convert <Nope> to Currency"));
    Currency out = Currency::Gold;
    // A failed try still writes to its output: Gold is replaced by 0, so the earlier value can't
    // serve as a fallback.
    EXPECT_FALSE(ZVTool::TryGetEnum<Currency>("Nope", out));
    EXPECT_EQ(out, Currency(0));

    const std::string& a = ZVTool::GetEnumString(Currency::Diamond);
    EXPECT_EQ(a, "Diamond");
    EXPECT_EQ(&a, &ZVTool::GetEnumString(Currency::Diamond)) << "cached";
    EXPECT_EQ(ZVTool::GetEnumString(Currency(42)), "");
    // After the last name the walk wraps round to the first; from Gold it goes to Diamond, not to
    // the unnamed 2.
    EXPECT_EQ(ZVTool::GetNextEnumValue(Currency::Energy), Currency::None);
    EXPECT_EQ(ZVTool::GetNextEnumValue(Currency::Gold), Currency::Diamond);
}

TEST(DictionaryReaders, EmptyValuesAreFreshAndTypedListsAreNotConverted) {
    testsupport::LogCapture capture;
    Dictionary d{{"numbers", List{int64_t(1), int64_t(2)}}};
    List a = ZVTool::GetValueOrEmpty<List>("absent", d);
    EXPECT_TRUE(a.empty());
    Dictionary nested = ZVTool::GetValueOrEmpty<Dictionary>("absent", &d);
    EXPECT_TRUE(nested.Empty());
    EXPECT_EQ(ZVTool::GetValueOrDefault<List>("numbers", d, {}).size(), 2u);
    EXPECT_EQ(ZVTool::GetValueOrEmpty<int>("numbers", d), 0);
    // The one message comes from reading a list as an int. The absent keys above were silent.
    EXPECT_EQ(capture.messages.size(), 1u);
}

TEST(DictionaryReaders, IntKeyDictionariesStopAtTheFirstBadKey) {
    testsupport::LogCapture capture;
    // Keys are ordered as numbers, and the values are converted too: the text "10" becomes 10.
    auto good = ZVTool::ConvertDictionaryToSortedDictionaryWithIntKey<int>(Dictionary{{"2", int64_t(20)}, {"1", "10"}});
    ASSERT_TRUE(good);
    EXPECT_EQ(good->begin()->first, 1);
    EXPECT_EQ(good->at(1), 10);
    // One bad key discards the whole result, including the entry for "1" that could be read.
    EXPECT_FALSE(ZVTool::ConvertDictionaryToIntKey<int>(Dictionary{{"1", int64_t(1)}, {"x", int64_t(2)}}));
    EXPECT_TRUE(capture.Contains("(Got x)"));
    // An empty dictionary gives a result that is present but empty, which keeps it apart from a
    // failed conversion.
    auto empty = ZVTool::ConvertDictionaryToIntKey<int>(Dictionary{});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(DictionaryReaders, ListReadersParseEachElementAndThrowOnWhatDoesNotParse) {
    testsupport::LogCapture capture;
    EXPECT_EQ(ZVTool::GetListOfInts(List{"3", int64_t(-4), " 12 "}), (std::vector<int>{3, -4, 12}));
    EXPECT_EQ(ZVTool::GetListOfFloats(List{"0.25", int64_t(2)}), (std::vector<float>{0.25f, 2.0f}));
    EXPECT_EQ(ZVTool::GetListOfDoubles(List{"1e3", 2.5}), (std::vector<double>{1000.0, 2.5}));
    EXPECT_THROW(ZVTool::GetListOfInts(List{"1", "1.5"}), std::invalid_argument);
    // 4294967296 is 2^32, whose low 32 bits are all zero; a plain narrowing would turn it into 0
    // without notice.
    EXPECT_THROW(ZVTool::GetListOfInts(List{"4294967296"}), std::invalid_argument) << "beyond 32 bits";
    EXPECT_THROW(ZVTool::GetListOfDoubles(List{"2", Value()}), std::invalid_argument) << "a null element";
    EXPECT_TRUE(capture.messages.empty()) << "the errors reach the caller, not the log";

    EXPECT_EQ(ZVTool::GetListOfEnums<Currency>(List{"Gold", "Energy"}),
              (std::vector<Currency>{Currency::Gold, Currency::Energy}));
    EXPECT_EQ(ZVTool::GetListOfEnums<Currency>(List{"gold"}), (std::vector<Currency>{Currency(0)}));
    EXPECT_TRUE(capture.Contains("Failed to convert <gold> to Currency"));
    // Not text counts as no text: logged and 0, never a throw.
    EXPECT_EQ(ZVTool::ConvertObjectListToEnum<Currency>(List{"Diamond", int64_t(5), Value()}),
              (std::vector<Currency>{Currency::Diamond, Currency(0), Currency(0)}));
}

TEST(DictionaryReaders, ObjectListsCastWithoutConversion) {
    const List stored{int64_t(7), 7.0, "7", true};
    // An element of another type leaves a default value in its place, so positions and length
    // match the source list. Neither 7.0 nor "7" counts as an int64_t.
    EXPECT_EQ(ZVTool::ConvertObjectListToType<int64_t>(stored), (std::vector<int64_t>{7, 0, 0, 0}));
    EXPECT_EQ(ZVTool::ConvertObjectListToType<double>(stored), (std::vector<double>{0, 7.0, 0, 0}));
    EXPECT_EQ(ZVTool::ConvertObjectListToType<std::string>(stored), (std::vector<std::string>{"", "", "7", ""}));
}

TEST(DictionaryReaders, CompareAndUpdateStoresOnlyAChange) {
    int value = 3;
    EXPECT_FALSE(ZVTool::CompareAndUpdateValue(value, 3));
    EXPECT_TRUE(ZVTool::CompareAndUpdateValue(value, 5));
    EXPECT_EQ(value, 5);
    std::string text;
    EXPECT_TRUE(ZVTool::CompareAndUpdateValue(text, std::string("a")));
    EXPECT_EQ(text, "a");
}

TEST(DictionaryReaders, ShuffleKeepsTheElementsAndFollowsItsGenerator) {
    std::vector<int> one{0, 1, 2, 3, 4, 5, 6, 7}, two = one;
    // Two generators with one seed: drawing both shuffles from a single generator would use
    // different numbers for each.
    engine::Random a(9), b(9);
    ZVTool::ShuffleList(one, a);
    ZVTool::ShuffleList(two, b);
    EXPECT_EQ(one, two) << "the same seed shuffles alike";
    std::vector<int> sorted = one;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_NE(one, sorted) << "seed 9 moves something";
    std::vector<int> single{4}, none;
    // Lists of one and of no elements must pass through unharmed.
    ZVTool::ShuffleList(single, a);
    ZVTool::ShuffleList(none, a);
    EXPECT_EQ(single, std::vector<int>{4});

    // Every order of three is reached, about equally: an unbiased shuffle from the end.
    std::map<std::vector<int>, int> seen;
    engine::Random c(1);
    // 6000 runs over 3! = 6 orders give about 1000 each, and the fixed seed makes the counts
    // repeat from run to run.
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> three{0, 1, 2};
        ZVTool::ShuffleList(three, c);
        ++seen[three];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
}

}  // namespace
