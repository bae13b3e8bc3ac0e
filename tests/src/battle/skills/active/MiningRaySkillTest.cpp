// The mining ray in a real battle: arming on the hero row, the drill's steps along the launch
// line and the battle wait it holds until the pool is spent, the buffs that broken pawns earn
// the owner and its neighbours, and the armed turns running out.

#include <gtest/gtest.h>

#include <cmath>

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/MiningRayEffect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/TargetingListItems.h"
#include "src/battle/skills/active/MiningRay.h"
#include "src/battle/skills/active/MiningRaySkill.h"
#include "tests/src/battle/skills/active/StrikeSkillFixture.h"

namespace strikeskilltest {
namespace {

/// An enemy out of the way that keeps the battle going.
const Placement kKeeper{0, 8};

// Each test starts a real battle through the base fixture, arms the beam either through the
// targeting flow or by setting durationLeft, then calls the launch and turn-end hooks directly.
// Damage is read from the hits list, which keeps growing for the whole test and is never cleared
// here.
class MiningRayBattle : public StrikeSkillBattle {
protected:
    /// The column under the launch point.
    int LaunchColumn() const {
        const float x = controller->LaunchPos().x;
        int best = 0;
        // The strict comparison keeps the lower column when two are equally near. Row 0 stands for
        // the whole column because only x is compared.
        for (int column = 1; column < StageScript::Of(controller)->Columns; ++column)
            if (std::abs(Cell(column, 0)->Position().x - x) < std::abs(Cell(best, 0)->Position().x - x)) best = column;
        return best;
    }
    // Returns null when the skill can't be started or the team's box is missing, so callers must
    // check the result before using it. The check inside is EXPECT plus a return because gtest's
    // ASSERT macros only compile in functions returning void.
    ActiveSkillMiningRay* StartArmed(const std::string& params, std::vector<Placement> placements) {
        auto* ray = StartWith<ActiveSkillMiningRay>(ActiveSkillMiningRay::Id, params, std::move(placements));
        if (!ray) return nullptr;
        // The use has to come first: the box tapped below is looked up among the targets on offer
        // once the skill is being used.
        ray->UseActiveSkill();
        // The player taps the team's box.
        HeroTargetingListItem* team = CoreGameController::instance()->Machinery().Targets()->AllHeroTargetingItem();
        EXPECT_NE(team, nullptr);
        if (!team) return nullptr;
        team->OnTargetBoxClicked();
        engine_.Step();
        return ray;
    }
    /// Aims straight up the launch column.
    static constexpr engine::Vec2 kUp{0, 1};
};

TEST_F(MiningRayBattle, ArmingMarksTheOwnerAndTheDrillSpendsThePoolInFiftySteps) {
    auto* ray = StartArmed(R"({"DamageMult": 2, "Duration": 1})", {kKeeper});
    ASSERT_NE(ray, nullptr);
    EXPECT_EQ(Completions(), 0) << "the beam arms 1.5 s after the confirmation";
    RunSeconds(1.6);
    EXPECT_EQ(Completions(), 1);
    EXPECT_TRUE(hero->AttachedEffects().ContainsEffect(EffectType::MiningRay));
    EXPECT_TRUE(ray->IsActive());
    EXPECT_FALSE(ray->CanUseActiveSkill()) << "an aimer effect is in force";

    ray->OnPreBallsLaunched(kUp);
    EXPECT_TRUE(ray->IsDrilling());
    ASSERT_NE(ray->Ray(), nullptr);
    EXPECT_NEAR(ray->Ray()->Length(), ActiveSkillMiningRay::MIN_RAY_LENGTH - ActiveSkillMiningRay::RAY_IMPACT_Y_OFFSET,
                1e-3)
        << "no enemy on the line: the beam shows at full length";
    // With nothing on the line, ten steps of 0.075 s make 0.75 s. The checks at 0.5 s and 0.9 s
    // fall on either side of that moment.
    RunSeconds(0.5);
    EXPECT_TRUE(ray->IsDrilling()) << "ten drain steps take 0.75 s";
    RunSeconds(0.4);
    EXPECT_FALSE(ray->IsDrilling());
    EXPECT_FALSE(ray->Ray()->gameObject().ActiveSelf()) << "the beam stops";
    EXPECT_TRUE(hits.empty());
}

TEST_F(MiningRayBattle, TheDrillDrainsIntoTheFirstEnemyOnTheLineStepByStep) {
    auto* ray = StartWith<ActiveSkillMiningRay>(ActiveSkillMiningRay::Id, R"({"DamageMult": 2, "Duration": 2})", {kKeeper});
    ASSERT_NE(ray, nullptr);
    // Armed by hand: the drill is what this test is about.
    ray->durationLeft = 2;
    // The enemy must stand in this column, since kUp sends the beam straight up from the launch
    // point and an enemy elsewhere would not be on its line.
    const int column = LaunchColumn();
    // HPMult 1000 keeps this enemy alive through the whole pool, so every step lands on the same
    // target and the damage can be added up.
    EnemyScript* tough = EnemyFactory::CreateEnemyOnBoard(*controller, BoardPosition(StageScript::Of(controller), column, 4),
                                                          EnemyBaseInfo::FromDocument("Tough", engine::Dictionary{
                                                                                                    {"BaseType", std::string("Generic")},
                                                                                                    {"Tags", engine::List{std::string("Enemy")}},
                                                                                                    {"HPMult", 1000}}),
                                                          1, false, nullptr, nullptr, CoreGameController::MAX_WAIT_TIME);
    ASSERT_NE(tough, nullptr);
    engine_.Step();
    // The multiplier repeats DamageMult from the parameters above; change both together.
    const float pool = SkillDamage(2);
    ray->OnPreBallsLaunched(kUp);
    RunSeconds(1);
    float dealt = 0;
    int steps = 0;
    // Filtering by enemy keeps hits on anything else, such as the keeper, out of the total and the
    // step count.
    for (const Hit& hit : hits)
        if (hit.enemy == tough) dealt += hit.damage, ++steps;
    // One second holds 1 / 0.075 = 13.3 steps. The range leaves room for steps being rounded to
    // whole frames.
    EXPECT_GE(steps, 12);
    EXPECT_LE(steps, 15) << "one step every 0.075 s";
    // The average is compared, not each hit. A step is 2% of the pool and the tolerance 0.1% of
    // it, so a step may be off by about a twentieth.
    EXPECT_NEAR(dealt / float(steps), pool / 50, pool * 1e-3);
    // 50 steps of 0.075 s, each a whole number of frames: within the battle's 5 s.
    RunSeconds(3.4);
    EXPECT_FALSE(ray->IsDrilling()) << "the pool is spent within the battle's wait";
    // The sum starts again from zero because the loop goes over the hits of the first second once
    // more.
    dealt = 0;
    for (const Hit& hit : hits)
        if (hit.enemy == tough) dealt += hit.damage;
    EXPECT_NEAR(dealt, pool, pool * 1e-3);

    // The turn end is called directly, so no enemy turn runs in between. Two calls take
    // durationLeft from 2 to 0, and the beam counts as active until the second.
    ray->OnTurnEndPlayer();
    EXPECT_TRUE(ray->IsActive()) << "two armed turns";
    ray->OnTurnEndPlayer();
    EXPECT_FALSE(ray->IsActive());
    ray->OnPreBallsLaunched(kUp);
    EXPECT_FALSE(ray->IsDrilling()) << "a disarmed beam drills nothing";
}

// The huge DamageMult makes a single step lethal to a pawn, so one drill can break all three. With
// ActivationCount 3 that earns exactly one buff per drill.
TEST_F(MiningRayBattle, EveryThirdBrokenPawnBuffsTheOwnerAndItsNeighboursUpToTheCap) {
    auto* ray = StartWith<ActiveSkillMiningRay>(
        ActiveSkillMiningRay::Id,
        R"({"DamageMult": 1000000, "Duration": 1, "ActivationCount": 3, "BuffDamageMult": 0.1, "DamageMax": 0.15})", {kKeeper});
    ASSERT_NE(ray, nullptr);
    ray->durationLeft = 1;
    ASSERT_FALSE(ray->adjacentHeroes.empty());
    EXPECT_EQ(ray->adjacentHeroes.back().Get(), hero) << "the owner comes last";
    const int column = LaunchColumn();
    // Rows differ but the column is fixed, so every pawn made here stands on the beam's line. The
    // Pawn tag is what sets these enemies apart from the tough one of the previous test.
    const auto pawn = [&](int row) {
        return EnemyFactory::CreateEnemyOnBoard(*controller, BoardPosition(StageScript::Of(controller), column, row),
                                                EnemyBaseInfo::FromDocument("Pawn" + std::to_string(row),
                                                                            engine::Dictionary{{"BaseType", std::string("Generic")},
                                                                                               {"Tags", engine::List{std::string("Enemy"), std::string("Pawn")}}}),
                                                1, false, nullptr, nullptr, CoreGameController::MAX_WAIT_TIME);
    };
    for (int row : {3, 5, 7}) ASSERT_NE(pawn(row), nullptr);
    engine_.Step();
    ray->OnPreBallsLaunched(kUp);
    RunSeconds(5);
    const auto* buff = dynamic_cast<const BuffEffectScript*>(ray->ExistingBuff(hero));
    ASSERT_NE(buff, nullptr) << "the third broken pawn sends the buff";
    EXPECT_FLOAT_EQ(buff->BonusAmount, 0.1f);

    // The same cells can be filled again because the first three pawns are broken. No turn ends in
    // between, so durationLeft is still 1 and the second drill starts without arming again.
    for (int row : {3, 5, 7}) ASSERT_NE(pawn(row), nullptr);
    engine_.Step();
    ray->OnPreBallsLaunched(kUp);
    RunSeconds(5);
    // The buff is looked up afresh, as applying it again may have replaced the effect the old
    // pointer referred to.
    buff = dynamic_cast<const BuffEffectScript*>(ray->ExistingBuff(hero));
    ASSERT_NE(buff, nullptr);
    // Two buffs of 0.1 would add up to 0.2; DamageMax holds the bonus at 0.15.
    EXPECT_FLOAT_EQ(buff->BonusAmount, 0.15f) << "capped at DamageMax";
    // Only buffs from this skill's source count, so a buff the hero holds for another reason can't
    // upset the result.
    int held = 0;
    for (Effect* effect : hero->AttachedEffects().GetAllEffects())
        if (dynamic_cast<BuffEffectScript*>(effect) && effect->GetSource() == ray->skillSource) ++held;
    EXPECT_EQ(held, 1) << "the buff is re-applied, never stacked";
}

}  // namespace
}  // namespace strikeskilltest
