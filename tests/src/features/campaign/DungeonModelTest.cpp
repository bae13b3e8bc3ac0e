// The dungeon model as the game runs it: the weekday schedule across the daily reset hour,
// attempts, completions and paid resets, the ladder the tower menu shows, and the progress
// that the save keeps across a restart.

#include <gtest/gtest.h>

#include <vector>

#include "src/app/LocalizationModel.h"
#include "tests/src/features/campaign/DungeonFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using dungeontest::DungeonTest;
using std::chrono::minutes;

/// Every DungeonProgressChanged and DungeonProgressed while it lives.
struct ProgressEvents {
    // Both handlers capture `this`, so the object has to stay where it was built while it is
    // subscribed; the tests keep it as a local. Only events raised after this point are recorded,
    // which is why a test creates it after the completions it does not want to count.
    explicit ProgressEvents(DungeonModel& model)
        : changed(model.DungeonProgressChanged.Subscribe(
              [this](const DungeonProgressItem& item) { changes.push_back(item.DungeonId); })),
          progressed(model.DungeonProgressed.Subscribe(
              [this](const std::string& id, bool unlocked) { moves.emplace_back(id, unlocked); })) {}
    // Tower ids in the order raised, repeats included: a tower reported twice stands here twice.
    std::vector<std::string> changes;
    // The tower and whether the win opened a further stage; the flag is false for the last stage
    // of a ladder.
    std::vector<std::pair<std::string, bool>> moves;
    // Declared after the vectors the handlers write to, so the subscriptions are made once the
    // vectors exist and are destroyed before them.
    engine::Subscription changed, progressed;
};

// Keeps the order of the list, so a comparison checks the order of the ladder as well as its
// content.
std::vector<int> Indices(const std::vector<DungeonStageInfo>& stages) {
    std::vector<int> indices;
    for (const DungeonStageInfo& stage : stages) indices.push_back(stage.StageIndex);
    return indices;
}

