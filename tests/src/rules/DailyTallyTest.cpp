// The day's objective counts the rulebook keeps, and the claims checked against them: what a
// call counts, from which level, on which day, and what a claim of a daily, chained or trait
// objective needs.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "src/foundation/DateTimeOffset.h"
#include "src/rules/DailyTally.h"
#include "src/rules/Rulebook.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/DocumentDesignFixture.h"

namespace {

using namespace std::chrono;

// Passed to BuiltInDesign as the clock, so design.Now() and the day that counts are filed under do
// not depend on when the tests run. At noon, taking away 24 hours lands in the middle of the
// previous day.
DateTimeOffset Noon() { return DateTimeOffset(sys_days(year(2027) / March / 10) + hours(12)); }

/// A player of `level` with `questPoints`, Hero01 at `heroLevel`, and `tally` as the day's
/// counts section (none when empty).
PlayerState Player(int level, int questPoints, int heroLevel, const std::string& tally = "") {
    // The tally is spliced in unquoted, so it has to be JSON itself, as Tally() builds it. An
    // empty one leaves the whole key out, which is how a player who has counted nothing yet looks.
    const std::string json = R"({"player":{"level":)" + std::to_string(level) + R"(,"quest_points":)" +
                             std::to_string(questPoints) +
                             R"(},"hero":{"owned_heroes":[{"hero_id":"Hero01","id":"u1","level":)" +
                             std::to_string(heroLevel) + "}]}" +
                             (tally.empty() ? "" : R"(,"daily_objectives_progress":)" + tally) + "}";
    return PlayerState(rulecases::Parsed(json.c_str()));
}

// Only the day is quoted here; counts goes in as it stands and must be the text of a JSON object.
// The day has to be in the server's string form, since the tests set it beside design.Now().
std::string Tally(const std::string& day, const std::string& counts) {
    return R"({"day":")" + day + R"(","counts":)" + counts + "}";
}

TEST(DailyTally, CountsTheCallAndWhatTheStateGainedFromTheDailyObjectivesLevelOnToday) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    const DocumentDesign design = rulecases::BuiltInDesign(Noon);
    // Read from the design rather than written as a number, so the cases stay on the boundary when
    // the documents change it. The case below the level plays at unlock - 1, which is still a real
    // level only if unlock is above 1.
    const int unlock = design.Constants().dailyObjectivesUnlockLevel;
    ASSERT_GT(unlock, 1);
    const std::string today = design.Now();
    const std::string yesterday = DateTimeText::ServerString(Noon() - hours(24));
    const DailyTally::Counts won{{"CompleteStage", 1}};
    struct Case {
        const char* name;
        // What the state gained is the difference between these two; counted is what the call
        // itself did. Where both are the same player, only counted can add anything.
        PlayerState before, after;
        DailyTally::Counts counted;
        const char* counts;  ///< the section's counts after, as JSON; null for no section
    };
    // Gains count and losses do not: quest points going from 5 to 15 add 10 under DailyRewards,
    // while 15 to 5 gives no section at all rather than -10. Hero01 going from level 3 to 5 adds
    // 2.
    const Case cases[] = {
        {"a won battle", Player(unlock, 0, 1), Player(unlock, 0, 1), won, R"({"CompleteStage":1})"},
        {"a won battle below the level", Player(unlock - 1, 0, 1), Player(unlock - 1, 0, 1), won, nullptr},
        {"quest points gained", Player(unlock, 5, 1), Player(unlock, 15, 1), {}, R"({"DailyRewards":10})"},
        {"quest points spent", Player(unlock, 15, 1), Player(unlock, 5, 1), {}, nullptr},
        {"two hero levels", Player(unlock, 0, 3), Player(unlock, 0, 5), {}, R"({"LevelUpHero":2})"},
        {"a win added to today's", Player(unlock, 0, 1, Tally(today, R"({"CompleteStage":2,"PurchaseStoreItem":1})")),
         Player(unlock, 0, 1, Tally(today, R"({"CompleteStage":2,"PurchaseStoreItem":1})")), won,
         R"({"CompleteStage":3,"PurchaseStoreItem":1})"},
        {"a win after yesterday's", Player(unlock, 0, 1, Tally(yesterday, R"({"CompleteStage":2})")),
         Player(unlock, 0, 1, Tally(yesterday, R"({"CompleteStage":2})")), won, R"({"CompleteStage":1})"},
        {"nothing done", Player(unlock, 0, 1), Player(unlock, 0, 1), {}, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<engine::Dictionary> section = DailyTally::Counted(c.before, c.after, design, c.counted);
        // Asserted, because a section that appears where none is expected would otherwise be
        // compared with a null c.counts.
        ASSERT_EQ(section.has_value(), c.counts != nullptr) << c.name;
        if (!section) continue;
        // This compares text, so the expected JSON must have its keys in the order and spacing
        // ToJson writes.
        EXPECT_EQ(engine::ToJson(*section->Find("counts")), c.counts) << c.name;
        // Holds for the case that starts from yesterday's section too: its 2 wins are dropped, the
        // new count starts at 1 and the day is replaced.
        EXPECT_EQ(section->Find("day")->AsString(), today) << c.name << ": counted for today";
    }
}

// Sends the claim through the same entry point as any request, with list as the path segment,
// "daily" or "progression". The given state stays as it was; the claim's effect is in the answer's
// state, which a later claim must be asked on to see it.
std::optional<RuleAnswer> Claim(const PlayerState& state, const RuleDesign& design, const char* list, const char* id) {
    const engine::Dictionary body{{"objective_id", std::string(id)}};
    return Rulebook::Answer(state, design, HttpVerb::POST, std::string("/objectives/") + list + "/claim", &body);
}

// Gives an empty string for a reply without an error, so a claim that unexpectedly succeeds shows
// up as a name mismatch.
std::string ErrorName(const RuleAnswer& answer) {
    const engine::Value* error = answer.reply.data.Find("_error");
    return error ? ZVTool::GetValueOrEmpty<std::string>("name", error->AsDictionary()) : "";
}

// A daily objective is claimed on the day's own counts, once, and one of each requirement a
// day; its quest points are the player's and count for the day in turn.
TEST(DailyTally, ADailyClaimNeedsTodaysCountAndIsOneOfItsRequirementADay) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    const DocumentDesign design = rulecases::BuiltInDesign(Noon);
    const std::string yesterday = DateTimeText::ServerString(Noon() - hours(24));
    // The same three wins that are accepted below under today's date, so the day is the only
    // difference between the refusal and the success.
    const PlayerState stale = Player(6, 0, 1, Tally(yesterday, R"({"CompleteStage":3})"));
    std::optional<RuleAnswer> refused = Claim(stale, design, "daily", "Daily_CompleteStageCampaign_01");
    ASSERT_TRUE(refused);
    EXPECT_EQ(ErrorName(*refused), "ObjectiveNotComplete") << "yesterday's wins are not today's";

