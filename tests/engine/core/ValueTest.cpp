/*
 * Checks Value, a variant over null, bool, int, double, string, list and dictionary, and the
 * insertion-ordered Dictionary that it nests. The Value tests go from construction and access
 * through equality to copy and move, mostly with tables of cases. The DictionaryOrder tests run
 * each script with several numbers of filler keys, because lookup is meant to behave alike whether
 * entries are scanned or indexed. They compare the key order from iteration with an expected list
 * and then look keys up, since either can go wrong while the other stays right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Value.h"

using namespace engine;

namespace {

// Gives the keys in iteration order, so comparing the result with a list checks order, count and
// absence of duplicates at once.
std::vector<std::string> Keys(const Dictionary& dictionary) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary) keys.push_back(key);
    return keys;
}

// ---- construction and access ----

struct ConstructionCase {
    const char* what;
    Value value;
    ValueType type;
};

TEST(Value, EachConstructorPicksTheExpectedAlternative) {
    // Each row copy-initializes its Value from the plain operand, so the table compiles only while
    // these conversions stay implicit.
    const ConstructionCase cases[] = {
        {"default", Value(), ValueType::Null},
        {"nullptr", nullptr, ValueType::Null},
        {"bool", true, ValueType::Bool},
        {"int", -5, ValueType::Int},
        {"int8_t", int8_t(-3), ValueType::Int},
        {"uint32_t", uint32_t(4000000000u), ValueType::Int},
        {"uint64_t", uint64_t(1) << 40, ValueType::Int},
        {"long long", 7LL, ValueType::Int},
        {"float", 2.5f, ValueType::Double},
        {"double", 2.5, ValueType::Double},
        {"C string", "text", ValueType::String},
        {"std::string", std::string("text"), ValueType::String},
        {"string_view", std::string_view("text"), ValueType::String},
        {"List", List{1, "a"}, ValueType::List},
        {"Dictionary", Dictionary{{"A", 1}}, ValueType::Dictionary},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.Type(), c.type) << c.what;
}

TEST(Value, TextLiteralIsAStringNotABool) {
    // A pointer converts to bool by a standard conversion, which outranks a user-defined one to
    // std::string. With a plain bool constructor and no better match for C strings, this would
    // hold true instead of the text.
    Value value("text");
    ASSERT_TRUE(value.IsString());
    EXPECT_EQ(value.AsString(), "text");

    value = "other";
    ASSERT_TRUE(value.IsString());
    EXPECT_EQ(value.AsString(), "other");

    Dictionary dictionary;
    dictionary.Set("Name", "Ardent");
    EXPECT_EQ(dictionary.Find("Name")->AsString(), "Ardent");
}

TEST(Value, ValuesKeepTheirNumbersExactly) {
    EXPECT_EQ(Value(std::numeric_limits<int64_t>::min()).AsInt(), std::numeric_limits<int64_t>::min());
    // 4000000000 is above the 32-bit signed maximum of 2147483647; passing through such an int
    // would typically give -294967296.
    EXPECT_EQ(Value(uint32_t(4000000000u)).AsInt(), 4000000000);
    // 0.1f widened to double is not 0.1 but about 0.10000000149, so the expectation has to widen
    // the same float.
    EXPECT_EQ(Value(0.1f).AsDouble(), double(0.1f));
}

TEST(Value, TryAccessorsAnswerOnlyForTheirAlternative) {
    // The text looks like a number on purpose: accessors go by the stored alternative and do not
    // parse.
    Value text("3");
    EXPECT_EQ(text.TryGet<int64_t>(), nullptr);
    EXPECT_EQ(text.TryGet<double>(), nullptr);
    EXPECT_FALSE(text.TryNumber().has_value());
    ASSERT_NE(text.TryGet<std::string>(), nullptr);

    EXPECT_EQ(Value(3).TryNumber(), 3.0);
    EXPECT_EQ(Value(2.5).TryNumber(), 2.5);
    EXPECT_FALSE(Value(true).TryNumber().has_value());
    EXPECT_EQ(Value(3).AsNumber(), 3.0);

    Value list = List{1};
    // TryGet points into the Value itself, so the push_back changes the stored list and not a
    // copy.
    list.TryGet<List>()->push_back(2);
    EXPECT_EQ(list, (List{1, 2}));
}

TEST(Value, AccessorOnTheWrongAlternativeAsserts) {
#ifdef NDEBUG
    // Without active asserts the calls below would not stop the process in a defined way, so there
    // is no death to expect.
    GTEST_SKIP() << "asserts are off";
#else
    EXPECT_DEATH((void)Value("3").AsInt(), "not an int");
    EXPECT_DEATH((void)Value(3).AsString(), "not a string");
    EXPECT_DEATH((void)Value().AsDictionary(), "not a dictionary");
#endif
}

// ---- equality ----

struct EqualityCase {
    const char* what;
    Value a, b;
    bool equal;
};

TEST(Value, NumbersCompareByNumericValueAndOtherKindsOnlyWithTheirOwn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The large rows catch a comparison that merely casts the int to double: 2^53 + 1 would round
    // to 2^53 and int64 max to 2^63, making both pairs look equal. Casting the other way is no
    // cure, as 2^63 does not fit in int64_t.
    const EqualityCase cases[] = {
        {"int and same double", 1, 1.0, true},
        {"int and other double", 1, 1.5, false},
        {"negative int and double", -42, -42.0, true},
        {"2^53 + 1 and 2^53: no rounding through double", (int64_t(1) << 53) + 1, 9007199254740992.0, false},
        {"int64 max and 2^63", std::numeric_limits<int64_t>::max(), 9223372036854775808.0, false},
        {"int64 min and -2^63", std::numeric_limits<int64_t>::min(), -9223372036854775808.0, true},
        {"NaN and NaN", nan, nan, false},
        {"int and NaN", 0, nan, false},
        {"bool and int", true, 1, false},
        {"string and int", "1", 1, false},
        {"null and null", Value(), nullptr, true},
        {"null and zero", Value(), 0, false},
        {"lists compare numbers by value", List{1, "a"}, List{1.0, "a"}, true},
        {"lists of different length", List{1}, List{1, 1}, false},
        {"dictionaries with equal entries", Dictionary{{"A", 1}, {"B", 2}}, Dictionary{{"A", 1.0}, {"B", 2}}, true},
        {"dictionaries in another order", Dictionary{{"A", 1}, {"B", 2}}, Dictionary{{"B", 2}, {"A", 1}}, false},
        {"dictionaries with another value", Dictionary{{"A", 1}}, Dictionary{{"A", 2}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        // Int against double and double against int may take different branches, so each pair is
        // compared both ways.
        EXPECT_EQ(c.b == c.a, c.equal) << c.what << " (swapped)";
    }
}

// ---- value semantics ----

Value NestedFixture() {
    return Dictionary{{"Hero", Dictionary{{"Name", "Ardent"}, {"Skills", List{Dictionary{{"Level", 1}}, "Dash"}}}},
                      {"Gold", 100}};
}

TEST(Value, CopiesAreDeepAndIndependent) {
    const Value original = NestedFixture();
    Value copy = original;
    // Changes a value four levels down, through dictionary, dictionary, list and dictionary; a
    // copy that shared any inner level would show the 9 in the original as well.
    copy.AsDictionary()["Hero"].AsDictionary()["Skills"].AsList()[0].AsDictionary().Set("Level", 9);
    copy.AsDictionary()["Hero"].AsDictionary()["Skills"].AsList().push_back("Roll");
    copy.AsDictionary().Remove("Gold");
    EXPECT_EQ(original, NestedFixture());
    EXPECT_NE(copy, original);

    // Starts as a string so that the assignment also has to replace one alternative with another.
    Value assigned = "replaced";
    assigned = original;
    assigned.AsDictionary().Set("Gold", 5);
    EXPECT_EQ(original.AsDictionary().Find("Gold")->AsInt(), 100);
}

TEST(Value, MoveHandsOverTheElementsWithoutCopyingThem) {
    Value source = List{"a long string that does not fit inline", 2, 3};
    // The address of the first element is the evidence: it stays the same after the move only if
    // the buffer itself changes hands.
    const Value* elements = source.AsList().data();
    Value target = std::move(source);
    EXPECT_EQ(target.AsList().data(), elements);

    Dictionary dictionary;
    for (int i = 0; i < 40; ++i) dictionary.Set("Key" + std::to_string(i), i);
    const Value* first = dictionary.Find("Key0");
    Dictionary moved = std::move(dictionary);
    EXPECT_EQ(moved.Find("Key0"), first);
    EXPECT_EQ(moved.Find("Key39")->AsInt(), 39);
}

// ---- dictionary order and lookup, below and above the index threshold ----

class DictionaryOrder : public testing::TestWithParam<size_t> {
protected:
    // Filler keys first, so the same script runs on a scanned and on an indexed dictionary.
    Dictionary WithFiller() const {
        Dictionary dictionary;
        for (size_t i = 0; i < GetParam(); ++i) dictionary.Set("Filler" + std::to_string(i), int64_t(i));
        return dictionary;
    }
    // Spells the names out independently of Dictionary, so the expected order does not come from
    // the code under test.
    std::vector<std::string> FillerKeys() const {
        std::vector<std::string> keys;
        for (size_t i = 0; i < GetParam(); ++i) keys.push_back("Filler" + std::to_string(i));
        return keys;
    }
    std::vector<std::string> WithFillerKeys(std::vector<std::string> tail) const {
        auto keys = FillerKeys();
        keys.insert(keys.end(), tail.begin(), tail.end());
        return keys;
    }
};

TEST_P(DictionaryOrder, InsertionOrderSurvivesReplaceRemoveAndReinsert) {
    Dictionary dictionary = WithFiller();
    dictionary.Set("C", 1);
    dictionary.Set("A", 2);
    dictionary.Set("B", 3);
    // Replacing a value, even with another type, leaves A between C and B.
    dictionary.Set("A", "replaced");
    EXPECT_EQ(Keys(dictionary), WithFillerKeys({"C", "A", "B"}));
    EXPECT_EQ(dictionary.Find("A")->AsString(), "replaced");

    // Removing C moves A and B one place forward, so a lookup that remembered the old positions
    // would miss them or find the wrong entry.
    EXPECT_TRUE(dictionary.Remove("C"));
    EXPECT_FALSE(dictionary.Remove("C"));
    EXPECT_FALSE(dictionary.Contains("C"));
    EXPECT_EQ(Keys(dictionary), WithFillerKeys({"A", "B"}));
    EXPECT_EQ(dictionary.Find("B")->AsInt(), 3);

    // C was removed, so it counts as new and goes to the end instead of its former first place.
    dictionary.Set("C", 4);
    // The bare operator[] is enough to insert a missing key with a null value; Find, in contrast,
    // adds nothing and returns nullptr.
    dictionary["D"];
    EXPECT_EQ(Keys(dictionary), WithFillerKeys({"A", "B", "C", "D"}));
    EXPECT_TRUE(dictionary.Find("D")->IsNull());
    EXPECT_EQ(dictionary.Find("C")->AsInt(), 4);
    EXPECT_EQ(dictionary.Find("Missing"), nullptr);
    // Three keys set, one removed and two added leave four besides the fillers.
    EXPECT_EQ(dictionary.Size(), GetParam() + 4);

    dictionary.Clear();
    EXPECT_TRUE(dictionary.Empty());
    EXPECT_EQ(dictionary.Find("A"), nullptr);
    // Reuse after Clear must start from nothing: E comes first and no earlier key lingers.
    dictionary.Set("E", 5);
    EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"E"}));
}

TEST_P(DictionaryOrder, RemovingEveryThirdKeyKeepsEveryOtherLookupRight) {
    Dictionary dictionary = WithFiller();
    for (int i = 0; i < 300; ++i) dictionary.Set("Key" + std::to_string(i), i);
    // Takes out 100 of the 300 keys, from Key0 to Key297, so entries shift again and again while
    // their neighbours must stay findable.
    for (int i = 0; i < 300; i += 3) ASSERT_TRUE(dictionary.Remove("Key" + std::to_string(i)));

    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        std::string key = "Key" + std::to_string(i);
        const Value* found = dictionary.Find(key);
        if (i % 3 == 0) {
            EXPECT_EQ(found, nullptr) << key;
        } else {
            ASSERT_NE(found, nullptr) << key;
            EXPECT_EQ(found->AsInt(), i) << key;
            expected.push_back(key);
        }
    }
    EXPECT_EQ(Keys(dictionary), WithFillerKeys(expected));
    dictionary.Set("Key0", "back");
    EXPECT_EQ(Keys(dictionary).back(), "Key0");
    EXPECT_EQ(dictionary.Find("Key299")->AsInt(), 299);
}

TEST_P(DictionaryOrder, CopyOwnsItsLookup) {
    Dictionary original = WithFiller();
    for (int i = 0; i < 20; ++i) original.Set("Key" + std::to_string(i), i);
    Dictionary copy = original;
    // Removing, replacing and adding in the copy each touch its lookup differently; the original
    // must notice none of them.
    copy.Remove("Key0");
    copy.Set("Key1", "changed");
    copy.Set("New", 1);

    EXPECT_EQ(original.Find("Key0")->AsInt(), 0);
    EXPECT_EQ(original.Find("Key1")->AsInt(), 1);
    EXPECT_EQ(original.Find("Key19")->AsInt(), 19);
    EXPECT_FALSE(original.Contains("New"));
    EXPECT_EQ(copy.Find("Key19")->AsInt(), 19);
    EXPECT_EQ(copy.Find("Key1")->AsString(), "changed");
}

TEST_P(DictionaryOrder, KeysThatViewTheDictionaryItselfStayValid) {
    // Each key is read from a string stored in the dictionary while the dictionary grows.
    Dictionary dictionary = WithFiller();
    dictionary.Set("Start", "K0");
    std::string previous = "Start";
    for (int i = 1; i <= 40; ++i) {
        // Refers to a string held in the dictionary, which the Set below may move or free when it
        // adds an entry.
        const std::string& inside = dictionary.Find(previous)->AsString();
        // Copied before Set, because the next round needs the key and the reference may no longer
        // be valid by then.
        previous = inside;
        // Set must finish with the key, or copy it, before growth invalidates it. The chain runs
        // Start to K0, K0 to K1 and so on, until i = 40 stores K40 under K39.
        dictionary.Set(inside, "K" + std::to_string(i));
    }
    EXPECT_EQ(dictionary.Find("K39")->AsString(), "K40");
    EXPECT_EQ(dictionary.Find("K0")->AsString(), "K1");

    const size_t size = dictionary.Size();
    // A separate copy, since the argument of Remove below lives in the very entry being erased.
    const std::string firstKey = dictionary.begin()->first;
    EXPECT_TRUE(dictionary.Remove(dictionary.begin()->first));
    EXPECT_EQ(dictionary.Size(), size - 1);
    EXPECT_FALSE(dictionary.Contains(firstKey));
    EXPECT_EQ(dictionary.Find("K20")->AsString(), "K21");
}

// Entries taken whole, as the document reader gives them, make the dictionary one Set per
// entry would make: a repeated key at its first place with its last value, every key found.
TEST_P(DictionaryOrder, EntriesTakenWholeMakeWhatSetMakes) {
    // The third tail must come out as A, B, C with 3, 5 and 4. The last one repeats the first
    // filler when there are fillers and is simply a new key when there are none.
    const std::vector<std::vector<std::pair<std::string, int>>> tails = {
        {}, {{"A", 1}, {"B", 2}}, {{"A", 1}, {"B", 2}, {"A", 3}, {"C", 4}, {"B", 5}}, {{"Filler0", -1}}};
    for (const auto& tail : tails) {
        std::vector<Dictionary::Entry> entries;
        // The size is read before the entry is added, so Filler0 gets 0, Filler1 gets 1 and so on,
        // as in WithFiller.
        for (const std::string& key : FillerKeys()) entries.emplace_back(key, int64_t(entries.size()));
        for (const auto& [key, number] : tail) entries.emplace_back(key, number);
        // The reference result, built one Set at a time from the same entries.
        Dictionary set;
        for (const auto& [key, value] : entries) set.Set(key, value);
        SCOPED_TRACE(testing::Message() << entries.size() << " entries");

        Dictionary taken(entries);
        EXPECT_EQ(Keys(taken), Keys(set));
        for (const auto& [key, value] : set) {
            ASSERT_NE(taken.Find(key), nullptr) << key;
            EXPECT_EQ(*taken.Find(key), value) << key;
        }
        EXPECT_EQ(taken.Find("Missing"), nullptr);
        // It goes on as any dictionary: a key set later is found, and so are the earlier ones.
        taken.Set("Later", "set");
        EXPECT_EQ(taken.Find("Later")->AsString(), "set");
        EXPECT_EQ(taken.Size(), set.Size() + 1);
        // With kIndexThreshold - 2 fillers and the two-entry tail, adding Later lifts the size
        // from the threshold to one above it, so earlier keys are looked up again after that step.
        for (const auto& [key, value] : set) EXPECT_NE(taken.Find(key), nullptr) << key;
    }
}

// The middle count starts just below the threshold: in the first script C, A and B take the size
// from two below to one above it, so the crossing happens partway through. Zero starts from an
// empty dictionary, and 200 gives a large one from the outset.
INSTANTIATE_TEST_SUITE_P(ScannedAndIndexed, DictionaryOrder,
                         testing::Values(size_t(0), Dictionary::kIndexThreshold - 2, size_t(200)));

TEST(Dictionary, InitializerListKeepsTheFirstPositionOfARepeatedKey) {
    Dictionary dictionary{{"A", 1}, {"B", 2}, {"A", 3}};
    EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(dictionary.Find("A")->AsInt(), 3);
}

}  // namespace
