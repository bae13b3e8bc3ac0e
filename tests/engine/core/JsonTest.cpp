/*
 * Checks reading and printing of JSON against literal expectations, against nlohmann's
 * ordered_json and over the game's own documents. Text goes through Value::FromJson or
 * Value::MembersOfJson, which hand failure back as a Result, so the tests look at Ok() before they
 * use Value(). Printed text is compared byte for byte, either with a literal or with
 * ReferenceText, which sends the same value through JsonFromValue and nlohmann's printer.
 * PrinterCases supplies the values for both the printer test and the SameJson test. The tests
 * share no changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/SameJson.h"
#include "engine/core/Value.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

struct RoundTripCase {
    const char* document;
    const char* compact;  ///< what ToJson writes for it
};

TEST(Json, DocumentsSurviveARoundTrip) {
    const RoundTripCase cases[] = {
        {R"({"b":1,"a":{"z":[1,2,{"y":null}],"x":true},"m":false})",
         R"({"b":1,"a":{"z":[1,2,{"y":null}],"x":true},"m":false})"},
        {R"([])", R"([])"},
        {R"({})", R"({})"},
        {R"([[],[{}],[[[]]]])", R"([[],[{}],[[[]]]])"},
        {" {\n\t\"Spaced\" : [ 1 , 2 ] ,\r\n \"Out\" : \"\" } ", R"({"Spaced":[1,2],"Out":""})"},
        {R"("\u00e9\u4e2d\ud83d\ude00")", "\"\u00e9\u4e2d\U0001F600\""},
        {R"("tab\tquote\"slash\/back\\ctrl\u0001")", R"("tab\tquote\"slash/back\\ctrl\u0001")"},
        {R"([0,3,-7,3.0,-2.5,1e3,1.5e-3,-1E+2,0.1])", R"([0,3,-7,3.0,-2.5,1000.0,0.0015,-100.0,0.1])"},
        {R"([9223372036854775807,-9223372036854775808])", R"([9223372036854775807,-9223372036854775808])"},
        {R"([9223372036854775808])", R"([9.223372036854776e+18])"},
        {R"("[{not a bracket}]")", R"("[{not a bracket}]")"},
        {R"(null)", R"(null)"},
    };
    for (const auto& c : cases) {
        auto parsed = Value::FromJson(c.document);
        ASSERT_TRUE(parsed.Ok()) << c.document << ": " << parsed.Error();
        EXPECT_EQ(ToJson(parsed.Value()), c.compact) << c.document;
        // The printed text has to be a document the reader accepts in its turn, and one that gives
        // an equal value.
        auto again = Value::FromJson(ToJson(parsed.Value()));
        ASSERT_TRUE(again.Ok()) << c.document;
        EXPECT_EQ(again.Value(), parsed.Value()) << c.document;
    }
}

// A number becomes an integer only when it is written without fraction or exponent and fits
// int64_t. Thus 1e3 is a double although it is whole, and 9223372036854775808, one past the
// largest int64_t, is a double too.
TEST(Json, IntegersStayIntegersAndOthersBecomeDoubles) {
    auto parsed = Value::FromJson(R"([3, 3.0, -7, 1e3, 9223372036854775808, 18446744073709551616, -0.0])");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    const List& numbers = parsed.Value().AsList();
    ASSERT_EQ(numbers.size(), 7u);
    EXPECT_EQ(numbers[0].AsInt(), 3);
    EXPECT_EQ(numbers[1].AsDouble(), 3.0);
    EXPECT_EQ(numbers[2].AsInt(), -7);
    EXPECT_EQ(numbers[3].AsDouble(), 1000.0);
    // This and the next number are 2^63 and 2^64, which a double holds exactly, so comparing with
    // == is sound.
    EXPECT_EQ(numbers[4].AsDouble(), 9223372036854775808.0);
    EXPECT_EQ(numbers[5].AsDouble(), 18446744073709551616.0);
    // -0.0 == 0.0 holds, so only the sign bit shows that the minus survived.
    EXPECT_TRUE(std::signbit(numbers[6].AsDouble()));
}

TEST(Json, DoublesReadBackBitForBit) {
    // The extremes are here on purpose: 5e-324 is the smallest positive double and
    // 1.7976931348623157e308 the largest finite one. The thirds and sevenths need all their digits
    // to read back unchanged.
    const double doubles[] = {0.1, 1.0 / 3.0, -2.0 / 7.0, 5e-324, 1.7976931348623157e308, 123456.789e-20, -0.0};
    for (double d : doubles) {
        auto parsed = Value::FromJson(ToJson(d));
        ASSERT_TRUE(parsed.Ok()) << d;
        // The printed text must still look like a double: if -0.0 were written as -0, it would be
        // read as an integer and lose its kind and its sign.
        ASSERT_TRUE(parsed.Value().IsDouble()) << ToJson(d);
        // Compared as bits because == would let 0.0 pass for -0.0.
        EXPECT_EQ(std::bit_cast<uint64_t>(parsed.Value().AsDouble()), std::bit_cast<uint64_t>(d)) << ToJson(d);
    }
}

TEST(Json, KeyOrderOfAParsedObjectIsTheDocumentOrder) {
    auto parsed = Value::FromJson(R"({"Zeta":1,"Alpha":2,"Mid":3})");
    ASSERT_TRUE(parsed.Ok());
    std::vector<std::string> keys;
    for (const auto& [key, value] : parsed.Value().AsDictionary()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
}

// The cases cover empty input, input that stops early, text after the value, and spellings other
// readers tolerate, such as trailing commas, single quotes, NaN and leading zeros. "\xff" is a
// string whose byte can't occur in UTF-8.
TEST(Json, MalformedDocumentsAreErrorValuesWithAMessage) {
    const char* documents[] = {
        "", "   ", "{", "[1,2", R"({"a" 1})", "[1,]", "tru", R"({"a":1}})", "'single'", R"("unterminated)",
        "[1] extra", "{1:2}", R"("bad \x escape")", "NaN", "\"\xff\"", R"({"a":1,})", "01",
    };
    for (const char* document : documents) {
        auto parsed = Value::FromJson(document);
        EXPECT_FALSE(parsed.Ok()) << document;
        EXPECT_NE(parsed.Error().find("Malformed JSON"), std::string::npos) << document << ": " << parsed.Error();
    }
}

// An object's members left as text are the members the whole document parses to.
TEST(Json, MembersOfAnObjectComeAsKeysAndTheirValuesText) {
    struct Case {
        const char* document;
        std::vector<std::pair<std::string, std::string>> members;
    };
    const Case cases[] = {
        {"{}", {}},
        {" { } ", {}},
        {R"({"a":1,"b":[1,{"c":"}]"}],"d":{"e":"\"{"}})",
         {{"a", "1"}, {"b", R"([1,{"c":"}]"}])"}, {"d", R"({"e":"\"{"})"}}},
        {"{\n \"x\" :\t-1.5e3 ,\r\n\"y\": true, \"z\":null }", {{"x", "-1.5e3"}, {"y", "true"}, {"z", "null"}}},
        {R"({"k\"ey\u0041": "v", "s": "a\\"})", {{"k\"eyA", R"("v")"}, {"s", R"("a\\")"}}},
    };
    for (const Case& c : cases) {
        auto members = Value::MembersOfJson(c.document);
        ASSERT_TRUE(members.Ok()) << c.document << ": " << members.Error();
        std::vector<std::pair<std::string, std::string>> got;
        for (const Value::JsonMember& m : members.Value()) got.emplace_back(m.key, std::string(m.text));
        EXPECT_EQ(got, c.members) << c.document;
        // Held by value, because the Result it comes from is a temporary that ends with this
        // statement and a reference into it could dangle.
        const Dictionary whole = Value::FromJson(c.document).Value().AsDictionary();
        // Each member's text, read alone, must give what the whole document holds under that key.
        // No case repeats a key, so Find has one candidate.
        for (const Value::JsonMember& m : members.Value())
            EXPECT_EQ(ToJson(Value::FromJson(m.text).Value()), ToJson(*whole.Find(m.key))) << m.key;
    }
    // The last three are well-formed JSON but no objects, and they are refused with the same
    // "Malformed JSON" message as the broken ones.
    for (const char* refused : {"", "{", R"({"a":1,})", R"({"a" 1})", R"({"a":1}})", "[1]", "3", "\"{}\""}) {
        auto members = Value::MembersOfJson(refused);
        EXPECT_FALSE(members.Ok()) << refused;
        if (!members.Ok()) {
            EXPECT_NE(members.Error().find("Malformed JSON"), std::string::npos) << members.Error();
        }
    }
}

// The parser stops at a NUL byte; the reader must still take the whole text it is given.
TEST(Json, ANulByteAnywhereMakesTheTextMalformed) {
    using namespace std::string_literals;
    // The s suffix keeps the literal's full length. As a plain const char* the text would end at
    // its first NUL, and "123\0garbage" would be tested as a valid 123.
    const std::string documents[] = {
        "123\0"s, "123\0garbage"s, "[1]\0[2]"s, "\0"s, "{\"a\":1} \0"s, "\"a\0b\""s, "\0{}"s, "true\0"s,
    };
    for (const std::string& document : documents) {
        auto parsed = Value::FromJson(document);
        EXPECT_FALSE(parsed.Ok()) << "accepted a text of " << document.size() << " bytes with a NUL at "
                                  << document.find('\0');
        if (!parsed.Ok()) {
            EXPECT_NE(parsed.Error().find("NUL byte at offset"), std::string::npos) << parsed.Error();
        }
    }
    // In the raw string the escape is six ordinary characters, so the text holds no NUL byte;
    // decoding it yields a string of three bytes.
    auto escaped = Value::FromJson(R"("a\u0000b")");
    ASSERT_TRUE(escaped.Ok()) << escaped.Error();
    EXPECT_EQ(escaped.Value().AsString(), "a\0b"s) << "an escaped NUL is a character of the string";
}

TEST(Json, ErrorMessageSaysWhereTheDocumentBroke) {
    auto parsed = Value::FromJson("{\"a\":[1,\n2,]}");
    ASSERT_FALSE(parsed.Ok());
    // Lines and columns count from 1: the second line is "2,]}", and its third character is the
    // bracket that stands where a value was due.
    EXPECT_NE(parsed.Error().find("line 2, column 3"), std::string::npos) << parsed.Error();
}

TEST(Json, NestingIsAcceptedUpToTheLimitAndRefusedBeyond) {
    // Builds depth opening brackets and as many closing ones, so nested(3) is [[[]]], a
    // well-formed text whose only fault can be its depth.
    auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    auto deepest = Value::FromJson(nested(Value::kMaxJsonDepth));
    EXPECT_TRUE(deepest.Ok()) << deepest.Error();

    auto tooDeep = Value::FromJson(nested(Value::kMaxJsonDepth + 1));
    ASSERT_FALSE(tooDeep.Ok());
    EXPECT_NE(tooDeep.Error().find("nested deeper"), std::string::npos) << tooDeep.Error();

    // Only the refusal is checked here, not its reason, since the second brace is already no valid
    // key. The reader has to return an error for such a text, not run out of stack.
    auto hostile = Value::FromJson(std::string(100000, '{'));
    EXPECT_FALSE(hostile.Ok());

    // Brackets inside a string open no level, and the escaped quote after them must not be taken
    // for the string's end.
    std::string bracketsInAString = "\"" + std::string(1000, '[') + "\\\"" + "\"";
    EXPECT_TRUE(Value::FromJson(bracketsInAString).Ok());
}

TEST(Json, WritingNeverThrowsOnValuesJsonCannotHold) {
    // JSON has no spelling for NaN or infinity, so they are written as null and don't read back as
    // doubles. In the next check a byte that is not UTF-8 becomes U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(ToJson(List{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}),
              "[null,null]");
    EXPECT_EQ(ToJson(std::string("bad \xff byte")), "\"bad \xEF\xBF\xBD byte\"");
}

TEST(Json, IndentWritesPrettyJson) {
    Value value = Dictionary{{"B", List{1}}, {"A", "x"}};
    EXPECT_EQ(ToJson(value, 2), "{\n  \"B\": [\n    1\n  ],\n  \"A\": \"x\"\n}");
    EXPECT_EQ(ToJson(value), R"({"B":[1],"A":"x"})");
}

TEST(Json, ConversionToAndFromOrderedJsonKeepsOrderAndKinds) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Larger than the greatest int64_t, so it converts to a double and is printed as 1.8e+19 at
    // the end.
    json["Zeta"] = uint64_t(18000000000000000000u);
    json["Alpha"] = nlohmann::ordered_json::array({1, 2.5, "s", nullptr, true});
    json["Mid"] = nlohmann::ordered_json::binary({1, 2});

    Value value = ValueFromJson(json);
    const Dictionary& dictionary = value.AsDictionary();
    std::vector<std::string> keys;
    for (const auto& [key, element] : dictionary) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
    EXPECT_EQ(dictionary.Find("Zeta")->AsDouble(), 18000000000000000000.0);
    EXPECT_EQ(*dictionary.Find("Alpha"), (List{1, 2.5, "s", nullptr, true}));
    EXPECT_TRUE(dictionary.Find("Alpha")->AsList()[0].IsInt());
    // Binary data has no counterpart in Value: the key keeps its place and its value becomes null.
    EXPECT_TRUE(dictionary.Find("Mid")->IsNull());

    nlohmann::ordered_json back = JsonFromValue(value);
    EXPECT_EQ(back.dump(), R"({"Zeta":1.8e+19,"Alpha":[1,2.5,"s",null,true],"Mid":null})");
}

// What nlohmann's compact printer writes for `value`: saves written by earlier builds were
// hashed and compared as that text.
std::string ReferenceText(const Value& value) {
    // -1 asks for no line breaks or indentation, false leaves UTF-8 unescaped, and replace puts
    // U+FFFD for invalid bytes where nlohmann's default handler would throw.
    return JsonFromValue(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Values of every kind and of the printer's special forms.
std::vector<Value> PrinterCases() {
    std::string controls;
    for (int c = 0; c < 0x20; ++c) controls.push_back(char(c));
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const std::vector<Value> values = {
        Value(), Value(true), Value(false), Value(0), Value(-1), Value(std::numeric_limits<int64_t>::min()),
        Value(std::numeric_limits<int64_t>::max()), Value(0.0), Value(-0.0), Value(1.0), Value(-2.5), Value(0.1),
        Value(1e21), Value(1e15), Value(1e16), Value(123456789.125), Value(1e-4), Value(1e-5), Value(5e-324),
        Value(1.7976931348623157e308), Value(89.6f), Value(1.0 / 3), Value(nan), Value(inf), Value(-inf),
        Value(""), Value(controls + "\x7f\"\\/ plain"), Value("caf\xc3\xa9 \xf0\x9f\x98\x80"),
        Value("broken \xc3 \xff\xfe end"), Value("\xed\xa0\x80"), Value(List{}), Value(Dictionary{}),
        Value(List{Value(1), Value("two"), Value(List{Value(3.5)}), Value(Dictionary{{"k", Value()}})}),
        Value(Dictionary{{"b", Value(1)}, {"a\n\xc3\xa9", Value(List{})}, {"", Value(Dictionary{{"x", Value(0.5)}})}}),
        Value::FromObject(std::make_shared<int>(7)),
    };
    return values;
}

TEST(Json, TheCompactPrinterWritesTheBytesOfTheReferencePrinter) {
    for (const Value& value : PrinterCases()) EXPECT_EQ(ToJson(value), ReferenceText(value)) << ReferenceText(value);
}

// The printer looks for what it escapes sixteen bytes at a time: each kind of byte it does
// not write as it stands, at every place in and around those blocks, after an escape already
// written and before one still to come.
TEST(Json, AStringPrintsAsTheReferencePrintsItWhereverItsEscapesFall) {
    // The NUL is built by count, since a "\0" literal would convert to an empty string.
    const std::vector<std::string> specials = {"\"", "\\", "\n", std::string(1, '\0'), "\x1f", "\x7f",
                                               "\xc3\xa9", "\xff", "\xed\xa0\x80"};
    for (const std::string& special : specials)
        for (size_t place = 0; place <= 40; ++place)
            for (const char* before : {"", "\"", "\t"})
                for (const char* after : {"", "\\"}) {
                    // The filler is 40 bytes in total, so the special slides across the whole
                    // text. With place 15 and nothing before it, the two bytes of "\xc3\xa9" land
                    // at offsets 15 and 16, one on each side of a sixteen-byte edge.
                    std::string text = before + std::string(place, 'a') + special + std::string(40 - place, 'b') + after;
                    const Value value(text);
                    EXPECT_EQ(ToJson(value), ReferenceText(value)) << ReferenceText(value);
                    // The same text is tried as a key, which has to be escaped just like a value.
                    const Value key(Dictionary{{text, Value(1)}});
                    EXPECT_EQ(ToJson(key), ReferenceText(key)) << ReferenceText(key);
                }
}

TEST(Json, SameJsonTellsWhetherTwoValuesPrintTheSameText) {
    std::vector<Value> values = PrinterCases();
    // Near misses: equal by ==, or printed alike although they differ.
    const std::vector<Value> nearMisses = {
        Value(1), Value(-0), Value(2.5), Value(int64_t(1) << 53), Value(double(int64_t(1) << 53)),
        Value("broken \xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd end"), Value("broken \xc3 \xff\xfe end"),
        Value("caf\xc3\xa9"), Value("cafe"), Value(List{Value(1)}), Value(List{Value(1.0)}),
        Value(List{Value(1), Value()}), Value(List{Value(1), Value(std::numeric_limits<double>::quiet_NaN())}),
        Value(Dictionary{{"a", Value(1)}, {"b", Value(2)}}), Value(Dictionary{{"b", Value(2)}, {"a", Value(1)}}),
        Value(Dictionary{{"a", Value(1)}, {"b", Value(2.0)}}), Value(Dictionary{{"a", Value(1)}}),
        Value(Dictionary{{"\xff", Value()}}), Value(Dictionary{{"\xef\xbf\xbd", Value()}}),
    };
    values.insert(values.end(), nearMisses.begin(), nearMisses.end());
    // Every value meets every other in both orders, and itself. The printed texts decide: 1 and
    // 1.0 differ, null and NaN are the same, and so are the keys "\xff" and U+FFFD. Dictionaries
    // with the same members in another order differ.
    for (const Value& a : values)
        for (const Value& b : values)
            EXPECT_EQ(SameJson(a, b), ToJson(a) == ToJson(b)) << ToJson(a) << " against " << ToJson(b);
}

TEST(Json, EveryGameDocumentPrintsAsTheReferencePrinterPrintsIt) {
    const std::filesystem::path folder = Resources::Root() / "Documents";
    int printed = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        // Opened as binary so that the reader gets the file's bytes with no line ending
        // translated.
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        Result<Value> parsed = Value::FromJson(text.str());
        ASSERT_TRUE(parsed) << parsed.Error();
        EXPECT_EQ(ToJson(parsed.Value()), ReferenceText(parsed.Value()));
        ++printed;
    }
    // Without this count, a folder holding no .json file would let the test pass with nothing
    // compared.
    EXPECT_GT(printed, 0) << "no document under " << folder;
}

}  // namespace