// Days count from Monday as 0 to Sunday as 6, the same numbers as the keys of kSchedule. No stage
// is completed here, so the remaining attempts are the day's plain grant, or 0 for a closed tower.
TEST_F(DungeonTest, TheDungeonDayChangesAtTheDailyResetHourNotAtMidnight) {
    UnlockDungeons();
    struct Case {
        const char* moment;
        engine::UtcTime time;
        int day;
        bool firstOpen, secondOpen;
        int firstAttempts, secondAttempts;
    };
    // The offsets count from the reset hour, not from midnight. AfterReset(1, -1) is a minute
    // short of Tuesday's reset and still belongs to day 0, with Monday's 2 and 3 attempts. The
    // Sunday row lies 22 hours after Sunday's reset, two hours before the next one, so it is still
    // day 6.
    const Case cases[] = {
        {"Monday, a minute before the reset: still Sunday", AfterReset(0, minutes(-1)), 6, false, false, 0, 0},
        {"Monday at the reset", AfterReset(0, minutes(0)), 0, true, true, 2, 3},
        {"Tuesday, a minute before the reset: still Monday", AfterReset(1, minutes(-1)), 0, true, true, 2, 3},
        {"Tuesday after the reset", AfterReset(1, minutes(1)), 1, false, true, 0, 4},
        {"Wednesday: no tower is listed", AfterReset(2, minutes(30)), 2, false, false, 0, 0},
        {"Thursday", AfterReset(3, minutes(30)), 3, true, false, 1, 0},
        {"Sunday late in the evening", AfterReset(6, minutes(22 * 60)), 6, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        // The reset is raised for each row, also between the two Monday rows, where the dungeon
        // day stays 0 and the grants must come out the same.
        PassDailyResetTo(c.time);
        EXPECT_EQ(dungeons->CurrentDungeonDay, c.day) << c.moment;
        EXPECT_EQ(dungeons->IsDungeonOpen("DungeonWorld0"), c.firstOpen) << c.moment;
        EXPECT_EQ(dungeons->IsDungeonOpen("DungeonWorld1"), c.secondOpen) << c.moment;
        EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld0"), c.firstAttempts) << c.moment;
        EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld1"), c.secondAttempts) << c.moment;
        EXPECT_FALSE(dungeons->IsDungeonOpen("DungeonWorld3")) << "a tower on no day never opens";
    }
    // Key "2" is absent from the schedule, so today's item is null rather than an empty item;
    // callers have to expect that.
    PassDailyResetTo(AfterReset(2, minutes(30)));
    EXPECT_EQ(dungeons->GetDungeonScheduleItemForToday(), nullptr);
    EXPECT_TRUE(log.Contains("There are no dungeons scheduled for today."));
}

TEST_F(DungeonTest, AResetRefillsEveryDayButKeepsTheClimbAndTheHeroTagFollowsTheDay) {
    UnlockDungeons();
    PassDailyResetTo(AfterReset(0, minutes(60)));
    dungeons->CompleteDungeonStage("DungeonWorld1", 0, 1);
    dungeons->CompleteDungeonStage("DungeonWorld1", 1, 1);
    // Monday grants 3 and two wins took one each. The leftover 1 matters below: Tuesday must show
    // its grant of 4, not 1 + 4 = 5.
    ASSERT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld1"), 1);
    const HeroData& knight = Hero("Hero01");
    EXPECT_TRUE(dungeons->IsHeroBonusMultiplierActive("DungeonWorld0", knight));
    EXPECT_FALSE(dungeons->IsHeroBonusMultiplierActive("DungeonWorld1", knight)) << "\"None\" is no tag";

    // Subscribed after the two completions, so the list holds only what the daily reset raises.
    ProgressEvents events(*dungeons);
    PassDailyResetTo(AfterReset(1, minutes(60)));
    EXPECT_EQ(dungeons->GetStagesCompletedInDungeon("DungeonWorld1"), 2) << "the climb stays";
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld1"), 4) << "Tuesday's grant";
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld0"), 0) << "closed on Tuesdays";
    // The daily reset reports each of the three towers, also DungeonWorld0, which closes, and
    // DungeonWorld3, which is on no day. A paid reset is narrower and reports only the towers it
    // refills.
    EXPECT_EQ(events.changes, (std::vector<std::string>{"DungeonWorld0", "DungeonWorld1", "DungeonWorld3"}));
    // The hero still fits the "Knight" tag of Monday's entry; the bonus is off because Tuesday has
    // no entry for this tower.
    EXPECT_FALSE(dungeons->IsHeroBonusMultiplierActive("DungeonWorld0", knight)) << "not scheduled today";
    EXPECT_TRUE(dungeons->IsHeroBonusMultiplierActive("DungeonWorld1", Hero("Hero02")));
}

TEST_F(DungeonTest, ACompletionCostsOneAttemptForTheNextStageAndNothingForAReplay) {
    UnlockDungeons();
    PassDailyResetTo(AfterReset(0, minutes(60)));
    ProgressEvents events(*dungeons);
    dungeons->CompleteDungeonStage("DungeonWorld0", 0, 1);
    EXPECT_EQ(dungeons->GetStagesCompletedInDungeon("DungeonWorld0"), 1);
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld0"), 1);
    EXPECT_EQ(events.moves, (std::vector<std::pair<std::string, bool>>{{"DungeonWorld0", true}}));

    // The last argument is the number of wins. Three are more than the 1 attempt left, yet stage 0
    // is already completed, so the attempts are neither checked nor taken.
    dungeons->CompleteDungeonStage("DungeonWorld0", 0, 3);
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld0"), 1) << "a replay is free";
    EXPECT_EQ(dungeons->GetStagesCompletedInDungeon("DungeonWorld0"), 1) << "and moves nothing";
    EXPECT_EQ(events.changes.size(), 2u) << "yet it is reported";

    // The same three wins on stage 1, the next one to climb, do need attempts: 3 against 1 left.
    // The call is refused as a whole rather than cut down to the one win that could be paid.
    dungeons->CompleteDungeonStage("DungeonWorld0", 1, 3);
    EXPECT_TRUE(log.Contains("Trying to complete stage 1 in dungeon DungeonWorld0 3 times despite having only $1 attempts left."));
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld0"), 1) << "a refused completion changes nothing";
    EXPECT_EQ(dungeons->GetStagesCompletedInDungeon("DungeonWorld0"), 1);

    // The second and last attempt of Monday goes here. Two stages are now completed, so index 2 is
    // the next stage and indices 0 and 1 are replays.
    dungeons->CompleteDungeonStage("DungeonWorld0", 1, 1);
    ASSERT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld0"), 0);
    EXPECT_FALSE(dungeons->IsStagePlayable(&Stage("DungeonWorld0", 2))) << "the next stage needs an attempt";
    EXPECT_TRUE(dungeons->IsStagePlayable(&Stage("DungeonWorld0", 1))) << "a completed stage does not";
    EXPECT_FALSE(dungeons->GetDungeonStageActive(Stage("DungeonWorld0", 2)));

    dungeons->CompleteDungeonStage("DungeonWorld9", 0, 1);
    EXPECT_TRUE(log.Contains("Can't complete dungeon DungeonWorld9 stage 0 as it does not exist."));
}

TEST_F(DungeonTest, TheLastStageOfALadderOpensNoFurtherStage) {
    UnlockDungeons();
    PassDailyResetTo(AfterReset(0, minutes(60)));
    ProgressEvents events(*dungeons);
    // Stages are won from the bottom up, each being the next one at its turn, and the three wins
    // use up exactly Monday's 3 attempts.
    for (int stage = 0; stage < 3; ++stage) dungeons->CompleteDungeonStage("DungeonWorld1", stage, 1);
    ASSERT_EQ(events.moves.size(), 3u);
    EXPECT_TRUE(events.moves[1].second);
    EXPECT_FALSE(events.moves[2].second) << "the ladder's last stage";
    // With the whole ladder won there is no next stage to put on top, so the list holds just the
    // three completed ones.
    EXPECT_EQ(Indices(dungeons->GetDungeonStages("DungeonWorld1", 100)), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(dungeons->GetIncompleteDungeonTotalAttemptsRemaining(), 2) << "only the unfinished first tower counts";
}

// A start reads each ladder's size from the document's text and builds its stages later:
// the two readings agree, a malformed ladder is logged when read, a repeated tower keeps its
// first place and its last ladder.
TEST_F(DungeonTest, LaddersReadAtTheStartAgreeWithTheStagesBuiltLater) {
    // DungeonWorld0 has a number instead of a list, DungeonWorld1 comes twice with one and then
    // two stages, and DungeonWorld3 has an empty list. This layer is laid over the fixture's
    // folder, the root at this moment, and puts that root back when it is destroyed, so nested
    // layers must end in reverse order, as locals do.
    dungeontest::OverlaidData odd({{"DungeonsClient", R"({"DungeonWorld0": 3, "DungeonWorld1": )" +
                                                          dungeontest::Ladder(1) + R"(, "DungeonWorld3": [],)"
                                                          R"( "DungeonWorld1": )" + dungeontest::Ladder(2) + "}"},
                                   {"DungeonSchedule", dungeontest::kSchedule}});
    // Hides the fixture's `log`, so the messages checked below were logged after this point.
    testsupport::LogCapture log;
    // The model started on the fixture's documents, so it has to read again to see the new root.
    dungeons->ReadDocuments();
    EXPECT_TRUE(log.Contains("[DungeonModel] Dungeon DungeonWorld0 has no list of stages"))
        << "logged by the reading, before any stage is asked for";
    EXPECT_EQ(dungeons->DungeonIds(), (std::vector<std::string>{"DungeonWorld0", "DungeonWorld1", "DungeonWorld3"}));
    UnlockDungeons();
    PassDailyResetTo(AfterReset(0, minutes(60)));  // Monday: towers 0 (2 attempts) and 1 (3 attempts)
    // DungeonWorld0 is open with 2 attempts but has no stage to win, so only the 3 of
    // DungeonWorld1 count, not 5.
    EXPECT_EQ(dungeons->GetIncompleteDungeonTotalAttemptsRemaining(), 3) << "a tower without stages is finished";
    EXPECT_EQ(dungeons->GetDungeonStageInfo("DungeonWorld0", 0, false), nullptr);
    // Index 1 exists only in the second, two-stage ladder; the first one would end at index 0.
    EXPECT_TRUE(dungeons->IsValidStageIndex("DungeonWorld1", 1, false)) << "the last ladder of the repeated tower";
    EXPECT_FALSE(dungeons->IsValidStageIndex("DungeonWorld1", 2, false));
    dungeons->CompleteDungeonStage("DungeonWorld1", 0, 1);
    dungeons->CompleteDungeonStage("DungeonWorld1", 1, 1);
    // DungeonWorld1 still has 3 - 2 = 1 attempt, but its ladder is finished, so that attempt is
    // left out of the sum.
    EXPECT_EQ(dungeons->GetIncompleteDungeonTotalAttemptsRemaining(), 0);

    // A document that cannot be used must also clear the towers of the previous reading, not leave
    // them standing.
    dungeontest::OverlaidData broken({{"DungeonsClient", "[1]"}, {"DungeonSchedule", dungeontest::kSchedule}});
    dungeons->ReadDocuments();
    EXPECT_TRUE(log.Contains("[DungeonModel] \"DungeonsClient\" is not a JSON object; no dungeons read from it"));
    EXPECT_TRUE(dungeons->DungeonIds().empty());
    EXPECT_EQ(dungeons->GetDungeonStageInfo("DungeonWorld1", 0, false), nullptr);
}

// An attempt belongs to the dungeon day its battle began on: a battle begun before the
// reset and won after it has paid with the day that is gone, not with the new day's grant.
TEST_F(DungeonTest, ABattleBegunBeforeTheResetTakesNoneOfTheNewDaysAttempts) {
    UnlockDungeons();
    PassDailyResetTo(AfterReset(1, minutes(-10)));  // Monday, ten minutes before the reset
    ASSERT_EQ(dungeons->CurrentDungeonDay, 0);
    // Copied before the clock moves, because the model's own value becomes 1 at the reset.
    const int battleDay = dungeons->CurrentDungeonDay;
    PassDailyResetTo(AfterReset(1, minutes(5)));  // the battle ends on Tuesday
    ASSERT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld1"), 4);

    dungeons->CompleteDungeonStage("DungeonWorld1", 0, 1, battleDay);
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld1"), 4) << "Tuesday's attempts are untouched";
    EXPECT_EQ(dungeons->GetStagesCompletedInDungeon("DungeonWorld1"), 1) << "and the win still counts";
    // DungeonWorld0 has 0 attempts on Tuesday. The battle day 0 differs from today's 1, so the
    // lack of attempts does not refuse the win.
    dungeons->CompleteDungeonStage("DungeonWorld0", 0, 1, battleDay);
    EXPECT_EQ(dungeons->GetStagesCompletedInDungeon("DungeonWorld0"), 1)
        << "a tower closed since, with no attempts today, still records the win";

    dungeons->CompleteDungeonStage("DungeonWorld1", 1, 1, dungeons->CurrentDungeonDay);
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld1"), 3) << "a battle of today pays today";
}

TEST_F(DungeonTest, APaidResetRefillsEveryTowerOpenTodayAndNeverGoesBelowZero) {
    // Set before the daily reset is raised, since that reset hands out the day's paid resets from
    // it. The value is static and outlives the test; TearDown restores it.
    ServerVarsModel::DungeonAttemptResetDailyMax = 1;
    UnlockDungeons();
    PassDailyResetTo(AfterReset(0, minutes(60)));
    ASSERT_EQ(dungeons->AttemptResetsAvailable, 1);
    dungeons->CompleteDungeonStage("DungeonWorld0", 0, 1);
    dungeons->CompleteDungeonStage("DungeonWorld0", 1, 1);
    dungeons->CompleteDungeonStage("DungeonWorld1", 0, 1);
    ProgressEvents events(*dungeons);
    // One paid reset serves both open towers: DungeonWorld0 goes from 0 back to 2 and
    // DungeonWorld1 from 2 to 3. DungeonWorld3 is closed and is not reported.
    dungeons->ResetDungeonAttempts();
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld0"), 2);
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld1"), 3);
    EXPECT_EQ(events.changes, (std::vector<std::string>{"DungeonWorld0", "DungeonWorld1"}));
    EXPECT_EQ(dungeons->AttemptResetsAvailable, 0);

    dungeons->ResetDungeonAttempts();
    EXPECT_EQ(dungeons->AttemptResetsAvailable, 0) << "never below zero";
    EXPECT_EQ(events.changes.size(), 2u) << "full towers raise nothing";
}

TEST_F(DungeonTest, TheLadderShowsTheNextStageOverTheCompletedOnesAtMostAHundred) {
    UnlockDungeons();
    PassDailyResetTo(AfterReset(0, minutes(60)));
    EXPECT_EQ(Indices(dungeons->GetDungeonStages("DungeonWorld0", 100)), (std::vector<int>{0}));
    dungeons->CompleteDungeonStage("DungeonWorld0", 0, 1);
    dungeons->CompleteDungeonStage("DungeonWorld0", 1, 1);
    // Both attempts are spent, yet stage 2 is still listed as the next one. The fourth stage,
    // index 3, stays hidden until stage 2 is won.
    EXPECT_EQ(Indices(dungeons->GetDungeonStages("DungeonWorld0", 100)), (std::vector<int>{2, 1, 0}));
    // The limit cuts from the bottom: the next stage stays and the oldest completed ones drop out.
    EXPECT_EQ(Indices(dungeons->GetDungeonStages("DungeonWorld0", 2)), (std::vector<int>{2, 1}));
    EXPECT_TRUE(dungeons->GetDungeonStages("DungeonWorld9", 100).empty());
    EXPECT_TRUE(log.Contains("The dungeon DungeonWorld9 could not be found."));
}

TEST_F(DungeonTest, NamesDayTextsAndColoursFollowTheTowerId) {
    EXPECT_EQ(dungeons->GetAvailableDungeonDaysText("DungeonWorld0"),
              "<#50788C>" + LocalizationModel::GetLocalizedString("DUNGEON_DAY_0") + ", " +
                  LocalizationModel::GetLocalizedString("DUNGEON_DAY_3") + "</color>");
    EXPECT_EQ(dungeons->GetAvailableDungeonDaysText("DungeonWorld1"), "<#C0A22E>Monday, Tuesday</color>");
    // A tower on no day gets the bare word, without the colour tags around the other texts.
    EXPECT_EQ(dungeons->GetAvailableDungeonDaysText("DungeonWorld3"), "None");
    EXPECT_TRUE(log.Contains("Dungeon DungeonWorld3 is never available."));
    EXPECT_EQ(DungeonModel::GetDungeonColourNameFromId("DungeonWorld3"), "Red");
    EXPECT_EQ(DungeonModel::GetDungeonColourNameFromId("Elsewhere"), "Blue") << "an unknown id takes the first row";
    // Indices start at 0 and shown names at 1, so index 2 is named " - 3".
    const DungeonStageInfo& stage = Stage("DungeonWorld1", 2);
    EXPECT_EQ(DungeonModel::GetLocalizedStageName(stage), DungeonModel::GetLocalizedDungeonName("DungeonWorld1") + " - 3");
    EXPECT_EQ(stage.FarmRewards.size(), 2u);
    EXPECT_FLOAT_EQ(stage.BonusMultiplier, 1.5f);
    // The ladder's entries are identical in the document, so the higher level can only come from
    // the stage's place in the ladder.
    EXPECT_GT(Stage("DungeonWorld1", 2).BaseLevel, Stage("DungeonWorld1", 0).BaseLevel) << "the ladder gets harder";
}

TEST_F(DungeonTest, ProgressAndTheShownTowerAreSavedAndADayLaterTheAttemptsAreNew) {
    UnlockDungeons();
    PassDailyResetTo(AfterReset(0, minutes(60)));
    dungeons->CompleteDungeonStage("DungeonWorld0", 0, 1);
    dungeons->CompleteDungeonStage("DungeonWorld1", 0, 1);
    dungeons->SetLastSelectedDungeon("DungeonWorld1");

    // `now` is unchanged, so the start falls on the dungeon day of the save and keeps its counts:
    // 2 - 1 = 1 and 3 - 1 = 2. Restart also fetches the model pointer anew; references taken from
    // the old run must not be used after it.
    Restart();  // the same Monday
    EXPECT_EQ(dungeons->GetStagesCompletedInDungeon("DungeonWorld0"), 1);
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld0"), 1) << "the day's spent attempt stays spent";
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld1"), 2);
    EXPECT_EQ(dungeons->LastSelectedDungeon(), "DungeonWorld1");
    EXPECT_EQ(dungeons->NextResetTime, ZVTime::GetNextDayReset());

    // Only the clock moves; no daily reset is raised. The new start has to notice by itself that
    // the saved reset time has passed.
    now = AfterReset(3, minutes(60));  // Thursday: only the first tower opens
    Restart();
    EXPECT_EQ(dungeons->CurrentDungeonDay, 3);
    EXPECT_EQ(dungeons->GetStagesCompletedInDungeon("DungeonWorld1"), 1) << "the climb stays";
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld0"), 1) << "Thursday's grant";
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld1"), 0) << "closed on Thursdays";
    EXPECT_EQ(dungeons->LastSelectedDungeon(), "DungeonWorld0") << "a closed tower gives way to an open one";
}

TEST_F(DungeonTest, ASaveWithoutAResetTimeStartsEveryTowerAtTheBottom) {
    UnlockDungeons();
    PassDailyResetTo(AfterReset(0, minutes(60)));
    dungeons->CompleteDungeonStage("DungeonWorld0", 0, 1);
    SaveDict<ISavableGame> saved;
    dungeons->Save(saved);
    // Everything else stays in the save, including the completed stage of DungeonWorld0, so it is
    // the missing time alone that makes the load drop the progress.
    saved.Remove(DungeonModel::DungeonParsingTags::NEXT_RESET_TIME);
    dungeons->Load(saved);
    EXPECT_TRUE(log.Contains("Resetting dungeon progress!"));
    // The check of the towers comes after both steps, Load and then this handler; by then Monday's
    // grant of 2 is there again.
    dungeons->SaveLoadedHandler();
    EXPECT_EQ(dungeons->GetStagesCompletedInDungeon("DungeonWorld0"), 0);
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld0"), 2);
}

TEST_F(DungeonTest, ASyncReplacesTheProgressAndTheResets) {
    UnlockDungeons();
    PassDailyResetTo(AfterReset(0, minutes(60)));
    // The count of resets sits in the same dictionary as the towers, so its key has to be told
    // apart from a tower id.
    auto parsed = engine::Value::FromJson(R"({"dungeon_progression": {"resets_available": 3,
        "DungeonWorld1": {"complete_stages": 2, "attempts_available": 1}}})");
    ASSERT_TRUE(parsed);
    dungeons->Sync(parsed.Value().AsDictionary());
    EXPECT_EQ(dungeons->AttemptResetsAvailable, 3);
    // The synced numbers are taken as they are: 2 stages, although none was won in this run.
    EXPECT_EQ(dungeons->GetStagesCompletedInDungeon("DungeonWorld1"), 2);
    EXPECT_EQ(dungeons->GetDungeonProgress("DungeonWorld0"), nullptr) << "a tower the sync lacks has no progress";
    // DungeonWorld0 is open on Monday too, but without a progress entry it is not chosen.
    EXPECT_EQ(dungeons->GetLeastProgressedOpenDungeon(0), "DungeonWorld1");
}

}  // namespace
