// A played campaign battle as a host that keeps the state sees it: the start and the end in
// turn, and what the end leaves of the progression (the stars, the stages and areas it opens,
// the day's plays). The case table checks each call alone, through both hosts.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "src/net/ModelRules.h"
#include "src/rules/Rulebook.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/RulebookCases.h"

namespace {

/// Level 1 with 10 energy, Hero01 owned, and the first list's stages before `frontier` won with
/// `stars`; the heroic list open.
PlayerState State(int frontier, int stars) {
    // The won stages as a JSON list body. State(2, 3) gives {"stars":3},{"stars":3}, and a
    // frontier of 0 leaves the list empty.
    std::string won;
    for (int stage = 0; stage < frontier; ++stage)
        won += (stage ? "," : "") + std::string(R"({"stars":)") + std::to_string(stars) + "}";
    // The attempt entry of 2 is the starting point of the heroic test, where one more play makes
    // 3. The hero's id is the one that Start puts in its team.
    return PlayerState(rulecases::Parsed(
        (R"({"player":{"level":1,"experience":0,"energy":10,"soft_currency":0},)"
         R"("hero":{"owned_heroes":[{"hero_id":"Hero01","id":"uuid-hero01","level":5}]},)"
         R"("campaign_progression":{"Area0":{"0":{"completed_stages":[)" +
         won + R"(]},"1":{"completed_stages":[]}}},"campaign_stage_attempt":{"0-0-1-0":2}})")
            .c_str()));
}

// Body of a /stage/start call. Difficulty 0 is the first list and 1 the heroic one.
std::string Start(int difficulty, int stage) {
    return R"({"area_id":"Area00","area_number":0,"difficulty":)" + std::to_string(difficulty) +
           R"(,"stage_id":"","stage_number":)" + std::to_string(stage) + R"(,"team":["uuid-hero01"]})";
}

// Body of a /stage/complete call. The stars are what the client reports, so a case may pass more
// than a stage gives and see what the rules keep.
std::string End(int difficulty, int stage, const char* result, int stars) {
    return R"({"area_number":0,"difficulty":)" + std::to_string(difficulty) + R"(,"stage_number":)" +
           std::to_string(stage) + R"(,"result":")" + result + R"(","stars":)" + std::to_string(stars) +
           R"(,"coregame_rewards":{},"metrics":{}})";
}

// Rules are asked without changing the state passed in: each call returns a new PlayerState, and a
// test plays a battle by handing one call's result to the next.
class CampaignBattleRules : public ::testing::Test {
protected:
    /// The state after the call, which must succeed.
    PlayerState After(const PlayerState& state, const char* path, const std::string& body) {
        // The request is passed by pointer, so it is held in a local that lives through the call.
        const engine::Dictionary request = rulecases::Parsed(body.c_str());
        std::optional<RuleAnswer> answer = Rulebook::Answer(state, design_, HttpVerb::POST, path, &request);
        EXPECT_TRUE(answer && answer->reply.status == 200) << path << " " << body;
        // The failed expectation above doesn't stop the test. Without an answer the old state goes
        // on, so the later checks still have something to read.
        if (!answer) return state;
        lastData_ = answer->reply.data;
        return answer->state;
    }
    // What the last call took from the player. "(none)" means the reply had no such list, which is
    // different from "[]", a list that is there and empty.
    std::string Consumed() const {
        const engine::Value* transaction = lastData_.Find("transaction");
        const engine::Value* list =
            transaction && transaction->IsDictionary() ? transaction->AsDictionary().Find("consumed") : nullptr;
        return list ? engine::ToJson(*list) : "(none)";
    }

