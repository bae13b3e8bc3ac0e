/*
 * Checks how a battle is started, refused, restarted and ended, and what survives from one battle
 * to the next. A test passes parameters to StartGame, which does its set-up before it returns, and
 * then reads the controller's state, its event hub, the log or the completion results. The
 * controller and its hub outlive a battle, while the objects under the battle's root belong to
 * that battle alone. Tests that play several battles go back to the Menu state before the next
 * start, and some call CleanUp and step the engine, because the old object tree is only removed at
 * the end of a frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/Player.h"
#include "src/foundation/InstanceManager.h"
#include "src/net/AnalyticsController.h"
#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/support/BattleParametersOf.h"
#include "tests/support/LogCapture.h"

namespace {

using controllertest::ControllerFixture;
using Steps = std::vector<std::string>;

/// A battle object that hears its battle's turn ends through the hub its link reaches.
class TurnEndListener : public engine::Component {
public:
    // Counts the raises, so a test can tell a deaf listener (0) from one that is subscribed twice.
    int heard = 0;

protected:
    // The link is looked up once, as the component wakes, so the object must already stand under a
    // battle's root when the component is added. Outside a battle the lookup gives null and
    // nothing is subscribed.
    void Awake() override {
        if (CoreGameController* battle = BattleLink::Of(*this))
            turnEnd_ = battle->Events().OnTurnEnd.Subscribe([this] { ++heard; });
    }

private:
    // Held as a member so that the subscription ends with the component; one that outlived it
    // would call into a destroyed object.
    engine::Subscription turnEnd_;
};

// Adds a short way to start a battle and a record of the results it reports back.
class BattleSetUp : public ControllerFixture {
protected:
    // The callback writes into this fixture, so it may only run while the test object is alive.
    void StartGame(const engine::Dictionary& parameters) {
        CoreGameController::StartGame(testsupport::BattleParametersOf(parameters), [this](const engine::Dictionary& result) {
            completions.push_back(result);
        });
    }
    // Stays empty while a battle is running; a refused start adds its result before StartGame
    // returns.
    std::vector<engine::Dictionary> completions;
};

// The subscriptions are made before the first battle and kept through the second, and the shared
// list records the order in which the events arrive.
TEST_F(BattleSetUp, RunsAtOnceInItsOrderAndASubscriberFromBeforeTheBattleHearsEveryBattle) {
    // Declared before the subscriptions, whose handlers hold a reference to it: locals are
    // destroyed in reverse order, so the handlers are gone before the list is.
    Steps steps;
    engine::Subscription early = controller->Events().OnTurnEnd.Subscribe([&] { steps.push_back("early OnTurnEnd"); });
    engine::Subscription state =
        Spine().GameStateChangedDelegate.Subscribe([&](GameState s) { steps.push_back("state " + ZVTool::GetEnumString(s)); });
    engine::Subscription newGame = controller->Events().OnNewGame.Subscribe([&] {
        steps.push_back("OnNewGame");
        EXPECT_NE(controller->State().CoreGameGO, nullptr) << "the battle is set up before OnNewGame";
    });

    StartGame(Parameters("Test_Stage"));
    EXPECT_EQ(steps, (Steps{"state CoreGame", "OnNewGame"})) << "the set-up ran inside StartGame";
    // The turn end is raised by hand, so the step list changes only because of this call.
    CoreGameController::FireEvent(controller->Events().OnTurnEnd);
    EXPECT_EQ(steps, (Steps{"state CoreGame", "OnNewGame", "early OnTurnEnd"}));
    EXPECT_TRUE(completions.empty()) << "a battle that began has no result yet";

    // The next battle keeps every subscriber: none goes deaf from the second battle on.
    steps.clear();
    // The state subscription is still active, which is why the second list begins with the change
    // to Menu.
    Spine().ChangeGameState(GameState::Menu);
    StartGame(Parameters("Test_Stage"));
    CoreGameController::FireEvent(controller->Events().OnTurnEnd);
    EXPECT_EQ(steps, (Steps{"state Menu", "state CoreGame", "OnNewGame", "early OnTurnEnd"}));
}

// Also shows that the set-up does not stop at building objects: with no enemies on the stage it
// runs on to turn 1.
TEST_F(BattleSetUp, BuildsTheRootWithTheTeamRecordAndReadsTheGameType) {
    engine::Dictionary parameters = Parameters("Test_Stage");
    parameters.Set("gameType", "Dungeon");  // an enumeration may come as its name
    StartGame(parameters);
    ASSERT_NE(controller->State().CoreGameGO, nullptr);
    EXPECT_EQ(controller->State().CoreGameGO->Name(), "Core Game");
    ASSERT_NE(controller->State().Player, nullptr);
    EXPECT_EQ(controller->State().Player->gameObject().Name(), "Player");
    // Being a child of the root is what makes the team record go away together with its battle.
    EXPECT_EQ(controller->State().Player->transform().Parent(), &controller->State().CoreGameGO->transform());
    EXPECT_EQ(controller->State().GameType, GameType::Dungeon);
    EXPECT_EQ(controller->GameParameters().Find("StageID")->AsString(), "Test_Stage");
    EXPECT_EQ(controller->State().Turn, 1) << "an empty board's opening leads straight into the first player turn";
    EXPECT_EQ(controller->State().CurrentTurnType, CoreGameController::TurnType::PlayerTurn);
}

// Follows the link of three objects, one made by the battle, one placed deep under its root and
// one outside, through the end of the battle and the start of the next.
TEST_F(BattleSetUp, WhatABattleBuildsReachesThatBattleAndNothingElseReachesOne) {
    StartGame(Parameters("Test_Stage"));
    // Sits two levels below the root, so the link has to be found through its ancestors and not
    // just its parent.
    engine::GameObject* deep = engine::GameObject::Create("Deep", &controller->State().Player->transform());
    EXPECT_EQ(BattleLink::Of(*controller->State().Player), controller) << "the team record, made under the root";
    EXPECT_EQ(BattleLink::Of(*deep), controller) << "any depth under the root";
    engine::GameObject* outside = engine::GameObject::Create("Outside");
    EXPECT_EQ(BattleLink::Of(*outside), nullptr) << "an object of no battle reaches none";

    Spine().ChangeGameState(GameState::Menu);
    // The engine is not stepped after this, so the old tree still exists and the pointer to the
    // deep object may be used up to the end of the test.
    controller->CleanUp();
    // The ended battle's tree stands until the frame's end, and reaches its own battle's record.
    EXPECT_EQ(BattleLink::Of(*deep), controller) << "an ended battle's object, before the next begins";
    StartGame(Parameters("Test_Stage"));
    EXPECT_EQ(BattleLink::Of(*controller->State().Player), controller) << "the next battle's root links again";
    // The same controller serves both battles, so an object of the old one must be cut off
    // explicitly once the new one begins, or it would act on the wrong battle.
    EXPECT_EQ(BattleLink::Of(*deep), nullptr) << "the old battle's object, still standing, reaches nothing";
    EXPECT_EQ(BattleLink::Of(*outside), nullptr);
    // This object is not under a battle's root, so ending the battle does not remove it and the
    // test has to do so.
    engine::Destroy(outside);
}

// Unlike the test above, there is no return to the menu here: the old and the new tree exist side
// by side right after the restart.
TEST_F(BattleSetUp, ARestartLetsNoObjectOfTheOldBattleReachTheNewOne) {
    StartGame(Parameters("Test_Stage"));
    engine::GameObject* old = engine::GameObject::Create("Old", &controller->State().Player->transform());
    ASSERT_EQ(BattleLink::Of(*old), controller);
    // The controller pointer is the same before and after a restart, so the serial is what tells
    // the two battles apart.
    const uint64_t first = controller->BattleSerial();
    controller->RestartGame();  // the old tree goes only at the frame's end
    ASSERT_NE(controller->BattleSerial(), first);
    EXPECT_EQ(BattleLink::Of(*old), nullptr);
    EXPECT_EQ(BattleLink::Of(*controller->State().Player), controller);
}

// Separates the life of the session from that of its record: the session is gone after the
// clean-up, while the record can still be read.
TEST_F(BattleSetUp, TheSessionHoldsTheRecordKeptAfterTheEndAndTheSeedAndStageOfTheParameters) {
    const uint64_t seed = 4242;
    // Calls the controller directly because the fixture's short form passes no seed. The result is
    // not needed, so the completion does nothing.
    CoreGameController::StartGame(testsupport::BattleParametersOf(Parameters("Test_Stage"), seed),
                                  [](const engine::Dictionary&) {});
    ASSERT_NE(controller->Session(), nullptr);
    // Compares addresses, not contents: both ways must lead to one record, since two copies could
    // drift apart.
    EXPECT_EQ(&controller->Session()->State(), &controller->State()) << "the running session's record";
    EXPECT_EQ(controller->State().Seed, 4242u);
    EXPECT_EQ(controller->State().Stage.id, "Test_Stage");
    Spine().ChangeGameState(GameState::Menu);
    controller->CleanUp();
    EXPECT_EQ(controller->Session(), nullptr) << "no battle runs";
    EXPECT_EQ(controller->State().Seed, 4242u) << "the ended battle's record stays readable";
    EXPECT_TRUE(controller->State().IsCoreGameCleaningUp);
}

// Watches one listener through the end of its battle, then checks that the hub is as it was before
// and that a listener of the next battle works normally.
TEST_F(BattleSetUp, ALateRaiseOfAnEndedBattleReachesNoneOfItsObjectsAndTheNextBattleHearsOnlyItsOwn) {
    StartGame(Parameters("Test_Stage"));
    // Taken before the listener is added, so it counts the subscriptions that exist without it and
    // can be compared with the next battle's.
    const size_t listenersOfABattle = controller->Events().OnTurnEnd.Count();
    auto* first = engine::GameObject::Create("First", &controller->State().CoreGameGO->transform())
                      ->AddComponent<TurnEndListener>();
    // The raw pointer is no longer valid once the tree is removed; the handle can still be asked
    // whether the object exists.
    const engine::Handle<TurnEndListener> firstHandle(first);
    CoreGameController::FireEvent(controller->Events().OnTurnEnd);
    EXPECT_EQ(first->heard, 1) << "a battle object hears its battle through its link";

    Spine().ChangeGameState(GameState::Menu);
    controller->CleanUp();
    // Raised by a late callback while the ended battle's tree is still there: the battle is
    // torn down, so nothing hears it.
    CoreGameController::FireEvent(controller->Events().OnTurnEnd);
    // Reading through the raw pointer is still allowed here because the frame has not ended yet.
    EXPECT_EQ(first->heard, 1) << "an ended battle raises nothing";
    engine_.Step();  // the tree goes at the end of the frame
    ASSERT_FALSE(firstHandle) << "the ended battle's objects went with its root";

    StartGame(Parameters("Test_Stage"));
    // A subscription left behind by the first listener would make this count one higher.
    EXPECT_EQ(controller->Events().OnTurnEnd.Count(), listenersOfABattle)
        << "no subscription of the ended battle is left on the hub";
    auto* second = engine::GameObject::Create("Second", &controller->State().CoreGameGO->transform())
                       ->AddComponent<TurnEndListener>();
    CoreGameController::FireEvent(controller->Events().OnTurnEnd);
    EXPECT_EQ(second->heard, 1) << "the next battle's object hears its battle once";
}

// The machinery belongs to the controller and stays the same from battle to battle, but a battle
// object can reach it only while its own session runs.
TEST_F(BattleSetUp, ABattleObjectReachesTheMachineryThroughItsSessionAndALateCallbackOfAnEndedBattleFindsNone) {
    // Read before the first start, so the pointer can be compared with the one found during the
    // battles.
    FiringScript* firing = controller->Machinery().Firing();
    ASSERT_NE(firing, nullptr) << "the controller made its machinery as it woke";
    EXPECT_EQ(InstanceManager::GetInstance<FiringScript>(), nullptr) << "no registry entry: the controller's alone";
    StartGame(Parameters("Test_Stage"));
    // A handle shows whether the old team record still exists, which the checks after the clean-up
    // rely on before they dereference it.
    const engine::Handle<Player> team(controller->State().Player.Get());
    ASSERT_TRUE(team);
    EXPECT_EQ(BattleSession::Of(*team), controller->Session());
    EXPECT_EQ(FiringScript::Of(*team), firing) << "a battle object reaches the aimer through its session";
    EXPECT_EQ(controller->Session()->Stats(), controller->Machinery().Stats());

    Spine().ChangeGameState(GameState::Menu);
    controller->CleanUp();
    // A late callback of the ended battle, while its tree still stands, finds no battle.
    ASSERT_TRUE(team);
    // The team record still exists at this point, so the null comes from the ended session and not
    // from a lost object.
    EXPECT_EQ(BattleSession::Of(*team), nullptr);
    EXPECT_EQ(FiringScript::Of(*team), nullptr);
    EXPECT_NE(controller->Machinery().Stats(), nullptr) << "the statistics stay readable after the battle";
    engine_.Step();

    StartGame(Parameters("Test_Stage"));
    EXPECT_EQ(controller->Machinery().Firing(), firing) << "the next battle plays with the same machinery";
    EXPECT_EQ(FiringScript::Of(*controller->State().Player), firing);
}

// The type of the default decides how a value is read, and the default comes back when the key is
// absent or its value does not convert.
TEST_F(BattleSetUp, ReadsParametersWithTheirDefaults) {
    StartGame(Parameters("Test_Stage"));
    EXPECT_EQ(controller->GetGameParameter(GameParameterTags::AreaIndexTag, -1), -1) << "absent";
    EXPECT_EQ(controller->GetGameParameter(GameParameterTags::DungeonIdTag, ""), "") << "absent text";
    // The default passed here is None, so MainGame must have been read from the parameters.
    EXPECT_EQ(controller->GetGameParameter(GameParameterTags::GameTypeTag, GameType::None), GameType::MainGame);
    EXPECT_EQ(controller->GetGameParameter<std::string>(GameParameterTags::StageIDTag, "x"), "Test_Stage");

    Spine().ChangeGameState(GameState::Menu);
    engine::Dictionary parameters = Parameters("Test_Stage");
    parameters.Set("AreaIndex", "4");         // an int as its text
    parameters.Set("SimBallDamage", "lots");  // does not convert: logged, default
    parameters.Set("SimMode", "True");
    StartGame(parameters);
    EXPECT_EQ(controller->GetGameParameter(GameParameterTags::AreaIndexTag, -1), 4);
    // Text that is no number gives back the 2.5 passed in, not 0.
    EXPECT_FLOAT_EQ(controller->GetGameParameter(GameParameterTags::SimBallDamage, 2.5f), 2.5f);
    EXPECT_TRUE(controller->GetGameParameter(GameParameterTags::SimMode, false));
}

// The extra entries are laid over the usual parameters and replace those with the same key.
struct ProgressionCase {
    const char* name;
    engine::Dictionary extra;
    std::vector<std::string> expected;  // game type, area, stage; empty: nothing logged
};

// Indexes count from 0 in the parameters but are reported from 1, so AreaIndex 2 and StageIndex 4
// become "3" and "5". A dungeon reports its WorldID as the area, and an event its chapter.
TEST_F(BattleSetUp, LogsTheProgressionStartByGameType) {
    // Stores the game type as its number, the other form besides the name in which an enumeration
    // may be given.
    auto type = [](GameType t) { return engine::Value(static_cast<int>(t)); };
    const ProgressionCase cases[] = {
        {"campaign", {{"gameType", type(GameType::MainGame)}, {"AreaIndex", 2}, {"StageIndex", 4}},
         {"MainGame", "3", "5"}},
        // The reference's own values: a campaign stage always has its place, first counts 1.
        {"the campaign's first stage", {{"gameType", type(GameType::MainGame)}, {"AreaIndex", 0}, {"StageIndex", 0}},
         {"MainGame", "1", "1"}},
        {"dungeon", {{"gameType", type(GameType::Dungeon)}, {"WorldID", "Crypt"}, {"StageIndex", 0}},
         {"Dungeon", "Crypt", "1"}},
        {"event", {{"gameType", type(GameType::GeneralizedEvent)}, {"ChapterIndex", 1}, {"StageIndex", 9}},
         {"GeneralizedEvent", "2", "10"}},
        {"practice", {{"gameType", type(GameType::Offline)}}, {}},
    };
    for (const ProgressionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so the practice case, which logs nothing, cannot see the entry of the
        // case before it.
        std::vector<std::string> logged;
        engine::Subscription sub = AnalyticsController::instance()->ProgressionEvent.Subscribe(
            [&](GameType t, const std::string& area, const std::string& stage, ProgressionType p) {
                EXPECT_EQ(p, ProgressionType::Start);
                logged = {ZVTool::GetEnumString(t), area, stage};
            });
        engine::Dictionary parameters = Parameters("Test_Stage");
        for (const auto& [key, value] : c.extra) parameters.Set(key, value);
        // Leaves the battle of the previous case; for the first case there is none to leave.
        Spine().ChangeGameState(GameState::Menu);
        StartGame(parameters);
        EXPECT_EQ(logged, c.expected);
    }
}

// Holds the stage to ask for and a piece of text that the log must contain for it.
struct RefusalCase {
    const char* name;
    std::string stageId;
    std::string logged;
};

// Both refusals must leave the game as it was: in the menu, with no root object, no OnNewGame, and
// the caller told through the same callback that reports a normal end.
TEST_F(BattleSetUp, AStageWithoutAPlayableDesignIsRefusedAndReturnsThroughTheCompletion) {
    // Adds a design that can be found by its id but has an empty set of waves, so the second case
    // gets past the lookup and fails for a different reason than the first.
    StageDesignModel::instance()->LoadStagesFromJSON(R"({"No_Waves": {"Waves": {}}})", "TestStages");
    const RefusalCase cases[] = {
        {"an unknown stage id", "No_Such_Stage", "This level does not exist: No_Such_Stage"},
        {"a design without waves", "No_Waves", "No_Waves"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The results and the log belong to the fixture and collect over the whole test, so
        // without clearing them the second case could pass on what the first one left.
        completions.clear();
        log.messages.clear();
        int newGames = 0;
        engine::Subscription sub = controller->Events().OnNewGame.Subscribe([&] { ++newGames; });

        StartGame(Parameters(c.stageId));
        // An ASSERT, because the lines below read the first result and there may be none.
        ASSERT_EQ(completions.size(), 1u) << "the caller is told at once";
        EXPECT_EQ(completions[0].Find("result")->AsString(), "None");
        EXPECT_NE(completions[0].Find("BattleRefused")->AsString().find(c.stageId), std::string::npos);
        // The result carries the start parameters as well as the outcome, so a caller can tell
        // which start was refused.
        EXPECT_EQ(completions[0].Find("StageID")->AsString(), c.stageId) << "the parameters come back";
        EXPECT_TRUE(log.Contains("[CoreGameController] The battle cannot start"));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(newGames, 0);
        EXPECT_EQ(GameController::gameState(), GameState::Menu);
        EXPECT_EQ(engine::GameObject::Find("Core Game"), nullptr) << "nothing of the battle is built";
        // A refused start leaves the record marked as ended, so code that asks does not take it
        // for a running battle.
        EXPECT_TRUE(controller->State().gameEnded);
    }
}

// Raises the events by hand and reads the counters they drive. The second pass shows that the
// controller's own handlers are still connected and react once to an event, not twice.
TEST_F(BattleSetUp, OwnHandlersKeepTheCountersInEveryBattleAndANewBattleStartsThemAtZero) {
    for (int battle = 0; battle < 2; ++battle) {
        SCOPED_TRACE(battle);
        StartGame(Parameters("Test_Stage"));
        EXPECT_EQ(controller->State().numSkillsActive, 0) << "a new battle starts its counters at zero";
        // The events are raised without a hero or a skill, so the handlers that keep these
        // counters have to work with null arguments.
        controller->Events().OnTargetingStarted.Invoke(nullptr, nullptr);
        controller->Events().OnActiveSkillUsed.Invoke(nullptr, nullptr);
        controller->Events().OnHeroSkillPersistentEffectStart.Invoke(nullptr, nullptr);
        EXPECT_TRUE(controller->State().IsTargetingActive);
        EXPECT_EQ(controller->State().numSkillsActive, 1);
        EXPECT_TRUE(controller->IsActiveSkillSecondaryEffectActive());
        // The completion of the skill takes the count back to 0, and targeting is off afterwards
        // without an event of its own in this test.
        controller->Events().OnActiveSkillComplete.Invoke(nullptr, nullptr);
        controller->Events().OnHeroSkillPersistentEffectComplete.Invoke(nullptr, nullptr);
        EXPECT_FALSE(controller->State().IsTargetingActive);
        EXPECT_EQ(controller->State().numSkillsActive, 0);
        EXPECT_FALSE(controller->IsActiveSkillSecondaryEffectActive());
        // Leaves the count at 1 when the battle ends, so the zero expected at the top of the next
        // pass can only come from a reset.
        controller->Events().OnActiveSkillUsed.Invoke(nullptr, nullptr);  // left counting
        Spine().ChangeGameState(GameState::Menu);
    }
}

// Covers both keys alone and together, the limits 0 and 10 of the charge, and a value above the
// bar.
TEST_F(BattleSetUp, ADeveloperStartSetsTheTeamsChargeCutToTheBarAndEveryBallsDurability) {
    struct Case {
        const char* name;
        // An optional keeps "not given" apart from 0: an absent key starts with the usual 3
        // points, while a given 0 starts with none.
        std::optional<int> charge;      // "StartingCharge"; none: the key is absent
        std::optional<int> durability;  // "BallDurability"; none: the key is absent
        int expectedCharge;
        // 0 means that the durability of the balls is not overridden.
        int expectedOverride;
        bool warned;
    };
    // The fixture's profile is below level 10: the bar holds 10 points.
    const Case cases[] = {
        {"no key: the usual start", std::nullopt, std::nullopt, 3, 0, false},
        {"a dear start", 7, std::nullopt, 7, 0, false},
        {"an empty start", 0, std::nullopt, 0, 0, false},
        {"a full bar", 10, std::nullopt, 10, 0, false},
        {"beyond the bar: full, with a warning", 40, std::nullopt, 10, 0, true},
        {"balls that wear out", std::nullopt, 3, 3, 3, false},
        {"both", 5, 1, 5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's log inside the loop, so a warning from one case cannot be found by
        // the next.
        testsupport::LogCapture log;
        engine::Dictionary parameters = Parameters("Test_Stage");
        // The key is set only when the case has a value, since setting it to 0 would be a
        // different start.
        if (c.charge) parameters.Set(GameParameterTags::StartingChargeTag, *c.charge);
        if (c.durability) parameters.Set(GameParameterTags::BallDurabilityTag, *c.durability);
        StartGame(parameters);
        const Player* team = controller->State().Player.Get();
        ASSERT_NE(team, nullptr);
        EXPECT_EQ(team->CurrentCharge(), c.expectedCharge);
        // The starting value is stored after the cut as well: for 40 both numbers are 10.
        EXPECT_EQ(team->StartingCharge, c.expectedCharge);
        EXPECT_EQ(controller->State().BallDurabilityOverride, c.expectedOverride);
        // Checked in both directions: 40 must warn, and exactly 10 must not.
        EXPECT_EQ(log.Contains("more than the bar's 10"), c.warned);
        Spine().ChangeGameState(GameState::Menu);
    }
}

}  // namespace
