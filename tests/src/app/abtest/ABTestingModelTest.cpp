/*
 * Checks how the test groups reach the model and when they turn the aiming hint on. Groups arrive
 * through Sync from the "ab_testing" object, and ShouldTurnHintAimerOn then combines them with the
 * game state, the battle's mode and its stage. The first tests drive the model directly on a bare
 * engine; the last two run the game through its loading, because an unlocked campaign stage can
 * move the hint group back to Control. Game state, singletons and the data folder are shared by
 * the process, so tests put them back when they finish.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Value.h"
#include "engine/storage/DataFolder.h"
#include "src/app/ABTestingModel.h"
#include "src/app/GameController.h"
#include "src/model/MainCampaignModel.h"
#include "src/foundation/GameType.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/StageRef.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Dictionary;
using Upgrade = ABTestingModel::UpgradeFlowAbTestGroups;
using Hint = ABTestingModel::HintAimerTestGroups;
using Opening = ABTestingModel::OpeningSequenceAbTestGroups;

struct Groups {
    Upgrade upgrade;
    Hint hint;
    Opening opening;
};

// Uses EXPECT, not ASSERT, so one wrong group does not hide the state of the other two.
void ExpectGroups(const ABTestingModel& model, const Groups& expected) {
    EXPECT_EQ(model.UpgradeFlowAbTestGroup, expected.upgrade);
    EXPECT_EQ(model.HintAimerTestGroup, expected.hint);
    EXPECT_EQ(model.OpeningSequenceAbTestGroup, expected.opening);
}

/// A battle: its mode and its stage.
struct Battle {
    GameType type;
    StageRef stage;
};

Battle CampaignBattle() { return {GameType::MainGame, StageRef::Design("Area01Stage03")}; }
Battle BattleOf(GameType type, const char* stage) { return {type, StageRef::Design(stage)}; }
// The game state is not a parameter: the answer also depends on GameController::gameState(), which
// the calling test has to set first.
bool HintOn(const ABTestingModel& model, const Battle& battle) {
    return model.ShouldTurnHintAimerOn(battle.type, battle.stage);
}

// Gives each test an engine and a model that has not been synced. The destructor body runs before
// the members are destroyed, so the singletons are reset while the engine still exists.
class ABTestingSync : public testing::Test {
protected:
    // The quitting flag is static and may be left set by an earlier run; it is cleared in the
    // constructor body, after the member initializer has already asked for the model.
    ABTestingSync() { GameController::isGameQuitting() = false; }
    ~ABTestingSync() override { InstanceManager::Reset(); }

    engine::Engine engine;
    ABTestingModel* model = ABTestingModel::instance();
};

// These starting values are not the defaults of a sync: an empty "ab_testing" object gives
// UpgradeFlow and NoOpeningSequence, as the first row of the next test shows.
TEST_F(ABTestingSync, BeforeAnySyncEveryGroupIsItsFirstValueAndTheHintIsOff) {
    ExpectGroups(*model, {Upgrade::Control, Hint::Control, Opening::Control});
    EXPECT_FALSE(model->IsFirstUpgradeWithFlow);
    EXPECT_FALSE(HintOn(*model, CampaignBattle()));
}

TEST_F(ABTestingSync, GroupsFollowTheAbTestingObjectWithDefaultsForAbsentKeys) {
    // Each key is read on its own, as a number or as a member name. In the second row 1 becomes
    // UpgradePanel, 1 becomes Enabled and 0 becomes Control; in the third the missing
    // OpeningSequence falls back to NoOpeningSequence while the named groups are kept.
    const struct {
        const char* name;
        Dictionary groups;
        Groups expected;
    } cases[] = {
        {"empty object: every absent key takes its default", Dictionary{},
         {Upgrade::UpgradeFlow, Hint::Control, Opening::NoOpeningSequence}},
        {"numbers", Dictionary{{"UpgradeButton", 1}, {"HintAimer", 1}, {"OpeningSequence", 0}},
         {Upgrade::UpgradePanel, Hint::Enabled, Opening::Control}},
        {"member names", Dictionary{{"UpgradeButton", "Control"}, {"HintAimer", "Enabled"}},
         {Upgrade::Control, Hint::Enabled, Opening::NoOpeningSequence}},
        {"an unreadable value is its default", Dictionary{{"HintAimer", "Sometimes"}},
         {Upgrade::UpgradeFlow, Hint::Control, Opening::NoOpeningSequence}},
    };
    testsupport::LogCapture quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again before every sync, because the flag is already false after the previous case
        // and its clearing would not show.
        model->IsFirstUpgradeWithFlow = true;
        model->Sync(Dictionary{{"ab_testing", c.groups}});
        ExpectGroups(*model, c.expected);
        EXPECT_FALSE(model->IsFirstUpgradeWithFlow) << "cleared at every sync";
    }
}

TEST_F(ABTestingSync, SyncWithoutTheAbTestingObjectKeepsTheGroups) {
    // Moves all three groups away from their sync defaults, so a sync that wrongly applied those
    // defaults would be noticed.
    model->Sync(Dictionary{{"ab_testing", Dictionary{{"UpgradeButton", 1}, {"HintAimer", 1}, {"OpeningSequence", 0}}}});
    model->IsFirstUpgradeWithFlow = true;
    model->Sync(Dictionary{{"player", Dictionary{{"level", 3}}}});
    ExpectGroups(*model, {Upgrade::UpgradePanel, Hint::Enabled, Opening::Control});
    EXPECT_TRUE(model->IsFirstUpgradeWithFlow);
}

TEST_F(ABTestingSync, TheModelTakesPartInTheSpinesSyncAndSavesNothing) {
    const auto members = ISavableGame::Members();
    // Membership is what lets the model receive the server data along with the other savable
    // parts, without a call of its own.
    EXPECT_NE(std::find(members.begin(), members.end(), model), members.end());
    SaveDict<ISavableGame> saved;
    // The model gets a non-default group first, so an empty result cannot come from having nothing
    // worth saving.
    model->Sync(Dictionary{{"ab_testing", Dictionary{{"HintAimer", 1}}}});
    model->Save(saved);
    EXPECT_TRUE(saved.Empty()) << "the groups come only from the server";
}

TEST_F(ABTestingSync, HintStaysOffOutsideABattleEvenInTheEnabledGroup) {
    // Set on the field directly, without Sync, to leave the game state as the one condition that
    // keeps the hint off.
    model->HintAimerTestGroup = Hint::Enabled;
    GameController::gameState() = GameState::Menu;
    EXPECT_FALSE(HintOn(*model, CampaignBattle()));
}

TEST_F(ABTestingSync, HintIsOnInTheEnabledGroupsCampaignBattlesPastTheFirstStage) {
    GameController::gameState() = GameState::CoreGame;
    // The first row meets every condition, and the next three each break one of them. The last two
    // share the first stage, Area00Stage00, and differ only in the opening group: Control gives
    // the hint there, NoOpeningSequence holds it back while the stage is not completed.
    const struct {
        const char* name;
        Hint group;
        Opening opening;
        Battle battle;
        bool on;
    } cases[] = {
        {"enabled group, a campaign stage", Hint::Enabled, Opening::Control, CampaignBattle(), true},
        {"control group", Hint::Control, Opening::Control, CampaignBattle(), false},
        {"another mode's battle", Hint::Enabled, Opening::Control, BattleOf(GameType::Dungeon, "Area01Stage03"), false},
        {"a battle without a mode", Hint::Enabled, Opening::Control, BattleOf(GameType::None, "Area01Stage03"), false},
        {"the first stage after the opening sequence", Hint::Enabled, Opening::Control,
         BattleOf(GameType::MainGame, "Area00Stage00"), true},
        {"the first stage without the opening sequence, not yet completed", Hint::Enabled,
         Opening::NoOpeningSequence, BattleOf(GameType::MainGame, "Area00Stage00"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model->HintAimerTestGroup = c.group;
        model->OpeningSequenceAbTestGroup = c.opening;
        EXPECT_EQ(HintOn(*model, c.battle), c.on);
    }
    // The state outlives the test, so it goes back to Menu for whatever runs next.
    GameController::gameState() = GameState::Menu;
}

// ---- when the game has loaded ------------------------------------------------------------

/// The campaign with the first stage of area `areaIndex` unlocked or not; earlier areas
/// hold one locked stage each.
std::vector<AreaInfo> Campaign(int areaIndex, bool unlocked) {
    // One more area than the index: Campaign(4, true) makes areas 0 to 4 and unlocks the stage in
    // area 4. The index must not be negative, since back() needs at least one area.
    std::vector<AreaInfo> areas(size_t(areaIndex) + 1);
    for (AreaInfo& area : areas) area.Difficulties = {DifficultyInfo{0, {CampaignStageInfo{}}}};
    areas.back().Difficulties[0].Stages[0].StageData.StageUnlocked = unlocked;
    return areas;
}

// Covers a save in which the stage is already unlocked at load time. The third case has areas 0 to
// 2 only: its unlocked stage lies in area 2, and the missing fifth area must count as not
// unlocked.
TEST(ABTestingLoad, UnlockedFifthAreaSwitchesTheHintGroupOffWhenTheGameLoads) {
    const struct {
        const char* name;
        Hint before;
        std::vector<AreaInfo> areas;
        Hint after;
    } cases[] = {
        {"stage unlocked: off for good", Hint::Enabled, Campaign(4, true), Hint::Control},
        {"stage still locked: stays on", Hint::Enabled, Campaign(4, false), Hint::Enabled},
        {"campaign without that stage: stays on", Hint::Enabled, Campaign(2, true), Hint::Enabled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A data folder of its own: the campaign's progress is saved, and would load into the next case.
        testsupport::TempFolder folder;
        // Has to come before the GameRun, so that the run loads from the new folder and not from
        // the previous one.
        engine::DataFolder::SetPath(folder.Path());
        testsupport::GameRun run;
        // The first frame loads "PlayScene"; the second creates the singletons and loads.
        run.engine.Step();
        ABTestingModel* model = ABTestingModel::instance();
        ASSERT_NE(model, nullptr);
        model->HintAimerTestGroup = c.before;
        // Laid out once the save has loaded (a load starts the campaign fresh), before the game has.
        engine::Subscription layout = GameController::instance()->SaveLoadedDelegate.Subscribe(
            [&c] { MainCampaignModel::instance()->SetAreas(c.areas); });
        // Guards the order of the test: on a game that had already loaded, the group and the
        // campaign layout would be set too late to be looked at.
        ASSERT_FALSE(GameController::isGameLoaded());

        run.engine.RunFrames(3);
        ASSERT_TRUE(GameController::isGameLoaded());
        EXPECT_EQ(model->HintAimerTestGroup, c.after);
    }
    // The path still names the last case's temporary folder, which is gone once the loop ends.
    engine::DataFolder::SetPath({});
}

TEST(ABTestingLoad, UnlockingTheFifthAreaDuringTheRunSwitchesTheHintGroupOff) {
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    testsupport::GameRun run;
    run.engine.Step();
    ABTestingModel* model = ABTestingModel::instance();
    ASSERT_NE(model, nullptr);
    model->HintAimerTestGroup = Hint::Enabled;
    // The earlier areas' stages, so that another stage's unlock can be told apart.
    std::vector<AreaInfo> areas = Campaign(4, false);
    // The callback refers to the local areas, which are declared earlier and so outlive the
    // subscription.
    engine::Subscription layout = GameController::instance()->SaveLoadedDelegate.Subscribe(
        [&areas] { MainCampaignModel::instance()->SetAreas(areas); });
    run.engine.RunFrames(3);
    ASSERT_TRUE(GameController::isGameLoaded());
    MainCampaignModel* campaign = MainCampaignModel::instance();

    // Area 3 is the fourth area, one before the stage that matters; it starts locked, so this is a
    // real unlock and not a repeated one.
    ASSERT_TRUE(campaign->UnlockStage(CampaignStageKey{3, 0, 0}, false));
    EXPECT_EQ(model->HintAimerTestGroup, Hint::Enabled) << "another stage's unlock changes nothing";
    // No frame runs between the unlock and the check, so the group has to change within the
    // UnlockStage call itself.
    ASSERT_TRUE(campaign->UnlockStage(ABTestingModel::HINT_AIMER_DISABLE_STAGE, false));
    EXPECT_EQ(model->HintAimerTestGroup, Hint::Control);
    engine::DataFolder::SetPath({});
}

}  // namespace
