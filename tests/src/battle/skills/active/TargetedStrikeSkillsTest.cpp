// The targeted strikes in a real battle: how the ice crush counts the open cells around its
// enemy, which enemies the barrage's arrows reach, which enemies the bounty marks and when a
// mark bursts, and the guards of their zero cases.

#include <gtest/gtest.h>

#include "src/battle/effects/Effects.h"
#include "src/battle/effects/HuntersMarkEffect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/active/TargetedStrikeSkills.h"
#include "tests/src/battle/skills/active/StrikeSkillFixture.h"

namespace strikeskilltest {
namespace {

using TargetedStrikeBattle = StrikeSkillBattle;

// Asks the enemy's own effect list, so the same check serves before a burst and after the mark has
// gone.
bool Marked(EnemyScript* enemy) { return enemy->AttachedEffects().ContainsEffect(EffectType::HuntersMark); }

// The enemies vector keeps the placement order: enemies[0] is the hemmed-in target, 1 to 5 are its
// neighbours, 6 stands alone in the corner and 7 is the 2 by 2 one. Reordering the placements
// breaks the indices below.
TEST_F(TargetedStrikeBattle, TheIceCrushCountsOpenCellsAndTheBoardEdgeOnlyAroundALoneEnemy) {
    auto* crush = StartWith<ActiveSkillAssassinate>(
        ActiveSkillAssassinate::Id, R"({"DamageMult": 1, "DamageMultBonus": 0.5, "IsolationDamageMult": 2})",
        {{3, 4}, {2, 3}, {3, 3}, {4, 3}, {2, 4}, {4, 4}, {0, 0}, {4, 7, {}, 2, 2}});
    ASSERT_NE(crush, nullptr);
    EXPECT_FLOAT_EQ(crush->isolationDamageMult, 2);

    // The neighbours fill row 3 and both sides of row 4, which leaves (2,5), (3,5) and (4,5) open:
    // 3 of 8.
    const auto hemmedIn = ActiveSkillAssassinate::ReadOpening(*enemies[0]);
    EXPECT_EQ(hemmedIn.ringSize, 8);
    EXPECT_EQ(hemmedIn.open, 3) << "only the row above is free";
    EXPECT_FALSE(hemmedIn.isolated);
    const std::vector<std::vector<bool>> grid{{true, true, true}, {false, false, false}, {false, false, false}};
    EXPECT_EQ(hemmedIn.attackGrid, grid) << "row 0 of the grid is the row above the enemy";

    // Of the 8 positions around (0,0) only (0,1), (1,0) and (1,1) are on the board. They are
    // empty, and the other five count as open too.
    const auto corner = ActiveSkillAssassinate::ReadOpening(*enemies[6]);
    EXPECT_EQ(corner.open, 8) << "the positions beyond the edge count as open";
    EXPECT_TRUE(corner.isolated);
    // A 2 by 2 footprint with its ring covers 4 by 4 cells, so the ring is 16 - 4 = 12.
    EXPECT_EQ(ActiveSkillAssassinate::ReadOpening(*enemies[7]).ringSize, 12) << "the ring of a 2 by 2 enemy";

    UseOn(3, 4);
    RunSeconds(6);
    // The bonus is added once per open cell, here three times. With neighbours present the
    // isolation factor of 2 stays out.
    EXPECT_NEAR(SkillDamageTo(enemies[0]), SkillDamage(1) + SkillDamage(0.5f) * 3, 0.01);
    EXPECT_EQ(Completions(), 1);
    UseOn(0, 0);
    RunSeconds(6);
    // The factor multiplies the whole sum, the bonuses of all 8 open positions included, and not
    // just the base damage.
    EXPECT_NEAR(SkillDamageTo(enemies[6]), (SkillDamage(1) + SkillDamage(0.5f) * 8) * 2, 0.01)
        << "the lone enemy takes the isolation factor";
    EXPECT_EQ(Completions(), 2);
}

TEST_F(TargetedStrikeBattle, BarrageArrowsHitTheFirstEnemyTheyCanAffectInEachColumnOfTheBand) {
    auto* barrage = StartWith<ActiveSkillBarrage>(ActiveSkillBarrage::Id,
                                                  R"({"Columns": 3, "WaveCount": 2, "DamageMult": 1})",
                                                  {{0, 2}, {1, 4, {"Intangible"}}, {1, 6, {"Untargetable"}}, {2, 1}});
    ASSERT_NE(barrage, nullptr);
    // A band is a half-open column range centred on the picked column. Three columns around 0
    // would be -1 to 1, cut to 0 and 1, hence {0, 2}; around 3 they are 2 to 4, hence {2, 5}.
    EXPECT_EQ(barrage->Band(0), (std::pair<int, int>{0, 2})) << "the band stops at the left edge";
    EXPECT_EQ(barrage->Band(3), (std::pair<int, int>{2, 5}));
    EXPECT_FALSE(barrage->IsValidTarget(Cell(6, 2))) << "no enemy in the band's reach";

    // The tapped cell is empty: a pick needs an enemy somewhere in the band, not on the cell
    // itself.
    UseOn(0, 0);
    EXPECT_EQ(barrage->arrowsSpawned, 4) << "two volleys over two columns";
    RunSeconds(5);
    EXPECT_NEAR(SkillDamageTo(enemies[0]), SkillDamage(1) * 2, 0.01);
    EXPECT_EQ(SkillDamageTo(enemies[1]), 0) << "arrows pass intangible enemies";
    // This enemy stands in column 1 behind the intangible one, so both volleys must fly past row 4
    // to reach row 6.
    EXPECT_NEAR(SkillDamageTo(enemies[2]), SkillDamage(1) * 2, 0.01) << "and hit untargetable ones";
    EXPECT_EQ(SkillDamageTo(enemies[3]), 0) << "outside the band";
    // The count falls back to 0 once the arrows are done, and the use completes with it.
    EXPECT_EQ(barrage->arrowsSpawned, 0);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(TargetedStrikeBattle, ABarrageWithoutVolleysEndsAtOnce) {
    // WaveCount is left out of the params, so there is no arrow whose landing could end the use.
    auto* barrage = StartWith<ActiveSkillBarrage>(ActiveSkillBarrage::Id, R"({"Columns": 3, "DamageMult": 1})", {{2, 2}});
    ASSERT_NE(barrage, nullptr);
    UseOn(2, 0);
    // No seconds are run before this check; the tap's single engine step is all the time the use
    // gets.
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(barrage->HoldsUseWait());
    EXPECT_TRUE(hits.empty());
}

TEST_F(TargetedStrikeBattle, TheBountyMarksTheChosenAndTheHealthiestAndItsVolleyHitsEveryMark) {
    auto* bounty = StartWith<ActiveSkillBounty>(
        ActiveSkillBounty::Id,
        R"({"TargetCount": 2, "Duration": 3, "DamageMult": 1, "DamageMax": 0.5, "DamageMultBonus": 3})",
        {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3, {"Pawn"}}});
    ASSERT_NE(bounty, nullptr);
    // The chosen enemy has the least HP, so its mark can only come from the pick. TargetCount 2
    // then adds the healthiest others, 500 and 400; the pawn is passed over despite its 900.
    const float hp[] = {100, 500, 300, 400, 200, 900};
    for (size_t i = 0; i < enemies.size(); ++i) enemies[i]->SetCurrentHP(hp[i]);
    EXPECT_FALSE(bounty->IsValidTarget(Cell(5, 3))) << "a pawn cannot be chosen";

    UseOn(0, 3);
    for (size_t marked : {0u, 1u, 3u}) EXPECT_TRUE(Marked(enemies[marked])) << "enemy " << marked;
    for (size_t unmarked : {2u, 4u, 5u}) EXPECT_FALSE(Marked(enemies[unmarked])) << "enemy " << unmarked;
    RunSeconds(10);
    EXPECT_EQ(Completions(), 1);
    // Each mark draws one hit of the volley, whatever the HP of its bearer.
    for (size_t marked : {0u, 1u, 3u}) EXPECT_NEAR(SkillDamageTo(enemies[marked]), SkillDamage(1), 0.01);
    EXPECT_TRUE(Marked(enemies[1])) << "the volley's own arrows do not count toward a burst";

    // Damage from elsewhere sets the mark off: the burst is skill damage, and the mark goes.
    enemies[1]->Damage(DamageRequest{.amount = SkillDamage(0.5f)});
    // The outside hit of 0.5 equals DamageMax and names no skill as its source, so it is left out
    // of this sum: 1 from the volley and 3 from the burst remain.
    EXPECT_NEAR(SkillDamageTo(enemies[1]), SkillDamage(1) + SkillDamage(3), 0.01);
    // The mark's removal is checked one engine step after the burst.
    engine_.Step();
    EXPECT_FALSE(Marked(enemies[1]));
}

TEST_F(TargetedStrikeBattle, ABountyOfNoTurnsLaysNoMarkAndEndsAtOnce) {
    // Without a Duration neither the chosen enemy nor the one TargetCount would add gets a mark,
    // and the use must still let go of its wait.
    auto* bounty = StartWith<ActiveSkillBounty>(ActiveSkillBounty::Id, R"({"TargetCount": 1, "DamageMult": 1})",
                                                {{0, 3}, {1, 3}});
    ASSERT_NE(bounty, nullptr);
    UseOn(0, 3);
    EXPECT_FALSE(Marked(enemies[0]));
    EXPECT_FALSE(Marked(enemies[1]));
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(bounty->HoldsUseWait());
}

}  // namespace
}  // namespace strikeskilltest
