/*
 * Drives win and lose conditions with hand-raised battle events and checks when each completes and
 * what the checker reports. Conditions come from GameConditionChecker::InitGameCondition or are
 * built directly, listen to the running battle's events, and signal completion once. A
 * GameConditionChecker holds a winning and a losing list, drops conditions as they complete, and
 * reports through OnGameEndedDelegate when a list runs empty. Conditions are tied to the
 * controller's current battle, so a battle has to be started before they are built.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <set>
#include <sstream>
#include <vector>

#include "src/battle/board/StageDesignInfo.h"
#include "src/battle/board/StageGenerator.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/GameConditionChecker.h"
#include "tests/src/battle/controller/end/EndFixture.h"

namespace {

using endtest::EndFixture;

// Starts each test inside a running battle and turns short texts into battle events, so that the
// case tables can list event sequences as data.
class GameConditions : public EndFixture {
protected:
    // The base set-up comes first because it registers the templates that the battle's board and
    // heroes need.
    void SetUp() override {
        EndFixture::SetUp();
        StartBattle(GameType::MainGame);
    }

    /// Raises the named battle events: "wave", "enemyTurn", "heroDies <slot>", "heroBack <slot>",
    /// "kill <id> [tag]" (an enemy dies) and "remove <id>" (an enemy leaves without dying).
    void Raise(const std::string& event) {
        // Words that are absent leave their strings empty: "wave" has no argument, and "kill
        // Goblin" yields an enemy without tags. "kill Ogre Boss" spawns the id Ogre with the
        // single tag Boss.
        std::istringstream words(event);
        std::string verb, argument, tag;
        words >> verb >> argument >> tag;
        if (verb == "wave") return WaveCompleted();
        if (verb == "enemyTurn") return EnemyTurnEnded();
        if (verb == "heroDies") return HeroDies(std::stoi(argument));
        if (verb == "heroBack") return HeroResurrected(std::stoi(argument));
        // Both remaining verbs need an enemy on the board first. They differ only in how it goes,
        // which is what separates a counted kill from a mere removal.
        EnemyScript* enemy = SpawnEnemy(argument, tag.empty() ? std::vector<std::string>{} : std::vector{tag});
        if (verb == "kill") return EnemyDies(enemy);
        if (verb == "remove") return EnemyRemoved(enemy);
        FAIL() << "unknown event " << event;
    }
};

// `completesAt` counts from 0 within `events`, so 1 means that the second event completes the
// condition.
struct ConditionCase {
    const char* name;
    GameConditionType type;
    const char* data;  // JSON object
    std::vector<std::string> events;
    int completesAt;  // index of the event that completes it; -1: never
};

TEST_F(GameConditions, EachTypeCompletesFromItsBattleEventsAndOnlyOnce) {
    // In "the third counted kill", the Goblin at 0, the Orc at 2 and the Goblin at 4 count, while
    // the removal at 1 and the wave at 3 do not, hence 4. With a resurrection, the count goes 1,
    // 0, 1, 2 and is met at index 3. A requirement of 0 or below is met as soon as an enemy is
    // destroyed, even one that did not die, but not by a wave.
    const ConditionCase cases[] = {
        {"waves: the second", GameConditionType::DefeatWaves, R"({"Count": 2})", {"wave", "wave", "wave"}, 1},
        {"waves: 0 is like 1", GameConditionType::DefeatWaves, R"({"Count": 0})", {"wave", "wave"}, 0},
        {"waves: not from enemy turns or kills", GameConditionType::DefeatWaves, R"({"Count": 1})",
         {"enemyTurn", "kill Goblin"}, -1},
        {"turns: the third enemy turn", GameConditionType::TurnElapsed, R"({"Turns": 3})",
         {"enemyTurn", "wave", "enemyTurn", "enemyTurn"}, 3},
        {"turns: reads Turns, not Count", GameConditionType::TurnElapsed, R"({"Count": 3})", {"enemyTurn"}, 0},
        {"heroes: the last one by default", GameConditionType::HeroesDie, R"({"Count": 0})",
         {"heroDies 0", "heroDies 1"}, 1},
        {"heroes: a count of 1", GameConditionType::HeroesDie, R"({"Count": 1})", {"heroDies 0"}, 0},
        {"heroes: a resurrection pushes it back", GameConditionType::HeroesDie, R"({"Count": 2})",
         {"heroDies 0", "heroBack 0", "heroDies 0", "heroDies 1"}, 3},
        {"enemies: the third counted kill", GameConditionType::DefeatEnemies, R"({"Count": 3})",
         {"kill Goblin", "remove Goblin", "kill Orc", "wave", "kill Goblin", "kill Goblin"}, 4},
        {"enemies: only the listed id counts", GameConditionType::DefeatEnemies, R"({"Count": 1, "IDs": "OgreBoss"})",
         {"kill Goblin", "kill Ogre", "kill OgreBoss"}, 2},
        {"enemies: only enemies with a listed tag", GameConditionType::DefeatEnemies,
         R"({"Count": 2, "Tags": ["Boss", "Elite"]})", {"kill A Boss", "kill B Pawn", "kill C Elite"}, 2},
        {"enemies: id and tag must both match", GameConditionType::DefeatEnemies,
         R"({"Count": 1, "IDs": ["Ogre"], "Tags": "Boss"})", {"kill Ogre Pawn", "kill Troll Boss", "kill Ogre Boss"},
         2},
        {"enemies: leaving without dying does not count", GameConditionType::DefeatEnemies, R"({"Count": 1})",
         {"remove Goblin", "remove Goblin"}, -1},
        {"enemies: 0 is met at the first destroyed enemy", GameConditionType::DefeatEnemies, R"({"Count": 0})",
         {"wave", "remove Goblin", "kill Goblin"}, 1},
        {"enemies: a counted kill past 0 still completes", GameConditionType::DefeatEnemies, R"({})",
         {"kill Goblin"}, 0},
        {"enemies: a negative count too", GameConditionType::DefeatEnemies, R"({"Count": -2})", {"remove Goblin"}, 0},
        {"tournament: never", GameConditionType::Tournament, R"({"Scored": true})",
         {"wave", "enemyTurn", "kill Goblin", "heroDies 0", "heroDies 1"}, -1},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartBattle(GameType::MainGame);  // every case on a fresh battle with living heroes
        // Built after the battle has started, because the condition takes its events and its
        // heroes from the controller's present battle.
        std::unique_ptr<GameCondition> condition = GameConditionChecker::InitGameCondition(
            controller, c.type, engine::Value::FromJson(c.data).Value().AsDictionary());
        // Hides the fixture's member of the same name: these are event indices, not handed-back
        // results.
        std::vector<int> completions;
        // Declared outside the loop because the handler captures it by reference and records the
        // event being raised at that moment.
        int index = 0;
        engine::Subscription sub = condition->OnGameConditionCompleted.Subscribe([&](GameCondition* completed) {
            EXPECT_EQ(completed, condition.get());
            completions.push_back(index);
        });
        for (; index < int(c.events.size()); ++index) Raise(c.events[size_t(index)]);
        // Comparing the whole list checks the moment and the number of completions together. For
        // two waves out of three raised it must be exactly {1}; a second signal at index 2 would
        // make it {1, 2}.
        EXPECT_EQ(completions, c.completesAt < 0 ? std::vector<int>{} : std::vector<int>{c.completesAt});
        EXPECT_EQ(condition->IsComplete(), c.completesAt >= 0);
    }
}

TEST_F(GameConditions, CompletionIsFinalAndCountersStopMoving) {
    auto condition = GameConditionChecker::InitGameCondition(controller, GameConditionType::HeroesDie,
                                                             engine::Dictionary{{"Count", 1}});
    // The cast gives access to the counter, which the base type does not offer here. It relies on
    // HeroesDie being built as a HeroesDeadCondition.
    auto& heroes = static_cast<HeroesDeadCondition&>(*condition);
    // With a Count of 1 this single death completes the condition, so the resurrection and the
    // second death below both come after completion.
    HeroDies(0);
    ASSERT_TRUE(heroes.IsComplete());
    HeroResurrected(0);
    HeroDies(1);
    EXPECT_EQ(heroes.CurrentKillCount, 1) << "a completed condition no longer counts";
    EXPECT_TRUE(heroes.IsComplete()) << "a resurrection after completion changes nothing";
}

// `counter` casts to the concrete class of its `type` and reads that class's requirement, so the
// two must be paired correctly in each row.
struct EmptyDataCase {
    GameConditionType type;
    std::function<int(GameCondition&)> counter;
    int expected;
};

TEST_F(GameConditions, EmptyDataBuildsWithTheDefaultsOfItsKeys) {
    // Enemies and waves default to 0, turns and heroes to -1. Tournament has no counter to read,
    // so its function returns a constant 0.
    const EmptyDataCase cases[] = {
        {GameConditionType::DefeatEnemies,
         [](GameCondition& c) { return static_cast<DefeatEnemiesCondition&>(c).EnemiesKillRequirement; }, 0},
        {GameConditionType::DefeatWaves,
         [](GameCondition& c) { return static_cast<WaveDefeatedCondition&>(c).WavesRemaining; }, 0},
        {GameConditionType::TurnElapsed,
         [](GameCondition& c) { return static_cast<SurviveCondition&>(c).TurnsRemaining; }, -1},
        {GameConditionType::HeroesDie,
         [](GameCondition& c) { return static_cast<HeroesDeadCondition&>(c).HeroesToKill; }, -1},
        {GameConditionType::Tournament, [](GameCondition&) { return 0; }, 0},
    };
    for (const EmptyDataCase& c : cases) {
        SCOPED_TRACE(ZVTool::GetEnumString(c.type));
        std::unique_ptr<GameCondition> condition;
        ASSERT_NO_THROW(condition = GameConditionChecker::InitGameCondition(controller, c.type, {}));
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(condition->Type(), c.type);
        EXPECT_EQ(c.counter(*condition), c.expected);
        // A default of 0 or -1 does not complete a condition while it is being built; completion
        // needs a battle event.
        EXPECT_FALSE(condition->IsComplete());
    }
}

TEST_F(GameConditions, TypesWithoutARuleThrow) {
    // Covers named types that have no rule as well as 42, a number cast to the enumeration, so an
    // unknown value must end in the exception and not in a null condition.
    for (GameConditionType type : {GameConditionType::None, GameConditionType::CollectCollectibles,
                                   GameConditionType::TakeDamage, static_cast<GameConditionType>(42)}) {
        SCOPED_TRACE(int(type));
        EXPECT_THROW(GameConditionChecker::InitGameCondition(controller, type, engine::Dictionary{{"Count", 1}}),
                     GameConditionNotImplemented);
    }
    // The checker refuses a design that holds one, after good conditions.
    const GameConditionInfos win{GameConditionInfo("DefeatWaves", {{"Count", 1}}),
                                 GameConditionInfo("TakeDamage", {{"Count", 1}})};
    // The constructor itself throws, so no checker comes into being with just the DefeatWaves
    // condition in its list.
    EXPECT_THROW(GameConditionChecker(controller, win, StageDesignInfo::GetDefaultLoseConditions()),
                 GameConditionNotImplemented);
}

// `id` and `tags` describe the enemy, `data` the condition. The two expectations are separate
// because each filter is asked on its own.
struct EnemyFilterCase {
    const char* name;
    const char* data;
    std::string id;
    std::set<std::string, std::less<>> tags;
    bool idMatches;
    bool tagMatches;
};

TEST_F(GameConditions, DefeatEnemiesReadsIdsAndTagsAsListsOrOneText) {
    // An absent or empty filter lets everything through: with only IDs given, the tag check is
    // true even for an enemy without tags. For tags, one shared entry is enough, so an enemy with
    // "Enemy" and "Boss" matches "Boss".
    const EnemyFilterCase cases[] = {
        {"no ids, no tags: every enemy", R"({"Count": 1})", "Goblin", {"Pawn"}, true, true},
        {"one id as a text", R"({"IDs": "OgreBoss"})", "OgreBoss", {}, true, true},
        {"one id as a text, other enemy", R"({"IDs": "OgreBoss"})", "Goblin", {}, false, true},
        {"an id list", R"({"IDs": ["Goblin", "Orc"]})", "Orc", {}, true, true},
        {"ids as numbers match their decimal text", R"({"IDs": [12, 7]})", "7", {}, true, true},
        {"an empty text is no id", R"({"IDs": ""})", "Goblin", {}, true, true},
        {"one tag as a text", R"({"Tags": "Boss"})", "X", {"Enemy", "Boss"}, true, true},
        {"a tag list, none carried", R"({"Tags": ["Elite", "Boss"]})", "X", {"Pawn"}, true, false},
        {"a tag list, one carried", R"({"Tags": ["Elite", "Boss"]})", "X", {"Elite"}, true, true},
    };
    for (const EnemyFilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No event is raised here, so the missing Count in most rows has no influence on the
        // result.
        DefeatEnemiesCondition condition(controller, engine::Value::FromJson(c.data).Value().AsDictionary());
        EXPECT_EQ(condition.ContainsEnemyID(c.id), c.idMatches);
        EXPECT_EQ(condition.ContainsTag(c.tags), c.tagMatches);
    }
}

TEST_F(GameConditions, DefeatEnemiesKeepsDuplicateIdsOnceAndNamesASingleOne) {
    // The repeated id is logged and then stored once. That leaves one distinct id, which
    // GetEnemyId can name.
    DefeatEnemiesCondition duplicated(controller, engine::Value::FromJson(R"({"IDs": ["Ogre", "Ogre"]})")
                                                      .Value()
                                                      .AsDictionary());
    EXPECT_TRUE(log.Contains("Duplicated enemyIDs"));
    EXPECT_EQ(duplicated.GetEnemyId(), "Ogre") << "one distinct id";

    DefeatEnemiesCondition two(controller, engine::Value::FromJson(R"({"IDs": ["Ogre", "Troll"], "Tags": "Boss"})")
                                               .Value()
                                               .AsDictionary());
    // With two distinct ids there is no single one to name, so the text is empty. The tag given as
    // plain text is still returned as a list of one.
    EXPECT_EQ(two.GetEnemyId(), "");
    EXPECT_EQ(two.EnemyTags(), std::vector<std::string>{"Boss"});
}

// Records the checker's reports in order, true for a win and false for a loss, so tests can check
// their number as well as their value.
class ConditionChecker : public GameConditions {
protected:
    std::vector<bool> reports;
    // The caller keeps the returned subscription for as long as it wants reports recorded.
    engine::Subscription Listen(GameConditionChecker& checker) {
        return checker.OnGameEndedDelegate.Subscribe([this](bool win) { reports.push_back(win); });
    }
};

// The conditions are completed in the reverse of their design order, which shows that the order of
// completion does not matter.
TEST_F(ConditionChecker, WinsWhenEveryWinConditionHasCompleted) {
    const GameConditionInfos win{GameConditionInfo("DefeatWaves", {{"Count", 2}}),
                                 GameConditionInfo("TurnElapsed", {{"Turns", 1}})};
    GameConditionChecker checker(controller, win, StageDesignInfo::GetDefaultLoseConditions());
    engine::Subscription sub = Listen(checker);
    // Left standing on the board so that there is an enemy for the win to clear.
    EnemyScript* standing = SpawnEnemy("Goblin");
    std::vector<bool> standingDeadAtReport;
    // The enemy's state is read inside the report. Checking after the event could not tell whether
    // the board was cleared before or after the win was told.
    engine::Subscription atReport =
        checker.OnGameEndedDelegate.Subscribe([&](bool) { standingDeadAtReport.push_back(standing->IsDead); });
    ASSERT_EQ(checker.WinningConditions().size(), 2u);
    EXPECT_EQ(checker.WinningConditions()[0]->Type(), GameConditionType::DefeatWaves) << "design order";

    // Completes TurnElapsed, whose limit is 1. It leaves the list, so DefeatWaves moves to the
    // front.
    EnemyTurnEnded();
    EXPECT_TRUE(reports.empty()) << "one of two win conditions leaves the battle running";
    ASSERT_EQ(checker.WinningConditions().size(), 1u);
    EXPECT_EQ(checker.WinningConditions()[0]->Type(), GameConditionType::DefeatWaves);
    WaveCompleted();
    WaveCompleted();
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(standingDeadAtReport, std::vector<bool>{true}) << "the board is cleared before the win is told";
    EXPECT_TRUE(checker.WinningConditions().empty());
    EXPECT_EQ(checker.LosingConditions().size(), 1u);

    // A later completion that leaves a list empty reports again; EndGame keeps the first.
    HeroDies(0);
    // The second death empties the losing list and causes another report. It is again true: the
    // winning list is already empty, so the lost heroes do not turn the win into a loss.
    HeroDies(1);
    EXPECT_EQ(reports, (std::vector<bool>{true, true}));
    atReport.Reset();
}

TEST_F(ConditionChecker, LosesWhenEveryLoseConditionHasCompleted) {
    // A HeroesDie count of 0 stands for the whole team, so both deaths are needed; two enemy turns
    // must follow before the losing list is empty.
    const GameConditionInfos lose{GameConditionInfo("HeroesDie", {{"Count", 0}}),
                                  GameConditionInfo("TurnElapsed", {{"Turns", 2}})};
    GameConditionChecker checker(controller, StageDesignInfo::GetDefaultWinConditions(), lose);
    engine::Subscription sub = Listen(checker);
    HeroDies(0);
    HeroDies(1);
    EXPECT_TRUE(reports.empty()) << "the turn condition is still open";
    EnemyTurnEnded();
    EnemyTurnEnded();
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(ConditionChecker, ItsListsAreCopies) {
    GameConditionChecker checker(controller, StageDesignInfo::GetDefaultWinConditions(),
                                 StageDesignInfo::GetDefaultLoseConditions());
    // Clearing the returned list must not touch the checker, whose own list still holds the
    // default win condition afterwards.
    GameConditionChecker::ConditionList copy = checker.WinningConditions();
    copy.clear();
    EXPECT_EQ(checker.WinningConditions().size(), 1u);
}

TEST_F(ConditionChecker, ATournamentStageIsNeverWonByConditions) {
    GameConditionChecker checker(controller, {GameConditionInfo("Tournament", {{"Scored", true}})},
                                 StageDesignInfo::GetDefaultLoseConditions());
    engine::Subscription sub = Listen(checker);
    // Raises the events that would complete wave, turn and enemy conditions, several times over,
    // to show that none of them wins a tournament stage.
    for (int i = 0; i < 5; ++i) {
        WaveCompleted();
        EnemyTurnEnded();
        EnemyDies(SpawnEnemy("Goblin"));
    }
    EXPECT_TRUE(reports.empty());
    // Losing still works as usual: the default lose condition completes with the second hero and
    // gives the only report.
    HeroDies(0);
    HeroDies(1);
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(ConditionChecker, TheNextBattleTakesTheLastOnesBoardAndItsConditionsAway) {
    // The conditions live in the board's generator, so they go with the battle's tree.
    const engine::Handle<StageScript> firstBoard = controller->State().CurrentStage;
    ASSERT_TRUE(firstBoard);
    // Makes sure the first board really held conditions, since otherwise its disappearance would
    // prove nothing about them.
    ASSERT_FALSE(firstBoard->Generator()->GetWinningConditions().empty());
    StartBattle(GameType::MainGame);
    // Destroyed objects go at the end of a frame, so a few frames must pass before the old handle
    // is checked.
    RunSeconds(0.1);
    EXPECT_FALSE(firstBoard) << "the first battle's board outlived it";
    ASSERT_TRUE(controller->State().CurrentStage);
    // The new board has to bring conditions of its own, not merely be rid of the previous ones.
    EXPECT_FALSE(controller->State().CurrentStage->Generator()->GetWinningConditions().empty());
}

}  // namespace
