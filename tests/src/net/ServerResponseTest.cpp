#include <gtest/gtest.h>

#include "src/foundation/ServerResponse.h"
#include "tests/support/LogCapture.h"

using engine::Dictionary;
using engine::Value;

namespace {

TEST(ServerResponse, ErrorValueFollowsTheErrorObjectThenTheStatus) {
    ServerResponse banned("u", 200, "OK", Dictionary{{"_error", Dictionary{{"identifier", int64_t(8812)}, {"name", "Banned"}}}});
    EXPECT_FALSE(banned.IsSuccess());
    EXPECT_TRUE(banned.HasError());
    EXPECT_EQ(banned.ErrorCode(), 8812);
    EXPECT_EQ(banned.ErrorCode().ErrorName(), "Banned");

    ServerResponse nullError("u", 200, "OK", Dictionary{{"_error", Value()}});
    EXPECT_FALSE(nullError.IsSuccess());
    EXPECT_TRUE(nullError.HasError());
    EXPECT_EQ(nullError.ErrorCode(), 200);

    ServerResponse serverFault("u", 500, "Internal Server Error", std::nullopt);
    EXPECT_FALSE(serverFault.IsSuccess());
    EXPECT_EQ(serverFault.ErrorCode(), 500);
    EXPECT_EQ(serverFault.ErrorCode().ErrorName(), "Internal Server Error");

    ServerResponse emptyOk("u", 200, "OK", std::nullopt);
    EXPECT_TRUE(emptyOk.IsSuccess());
    EXPECT_FALSE(emptyOk.ContainsKey("anything"));
    EXPECT_EQ(emptyOk.Item("anything"), nullptr);
    ASSERT_NE(emptyOk.Data(), nullptr) << "a success without a body reads as an empty object";
    EXPECT_TRUE(emptyOk.Data()->Empty());

    ServerResponse fabricated;
    EXPECT_TRUE(fabricated.IsSuccess());
    EXPECT_EQ(fabricated.StatusCode, 200);
    ASSERT_NE(fabricated.Data(), nullptr);
    EXPECT_TRUE(fabricated.Data()->Empty());
}

TEST(ServerResponse, ReadersConvertWithADefaultAndTheLogLineMasksTheSessionToken) {
    testsupport::LogCapture capture;
    ServerResponse reply("https://api/x", 200, "OK",
                         Dictionary{{"amount", "abc"},
                                    {"count", int64_t(3)},
                                    {"account", Dictionary{{"session_token", "secret-17"}, {"player_id", "p1"}}}});
    EXPECT_EQ(reply.GetValueOrDefault<int>("amount", 7), 7);
    EXPECT_EQ(capture.OfLevel(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(reply.GetValueOrDefault<int>("count", 0), 3);
    std::string line = reply.ToString();
    EXPECT_EQ(line.find("secret-17"), std::string::npos);
    EXPECT_NE(line.find("\"player_id\":\"********\""), std::string::npos) << "an identifier is hidden too";
    EXPECT_EQ(line.rfind("[ServerResponse <- url: https://api/x, data: ", 0), 0u);
    EXPECT_NE(line.find("success: True, error_code: 200, error_msg: OK]"), std::string::npos);
}

}  // namespace

namespace {

TEST(ServerResponse, ParseReadsAnAnswerAndRefusesABodyThatIsNotTheServersObject) {
    ServerResponse none = ServerResponse::Parse("u", nullptr);
    EXPECT_EQ(none.StatusCode, 599);
    EXPECT_EQ(none.Message, "Couldn't connect to server");
    EXPECT_FALSE(none.IsSuccess());
    EXPECT_FALSE(none.HasError());
    ASSERT_NE(none.Data(), nullptr);
    EXPECT_TRUE(none.Data()->Empty());

    engine::HttpResponse answer;
    answer.status = 404;
    answer.statusText = "Not Found";
    answer.body = "no such page";
    testsupport::LogCapture capture;
    ServerResponse notFound = ServerResponse::Parse("u", &answer);
    EXPECT_EQ(notFound.ErrorCode(), 404);
    EXPECT_EQ(notFound.ErrorCode().ErrorName(), "Not Found");
    EXPECT_EQ(notFound.Data(), nullptr);

    answer.status = 200;
    ServerResponse spoiled = ServerResponse::Parse("u", &answer);
    EXPECT_FALSE(spoiled.IsSuccess());
    EXPECT_EQ(spoiled.ErrorCode(), ServerResponse::MALFORMED_REPLY);
    EXPECT_TRUE(capture.Contains("Unable to deserialize string: no such page"));

    answer.body.clear();
    for (int status : {200, 204}) {
        answer.status = status;
        ServerResponse empty = ServerResponse::Parse("u", &answer);
        EXPECT_TRUE(empty.IsSuccess()) << status;
        ASSERT_NE(empty.Data(), nullptr) << "an empty " << status << " reads as an empty object";
        EXPECT_TRUE(empty.Data()->Empty());
    }
    answer.status = 404;
    EXPECT_EQ(ServerResponse::Parse("u", &answer).Data(), nullptr) << "a failure without a body has no data";

    answer.status = 200;
    answer.body = R"({"_error":{"identifier":8812,"name":"Banned"}})";
    ServerResponse banned = ServerResponse::Parse("u", &answer, Value(7));
    EXPECT_EQ(banned.ErrorCode(), 8812);
    EXPECT_TRUE(banned.HasError());
    EXPECT_EQ(banned.Parcel, Value(7));
}

TEST(ServerResponse, TheLogLineMasksEmailsAndConfirmationCodesAtAnyDepth) {
    ServerResponse reply("https://api/x", 200, "OK",
                         Dictionary{{"email", "ann@mail.example"},
                                    {"note", "write to bob.smith@corp.example today"},
                                    {"steps", engine::List{Dictionary{{"confirmation_code", "123456"}}}}});
    std::string line = reply.ToString();
    for (const char* secret : {"ann@mail.example", "bob.smith@corp.example", "123456"})
        EXPECT_EQ(line.find(secret), std::string::npos) << secret;
    EXPECT_NE(line.find("write to ******** today"), std::string::npos);
}

}  // namespace
