// The endpoint layer: the catalogue's paths, methods and bodies, the headers, the queue's
// spacing and the reply route, over the offline transport.

#include <gtest/gtest.h>

#include "src/foundation/InstanceManager.h"
#include "src/net/AccountModel.h"
#include "tests/src/net/NetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using nettest::NetRun;
using nettest::Replies;

struct EndpointCase {
    std::function<void()> call;
    std::string expected;  // the method, the path, the queue and the body the endpoint sends
};

TEST(ServerAPI, EndpointsSendTheirPathMethodQueueAndBody) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    const std::vector<EndpointCase> cases = {
        {[] { ServerAPI::RankUpHero("hero7", 40, nullptr); },
         R"(POST /heroes/rank_up/hero7 to Api queued; body {"HC_to_spend":40})"},
        {[] { ServerAPI::UpgradeHeroSkill("hero7", "sk2", 0, nullptr); }, "POST /heroes/hero7/sk2/level_up_skill"},
        {[] { ServerAPI::GetAllRunes(nullptr); }, "GET /rune to Api queued; body null"},
        {[] { ServerAPI::Energy::EnergyBoost::BuyEnergy(nullptr, true); },
         R"(body {"hard_currency_backup":false,"from_ad":false})"},
        {[] { ServerAPI::Guild::Search("", nullptr); }, "GET /guild/list to Api sent; body {}"},
        {[] { ServerAPI::Guild::Search("EU west", nullptr); }, "GET /guild/list?location_code=EU%20west to Api"},
        {[] { ServerAPI::Guild::Leave(nullptr); }, "POST /guild/leave to Api queued; body {}"},
        {[] { ServerAPI::Guild::KickMember("p1", nullptr); }, "POST /guild/kick/p1 to Api queued; body null"},
        {[] { ServerAPI::Guild::GuildMessaging::GetChatMessages(9007199254740993, nullptr); },
         "GET /chat/get/9007199254740993 to Chat sent"},
        {[] { ServerAPI::CoreGame::StartChestQuest("L", 0, 2, {}, nullptr); },
         R"(POST /chest_quest/level/start to Api queued; body {"level_id":"L","level_number":1,"slot":2,"team":[]})"},
        {[] { ServerAPI::Gauntlet::OpenNode("tavern", "n1", nullptr); }, R"(POST /gauntlet/tavern/opened to Api)"},
        {[] { ServerAPI::Gauntlet::OpenNode("hard_currency_merchant", "n1", nullptr); },
         "POST /gauntlet/merchant/opened"},
        {[] { ServerAPI::Gauntlet::OpenNode("stage", "n1", nullptr); }, "POST /opened to Api"},
        {[] { ServerAPI::Tournament::SubmitScore("2026-12-28", 7, "Pass", {}, nullptr); },
         R"(POST /tournament/submit_score to Tournament queued; body {"tournament_date":"2026-12-28","score":7,)"},
        {[] { ServerAPI::Player::ConfirmLoginAuth("ann@mail.example", "123456", "dev", nullptr); },
         R"(POST /account/login_auth/confirm to Api queued; body {"email":"********","device_code":"********",)"
         R"("confirmation_code":"********"})"},
        {[] { ServerAPI::Dungeon::StartDungeonAutoBattleStage("3", "Dungeon2", 5, 2, nullptr); },
         R"(POST /dungeon/auto_battle to Api queued; body {"dungeon_day":"3","world_id":"Dungeon2","stage_number":5,)"
         R"("num_battles":2})"},
        {[] { ServerAPI::Objectives::ClaimObjective("o1", true, nullptr); }, "POST /objectives/daily/claim"},
        {[] { ServerAPI::Analytics::UpgradeButtonUsed(); }, "POST /analytics/upgrade_button to Api sent; body null"},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture capture;
        c.call();
        EXPECT_TRUE(capture.Contains(c.expected)) << c.expected;
        EXPECT_FALSE(capture.Contains("ann@mail.example")) << "an e-mail reached the log";
        ServerAPI::ClearCallQueue();
    }
}

