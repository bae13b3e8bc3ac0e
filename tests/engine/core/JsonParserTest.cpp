// The document reader against an independent JSON parser: every text one accepts the other
// accepts, with the same values, integers and doubles told apart (ToJson writes 1 and 1.0).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/JsonMembers.h"
#include "engine/core/Value.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// The reference reading: nothing, when the reference parser refuses the text.
std::optional<std::string> ReferenceReading(const std::string& text) {
    try {
        return ToJson(ValueFromJson(nlohmann::ordered_json::parse(text)));
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

void ExpectSameReading(const std::string& text) {
    const std::optional<std::string> expected = ReferenceReading(text);
    const Result<Value> parsed = Value::FromJson(text);
    ASSERT_EQ(parsed.Ok(), expected.has_value())
        << "'" << text << "': " << (parsed.Ok() ? "accepted, the reference refuses it" : parsed.Error());
    if (!expected) {
        EXPECT_EQ(parsed.Error().find("Malformed JSON: "), 0u) << parsed.Error();
        EXPECT_NE(parsed.Error().find(" at line "), std::string::npos) << parsed.Error();
        return;
    }
    EXPECT_EQ(ToJson(parsed.Value()), *expected) << text;
    const bool object = parsed.Value().IsDictionary();
    EXPECT_EQ(Value::MembersOfJson(text).Ok(), object) << text;
}

TEST(JsonParser, ReadsWhatAnIndependentParserReads) {
    const char* documents[] = {
        // numbers
        "0", "-0", "-0.0", "7", "-7", "1e5", "1E+5", "1e-5", "2.5E-3", "0.1", "1.5e0003", "-1e-400", "1e-400",
        "2.4e-324", "5e-324", "1e308", "1.7976931348623157e308", "1e309", "-1e309", "1e99999999999",
        "3.14159265358979323846264338327950288419716939937510", "9223372036854775807", "9223372036854775808",
        "-9223372036854775808", "-9223372036854775809", "18446744073709551615", "18446744073709551616",
        "123456789012345678901234567890", "01", "-01", "-", "1.", ".5", "+1", "1e", "1e+", "--1", "0x10",
        "Infinity", "-Infinity", "NaN", "1.0e", "00", "0.", "1e5.0", "[1e2,2E-2,-0e0]",
        // strings
        R"("")", R"("plain")", R"("\u00e9\u4E2D")", R"("\ud83d\ude00")", R"("\ud83d")", R"("\ude00")",
        R"("\ud83d\u0041")", R"("\ud83dx")", R"("\u12")", R"("\u12G4")", R"("\x41")", R"("\/\b\f\n\r\t\"\\")",
        "\"\xc3\xa9\"", "\"\xf0\x9f\x98\x80\"", "\"\xc0\x80\"", "\"\xc1\xbf\"", "\"\xed\xa0\x80\"", "\"\xed\x9f\xbf\"",
        "\"\xf4\x8f\xbf\xbf\"", "\"\xf4\x90\x80\x80\"", "\"\xf5\x80\x80\x80\"", "\"\xe0\x80\xaf\"", "\"\xe0\xa0\x80\"",
        "\"\xf0\x8f\xbf\xbf\"", "\"\x80\"", "\"\xc3\"", "\"\xe2\x82\"", "\"\x7f\"", "\"a\tb\"", "\"a\nb\"", "\"\x1f\"",
        R"("unterminated)", R"("\)",
        // literals and structure
        "true", "false", "null", "nul", "truex", "True", "[true,false,null]", "", " ", "{} {}", "[]", " [ ] ",
        "\n{}\n", "{}", "[1 2]", "[1,2,]", "[,1]", "{,}", "{\"a\"}", "{\"a\":}", "{\"a\" 1}", "{\"a\":1 \"b\":2}",
        "{\"a\":1,}", "{1:2}", "{'a':1}", R"({"a":1,"a":2})", R"({"a":{"b":1},"c":0,"a":[2]})",
        R"({"k\"ey\u0041":"v","":{"":[]}})", "[[[[[]]]]]", "[{\"a\":[{\"b\":null}]}]", "{\"a\":1}}", "[1]]",
        "\xef\xbb\xbf{\"bom\":1}", "\xef\xbb\xbf", "\xef\xbb", "/* comment */ 1", "[1] // comment",
        "\t\r\n 1 \t\r\n", "\v1", "\f1",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        ExpectSameReading(document);
    }
}

// Every JSON document of the game's data: its path and its text.
std::vector<std::pair<std::string, std::string>> GameDocuments() {
    const std::filesystem::path folder = Resources::Root() / "Documents";
    std::vector<std::pair<std::string, std::string>> documents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        documents.emplace_back(entry.path().string(), text.str());
    }
    EXPECT_FALSE(documents.empty()) << "no document under " << folder;
    return documents;
}

