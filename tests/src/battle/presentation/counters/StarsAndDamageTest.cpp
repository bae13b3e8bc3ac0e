// The star requirements of the wave counter, the shot's damage with the battle's total, and
// the team damage, as a player sees them in a battle.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/battle/controller/CoreGameController.h"
#include "src/app/GameParameterTags.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "src/model/GeneralizedEventStageInfo.h"
#include "tests/src/battle/presentation/counters/CounterFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace countertest {
namespace {

// Drives the HUD's counters with hand-raised battle events and reads back what they show, so no
// ball has to be shot. The star tests raise turn events against set thresholds and start their own
// battles. The damage tests get a battle and one enemy from their SetUp, then invoke that enemy's
// delegates between the balls-ready and balls-returned events. The battle statistics serve as the
// second opinion on turn counts and damage totals. The two tests of number texts call static
// functions and need no battle.
class StarsTest : public CounterFixture {
protected:
    /// The next player turn starts (the battle statistics count it) and the HUD redraws.
    void NextPlayerTurn() {
        // The old turn is closed before the next one opens. The engine then has to step, because
        // raising the events alone does not give the HUD a frame to redraw in.
        controller->Events().OnTurnEndPlayer.Invoke();
        controller->Events().OnTurnStartPlayer.Invoke();
        engine_.Step();
        engine_.Step();
    }
    static int Turns() { return CoreGameController::instance()->Machinery().Stats()->Counters().PlayerTurnCount; }
    // Builds the expected text from the localization table instead of spelling it out, so a
    // changed wording does not break the test.
    static std::string TurnsText(const char* id, int left) {
        return ZVTool::Format(LocalizationModel::GetLocalizedString(id, true), left);
    }
};

// With thresholds 5 and 8, turn t shows three stars with 5 - t turns left while t < 5, then two
// stars with 8 - t left while t < 8, then one star without a text. Turn 4 gives 5 - 4 = 1 and so
// the singular id; turn 5 gives 8 - 5 = 3.
TEST_F(StarsTest, StarsFollowTheTurnsWithFlashesShakesAndPops) {
    StartOn("Test_Stage");
    WaveCounterScript* counter = Counter<WaveCounterScript>();
    ASSERT_NE(counter, nullptr);
    // The held battle has played into its first turn on its own thresholds: these start anew.
    BattleStateEditor::Of(*controller).ShotsFor3Stars = 5;
    BattleStateEditor::Of(*controller).ShotsFor2Stars = 8;
    // The event comes after both thresholds are set and takes the turn count back to zero, which
    // the next line requires before the table can start at turn 1.
    controller->Events().OnNewGame.Invoke();
    ASSERT_EQ(Turns(), 0);
    ASSERT_TRUE(counter->starRequirementContainer->ActiveInHierarchy()) << "a campaign battle shows its stars";

    // One row per player turn. Two turns left expect a period of 1.5 without a magnitude; the last
    // turn before a star is lost expects 0.01 and 1.
    struct Turn {
        int turn;
        engine::GameObject* star;
        const char* text;  // the localization id of the turns text; nullptr: the text is hidden
        int left;
        float magnitude, period;
    };
    engine::GameObject* three = counter->starGO3.Get();
    engine::GameObject* two = counter->starGO2.Get();
    engine::GameObject* one = counter->starGO1.Get();
    const Turn turns[] = {
        {1, three, "TURNS", 4, 0, 0},   {2, three, "TURNS", 3, 0, 0},   {3, three, "TURNS", 2, 0, 1.5f},
        {4, three, "TURN", 1, 0.01f, 1}, {5, two, "TURNS", 3, 0, 0},     {6, two, "TURNS", 2, 0, 1.5f},
        {7, two, "TURN", 1, 0.01f, 1},   {8, one, nullptr, 0, 0, 0},
    };
    // Before the first turn has started the stars count one turn.
    counter->UpdateStarRequirements();
    // Turn 0 is treated like turn 1: 5 - 1 = 4 turns left, not 5.
    EXPECT_EQ(counter->turnsToGetStarsText->text(), TurnsText("TURNS", 4));
    for (const Turn& expected : turns) {
        // The rows are consecutive, so one call per row is normally enough. The limit of two tries
        // keeps a count that does not move from looping forever; the assertion below then reports
        // it.
        for (int tries = 0; tries < 2 && Turns() < expected.turn; ++tries) NextPlayerTurn();
        ASSERT_EQ(Turns(), expected.turn);
        RunSeconds(0.4);  // a lost star pops for 0.3 s before the next one shows alone
        SCOPED_TRACE("turn " + std::to_string(expected.turn));
        EXPECT_EQ(counter->ActiveStar(), expected.star);
        // Checks all three stars, so a lost star that stays on beside its successor fails too.
        for (engine::GameObject* star : {three, two, one})
            EXPECT_EQ(star->ActiveSelf(), star == expected.star) << star->Name();
        EXPECT_FLOAT_EQ(counter->LastMagnitude(), expected.magnitude);
        EXPECT_FLOAT_EQ(counter->LastPeriod(), expected.period);
        ZVText* text = counter->turnsToGetStarsText.Get();
        EXPECT_EQ(text->gameObject().ActiveSelf(), expected.text != nullptr);
        // A hidden text is not compared, since the last row has no expected words.
        if (expected.text) {
            EXPECT_EQ(text->text(), TurnsText(expected.text, expected.left));
        }
    }
    // Only these two stars are ever lost, at turns 5 and 8, so only they pop. A scale other than 1
    // would mean that a pop stopped part of the way.
    for (engine::GameObject* popped : {three, two})
        EXPECT_FLOAT_EQ(popped->transform().LocalScale().x, 1) << "a pop ends at the star's size";
}

TEST_F(StarsTest, OnlyCampaignBattlesAndEventStagesThatAwardStarsShowStars) {
    struct Case {
        const char* name;
        GameType type;
        std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo> stage;
        bool shown;
    };
    // The two event stages differ in the bonus flag alone, so that flag must account for their
    // different results.
    auto stage = [](bool bonus) {
        auto info = std::make_shared<GeneralizedEvents::GeneralizedEventStageInfo>("Area00Stage03", 1, "", "",
                                                                                std::vector<Item>{});
        info->IsBonusStage = bonus;
        return info;
    };
    const Case cases[] = {
        {"campaign", GameType::MainGame, nullptr, true},
        {"event stage", GameType::GeneralizedEvent, stage(false), true},
        {"event bonus stage", GameType::GeneralizedEvent, stage(true), false},
        {"dungeon", GameType::Dungeon, nullptr, false},
    };
    for (const Case& c : cases) {
        // StartOn applies these extra entries after its default parameters, so the game type given
        // here wins.
        engine::Dictionary extra{{"gameType", static_cast<int>(c.type)}};
        // Cases without a stage add no stage entry at all, rather than one that holds null.
        if (c.stage) extra.Set(GameParameterTags::StageInfo, engine::Value::FromObject(c.stage));
        StartOn("Test_Stage", {}, extra);
        // The counter is looked up again after every start, so no pointer from the battle before
        // is used.
        WaveCounterScript* counter = Counter<WaveCounterScript>();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->starRequirementContainer->ActiveSelf(), c.shown) << c.name;
    }
}

