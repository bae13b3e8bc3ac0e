// The account's sync as the rulebook answers it: a host whose state is the player's whole record
// sends all of it back with the calendar's position; the offline game, whose models are the
// rest of the state, sends back only what its ledgers keep.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/net/ModelRules.h"
#include "src/net/OfflineBackend.h"
#include "src/net/ServerAPI.h"
#include "src/rules/Rulebook.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/RulebookCases.h"

namespace {

/// The game's design read by a host that keeps the player's whole state, as a server does.
class WholeStateDesign : public ModelRules {
public:
    std::optional<std::vector<std::string>> AccountSyncSections() const override { return std::nullopt; }
};

const char* const kState =
    R"({"player":{"level":4,"soft_currency":70},"scroll":[{"id":"s1","scroll_id":"SkillScrollCommon","amount":2}],)"
    R"("login_calendar_claims":{"month":"","claims":3,"last_claim":""}})";

engine::Dictionary SyncOf(const engine::Dictionary& reply) {
    return ZVTool::GetValueOrEmpty<engine::Dictionary>("sync_data", reply);
}

TEST(AccountSync, AHostKeepingTheWholeStateSendsItBackWithTheCalendarsPositionInANewMonth) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    const std::optional<RuleAnswer> answer =
        Rulebook::Answer(PlayerState(rulecases::Parsed(kState)), WholeStateDesign(), HttpVerb::POST, "/account/sync", nullptr);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->reply.status, 200);
    const engine::Dictionary sync = SyncOf(answer->reply.data);
    EXPECT_EQ(ZVTool::GetValueOrEmpty<engine::Dictionary>("player", sync), rulecases::Parsed(R"({"level":4,"soft_currency":70})"));
    EXPECT_TRUE(sync.Contains("scroll"));
    const auto position = ZVTool::GetValueOrEmpty<engine::Dictionary>("login_calendar", sync);
    EXPECT_EQ(ZVTool::GetValueOrDefault<int>("day_index", position, -1), 0) << "a month not seen starts again";
    EXPECT_TRUE(ZVTool::GetValueOrDefault<bool>("reward_available", position, false));
    // The new month's claims are the state's from now on.
    const auto claims = ZVTool::GetValueOrEmpty<engine::Dictionary>("login_calendar_claims", answer->state.SyncData());
    EXPECT_EQ(ZVTool::GetValueOrDefault<int>("claims", claims, -1), 0);
    EXPECT_FALSE(ZVTool::GetValueOrEmpty<std::string>("month", claims).empty());
}

TEST(AccountSync, TheOfflineGameSendsBackOnlyWhatItsLedgersKeep) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    std::optional<ServerResponse> reply;
    OfflineBackend().Call([&](const ServerResponse& response) { reply = response; },
                          ServerAPI::GetRootServerUrl(BackendService::Api) + "/account/sync", std::nullopt, HttpVerb::POST,
                          nullptr, {});
    ASSERT_TRUE(run.StepUntil([&] { return reply.has_value(); }, 30));
    ASSERT_TRUE(reply->IsSuccess() && reply->Data());
    const engine::Dictionary sync = SyncOf(*reply->Data());
    EXPECT_TRUE(sync.Contains("login_calendar"));
    EXPECT_TRUE(sync.Contains("login_calendar_claims"));
    EXPECT_TRUE(sync.Contains("chest_bonus"));
    for (const char* model : {"player", "hero", "rune", "scroll", "item", "campaign_progression", "unowned_hero_shards"})
        EXPECT_FALSE(sync.Contains(model)) << model << ": the models hold it, and more than it carries";
}

}  // namespace
