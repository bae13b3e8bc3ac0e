// The point-blank shot and the pop in a real battle: the falloff by row, which columns the
// arrows climb and what they strike, the pushback, and that each use completes once, also
// when the enemy to pop is gone before its time.

#include <gtest/gtest.h>

#include <deque>

#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/skills/active/PointBlankSkills.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "tests/src/battle/skills/active/StrikeSkillFixture.h"

namespace strikeskilltest {
namespace {

/// An enemy out of the way that keeps the battle going.
const Placement kKeeper{6, 8};

// The factor is 1 minus FalloffMult for each full FalloffRange of rows, but not less than
// FalloffMin. Row 5 has 5 / 2 = 2 full steps, so 1 - 2 * 0.25 = 0.5; row 6 has 3 steps, which
// would give 0.25, and the floor lifts it to 0.4.
TEST(PointBlankFalloff, TheDamageFallsByRowStepsAndStopsAtItsFloor) {
    struct Case {
        int row;
        float factor;
    };
    // "FalloffMult" 0.25, "FalloffRange" 2, "FalloffMin" 0.4.
    for (const Case& c : {Case{0, 1}, {1, 1}, {2, 0.75f}, {3, 0.75f}, {4, 0.5f}, {5, 0.5f}, {6, 0.4f}, {9, 0.4f}})
        EXPECT_FLOAT_EQ(ActiveSkillPointBlankShot::FalloffFactor(c.row, 0.25f, 2, 0.4f), c.factor) << "row " << c.row;
    // The defaults (1, 1, 1): every arrow deals the full damage.
    for (int row = 0; row < 10; ++row) EXPECT_FLOAT_EQ(ActiveSkillPointBlankShot::FalloffFactor(row, 1, 1, 1), 1);
    // Three rows at a range of 1 make three steps: 1 - 3 * 0.1 = 0.7. Taking the 0 as it stands
    // would mean dividing by zero.
    EXPECT_FLOAT_EQ(ActiveSkillPointBlankShot::FalloffFactor(3, 0.1f, 0, 0), 0.7f) << "a range of 0 reads as 1";
}

class PointBlankBattle : public StrikeSkillBattle {
protected:
    // The skill's columns are counted from the hero's place, so the tests put their enemies
    // relative to this column instead of at fixed ones.
    int OwnerColumn() const { return SkillUtils::GetClosestColumn(controller, hero->Position().x); }
    /// An enemy made in the running battle, with plenty of HP unless `hpMult` says otherwise.
    EnemyScript* EnemyAt(int column, int row, std::vector<std::string> tags = {}, float hpMult = 1000) {
        engine::List list{std::string("Enemy")};
        for (const std::string& tag : tags) list.emplace_back(tag);
        kinds_.push_back(EnemyBaseInfo::FromDocument(
            "P" + std::to_string(kinds_.size()),
            engine::Dictionary{{"BaseType", std::string("Generic")}, {"Tags", std::move(list)}, {"HPMult", hpMult}}));
        EnemyScript* made = EnemyFactory::CreateEnemyOnBoard(*controller, BoardPosition(StageScript::Of(controller), column, row), kinds_.back(), 1,
                                                             false, nullptr, nullptr, CoreGameController::MAX_WAIT_TIME);
        EXPECT_NE(made, nullptr) << column << "," << row;
        return made;
    }
    // Hits that did not come from the skill are left out, so a ball's contact cannot raise the
    // count.
    int HitsOn(const EnemyScript* enemy) const {
        int count = 0;
        for (const Hit& hit : hits) count += hit.enemy == enemy && hit.fromSkill ? 1 : 0;
        return count;
    }

private:
    // A deque keeps earlier elements at their address when more are pushed at the back. A vector
    // could move them and leave dangling any reference taken when an enemy was created.
    std::deque<EnemyBaseInfo> kinds_;
};

TEST_F(PointBlankBattle, ArrowsClimbTheColumnsInFrontOfTheHeroAndStrikeWithFalloff) {
    auto* shot = StartWith<ActiveSkillPointBlankShot>(
        ActiveSkillPointBlankShot::Id,
        R"({"Columns": 3, "Rows": 8, "WaveCount": 2, "DamageMult": 1, "FalloffMult": 0.25, "FalloffRange": 2, "FalloffMin": 0.4})",
        {kKeeper});
    ASSERT_NE(shot, nullptr);
    const int c = OwnerColumn();
    // Both neighbours of the hero's column are used below, so it must lie from 1 to 5 on a board
    // whose columns run from 0 to 6.
    ASSERT_GE(c, 1);
    ASSERT_LE(c, 5);
    EXPECT_FALSE(shot->CanUseActiveSkill()) << "no enemy in range";
    EnemyScript* near = EnemyAt(c - 1, 1);
    EnemyScript* far = EnemyAt(c, 4);
    EnemyScript* ghost = EnemyAt(c + 1, 2, {"Intangible"});
    EnemyScript* behindGhost = EnemyAt(c + 1, 6);
    // Three columns cover c - 1 to c + 1, so two columns away is just outside. If c is 5, c + 2
    // would be off the board and column 3 is taken instead.
    EnemyScript* outside = EnemyAt(c + 2 < 7 ? c + 2 : c - 2, 1);
    engine_.Step();
    EXPECT_TRUE(shot->CanUseActiveSkill());

    shot->UseActiveSkill();
    EXPECT_TRUE(shot->HoldsUseWait());
    RunSeconds(3);
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(shot->HoldsUseWait());
    EXPECT_EQ(shot->arrowsSpawned, 0);
    EXPECT_EQ(HitsOn(near), 2) << "one arrow a wave";
    EXPECT_NEAR(SkillDamageTo(near), SkillDamage(1) * 2, 0.01) << "rows 0 and 1: the full damage";
    EXPECT_NEAR(SkillDamageTo(far), SkillDamage(1) * 0.5f * 2, 0.01) << "row 4: half";
    EXPECT_EQ(HitsOn(ghost), 0) << "arrows pass intangible enemies";
    // This enemy stands behind the intangible one in the same column, so its two hits also prove
    // that the arrows flew on. Row 6 is three steps, 1 - 0.75 = 0.25, which the floor raises to
    // 0.4.
    EXPECT_NEAR(SkillDamageTo(behindGhost), SkillDamage(1) * 0.4f * 2, 0.01) << "row 6: the floor";
    EXPECT_EQ(HitsOn(outside), 0);
}

// The struck enemy starts in row 2 and another blocks row 5. Rows 3 and 4 are free, so it must
// come to rest in row 4.
TEST_F(PointBlankBattle, APushbackSlidesAStruckEnemyOverTheFreeCellsBehindIt) {
    auto* shot = StartWith<ActiveSkillPointBlankShot>(
        ActiveSkillPointBlankShot::Id, R"({"Columns": 1, "Rows": 8, "WaveCount": 1, "DamageMult": 1, "Pushback": true})", {kKeeper});
    ASSERT_NE(shot, nullptr);
    const int c = OwnerColumn();
    EnemyScript* pushed = EnemyAt(c, 2);
    EnemyAt(c, 5);
    engine_.Step();
    shot->UseActiveSkill();
    RunSeconds(3);
    EXPECT_EQ(pushed->BoardPosition().Row(), 4) << "up to the blocked cell";
    EXPECT_EQ(Completions(), 1);
}

class PopBattle : public PointBlankBattle {};

// The checks follow the pop's timing. The enemy dies about 2 s after the use, the third orb starts
// 0.6 s later and flies for 0.5 s, so the use completes near 3.1 s: not yet at 2.1 s, but done by
// 3.4 s.
TEST_F(PopBattle, APickedEnemyAtTheThresholdPopsAndItsOrbsEndTheUse) {
    auto* pop = StartWith<ActiveSkillPop>(ActiveSkillPop::Id, R"({"DestroyDamageMult": 1, "ManaRecover": 3})",
                                          {{1, 3}, {3, 3}, {5, 3, {"Pawn"}}});
    ASSERT_NE(pop, nullptr);
    const float threshold = pop->Threshold();
    // The comparison goes by whole HP. With a threshold of 12.3 the enemy gets 12.6, which is
    // above it, yet its whole part 12 is not.
    enemies[0]->SetCurrentHP(std::floor(threshold) + 0.6f);
    // With 1 HP this enemy is weak enough, so its refusal can be put down to the Pawn tag.
    enemies[2]->SetCurrentHP(1);
    EXPECT_TRUE(pop->IsValidTarget(enemies[0])) << "whole HP at the threshold";
    EXPECT_FALSE(pop->IsValidTarget(enemies[1])) << "too healthy";
    EXPECT_FALSE(pop->IsValidTarget(enemies[2])) << "a pawn never pops";
    EXPECT_TRUE(pop->CanUseActiveSkill());

    ::Player* team = controller->State().Player.Get();
    ASSERT_NE(team, nullptr);
    UseOn(1, 3);
    RunSeconds(1.9);
    EXPECT_FALSE(enemies[0]->IsDead);
    RunSeconds(0.2);
    EXPECT_TRUE(enemies[0]->IsDead);
    EXPECT_EQ(Completions(), 0) << "three orbs, 0.3 s apart, half a second each";
    RunSeconds(1.3);
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(pop->HoldsUseWait());
}

TEST_F(PopBattle, AnEnemyGoneBeforeItsPopEndsTheUseInsteadOfLeavingItWaiting) {
    auto* pop = StartWith<ActiveSkillPop>(ActiveSkillPop::Id, R"({"DestroyDamageMult": 1, "ManaRecover": 1})", {{2, 3}});
    ASSERT_NE(pop, nullptr);
    enemies[0]->SetCurrentHP(1);
    UseOn(2, 3);
    // The target is removed after the use has begun but before the 2 s to its pop are over. The
    // use must still complete once and let go of its wait, or the battle would be held up.
    engine::Destroy(&enemies[0]->gameObject());
    RunSeconds(2.5);
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(pop->HoldsUseWait());
}

}  // namespace
}  // namespace strikeskilltest
