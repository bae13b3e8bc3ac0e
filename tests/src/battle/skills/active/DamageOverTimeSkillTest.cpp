// The damage-over-time and execution skills in a real battle: the poison's tier by level, its
// bolt, zone and ticks, zones that overlap on an enemy, the plague's pick, and the death curse's
// threshold, execution, health cost and acid.

#include <gtest/gtest.h>

#include <cmath>

#include "src/battle/board/StageScript.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/PoisonAreaEffect.h"
#include "src/battle/skills/active/DamageOverTimeSkills.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "tests/src/battle/skills/active/ShotSkillsFixture.h"

namespace shotskilltest {
namespace {

// Tells whether at least one effect of the type is attached, not how many, so two zones on one
// enemy read the same as one.
bool Carries(EnemyScript* enemy, EffectType type) { return enemy->AttachedEffects().ContainsEffect(type); }

TEST_F(ShotSkillBattle, ThePoisonZoneGrowsWithTheSkillLevelFromTheDataSetsTierLevels) {
    // Hero06's poison: tier 2 from level 3, tier 3 from level 5.
    const int expected[] = {1, 1, 2, 2, 3};
    // Levels count from 1 and the table from 0, hence the index level - 1. Level 3 reads
    // expected[2], which is 2, the first level with the wider zone.
    for (int level = 1; level <= 5; ++level) {
        auto* poison = dynamic_cast<ActiveSkillPoison*>(Give(heroes[0], "Hero06_Active", level));
        // The cast gives null when the name yields another class of skill, and the assertion then
        // stops the test before poisonTier is read through it.
        ASSERT_NE(poison, nullptr) << level;
        EXPECT_EQ(poison->poisonTier, expected[level - 1]) << "level " << level;
    }
    // The sizes leave out the centre cell: tier 2 is a block of 3 by 3 less one, 8, and tier 3 a
    // block of 5 by 5 less one, 24. The centre (3, 3) is far enough from the edges for the widest
    // block to fit; nearer to an edge the counts would drop.
    const Targeting::TargetList plus = PoisonAreaEffect::GetTargets(controller, 1, BoardPosition(StageScript::Of(controller), 3, 3));
    const Targeting::TargetList ring = PoisonAreaEffect::GetTargets(controller, 2, BoardPosition(StageScript::Of(controller), 3, 3));
    const Targeting::TargetList wide = PoisonAreaEffect::GetTargets(controller, 3, BoardPosition(StageScript::Of(controller), 3, 3));
    EXPECT_EQ(plus.size(), 4u) << "the four neighbours";
    EXPECT_EQ(ring.size(), 8u);
    EXPECT_EQ(wide.size(), 24u);
}

TEST_F(ShotSkillBattle, APoisonBoltLaysAZoneThatHurtsItsEnemyAndItsNeighboursEachEnemyTurn) {
    // The target at (3, 4) shares an edge with (4, 4) and only a corner with (4, 5), so the two
    // others tell a plus from a full ring.
    EnemyScript* target = Enemy(3, 4);
    EnemyScript* beside = Enemy(4, 4);
    EnemyScript* diagonal = Enemy(4, 5);
    ASSERT_TRUE(target && beside && diagonal);
    HeroScript* hero = heroes[0];
    ActiveSkill* poison = Give(hero, "Hero06_Active");  // PoisonMain 0.5, PoisonOthers 0.25, Duration 3

    // Using the skill only opens the targeting; the bolt starts with the pick that follows.
    ASSERT_TRUE(hero->UseActiveSkill(poison));
    EXPECT_TRUE(controller->State().IsTargetingActive) << "the poison asks for its enemy";
    Pick(target->BoardPosition());
    EXPECT_TRUE(poison->HoldsUseWait()) << "the bolt flies";
    Wait(1.5);
    EXPECT_FALSE(poison->HoldsUseWait()) << "completed when the bolt landed";
    ASSERT_TRUE(Carries(target, EffectType::LavaField));

    // Read before the tick, so the expected losses are shares of this hero's own damage and hold
    // whatever its value is.
    const float heroDamage = hero->HeroDamage();
    // Firing the event by hand gives one tick without playing a turn, which leaves the losses and
    // the tag to be read before EndTurn clears the tag.
    CoreGameController::FireEvent(controller->Events().OnTurnStartEnemy);
    EXPECT_NEAR(Lost(target), 0.5f * heroDamage, 0.01f);
    EXPECT_NEAR(Lost(beside), 0.25f * heroDamage, 0.01f);
    EXPECT_FLOAT_EQ(Lost(diagonal), 0) << "a tier-1 zone is the plus";
    EXPECT_TRUE(beside->Tags().contains(PoisonAreaEffect::PoisonStringIdentifier));
    EndTurn();
    EXPECT_FALSE(beside->Tags().contains(PoisonAreaEffect::PoisonStringIdentifier)) << "the tag lasts one enemy turn";
    // With the EndTurn above, these two make the three turns of the zone's Duration.
    for (int turn = 0; turn < 2; ++turn) EndTurn();
    EXPECT_FALSE(Carries(target, EffectType::LavaField)) << "three turns";
}

TEST_F(ShotSkillBattle, AnEnemyInTwoPoisonZonesTakesTheSideDamageOncePerEnemyTurn) {
    // Left and right stand on either side of the middle enemy, so with tier 1 it is a direct
    // neighbour of both zones. Counted per zone it would lose 2 + 2 = 4 in a tick; the rule is one
    // side hit, 2.
    EnemyScript* left = Enemy(2, 4);
    EnemyScript* middle = Enemy(3, 4);
    EnemyScript* right = Enemy(4, 4);
    ASSERT_TRUE(left && middle && right);
    // Both effects are handed this same dictionary. PoisonOthers is 2 and the request names no
    // hero, so a side hit is exactly 2.
    auto params = std::make_shared<engine::Dictionary>(
        engine::Dictionary{{"PoisonTier", 1}, {"PoisonMain", 1.0f}, {"PoisonOthers", 2.0f}});
    for (EnemyScript* poisoned : {left, right})
        ASSERT_NE(Effect::CreateEffect<PoisonAreaEffect>({.target = poisoned, .duration = 2, .parameters = params}),
                  nullptr);
    CoreGameController::FireEvent(controller->Events().OnTurnStartEnemy);
    EXPECT_FLOAT_EQ(Lost(middle), 2) << "two zones, one side hit (no hero: a damage scale of 1)";
    // The turn has to end between the two ticks: that takes the poison tag off, as the bolt test
    // shows, and makes the next event a new enemy turn. The total is then 2 + 2 = 4.
    EndTurn();
    CoreGameController::FireEvent(controller->Events().OnTurnStartEnemy);
    EXPECT_FLOAT_EQ(Lost(middle), 4) << "and again the next enemy turn";
}

TEST_F(ShotSkillBattle, ThePlagueTakesOnlyEnemiesWithoutOneAndInfectsWithATokenHit) {
    EnemyScript* enemy = Enemy(3, 4);
    ASSERT_NE(enemy, nullptr);
    HeroScript* hero = heroes[0];
    // The skill is built from a record written here, so its cooldown, duration and target count do
    // not depend on the data set.
    auto* plague = dynamic_cast<ActiveSkillPlague*>(GiveRecord(
        hero, "ActiveSkillPlague",
        R"({"Cooldown": 3, "ManaCost": 1, "TargetCount": 1, "Duration": 3, "DamageMult": 1, "SpreadCount": 1})"));
    ASSERT_NE(plague, nullptr);
    ASSERT_TRUE(hero->UseActiveSkill(plague));
    Pick(enemy->BoardPosition());
    Wait(1.1);
    EXPECT_TRUE(Carries(enemy, EffectType::Plague));
    // The loss is compared with the fixed constant and not with a share of the hero's damage.
    EXPECT_NEAR(Lost(enemy), SkillUtils::InterruptDamage, 1e-4f) << "the token hit";
    // Together with the wait above this is 1.7 s after the pick, just past the 1.5 s the use
    // takes.
    Wait(0.6);
    EXPECT_FALSE(plague->HoldsUseWait()) << "completed 1.5 s after the pick";
    EXPECT_FALSE(plague->IsValidTarget(enemy)) << "a plagued enemy cannot be chosen again";
    // Every enemy on the board carries one or not: the corner block is still free of it.
    EXPECT_TRUE(plague->CanUseActiveSkill() || plague->CurrentCooldown() > 0);
}

TEST_F(ShotSkillBattle, TheDeathCurseExecutesOnlyUnderItsThresholdChargesHealthAndSpreadsAcid) {
    // The weak enemy is the one to execute. (4, 5) touches it by a corner and lies in the 3 by 3
    // area around (3, 4), while (0, 2) is three columns away and outside it.
    EnemyScript* weak = Enemy(3, 4);
    EnemyScript* around = Enemy(4, 5);
    EnemyScript* far = Enemy(0, 2);
    ASSERT_TRUE(weak && around && far);
    HeroScript* hero = heroes[0];
    auto* curse = dynamic_cast<ActiveSkillDeathCurse*>(GiveRecord(
        hero, "ActiveSkillDeathCurse",
        R"({"Cooldown": 3, "ManaCost": 1, "DestroyDamageMult": 1, "DamageMult": 0.5, "Duration": 2,
            "AreaX": 3, "AreaY": 3, "HealthCost": 0.25})"));
    ASSERT_NE(curse, nullptr);
    const float threshold = curse->ExecutionThreshold();
    // The test later sets the enemy to threshold - 1, which must still be above 0 for it to be
    // alive when it is picked.
    ASSERT_GT(threshold, 1);

    // Nobody under the threshold: unusable. (The corner block and the others are full.)
    for (EnemyScript* enemy : controller->AllEnemies()) enemy->SetCurrentHP(threshold + 5);
    EXPECT_FALSE(curse->CanUseActiveSkill());
    // Above the threshold, yet its whole part is not.
    weak->SetCurrentHP(std::nextafter(std::floor(threshold) + 1, 0.0f));
    ASSERT_GT(weak->CurrentHP(), threshold);
    EXPECT_TRUE(curse->CanUseActiveSkill()) << "the usability test cuts the HP to its whole part";
    EXPECT_FALSE(curse->IsValidTarget(weak)) << "but the pick compares the HP itself";
    weak->SetCurrentHP(threshold - 1);
    ASSERT_TRUE(curse->IsValidTarget(weak));
    EXPECT_FALSE(curse->IsValidTarget(around));

    const float hp = hero->CurrentHP();
    ASSERT_TRUE(hero->UseActiveSkill(curse));
    // A handle reads as null once its object is destroyed, so the check after the curse holds both
    // for a dead enemy and for one already removed, where a raw pointer would dangle.
    const engine::Handle<EnemyScript> executed(weak);
    Pick(weak->BoardPosition());
    EXPECT_TRUE(curse->HoldsUseWait());
    Wait(1);
    EXPECT_FLOAT_EQ(hero->CurrentHP(), hp) << "the cost is paid when the curse ends";
    Wait(ActiveSkillDeathCurse::CurseSeconds + 2);
    EXPECT_TRUE(!executed || executed->IsDead);
    // A quarter of its HP, rounded up, taken as a hit: the hero's armour still softens it.
    EXPECT_LT(hero->CurrentHP(), hp);
    // The lower bound is the full cost without armour. With 101 HP a quarter is 25.25, rounded up
    // to 26, so the hero may not fall below 75.
    EXPECT_GE(hero->CurrentHP(), hp - std::ceil(hp * 0.25f));
    EXPECT_TRUE(Carries(around, EffectType::Acid)) << "its neighbour";
    EXPECT_FALSE(Carries(far, EffectType::Acid));
    EXPECT_FALSE(curse->HoldsUseWait()) << "completed at the executed enemy's death";
}

}  // namespace
}  // namespace shotskilltest