TEST(ServerAPI, QueuedCallsGoOneAtATimeATenthOfASecondAfterEachReply) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    std::vector<double> answered;
    for (int i = 0; i < 3; ++i)
        ServerAPI::CompleteTutorial("T" + std::to_string(i), 1,
                                    [&](const ServerResponse&) { answered.push_back(run.Now()); });
    EXPECT_EQ(ServerAPI::GetQueueCount(), 3u);
    const double start = run.Now();
    ASSERT_TRUE(run.StepUntil([&] { return answered.size() == 3; }, 120));
    EXPECT_EQ(ServerAPI::GetQueueCount(), 0u);
    // Each offline answer comes one frame after its send; the next send waits 0.1 s.
    const double frame = 1.0 / 60;
    EXPECT_NEAR(answered[0] - start, frame, 1e-6);
    EXPECT_NEAR(answered[1] - answered[0], 0.1 + frame, frame);
    EXPECT_NEAR(answered[2] - answered[1], 0.1 + frame, frame);
}

TEST(ServerAPI, ACallbackThatThrowsAfterLoadingVoidsTheSyncHashAndTheQueueGoesOn) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    testsupport::LogCapture log;
    bool secondAnswered = false;
    ServerAPI::StartTutorial("T1", [](const ServerResponse&) { throw std::runtime_error("boom"); });
    ServerAPI::StartTutorial("T2", [&](const ServerResponse&) { secondAnswered = true; });
    ASSERT_TRUE(run.StepUntil([&] { return secondAnswered; }, 60));
    EXPECT_EQ(AccountModel::CurrentUser()->SyncHash, "invalid_hash");
    EXPECT_EQ(log.OfLevel(engine::LogLevel::Exception).size(), 1u);
}

TEST(ServerAPI, DummyResponseAnswersAtOnceWithoutListeners) {
    engine::Engine engine;  // the reply listeners are the engine's
    int heard = 0;
    auto listening = ServerAPI::OnServerResponse().Subscribe([&](const ServerResponse&) { ++heard; });
    std::optional<ServerResponse> got;
    engine::Dictionary data{{"k", 1}};
    ServerAPI::DummyResponse(&data, [&](const ServerResponse& r) { got = r; }, engine::Value("sender"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->StatusCode, 200);
    EXPECT_EQ(got->GetValueOrDefault<int>("k", 0), 1);
    EXPECT_EQ(got->Parcel, engine::Value("sender"));
    EXPECT_EQ(heard, 0);
}

TEST(ServerAPI, HeadersAreThreeWithoutAnAccountAndSevenWithOne) {
    engine::Engine engine;
    auto names = [] {
        std::vector<std::string> out;
        for (const auto& header : ServerAPI::GetHeaders()) out.push_back(header.name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"device_type", "version", "infodoc_build_number"}));
    engine::Dictionary empty;
    AccountModel::CreateAccount(&empty);
    EXPECT_EQ(names(), (std::vector<std::string>{"device_type", "version", "player_id", "session_token", "sync_hash",
                                                 "language", "infodoc_build_number"}));
    InstanceManager::Reset();
}

}  // namespace

#include "src/net/MockBackend.h"

namespace {

TEST(MockBackend, AnswersItsCannedPathsAtOnceAndEverythingElseWithAnEmptySuccess) {
    engine::Engine engine;
    MockBackend mock;
    std::vector<ServerResponse> got;
    auto call = [&](std::string_view path) {
        mock.Call([&](const ServerResponse& r) { got.push_back(r); }, MockBackend::ConstructUrl(path), std::nullopt,
                  HttpVerb::GET, nullptr, {});
        return got.back();
    };
    ServerResponse time = call("/time");
    EXPECT_EQ(time.StatusCode, 200);
    ASSERT_NE(time.Item("server_time"), nullptr);
    EXPECT_NE(time.Item("server_time")->TryGetObject<DateTimeOffset>(), nullptr) << "a date-time value, not a text";
    EXPECT_EQ(call("/account/create").GetValueOrEmpty<std::string>("player_code"), MockBackend::kFixedCode);
    ServerResponse other = call("/elsewhere");
    EXPECT_TRUE(other.IsSuccess());
    ASSERT_NE(other.Data(), nullptr);
    EXPECT_TRUE(other.Data()->Empty());
    mock.responseCondition = MockBackend::ResponseCondition::Fail;
    ServerResponse failed = call("/time");
    EXPECT_EQ(failed.StatusCode, 200);
    ASSERT_NE(failed.Data(), nullptr);
    EXPECT_TRUE(failed.Data()->Empty());
    EXPECT_EQ(got.size(), 4u);
}

}  // namespace