TEST(JsonParser, ReadsEveryGameDocumentAsTheIndependentParserDoes) {
    for (const auto& [path, text] : GameDocuments()) {
        SCOPED_TRACE(path);
        ExpectSameReading(text);
    }
}

// Keys with escapes in a checked text read as the parser reads them.
TEST(JsonParser, CheckedMembersDecodeTheirEscapedKeys) {
    const std::string document = R"({"\u00e9t\u00e9":1,"tab\tkey":{"\ud83d\ude00":2},"plain":3})";
    ASSERT_TRUE(Value::FromJson(document).Ok());
    std::vector<std::string> keys;
    for (const Value::JsonMember& member : MembersOfCheckedJson(document)) keys.push_back(member.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"\xc3\xa9t\xc3\xa9", "tab\tkey", "plain"}));
}

// A checked list's elements, each read alone, are the parser's elements of the whole.
TEST(JsonParser, CheckedElementsReadAsTheWholeListsElements) {
    const char* lists[] = {
        "[]", " [ ] ", "[1]", "[ 1 , -2.5e3 ,true,null ]", R"(["a]\"b,", {"k":[1,{"x":"]"}]}, [[], [{}]]])",
        "[\n\t{\"Stages\" : [ {\"a\":1} , {} ]}\r\n]",
    };
    for (const char* text : lists) {
        SCOPED_TRACE(text);
        Result<Value> whole = Value::FromJson(text);
        ASSERT_TRUE(whole.Ok());
        const List& expected = whole.Value().AsList();
        const std::vector<std::string_view> elements = ElementsOfCheckedJson(text);
        ASSERT_EQ(elements.size(), expected.size());
        for (size_t i = 0; i < elements.size(); ++i) {
            Result<Value> element = Value::FromJson(elements[i]);
            ASSERT_TRUE(element.Ok()) << elements[i];
            EXPECT_EQ(ToJson(element.Value()), ToJson(expected[i]));
        }
    }
    EXPECT_TRUE(ElementsOfCheckedJson(R"({"a":[1,2]})").empty());
    EXPECT_TRUE(ElementsOfCheckedJson("\"[1]\"").empty());
}

// Members made unique are the object the parser reads: a repeated key keeps its first place
// and its last value.
TEST(JsonParser, UniqueMembersAreTheObjectTheParserReads) {
    const std::string document = R"({"a": 1, "b": {"x": 2}, "a": [3], "c": 4, "b": "five", "a": null})";
    auto members = Value::MembersOfJson(document);
    ASSERT_TRUE(members.Ok());
    ASSERT_EQ(members.Value().size(), 6u);
    const Result<Value> whole = Value::FromJson(document);
    ASSERT_TRUE(whole.Ok());
    const Dictionary& parsed = whole.Value().AsDictionary();
    const std::vector<Value::JsonMember> unique = UniqueJsonMembers(std::move(members).Value());
    ASSERT_EQ(unique.size(), parsed.Size());
    size_t i = 0;
    for (const auto& [key, value] : parsed) {
        EXPECT_EQ(unique[i].key, key);
        EXPECT_EQ(ToJson(Value::FromJson(unique[i].text).Value()), ToJson(value)) << key;
        ++i;
    }
}

// An object with enough members for the dictionary's index resolves its repeats as a small one.
TEST(JsonParser, ALargeObjectKeepsTheFirstPlaceAndLastValueOfARepeatedKey) {
    std::string document = "{";
    for (int i = 0; i < 40; ++i) document += "\"k" + std::to_string(i % 25) + "\": " + std::to_string(i) + ", ";
    document += "\"last\": {\"x\": 1, \"y\": 2, \"x\": 3}}";
    ExpectSameReading(document);
    const Result<Value> parsed = Value::FromJson(document);
    ASSERT_TRUE(parsed.Ok());
    const Dictionary& object = parsed.Value().AsDictionary();
    ASSERT_EQ(object.Size(), 26u);
    EXPECT_EQ(object.begin()->first, "k0");
    EXPECT_EQ(object.Find("k0")->AsInt(), 25);
    EXPECT_EQ(object.Find("k24")->AsInt(), 24);
    EXPECT_EQ(ToJson(*object.Find("last")), R"({"x":3,"y":2})");
}

// A value's text ends at its own closing bracket: brackets and escaped quotes inside strings,
// nested containers and spacing do not move it, wherever the text falls in the walk's steps.
TEST(JsonParser, CheckedMembersKeepEachValuesWholeText) {
    const std::string a = R"({"s": "}]\"{", "t": ["\\", {"u": "]\\\""}], "v": {}})";
    const std::string b = R"([1, [2, "[\\"], []])";
    for (size_t shift = 0; shift < 9; ++shift) {
        const std::string document =
            "{\"a\":" + std::string(shift, ' ') + a + ",\n \"b\":" + b + " , \"c\": \"x\", \"d\": -1.5e3}";
        SCOPED_TRACE(document);
        ASSERT_TRUE(Value::FromJson(document).Ok());
        std::vector<std::string> texts;
        for (const Value::JsonMember& member : MembersOfCheckedJson(document))
            texts.push_back(member.key + "=" + std::string(member.text));
        EXPECT_EQ(texts, (std::vector<std::string>{"a=" + a, "b=" + b, "c=\"x\"", "d=-1.5e3"}));
    }
}