    const PlayerState ready = Player(6, 0, 1, Tally(design.Now(), R"({"CompleteStage":3})"));
    std::optional<RuleAnswer> claimed = Claim(ready, design, "daily", "Daily_CompleteStageCampaign_01");
    ASSERT_TRUE(claimed);
    ASSERT_EQ(claimed->reply.status, 200) << engine::ToJson(engine::Value(claimed->reply.data));
    // The player began with no quest points and no DailyRewards count, so both tens come from this
    // one claim.
    EXPECT_EQ(claimed->state.PlayerCount("quest_points"), 10);
    EXPECT_EQ(DailyTally::Today(claimed->state, design, "DailyRewards"), 10) << "the reward's quest points count";
    const engine::Value* carried = claimed->reply.data.Find("daily_objectives_progress");
    ASSERT_NE(carried, nullptr) << "the reply carries the counts to the client";
    EXPECT_EQ(*carried, engine::Value(claimed->state.Section("daily_objectives_progress")));

    // The first id is the objective just claimed. The second is another one, refused as already
    // claimed because it shares the first one's requirement.
    for (const char* again : {"Daily_CompleteStageCampaign_01", "Daily_CompleteStageCampaign_10"}) {
        std::optional<RuleAnswer> twice = Claim(claimed->state, design, "daily", again);
        ASSERT_TRUE(twice);
        EXPECT_EQ(ErrorName(*twice), "ObjectiveAlreadyClaimed") << again;
    }
}

// A chained objective needs the one before it claimed; a trait objective (kills only the game
// sees) is taken once.
TEST(DailyTally, AChainedClaimFollowsItsPrerequisiteAndATraitIsTakenOnce) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    const DocumentDesign design = rulecases::BuiltInDesign(Noon);
    // The claim of QuestPoints_Unlock is all that lies between the refusal of QuestPoints_300 and
    // its success, which is asked on the state that claim returned.
    const PlayerState rich = Player(10, 300, 1);
    std::optional<RuleAnswer> early = Claim(rich, design, "progression", "QuestPoints_300");
    ASSERT_TRUE(early);
    EXPECT_EQ(ErrorName(*early), "ObjectiveNotComplete");
    std::optional<RuleAnswer> first = Claim(rich, design, "progression", "QuestPoints_Unlock");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->reply.status, 200);
    std::optional<RuleAnswer> next = Claim(first->state, design, "progression", "QuestPoints_300");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->reply.status, 200) << ErrorName(*next);

    const char* trait = "SkillKillsEnemy_LightningConductor_10";
    // Starts again from rich, which holds no record of kills, and is still granted: the rules do
    // not ask for a count here. What stops a second claim is the record in kills->state.
    std::optional<RuleAnswer> kills = Claim(rich, design, "progression", trait);
    ASSERT_TRUE(kills);
    ASSERT_EQ(kills->reply.status, 200) << ErrorName(*kills);
    std::optional<RuleAnswer> again = Claim(kills->state, design, "progression", trait);
    ASSERT_TRUE(again);
    EXPECT_EQ(ErrorName(*again), "ObjectiveAlreadyClaimed");
}

}  // namespace
