// The ninjas and the ninja boss in a held battle: the smoke bomb weighed over the turn window,
// the volley at every living hero, the boss's mark (never a fallen hero), its marker, its fan of
// sais, and its leap's candidates and landing.

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/battle/board/StageScript.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/NinjaAbilities.h"
#include "src/battle/abilities/NinjaBossAbilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/kinds/NinjaEnemies.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "tests/src/battle/abilities/BossFamilyFixture.h"

namespace abilitytest {
namespace {

// These tests put ninjas on a board whose clock moves when a test advances it, drive them through
// damage calls, turn hooks and ability calls, and then read back HP, status effects, positions and
// recorded hits. The boss tests go through MakeBoss, which lets the entrance play out, and those
// that need an attack use Attack, which makes it ready and waits for its end. The heroes, the
// controller and the hits list come from the fixture. Hits pile up there, so a test with several
// volleys clears the list before each one it counts.
class NinjaFamily : public BossFamilyFixture {
protected:
    /// The ninja boss at (column, row), its entrance over.
    NinjaBossEnemyScript* MakeBoss(int column, int row, const engine::Dictionary* parameters = nullptr) {
        // A failed creation would come back from here as null, so each test asserts the pointer
        // before its first use.
        auto* boss = MakeAs<NinjaBossEnemyScript>("NinjaBoss", column, row, parameters);
        Advance(7);
        return boss;
    }
    /// Runs the boss's attack to its end with the attack ready.
    bool Attack(NinjaBossEnemyScript& boss) {
        // A zero timer means ready. On a boss that already has its mark, this same call can bring
        // up the marker, as the marker test below relies on.
        boss.actionAbility->SetCooldownTimer(0);
        return UseAndWait(boss, T::OnAction);
    }
    // The HP is written straight into the hero's data, with no damage call, so a felled hero adds
    // nothing to the recorded hits.
    static void Fell(HeroScript& hero) { hero.data->CurrentHP = 0; }
};

// The threshold is half of the maximum HP, not half of what the ninja had at the turn start. With
// a maximum of 100 and a start at 80, the first hit takes 49.5, which is past half of 80 but short
// of 50, and nothing happens. One more point makes the loss 50.5 and sets off the bomb, unless the
// ninja is silenced.
TEST_F(NinjaFamily, ASmokeBombComesOnTheHitThatTakesTheTurnsLossToItsThreshold) {
    struct Case {
        const char* why;
        bool silenced;
        bool bombs;
    };
    const Case cases[] = {{"a ninja free to act", false, true}, {"a silenced ninja", true, false}};
    int column = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto* ninja = MakeAs<NinjaWeakEnemyScript>("NinjaWeak", column, 5);
        // The first ninja stays on the board, so the second one goes to column 4.
        column += 3;
        ASSERT_NE(ninja, nullptr);
        ninja->OverrideMaxHp(100);
        if (c.silenced)
            Effect::CreateEffect<enemytest::TestStatusEffect<EffectType::Silence>>({.target = ninja, .duration = 3});
        ninja->SetCurrentHP(80);
        // The turn start records the HP that later losses are measured from, so it has to follow
        // SetCurrentHP. The other way round, the window would open at an HP other than 80 and the
        // amounts below would no longer straddle the threshold.
        ninja->OnTurnStart();
        EXPECT_FLOAT_EQ(ninja->CurrentHPTurnStart(), 80) << "the window opens at the turn start";
        const auto source = std::make_shared<EnemySource>(ninja);
        ninja->Damage({.amount = 49.5f, .source = source});
        EXPECT_FALSE(ninja->StatusEffects().IsIntangible()) << "30.5 HP left: half the maximum is not lost yet";
        ninja->Damage({.amount = 1, .source = source});
        EXPECT_EQ(ninja->StatusEffects().IsIntangible(), c.bombs) << "29.5 HP left: the bomb goes off";
    }
}

TEST_F(NinjaFamily, AHitDuringACounterThrowPlaysNoHitAnimation) {
    auto* ninja = MakeAs<NinjaWeakEnemyScript>("NinjaWeak", 2, 5);
    ASSERT_NE(ninja, nullptr);
    ASSERT_NE(ninja->GetSprite(), nullptr);
    Advance(1);
    // The name is empty when no animation plays, and that counts as not reacting. The prefix match
    // accepts any animation whose name begins with Damage.
    auto reacting = [ninja] {
        const std::optional<std::string> playing = ninja->GetSprite()->CurrentAnimationName();
        return playing && playing->starts_with("Damage");
    };
    const auto source = std::make_shared<EnemySource>(ninja);
    struct Case {
        const char* why;
        bool throwing;
    };
    // The throwing case goes first, so a hit animation left over from the resting case cannot be
    // mistaken for a reaction during the throw.
    for (const Case& c : {Case{"mid-throw", true}, Case{"at rest", false}}) {
        SCOPED_TRACE(c.why);
        // The flag is set by hand, which tests its effect on the hit animation without staging a
        // real counter throw.
        ninja->ninjaCounterAbility->IsThrowing = c.throwing;
        const float before = ninja->CurrentHP();
        ninja->Damage({.amount = 1, .source = source});
        Flush();
        EXPECT_FLOAT_EQ(before - ninja->CurrentHP(), 1) << "the damage is taken either way";
        EXPECT_EQ(reacting(), !c.throwing);
        // Both cases end the throw and cancel the delayed attack, so that neither the flag nor a
        // pending attack carries over into the next case.
        ninja->ninjaCounterAbility->EndThrow();
        ninja->ninjaCounterAbility->StopDelayedAttack();
        Advance(1.5f);
    }
}

// A turn end restarts the count of lost HP. Each hit takes 40 of 100, below the 50 that sets off
// the bomb, while a single window over both would have counted 80.
TEST_F(NinjaFamily, ATurnEndOpensANewWindow) {
    auto* ninja = MakeAs<NinjaWeakEnemyScript>("NinjaWeak", 2, 5);
    ASSERT_NE(ninja, nullptr);
    ninja->OverrideMaxHp(100);
    ninja->SetCurrentHP(100);
    ninja->OnTurnStart();
    const auto source = std::make_shared<EnemySource>(ninja);
    ninja->Damage({.amount = 40, .source = source});
    ninja->OnTurnEnd();
    ninja->Damage({.amount = 40, .source = source});
    EXPECT_FALSE(ninja->StatusEffects().IsIntangible()) << "80 lost, but 40 in each window";
}

TEST_F(NinjaFamily, TheMediumAndStrongBombsThrowAtEveryLivingHero) {
    struct Case {
        const char* id;
        int throws;
    };
    // Hero 1 is felled once, before the loop, and stays down for all three kinds of ninja.
    Fell(*heroes[1]);
    int column = 0;
    for (const Case& c : {Case{"NinjaWeak", 0}, Case{"NinjaMedium", 1}, Case{"NinjaStrong", 1}}) {
        SCOPED_TRACE(c.id);
        hits.clear();
        auto* ninja = MakeAs<NinjaEnemyScript>(c.id, column, 6);
        column += 2;
        ASSERT_NE(ninja, nullptr);
        // The bomb is set off directly, so no HP has to be lost and the hits list holds nothing
        // but what the bomb's volley causes.
        ninja->smokeBombAbility->TriggerIntangibility();
        Advance(3);
        EXPECT_EQ(HitsOn(heroes[0]), c.throws);
        EXPECT_EQ(HitsOn(heroes[1]), 0) << "a fallen hero is never aimed at";
        // For the weak ninja the list is empty and this loop checks nothing. Its lack of a throw
        // is proved by the zero count above.
        for (const auto& [hero, amount] : hits) EXPECT_FLOAT_EQ(amount, ninja->GetDisplayDamage());
    }
}

TEST_F(NinjaFamily, TheBombsCloudLingersUntilThePlayersTurnAndThenThinsOut) {
    auto* ninja = MakeAs<NinjaWeakEnemyScript>("NinjaWeak", 2, 6);
    ASSERT_NE(ninja, nullptr);
    ninja->smokeBombAbility->TriggerIntangibility();
    Advance(5);
    const std::vector<NinjaSmokeBombLingerScript*> clouds =
        ninja->gameObject().GetComponentsInChildren<NinjaSmokeBombLingerScript>(true);
    ASSERT_EQ(clouds.size(), 1u) << "the cloud is still there seconds later";
    // The handle reads as null once the cloud is destroyed. The raw pointer from the list would be
    // left dangling by then.
    const engine::Handle<NinjaSmokeBombLingerScript> cloud(clouds.front());
    controller->Events().OnTurnStartPlayer.Invoke();
    // The two waits bracket the end of the fade: half a second before it the cloud must still
    // exist, and half a second after it the cloud must be gone.
    Advance(NinjaSmokeBombLingerScript::FADE_TIME - 0.5f);
    EXPECT_NE(cloud.Get(), nullptr) << "it thins out for two seconds";
    Advance(1);
    EXPECT_EQ(cloud.Get(), nullptr);
}

TEST_F(NinjaFamily, TheBossMarksTheNearestLivingHeroAndKeepsItWhileTheMarkerShows) {
    NinjaBossEnemyScript* boss = MakeBoss(1, 6);
    ASSERT_NE(boss, nullptr);
    auto [nearest, other] = NearestAndOther(*boss);
    boss->UpdateHeroTargeting();
    EXPECT_EQ(boss->AttackHero.Get(), nearest);

    boss->ActivateTargetingPS();
    ASSERT_TRUE(boss->IsTargetingShown());
    // The hero and the position are set together, so the mark is consistent while it is moved by
    // hand to the farther hero.
    boss->AttackHero = other;
    boss->AttackPosition = other->transform().Position();
    boss->UpdateHeroTargeting();
    EXPECT_EQ(boss->AttackHero.Get(), other) << "the marker keeps the mark, though another hero is nearer";

    Fell(*other);
    boss->UpdateHeroTargeting();
    EXPECT_EQ(boss->AttackHero.Get(), nearest) << "a fallen hero does not keep the mark";
    EXPECT_TRUE(boss->IsTargetingShown()) << "the marker moved with the mark";

    // The marker goes before the last hero falls, so the mark kept in the next step cannot be put
    // down to a marker still showing.
    boss->DestroyTargetingPS();
    Fell(*nearest);
    boss->UpdateHeroTargeting();
    EXPECT_EQ(boss->AttackHero.Get(), nearest) << "with nobody standing the mark stays";
    // AttackHero and MarkedHero differ here: the first still points at the fallen hero, while the
    // second gives null because that hero is no longer a valid target.
    EXPECT_EQ(boss->MarkedHero(), nullptr);
}

TEST_F(NinjaFamily, TheMarkerShowsWhenTheAttackIsReady) {
    NinjaBossEnemyScript* boss = MakeBoss(2, 6);
    ASSERT_NE(boss, nullptr);
    boss->actionAbility->SetCooldownTimer(2);
    boss->OnTurnEnd();
    EXPECT_NE(boss->MarkedHero(), nullptr) << "marked at the turn end";
    EXPECT_FALSE(boss->IsTargetingShown()) << "no marker while the attack waits";
    // No turn hook runs between this call and the check, so the change of the timer itself has to
    // bring up the marker.
    boss->actionAbility->SetCooldownTimer(0);
    EXPECT_TRUE(boss->IsTargetingShown()) << "the marker comes as the cooldown reaches ready";
    ASSERT_TRUE(Attack(*boss));
    Advance(1);
    EXPECT_FALSE(boss->IsTargetingShown()) << "the attack's end removes it";
}

TEST_F(NinjaFamily, TheFanHitsOnlyTheMarkedHeroAndNeverAFallenOne) {
    // The fan lists the marked column first, then the one to its right, then the one to its left.
    EXPECT_EQ(NinjaBossActionAbility::FanColumns(4), (std::vector<int>{4, 5, 3}));
    NinjaBossEnemyScript* boss = MakeBoss(2, 6);
    ASSERT_NE(boss, nullptr);
    auto [nearest, other] = NearestAndOther(*boss);
    // Every hero gets an evasion of 1, so a hit that is recorded below shows that evasion was not
    // applied to it.
    for (HeroScript* hero : heroes) hero->data->Evasion = 1;

    boss->AttackHero = other;
    boss->AttackPosition = other->transform().Position();
    ASSERT_TRUE(Attack(*boss));
    Advance(2);
    EXPECT_EQ(HitsOn(other), 1) << "one sai in the marked hero's column, and it ignores evasion";
    EXPECT_EQ(HitsOn(nearest), 0);
    for (const auto& [hero, amount] : hits) EXPECT_FLOAT_EQ(amount, boss->actionAbility->GetCurrentDamage());

    hits.clear();
    Fell(*other);
    // AttackHero still points at the fallen hero when this attack starts, so the attack has to
    // choose a new mark for itself.
    ASSERT_TRUE(Attack(*boss));
    Advance(2);
    EXPECT_EQ(HitsOn(other), 0) << "the fallen mark is not struck";
    EXPECT_EQ(HitsOn(nearest), 1) << "the living hero is marked and struck instead";

    hits.clear();
    Fell(*nearest);
    EXPECT_TRUE(Attack(*boss)) << "with nobody standing the attack still completes";
    Advance(2);
    EXPECT_TRUE(hits.empty());
}

TEST_F(NinjaFamily, TheLeapsCandidatesKeepOffTheEdgesAndTheBossesColumn) {
    const engine::Dictionary band = Override("NinjaBossMoveAbility", {{"MinJumpRowNum", 2}, {"MaxJumpRowNum", 7}});
    NinjaBossEnemyScript* boss = MakeBoss(2, 7, &band);
    ASSERT_NE(boss, nullptr);
    NinjaBossMoveAbility& move = *boss->moveAbility;
    // With a footprint of two by two, the pawn at (4, 3) blocks the anchors in columns 3 and 4 and
    // rows 2 and 3. These are the four positions erased from the expected set below.
    Make("PawnWoodSquare", 4, 3);

    std::set<std::pair<int, int>> calm, any;
    // The list is cleared before each call, so that the candidates of one query cannot count
    // towards the other.
    move.potentialJumpPositions.clear();
    move.GetPotentialJumpPositions({.onlyEmptyCells = true, .skipOwnerColumn = true});
    for (BoardPosition p : move.potentialJumpPositions) calm.insert({p.Column(), p.Row()});
    move.potentialJumpPositions.clear();
    move.GetPotentialJumpPositions({.skipOwnerColumn = true});
    for (BoardPosition p : move.potentialJumpPositions) any.insert({p.Column(), p.Row()});

    // Rows 2 to 7 - 2 - 1; columns 1 to 7 - 2 - 1, never the boss's own column 2.
    const std::set<std::pair<int, int>> expectedAny = {{1, 2}, {3, 2}, {4, 2}, {1, 3}, {3, 3}, {4, 3},
                                                       {1, 4}, {3, 4}, {4, 4}};
    EXPECT_EQ(any, expectedAny);
    std::set<std::pair<int, int>> expectedCalm = expectedAny;
    for (auto taken : {std::pair{3, 2}, {4, 2}, {3, 3}, {4, 3}}) expectedCalm.erase(taken);
    EXPECT_EQ(calm, expectedCalm) << "a calm boss avoids every anchor whose footprint holds the pawn";

    move.potentialJumpPositions = {BoardPosition(StageScript::Of(controller), 1, 2), BoardPosition(StageScript::Of(controller), 4, 4), BoardPosition(StageScript::Of(controller), 3, 3), BoardPosition(StageScript::Of(controller), 1, 4),
                                   BoardPosition(StageScript::Of(controller), 4, 2)};
    move.OrderByDistance();
    // The order is copied before the draws, so the comparison does not depend on what a draw may
    // do to the list.
    const std::vector<BoardPosition> ordered = move.potentialJumpPositions;
    // One draw could hit the right pair by luck. If the choice were spread evenly over three
    // positions, twenty draws would miss the third about 3 times in 10,000.
    for (int draw = 0; draw < 20; ++draw) {
        const BoardPosition chosen = move.ChooseJumpPosition();
        EXPECT_TRUE(chosen == ordered[0] || chosen == ordered[1]) << "one of the two farthest of five";
    }
}

TEST_F(NinjaFamily, AnEnragedBossLandsOnAnEnemyAndKillsIt) {
    const engine::Dictionary band = Override("NinjaBossMoveAbility", {{"MinJumpRowNum", 2}, {"MaxJumpRowNum", 5}});
    NinjaBossEnemyScript* boss = MakeBoss(3, 7, &band);
    ASSERT_NE(boss, nullptr);
    boss->IsEnraged = true;
    // Rows 2 only; columns 1, 2 and 4 (3 is the boss's): pawns cover every candidate's footprint.
    std::vector<engine::Handle<EnemyScript>> pawns;
    // The five pawns leave no candidate free: anchor 1 covers columns 1 and 2, anchor 2 covers 2
    // and 3, and anchor 4 covers 4 and 5.
    for (int column = 1; column <= 5; ++column) pawns.emplace_back(Make("PawnWoodSquare", column, 2));
    boss->OnMove();
    EXPECT_TRUE(boss->IsMoving);
    RunUntil([&] { return !boss->IsMoving; }, 10);
    ASSERT_FALSE(boss->IsMoving) << "the leap completes";
    Flush();
    const BoardPosition landed = boss->BoardPosition();
    EXPECT_EQ(landed.Row(), 2);
    EXPECT_NE(landed.Column(), 3);
    EXPECT_FALSE(boss->StatusEffects().IsIntangible()) << "the leap's intangibility goes at the landing";
    for (int column = 1; column <= 5; ++column) {
        // The boss is two columns wide. Landing at column 4, for example, must kill the pawns in
        // columns 4 and 5 and leave those in 1 to 3 alive.
        const bool under = column == landed.Column() || column == landed.Column() + 1;
        EnemyScript* pawn = pawns[size_t(column - 1)].Get();
        // A killed pawn may already be destroyed, so a null handle counts as dead.
        EXPECT_EQ(!pawn || pawn->IsDead, under) << "column " << column;
    }
}

TEST_F(NinjaFamily, ABossWithNoCandidateLeapsOntoItsOwnPlace) {
    // By the same row rule as above the band runs from 4 to 3 - 2 - 1 = 0, so it is empty. The
    // move must still finish, or IsMoving would stay set.
    const engine::Dictionary band = Override("NinjaBossMoveAbility", {{"MinJumpRowNum", 4}, {"MaxJumpRowNum", 3}});
    NinjaBossEnemyScript* boss = MakeBoss(2, 6, &band);
    ASSERT_NE(boss, nullptr);
    boss->OnMove();
    RunUntil([&] { return !boss->IsMoving; }, 10);
    EXPECT_FALSE(boss->IsMoving);
    EXPECT_EQ(boss->BoardPosition(), BoardPosition(StageScript::Of(controller), 2, 6));
}

TEST_F(NinjaFamily, CriticalBallHitsHurtTheBossByItsFactor) {
    const engine::Dictionary half = Override("NinjaBossDamagedAbility", {{"CritDamageMult", 0.5f}});
    NinjaBossEnemyScript* boss = MakeBoss(2, 6, &half);
    ASSERT_NE(boss, nullptr);
    struct Case {
        const char* why;
        std::shared_ptr<Source> source;
        float lost;
    };
    const Case cases[] = {{"a critical ball hit", std::make_shared<BallSource>(nullptr, true), 5},
                          {"an ordinary ball hit", std::make_shared<BallSource>(nullptr, false), 10},
                          {"an enemy's hit", std::make_shared<EnemySource>(boss), 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // One boss takes all three hits, so the HP is read anew for each case. With a factor of
        // 0.5 the critical hit of 10 costs 5, and the others cost the full 10.
        const float before = boss->CurrentHP();
        boss->Damage({.amount = 10, .source = c.source});
        EXPECT_FLOAT_EQ(before - boss->CurrentHP(), c.lost);
    }
}

TEST_F(NinjaFamily, TheBossEnragesBelowItsThresholdAndAttacksEveryTurnThen) {
    struct Case {
        float share;
        bool enrages;
    };
    int column = 0;
    // The comparison is strict: at exactly 0.3 of the maximum HP the boss stays calm, and at 0.299
    // it enrages at the turn start.
    for (const Case& c : {Case{0.3f, false}, Case{0.299f, true}}) {
        SCOPED_TRACE(c.share);
        NinjaBossEnemyScript* boss = MakeBoss(column, 6);
        column += 3;
        ASSERT_NE(boss, nullptr);
        boss->SetCurrentHP(boss->MaxHP() * c.share);
        boss->OnTurnStart();
        EXPECT_EQ(boss->IsEnraged, c.enrages);
        EXPECT_EQ(boss->actionAbility->Cooldown == 0, c.enrages) << "the enrage frees the attack every turn";
        Advance(4);
    }
}

}  // namespace
}  // namespace abilitytest