// The walk of a long container takes many bytes a step: a string across a step's edge with
// brackets in it, an escape whose backslash ends a step, an escaped backslash before a quote,
// and a closing bracket at every place of a step end each value where the checking reader does.
TEST(JsonParser, CheckedMembersOfLongValuesEndWhereTheReaderEndsThem) {
    const std::vector<std::string> pieces = {R"("x]}[{")", R"("\"")", R"("a\\")", R"({"k": ["\\\"]"]})", "[[], {}]"};
    for (size_t filler = 0; filler < 140; ++filler)
        for (const std::string& piece : pieces) {
            const std::string value = "[\"" + std::string(filler, 'f') + "\", " + piece + ", {\"n\": [" + piece + "]}]";
            const std::string document = "{\"a\": " + value + ", \"b\": {\"c\": " + value + "}, \"z\": 1}";
            SCOPED_TRACE(document);
            auto members = Value::MembersOfJson(document);
            ASSERT_TRUE(members.Ok()) << members.Error();
            std::vector<std::string> checked, walked;
            for (const Value::JsonMember& m : members.Value()) checked.push_back(m.key + "=" + std::string(m.text));
            for (const Value::JsonMember& m : MembersOfCheckedJson(document))
                walked.push_back(m.key + "=" + std::string(m.text));
            EXPECT_EQ(walked, checked);
            EXPECT_EQ(walked.front(), "a=" + value);
        }
}

// The readers scan many bytes a step: a byte that needs care (a quote, an escape, a control
// character, UTF-8 or a bracket) is found wherever it falls in a step, and a run of plain
// bytes around it is read whole.
TEST(JsonParser, ABytesPlaceInTheScanChangesNoReading) {
    const std::vector<std::string> careful = {"\\\"", "\\\\", "\\u00e9", "\xc3\xa9", "\x7f",  "~",
                                              "\x01",   "\xff",   "\"",       "\\q",     "]}[{"};
    for (size_t before = 0; before < 40; ++before)
        for (const std::string& bytes : careful) {
            const std::string text = std::string(before, 'a') + bytes + std::string(40 - before, 'b');
            const std::string document = "{\"" + text + "\":\"" + text + "\",\"n\":[\"" + text + "\",{}]}";
            SCOPED_TRACE(document);
            ExpectSameReading(document);
            auto members = Value::MembersOfJson(document);
            if (!members) continue;
            std::vector<std::string> checked, walked;
            for (const Value::JsonMember& m : members.Value()) checked.push_back(m.key + "=" + std::string(m.text));
            for (const Value::JsonMember& m : MembersOfCheckedJson(document))
                walked.push_back(m.key + "=" + std::string(m.text));
            EXPECT_EQ(walked, checked);
        }
}

// The walk without the check finds the members the checking reader finds in every game document.
TEST(JsonParser, CheckedMembersOfEveryGameDocumentAreThoseTheReaderFinds) {
    for (const auto& [path, document] : GameDocuments()) {
        SCOPED_TRACE(path);
        auto members = Value::MembersOfJson(document);
        if (!members) continue;  // not an object
        std::vector<std::string> checked, walked;
        for (const Value::JsonMember& m : members.Value()) checked.push_back(m.key + "=" + std::string(m.text));
        for (const Value::JsonMember& m : MembersOfCheckedJson(document))
            walked.push_back(m.key + "=" + std::string(m.text));
        EXPECT_EQ(walked, checked);
    }
}

TEST(JsonParser, ARefusalNamesWhereAndWhyWithoutQuotingTheText) {
    struct Case {
        std::string document;
        const char* why;
        const char* where;
    } cases[] = {
        {"[1,\n 2,\n  ]", "a value was expected", "line 3, column 3"},
        {"{\"secret-token\" 1}", "':' was expected", "line 1, column 17"},
        {"\"secret\x01\"", "control character", "line 1, column 8"},
        {"{\"a\":\"\\ud800x\"}", "low one", "line 1, column 7"},
        {"[1e999]", "beyond the range of a double", "line 1, column 2"},
        {"[1] x", "only white space may follow", "line 1, column 5"},
        {"{\"a\":[", "the text ended where a value was expected", "line 1, column 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        Result<Value> parsed = Value::FromJson(c.document);
        ASSERT_FALSE(parsed.Ok());
        EXPECT_NE(parsed.Error().find(c.why), std::string::npos) << parsed.Error();
        EXPECT_NE(parsed.Error().find(c.where), std::string::npos) << parsed.Error();
        EXPECT_EQ(parsed.Error().find("secret"), std::string::npos) << parsed.Error();
    }
}

}  // namespace
