// The one masking of the request layer's log lines, on the shapes server talk comes in.

#include <gtest/gtest.h>

#include "src/foundation/SensitiveData.h"

namespace {

using SensitiveData::ForLog;
using SensitiveData::ForLogJson;

TEST(SensitiveData, ForLogHidesEverySecretAndIdentifierInAnyShapeOfText) {
    struct Case {
        const char* name;
        std::string text;
        std::string logged;
    };
    const Case cases[] = {
        {"JSON", R"({"session_token":"t1","amount":3,"player_id":"p1"})",
         R"({"session_token":"********","amount":3,"player_id":"********"})"},
        {"spaced JSON and numbers", R"({ "code" : 123456 , "sync_hash": -7})",
         R"({ "code" : ******** , "sync_hash": ********})"},
        {"malformed JSON", R"(<html>{"session_token": "t1", oops)", R"(<html>{"session_token": "********", oops)"},
        {"JSON quoted in a string", R"({"error":"bad {\"device_code\":\"d1\"}"})",
         R"({"error":"bad {\"device_code\":\"********\"}"})"},
        {"a hidden object or list", R"({"player_code":{"a":"b","c":[1]},"passcode":["x"],"n":1})",
         R"({"player_code":********,"passcode":********,"n":1})"},
        {"headers in any letter case", "version: 1.0, Session_Token: t1, player_id: p1, sync_hash: h1",
         "version: 1.0, Session_Token: ********, player_id: ********, sync_hash: ********"},
        {"a query", "/player/info?player_id=p1&code=c1&page=2", "/player/info?player_id=********&code=********&page=2"},
        {"an e-mail anywhere", "sent to ann.lee+x@mail.example.org today", "sent to ******** today"},
        {"quotes inside a value", R"({"session_token":"a'b\"c","n":1})", R"({"session_token":"********","n":1})"},
        {"a value ending in an escaped backslash", R"({"passcode":"a\\","n":"x"})",
         R"({"passcode":"********","n":"x"})"},
        {"quoted JSON with a quote in its value", R"({"error":"{\"code\":\"a\\\"b\"}"})",
         R"({"error":"{\"code\":\"********\"}"})"},
        {"an empty value", R"({"code":"","n":1})", R"({"code":"","n":1})"},
        {"null hides nothing", R"({"email":null})", R"({"email":null})"},
        {"longer names and mere words stay", R"({"error_code":200,"code_name":"x"} the code)",
         R"({"error_code":200,"code_name":"x"} the code)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ForLog(c.text), c.logged) << c.name;

    EXPECT_EQ(ForLog(std::vector<engine::HttpHeader>{{"device_type", "android"}, {"session_token", "t1"}}),
              "device_type: android, session_token: ********");
    EXPECT_EQ(ForLogJson(engine::Value(engine::Dictionary{{"account", engine::Dictionary{{"player_id", "p1"}}}})),
              R"({"account":{"player_id":"********"}})");
}

TEST(SensitiveData, ForLogQuotesAtMostAnExcerptAndSaysHowLongTheTextWas) {
    const std::string huge = R"({"session_token":")" + std::string(50 << 20, 'A') + R"("})";
    const std::string logged = ForLog(huge);
    EXPECT_LT(logged.size(), SensitiveData::kExcerptBytes + 40);
    EXPECT_EQ(logged.find("AAA"), std::string::npos) << "a value cut short is still hidden";
    EXPECT_NE(logged.find("(" + std::to_string(huge.size()) + " bytes)"), std::string::npos);

    const std::string longList(2 * SensitiveData::kExcerptBytes, 'x');
    EXPECT_EQ(ForLog(longList), std::string(SensitiveData::kExcerptBytes, 'x') + "... (" +
                                    std::to_string(longList.size()) + " bytes)");
    EXPECT_EQ(ForLog("short"), "short");
}

}  // namespace
