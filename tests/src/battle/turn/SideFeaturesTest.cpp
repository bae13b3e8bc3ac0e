// The battle's side features: the gauntlet merchant's potion rules, the end of a tournament
// battle when its tournament closes, story dialogs closing the battle's panels and pointing
// at a skill button or a board position for the first shot.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameTutorialPointing.h"
#include "src/battle/controller/GauntletMerchantEffects.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentState.h"
#include "src/ui/AlertPanelScript.h"
#include "tests/src/battle/turn/TurnFixture.h"
#include "tests/support/BattleStateEditor.h"
#include "tests/support/LogCapture.h"
#include "src/ui/AlertPanels.h"

namespace {

using Perk = GauntletMerchantPerkType;
using turntest::TurnFixture;

// A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, 1.5 gives 2 and 0.5 gives 0.
// Rounding halves away from zero, as std::round does, would give 3 for 2.5 and fail. Other
// fractions go to the nearest number, so 2.6 gives 3, and a perk that is absent counts as 0.
TEST(GauntletMerchantPotions, StartOfBattleEffectsRoundHalvesToEven) {
    struct Case {
        GauntletModel::PerkEffects perks;
        int charge;
        int cooldownReduction;
    };
    const std::vector<Case> cases{
        {{{Perk::Mana, 2.5f}}, 2, 0},
        {{{Perk::Mana, 3.5f}}, 4, 0},
        {{{Perk::Mana, 2.6f}, {Perk::Readiness, 1.5f}}, 3, 2},
        {{{Perk::Readiness, 0.5f}}, 0, 0},
        // Stamina and the stat potions change nothing at the start.
        {{{Perk::Stamina, 3}, {Perk::Strength, 1}, {Perk::Accuracy, 1}}, 0, 0},
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto effects = GauntletMerchantEffects::StartOfGameEffects(c.perks);
        EXPECT_EQ(effects.charge, c.charge);
        EXPECT_EQ(effects.cooldownReduction, c.cooldownReduction);
    }
}

// A multiplier perk is a bonus on top of 1, so 0.1 becomes 1.1 and 0.25 becomes 1.25, while the
// crit chance of 0.1 passes through unchanged. Mana and Stamina yield no hero buff, which is why
// five perks give three buffs.
TEST(GauntletMerchantPotions, HeroBuffsAddOneToMultipliersButNotToCritChance) {
    const auto buffs = GauntletMerchantEffects::HeroBuffs(
        {{Perk::Strength, 0.1f}, {Perk::Toughness, 0.25f}, {Perk::Accuracy, 0.1f}, {Perk::Mana, 2}, {Perk::Stamina, 1}});
    // Stops the test on a wrong count, since the lines below index the list directly.
    ASSERT_EQ(buffs.size(), 3u);
    EXPECT_EQ(buffs[0].bonusType, "DamageMult");
    EXPECT_FLOAT_EQ(buffs[0].amount, 1.1f);
    EXPECT_EQ(buffs[1].bonusType, "HPMult");
    EXPECT_FLOAT_EQ(buffs[1].amount, 1.25f);
    EXPECT_EQ(buffs[2].bonusType, "CritChance");
    EXPECT_FLOAT_EQ(buffs[2].amount, 0.1f);
}

TEST(TournamentStates, TheServersWordsNameTheStates) {
    testsupport::LogCapture log;
    EXPECT_EQ(GetTournamentStateFromServerString("not_registered"), TournamentState::NotRegistered);
    EXPECT_EQ(GetTournamentStateFromServerString("awaiting_players"), TournamentState::Waiting);
    EXPECT_EQ(GetTournamentStateFromServerString("ongoing"), TournamentState::Ongoing);
    EXPECT_EQ(GetTournamentStateFromServerString("finalizing"), TournamentState::Finalizing);
    EXPECT_EQ(GetTournamentStateFromServerString("finalized"), TournamentState::Finalized);
    // Checked before the unknown word is tried, to show that the known words log nothing. Matching
    // is case-sensitive: "Finalized" with a capital is unknown, so it is logged and falls back to
    // NotRegistered.
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(GetTournamentStateFromServerString("Finalized"), TournamentState::NotRegistered);
    EXPECT_TRUE(log.Contains("Can't determine the tournament state for Finalized"));
}

// Adds to the turn fixture what these tests share: starting a battle of a given type, feeding in a
// tournament status, reaching the session's tutorial pointing and opening a panel.
class SideFeatures : public TurnFixture {
protected:
    void StartOfType(GameType type) {
        engine::Dictionary parameters = Parameters("Test_Stage");
        parameters.Set("gameType", static_cast<int>(type));
        StartBattle(parameters);
        SpawnEnemy(0, 8);  // keeps the wave going
    }
    // Feeds the status through the shared tournament model, in the nested shape the model parses,
    // so a battle learns of it through the model and not from a direct call.
    static void TournamentReports(const char* status) {
        TournamentModel::instance()->ParseAndUpdateTournamentData(
            engine::Dictionary{{"tournament", engine::Dictionary{{"status", status}}}});
    }
    CoreGameTutorialPointing& Pointing() const {
        CoreGameTutorialPointing* pointing = controller->Session()->TutorialPointing();
        // An ASSERT_ macro cannot be used here, because it returns without a value and this
        // function returns a reference.
        EXPECT_NE(pointing, nullptr);
        return *pointing;
    }
    static PanelScript* OpenPanel() {
        // The templates are registered before the panel is created, so a test can open a panel at
        // any point, even before its first battle.
        RegisterAlertPanelTemplates();
        return AlertPanels::CreateAlertPanel({});
    }
};

// The battles follow one another without a clean-up between them. Gauntlet and Tournament are each
// followed by a type without their feature, so a feature carried over from the last session would
// fail the next case.
TEST_F(SideFeatures, EachBattleHasTheSideFeaturesOfItsGameTypeAndNoneOfTheLastBattles) {
    struct Case {
        GameType type;
        bool gauntlet;
        bool tournamentForceEnd;
    };
    // One battle after the other, as a run plays them: each battle's session holds its own.
    const std::vector<Case> cases{
        {GameType::Gauntlet, true, false},   {GameType::MainGame, false, false},
        {GameType::Tournament, false, true}, {GameType::Dungeon, false, false},
        {GameType::Gauntlet, true, false},   {GameType::Offline, false, false},
    };
    for (const Case& c : cases) {
        StartOfType(c.type);
        const BattleSession* session = controller->Session();
        ASSERT_NE(session, nullptr);
        const std::string type = ZVTool::GetEnumString(c.type);
        EXPECT_EQ(session->Gauntlet() != nullptr, c.gauntlet) << type;
        EXPECT_EQ(session->TournamentForceEnd() != nullptr, c.tournamentForceEnd) << type;
        EXPECT_EQ(session->Simulation(), nullptr) << type;
        EXPECT_NE(session->TutorialPointing(), nullptr) << type;
        EXPECT_NE(session->Result(), nullptr) << type;
    }
    controller->CleanUp();
    EXPECT_EQ(controller->Session(), nullptr) << "the features go with the session";
}

// The tournament battle has to come first: a listener it left behind would end the campaign battle
// when the report arrives.
TEST_F(SideFeatures, ATournamentBattlesForceEndDoesNotOutliveIt) {
    StartOfType(GameType::Tournament);
    StartOfType(GameType::MainGame);  // started over it, as a restart into another mode would
    TournamentReports("finalized");
    EXPECT_FALSE(controller->State().gameEnded) << "the campaign battle heard the last battle's tournament";
    EXPECT_EQ(completions, 0);
}

TEST_F(SideFeatures, ATournamentBattleEndsRetiredOnceItsTournamentIsFinalized) {
    StartOfType(GameType::Tournament);
    // These statuses come before the final one and must leave the battle running; only "finalized"
    // ends it.
    for (const char* status : {"ongoing", "finalizing"}) {
        TournamentReports(status);
        EXPECT_FALSE(controller->State().gameEnded) << status;
    }
    TournamentReports("finalized");
    EXPECT_TRUE(controller->State().gameEnded);
    EXPECT_EQ(controller->GetGameParameter(GameParameterTags::GameResultTag, ""), "Retired");
    EXPECT_EQ(completions, 1);
    TournamentReports("finalized");  // after the end: nothing more
    EXPECT_EQ(completions, 1);
}

// Unlike the test with a replaced tournament battle, no tournament battle runs here at all, so
// this checks the campaign battle's own behaviour.
TEST_F(SideFeatures, OnlyATournamentBattleListensToItsTournament) {
    StartOfType(GameType::MainGame);
    TournamentReports("finalized");
    EXPECT_FALSE(controller->State().gameEnded);
}

TEST_F(SideFeatures, AStoryDialogDuringTheBattleClosesThePanelsOpenedInIt) {
    // Opened before the battle starts, which is what sets it apart from the panel opened
    // afterwards. The handles turn false once their panel is gone, so they can be tested after a
    // close.
    engine::Handle<PanelScript> fromTheMenu(OpenPanel());
    StartOfType(GameType::MainGame);
    engine::Handle<PanelScript> options(OpenPanel());
    Pointing().DialogStartedHandler();
    // A step is run before the handles are read, so that the closing can take effect.
    engine_.Step();
    EXPECT_FALSE(options) << "the battle's panel closes";
    EXPECT_TRUE(fromTheMenu) << "a panel opened before the battle is not the battle's";

    // The end closes the battle's panels; after it, a dialog closes nothing.
    engine::Handle<PanelScript> beforeTheEnd(OpenPanel());
    controller->EndGame(ResultEnum::Pass);
    engine_.Step();
    EXPECT_FALSE(beforeTheEnd) << "the end closes the battle's panels";
    engine::Handle<PanelScript> late(OpenPanel());
    Pointing().DialogStartedHandler();
    engine_.Step();
    EXPECT_TRUE(late);
}

// An id without a button must leave no trace but the log entry: no hand is made and no skill id is
// remembered.
TEST_F(SideFeatures, PointingAtASkillWithoutAButtonIsLoggedAndMakesNothing) {
    StartOfType(GameType::MainGame);
    testsupport::LogCapture log;
    Pointing().DialogFinishedPointAtSkillID("ActiveSkillNobodyHas");
    EXPECT_TRUE(log.Contains("ActiveSkillNobodyHas"));
    EXPECT_FALSE(Pointing().TutorialHand());
    EXPECT_TRUE(Pointing().TutorialSkillId().empty());
}

TEST_F(SideFeatures, PointingAtAPositionWaitsForTheCastThenSnapsTheAimerToIt) {
    StartOfType(GameType::MainGame);
    BattleStateEditor::Of(*controller).numSkillsActive = 1;  // a skill is being cast
    Pointing().DialogFinishedPointAtPosition(1, 2);
    // Half a second is longer than the 0.2 seconds that suffice once the cast is over, so the
    // missing snap comes from the cast and not from too little time.
    RunSeconds(0.5);
    EXPECT_EQ(firing->snapDifferential, 0) << "no snap while the skill is cast";

    BattleStateEditor::Of(*controller).numSkillsActive = 0;
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(firing->snapDifferential, CoreGameTutorialPointing::SNAP_TARGET_DIFFERENTIAL);
    // The position is relative to the board: with the stage at (3, 4), for example, the point (1,
    // 2) would snap to (4, 6).
    const engine::Vec2 board = controller->State().CurrentStage->transform().Position().xy();
    EXPECT_EQ(firing->snapPosition, board + engine::Vec2(1, 2));
}

TEST_F(SideFeatures, PointingAtAPositionIsDroppedWhenTheFirstShotWasFiredMeanwhile) {
    StartOfType(GameType::MainGame);
    BattleStateEditor::Of(*controller).numSkillsActive = 1;
    Pointing().DialogFinishedPointAtPosition(1, 2);
    // The shot is recorded before the cast ends, and no time runs in between. The waiting request
    // therefore finds the shot already fired when it could first act, and must give up instead of
    // snapping.
    BattleStateEditor::Of(*controller).HasFired = true;
    BattleStateEditor::Of(*controller).numSkillsActive = 0;
    RunSeconds(0.5);
    EXPECT_EQ(firing->snapDifferential, 0);
}

}  // namespace