    // Declared before run_, which is built from it: members are initialised in this order and
    // destroyed in reverse.
    testsupport::TempFolder folder_;
    nettest::NetRun run_{folder_};
    const ModelRules design_{};
    // Replaced by every answered call, so Consumed() has to be read before the next After().
    engine::Dictionary lastData_;
};

// The start takes the energy from 10 to 8, and the end that follows it takes nothing more.
TEST_F(CampaignBattleRules, ABattleIsPaidOnceAtItsStart) {
    const PlayerState started = After(State(0, 0), "/stage/start", Start(0, 0));
    EXPECT_EQ(started.PlayerCount("energy"), 8);
    const PlayerState ended = After(started, "/stage/complete", End(0, 0, "Pass", 3));
    EXPECT_EQ(Consumed(), "[]") << "the start paid";
    EXPECT_EQ(ended.PlayerCount("energy"), 8);
    EXPECT_EQ(ended.Balance("soft_currency"), 140);
    // The next end of the stage was not started: it pays for itself.
    const PlayerState again = After(ended, "/stage/complete", End(0, 0, "Pass", 3));
    // The unstarted end costs the same 2 energy, from 8 to 6. The replay adds 20 soft currency,
    // from 140 to 160, where the first win gave 140.
    EXPECT_EQ(again.PlayerCount("energy"), 6);
    EXPECT_EQ(again.Balance("soft_currency"), 160) << "the first-win rewards are given once";
}

// A passed stage ends with the larger of its old stars and the reported ones held between 1 and 3.
// A report of 7 gives 3, a report of 0 gives 1, and a report of 1 on a stage with 2 leaves 2.
TEST_F(CampaignBattleRules, AWinKeepsTheBestStarsUpToTheMostAStageGives) {
    struct Case {
        const char* name;
        int starsBefore;  ///< 0: not won yet
        const char* result;
        int reported;
        int starsAfter;
    };
    const Case cases[] = {
        {"a first win", 0, "Pass", 2, 2},
        {"more stars than a stage gives", 0, "Pass", 7, 3},
        {"a win reporting no stars counts one", 0, "Pass", 0, 1},
        {"a worse replay keeps the best", 2, "Pass", 1, 2},
        {"a better replay", 2, "Pass", 3, 3},
        {"a loss changes nothing", 2, "Fail", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stage 1 is the frontier: stage 0 is won with the stars before.
        const int stage = c.starsBefore > 0 ? 0 : 1;
        // State gives every won stage the same stars. When the unwon stage 1 is played, the 3 only
        // fills in stage 0 before it.
        const PlayerState before = State(1, c.starsBefore > 0 ? c.starsBefore : 3);
        const PlayerState after = After(before, "/stage/complete", End(0, stage, c.result, c.reported));
        EXPECT_EQ(after.StageStars(0, 0, stage), c.starsAfter);
    }
}

TEST_F(CampaignBattleRules, AFirstWinOpensTheNextStageAndTheLastTheNextArea) {
    // Only the next stage of the same list opens. Stage 2 and the next area stay shut.
    const PlayerState first = After(State(0, 0), "/stage/complete", End(0, 0, "Pass", 3));
    EXPECT_TRUE(first.Stage(0, 0, 1).unlocked);
    EXPECT_FALSE(first.Stage(0, 0, 2).unlocked);
    EXPECT_FALSE(first.Stage(1, 0, 0).unlocked);
    // State(9, 3) has stages 0 to 8 won, so this win of stage 9 completes the list and opens area
    // 1.
    const PlayerState last = After(State(9, 3), "/stage/complete", End(0, 9, "Pass", 3));
    EXPECT_TRUE(last.Stage(1, 0, 0).unlocked);
    EXPECT_FALSE(last.Stage(1, 1, 0).unlocked) << "the heroic list of the next area opens on its own";
    const PlayerState lost = After(State(0, 0), "/stage/complete", End(0, 0, "Fail", 0));
    EXPECT_FALSE(lost.Stage(0, 0, 1).unlocked);
}

// The state begins with 2 plays, so 3 means exactly one was counted, whether by the start or by
// the end. A second count at the end would show as 4.
TEST_F(CampaignBattleRules, AHeroicBattleCountsOnePlayOfTheDay) {
    const PlayerState started = After(State(0, 0), "/stage/start", Start(1, 0));
    EXPECT_EQ(started.Stage(0, 1, 0).dailyAttempts, 3);
    const PlayerState ended = After(started, "/stage/complete", End(1, 0, "Pass", 3));
    EXPECT_EQ(ended.Stage(0, 1, 0).dailyAttempts, 3) << "the start counted it";
    // The result is Fail here, so the play is counted for the battle and not for a win.
    const PlayerState unstarted = After(State(0, 0), "/stage/complete", End(1, 0, "Fail", 0));
    EXPECT_EQ(unstarted.Stage(0, 1, 0).dailyAttempts, 3) << "an end whose start was not seen counts it";
}

}  // namespace