// ---- the shot's damage and the battle's total ---------------------------------------------------

class ShotDamageTest : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the setup would go on with a half-built fixture.
        ASSERT_FALSE(HasFatalFailure());
        StartOn("Test_Stage");
        display = Counter<WavePlayerDamageText>();
        ASSERT_NE(display, nullptr);
        enemy = Spawn("Grunt");
        ASSERT_NE(enemy, nullptr);
    }
    // Reports a hit without going through the enemy's own damage code. The HP after the hit comes
    // first, then the HP before it, and each call stands alone: successive calls need not continue
    // from each other's HP.
    void Hit(float currentHp, float previousHp, float damage) {
        enemy->EnemyDamagedDelegate.Invoke(enemy, source, currentHp, previousHp, damage);
    }
    // Copies the text into a member and returns a reference to it, so each call overwrites the
    // result of the last. Do not hold two results at once.
    const std::string& Shown(const engine::Handle<ZVText>& text) {
        shown = text->text();
        return shown;
    }

    WavePlayerDamageText* display = nullptr;
    EnemyScript* enemy = nullptr;
    std::shared_ptr<Source> source = std::make_shared<CoreGameSource>();
    std::string shown;
};

TEST_F(ShotDamageTest, AShotCountsTheHpLostThenFloatsIntoTheBattlesTotal) {
    // Kept as a reference, so the comparisons further down read the running total and not a
    // snapshot.
    const BattleStats& stats = controller->Machinery().Stats()->Counters();
    EXPECT_EQ(Shown(display->totalDamageText), "0");
    controller->Events().OnBallsReady.Invoke();
    // The loss is the previous HP less the current: 10 - 6 = 4 here and 6 - 0 = 6 for the next
    // hit, 10 together. The 50.5 passed as damage does not enter the sum.
    Hit(6, 10, 4);
    Hit(0, 6, 50.5f);  // a killing hit counts the HP that was left, not its overkill
    EXPECT_FLOAT_EQ(display->WaveDamage(), 10);
    EXPECT_EQ(Shown(display->waveDamageText), "+10");
    EXPECT_TRUE(display->waveDamageText->gameObject().ActiveSelf());

    controller->Events().OnBallsReturned.Invoke();
    EXPECT_TRUE(display->waveDamageTextFloater->gameObject().ActiveSelf());
    EXPECT_EQ(Shown(display->waveDamageTextFloater), "+10");
    EXPECT_FALSE(display->waveDamageText->gameObject().ActiveSelf());
    EXPECT_EQ(Shown(display->totalDamageText), "0") << "the total waits for the float";
    // The extra 0.1 s carries the run past the end of the float, when the total takes over the
    // shot's damage.
    RunSeconds(display->floatDuration + 0.1);
    EXPECT_FALSE(display->waveDamageTextFloater->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(display->TotalDamage(), 10);
    EXPECT_EQ(Shown(display->totalDamageText), "10");

    // Loses 0.5 while no shot is under way. With the 2 lost in the next shot the total becomes 10
    // + 0.5 + 2 = 12.5.
    Hit(4.5f, 5, 0.5f);  // between shots: an enemy turn's poison
    controller->Events().OnBallsReady.Invoke();
    Hit(3, 5, 2);
    Hit(4, 3, 1);  // a heal takes nothing off
    controller->Events().OnBallsReturned.Invoke();
    RunSeconds(display->floatDuration + 0.1);
    EXPECT_EQ(Shown(display->totalDamageText), "12.5") << "the total holds every HP lost, between shots too";
    EXPECT_FLOAT_EQ(display->TotalDamage(), stats.TotalObjectDamageTaken);

    // No balls return after this hit, so the end event itself has to add the 2: 12.5 + 2 = 14.5.
    Hit(1, 3, 2);  // after the last float: the battle ends on an enemy turn
    controller->Events().OnGameEndInitiated.Invoke();
    EXPECT_EQ(Shown(display->totalDamageText), "14.5") << "the battle's end brings the total up to date";
    EXPECT_FLOAT_EQ(display->TotalDamage(), stats.TotalObjectDamageTaken);

    controller->Events().OnNewGame.Invoke();
    EXPECT_EQ(Shown(display->totalDamageText), "0") << "the next battle starts from nothing";
    EXPECT_FLOAT_EQ(display->TotalDamage(), 0);
}

TEST_F(ShotDamageTest, AShotWithoutDamageShowsAndFloatsNothing) {
    controller->Events().OnBallsReady.Invoke();
    EXPECT_FLOAT_EQ(display->WaveDamage(), 0);
    EXPECT_FALSE(display->waveDamageText->gameObject().ActiveSelf());
    controller->Events().OnBallsReturned.Invoke();
    EXPECT_FALSE(display->waveDamageTextFloater->gameObject().ActiveSelf());
    // Leaves time for a late float to land, which would change the total checked next.
    RunSeconds(1);
    EXPECT_EQ(Shown(display->totalDamageText), "0");
}

TEST_F(ShotDamageTest, HitsGlowForAFixedNumberOfFramesCriticalHitsLonger) {
    controller->Events().OnBallsReady.Invoke();
    Hit(9, 10, 1);
    EXPECT_FLOAT_EQ(display->LerpAmount(), display->damageLerpAmount);
    // The glow is counted in engine steps, not seconds, so the test steps frame by frame.
    for (int frame = 0; frame < 8; ++frame) engine_.Step();
    EXPECT_LE(display->LerpAmount(), 1e-4f) << "an ordinary hit's glow lasts 8 frames";

    // Only the critical delegate is invoked, without a hit. Glow and scale must jump at once,
    // since no step lies between this call and the checks.
    enemy->EnemyCriticalDelegate.Invoke(12);
    EXPECT_FLOAT_EQ(display->LerpAmount(), display->critLerpAmount);
    EXPECT_FLOAT_EQ(display->waveDamageText->transform().LocalScale().x, WavePlayerDamageText::CritPopScale);
    for (int frame = 0; frame < 10; ++frame) engine_.Step();
    // Ten of the twenty frames have passed, and half the glow is left.
    EXPECT_NEAR(display->LerpAmount(), 0.5f, 1e-4f);
    for (int frame = 0; frame < 10; ++frame) engine_.Step();
    EXPECT_LE(display->LerpAmount(), 1e-4f) << "a critical hit's glow lasts 20 frames";
}

TEST(ShotDamageTexts, AreRoundedAsTheGamesShortNumbers) {
    // A sum of float hits is never shown as its raw digits ("89.59999").
    const std::pair<float, const char*> cases[] = {{89.59999f, "89.6"}, {54.5f, "54.5"}, {238.13995f, "238"},
                                                   {0, "0"},            {7.26f, "7.3"},  {1234567.8f, "1.23M"},
                                                   {0.125f, "0.1"}};
    // One decimal remains at 89.59999 (89.6) but none at 238.13995 (238), and millions are
    // shortened with two decimals (1.23M).
    for (const auto& [damage, shown] : cases) EXPECT_EQ(WavePlayerDamageText::DamageText(damage), shown) << damage;
}

// ---- the team's damage ------------------------------------------------------------------------

TEST(TeamDamageTexts, OneDecimalBelowTenWholeFromTen) {
    // 9.96 rounds up to 10 and loses its decimal, while from ten on the fraction is cut: 10.7
    // gives 10 and 123.9 gives 123. 7.25 and 7.75 are exact in binary, so they are true ties and
    // go to the even digit, 7.2 and 7.8.
    const std::pair<float, const char*> cases[] = {{7.26f, "7.3"}, {9.96f, "10"}, {10.7f, "10"}, {7.25f, "7.2"},
                                                   {7.75f, "7.8"}, {7, "7"},      {0, "0"},      {123.9f, "123"}};
    for (const auto& [sum, shown] : cases) EXPECT_EQ(TeamDamageScript::DamageText(sum), shown) << sum;
}

TEST_F(ShotDamageTest, TheTeamDamageSumsTheLivingHeroesOncePerFrame) {
    TeamDamageScript* team = Counter<TeamDamageScript>();
    ASSERT_NE(team, nullptr);
    // Adds up the heroes afresh on each call, so the same lambda gives the sum before and after
    // the death.
    auto sum = [this] {
        float total = 0;
        for (const HeroScript* hero : controller->AllLivingHeroes()) total += hero->HeroDamage();
        return total;
    };
    engine_.Step();
    // With two heroes at least, the sum after one falls still has a hero in it.
    ASSERT_GE(controller->AllLivingHeroes().size(), 2u);
    EXPECT_EQ(team->totalDamageText->text(), TeamDamageScript::DamageText(sum()));

    HeroScript& fallen = FirstHero();
    const float before = sum();
    fallen.Kill(source);
    // Waits for the death to take effect, within a limit. The hero must have some damage of its
    // own, or the sum would never drop. The step after it lets the text redraw.
    RunUntil([&] { return sum() < before; }, 3);
    engine_.Step();
    ASSERT_LT(sum(), before) << "the fallen hero no longer counts";
    EXPECT_EQ(team->totalDamageText->text(), TeamDamageScript::DamageText(sum()));
}

}  // namespace
}  // namespace countertest
