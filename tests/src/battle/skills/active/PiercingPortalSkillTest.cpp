// The piercing shot and the fey portal in a real battle: a piercing ball passes through a column
// of enemies hurting each once at its piercing durability cost times the skill's factor, then
// bounces normally again; a portal ball leaves from under the board's top flying down; and each
// skill refuses to start while an effect of its kind is in force.

#include <gtest/gtest.h>

#include <map>

#include "src/battle/effects/Effects.h"
#include "src/battle/effects/FeyPortalEffects.h"
#include "src/battle/effects/PiercingShotBallEffect.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/skills/active/ShotBuffSkills.h"
#include "tests/src/battle/skills/active/ShotSkillsFixture.h"

namespace shotskilltest {
namespace {

// The 0.5 in DurabilityLossMult is repeated as a literal in the passage test's expectations, so a
// change here must be made there too. Duration 2 keeps the effect in force while a second skill is
// tried in the refusal cases.
constexpr const char* kPiercing = R"({"Cooldown": 3, "ManaCost": 1, "Duration": 2, "DurabilityLossMult": 0.5})";
constexpr const char* kPortal = R"({"Cooldown": 3, "ManaCost": 1, "Duration": 2, "BaseDamageMult": 1})";

int CountOf(IEffectable& carrier, EffectType type) { return int(carrier.AttachedEffects().GetAllEffects(type).size()); }

// Two enemies stand one above the other in column 3, so one straight shot must cross both. The
// test reads the ball's loss multiplier before, during and after the piercing, and checks the
// durability paid against the sum of both enemies' piercing costs.
TEST_F(ShotSkillBattle, APiercingBallPassesThroughAColumnHurtingEachEnemyOnceAtTheFactoredCost) {
    EnemyScript* lower = Enemy(3, 3);
    EnemyScript* upper = Enemy(3, 4);
    ASSERT_TRUE(lower && upper);
    HeroScript* hero = heroes[0];
    ActiveSkill* skill = GiveRecord(hero, "ActiveSkillPiercingShot", kPiercing);
    ASSERT_NE(dynamic_cast<ActiveSkillPiercingShot*>(skill), nullptr);
    ASSERT_TRUE(hero->UseActiveSkill(skill));
    EXPECT_EQ(CountOf(*hero, EffectType::PiercingShot), 1);

    BallScript* ball = MakeBalls(hero, 1).front();
    // Read before OnBallsReady is fired, because that event is what scales the multiplier. Read
    // any later, it would already hold the halved value and the check that it is restored would
    // compare against the wrong number.
    const float lossMult = ball->DurabilityLossMult;
    CoreGameController::FireEvent(controller->Events().OnBallsReady);
    ASSERT_EQ(CountOf(*ball, EffectType::BallBuff), 1);
    EXPECT_FLOAT_EQ(ball->DurabilityLossMult, lossMult * 0.5f);

    // Subscribed after the effect: sees each contact as the effect left it.
    std::map<const EnemyScript*, int> hurtingContacts;
    engine::Subscription contacts = ball->BallCollidedEnemyDelegate.Subscribe([&](BallHitInfo& hit) {
        if (hit.DamageMult > 0) ++hurtingContacts[hit.Enemy];
    });
    // The ball can be destroyed while frames run, and a raw pointer would not show it. The handle
    // turns null instead, which gives the loop below its first way out.
    engine::Handle<BallScript> flying(ball);
    const auto* pierce = dynamic_cast<PiercingShotBallEffect*>(ball->AttachedEffects().GetAllEffects(EffectType::BallBuff).front());
    ASSERT_NE(pierce, nullptr);
    LaunchUp(ball, 3);
    ball->BallDurability = 1000;  // the launch set the hero's; enough for both passages
    // The loop ends when the ball is gone, when the piercing is over, or after 3 seconds. The two
    // assertions after it tell these apart, so that the ball is not read below if it no longer
    // exists.
    RunUntil([&] { return !flying.Get() || pierce->IsPiercingDisabled(); }, 3);
    ASSERT_NE(flying.Get(), nullptr);
    ASSERT_TRUE(pierce->IsPiercingDisabled()) << "the piercing ends once the ball is out";

    EXPECT_GT(Lost(lower), 0);
    EXPECT_FLOAT_EQ(Lost(upper), Lost(lower)) << "both enemies hurt alike";
    // Indexing the map creates a zero for an enemy that had no hurting contact, so a missed enemy
    // reads as 0 and a double hit as 2, and both fail.
    EXPECT_EQ(hurtingContacts[lower], 1);
    EXPECT_EQ(hurtingContacts[upper], 1);
    // The 1000 must match the durability set after the launch. As an example, with a loss
    // multiplier of 1 and a piercing cost of 10 for each enemy, the ball pays 1 * 0.5 * (10 + 10)
    // = 10 and ends at 990.
    const float paid = 1000 - ball->BallDurability;
    ASSERT_GT(lower->DurabilityLossPiercing(), 0) << "a passage costs something";
    EXPECT_NEAR(paid, lossMult * 0.5f * (lower->DurabilityLossPiercing() + upper->DurabilityLossPiercing()), 1e-3f);
    EXPECT_FLOAT_EQ(ball->DurabilityLossMult, lossMult) << "the factor is divided back";
    EXPECT_TRUE(ball->ReflectEnemies) << "it bounces normally again";
}

// The factor is multiplied in at the start and divided out at the end, so a real 0 would wipe out
// the ball's multiplier with no way back. The effect therefore holds MinDurabilityLossMult
// instead, and the old value survives the round trip.
TEST_F(ShotSkillBattle, APiercingFactorOfZeroCountsAsTheSmallestAndIsRestoredExactly) {
    HeroScript* hero = heroes[0];
    ASSERT_TRUE(hero->UseActiveSkill(GiveRecord(hero, "ActiveSkillPiercingShot",
                                                R"({"Cooldown": 3, "ManaCost": 1, "Duration": 1, "DurabilityLossMult": 0})")));
    BallScript* ball = MakeBalls(hero, 1).front();
    const float lossMult = ball->DurabilityLossMult;
    CoreGameController::FireEvent(controller->Events().OnBallsReady);
    auto* pierce = dynamic_cast<PiercingShotBallEffect*>(ball->AttachedEffects().GetAllEffects(EffectType::BallBuff).front());
    ASSERT_NE(pierce, nullptr);
    EXPECT_FLOAT_EQ(pierce->durabilityLossMult, PiercingShotBallEffect::MinDurabilityLossMult);
    // Ending the piercing by hand runs the restoring step without a flight or an enemy.
    pierce->EndPiercing();
    EXPECT_FLOAT_EQ(ball->DurabilityLossMult, lossMult);
}

TEST_F(ShotSkillBattle, APortalBallLeavesFromUnderTheBoardsTopFlyingDown) {
    HeroScript* hero = heroes[0];
    ActiveSkill* skill = GiveRecord(hero, "ActiveSkillFeyPortal", kPortal);
    ASSERT_NE(dynamic_cast<ActiveSkillShotBuff*>(skill), nullptr);
    ASSERT_TRUE(hero->UseActiveSkill(skill));
    ASSERT_EQ(CountOf(*hero, EffectType::FeyPortal), 1);

    BallScript* ball = MakeBalls(hero, 1).front();
    CoreGameController::FireEvent(controller->Events().OnBallsReady);
    EXPECT_EQ(CountOf(*ball, EffectType::BallBuff), 1) << "the portal mark";
    engine::Vec2 shotAt{}, shotVelocity{};
    bool shot = false;
    // Position and velocity are copied inside the callback, at the moment of the shot. Read after
    // the loop, they could include movement from later in the same frame.
    engine::Subscription watch = ball->BallShotDelegate.Subscribe([&](BallScript* b) {
        shot = true;
        shotAt = b->transform().Position().xy();
        shotVelocity = b->Velocity();
    });
    const float launchX = controller->State().CurrentStage->GetCell(3, 0)->Position().x;
    LaunchUp(ball, 3);
    RunUntil([&] { return shot; }, 1);
    ASSERT_TRUE(shot);
    const engine::Rect bounds = controller->State().CurrentStageBounds;
    EXPECT_NEAR(shotAt.x, launchX, 1e-4f) << "its own x";
    // The top edge is bounds.y plus the height, and the release point lies the offset below it.
    // With y 0, height 10 and an offset of 0.5 the ball would leave at 9.5.
    EXPECT_NEAR(shotAt.y, bounds.y + bounds.height - FeyPortalHeroBuffEffect::BALL_RELEASE_OFFSET, 1e-4f);
    EXPECT_NEAR(shotVelocity.x, 0, 1e-4f);
    EXPECT_NEAR(shotVelocity.y, -ball->LaunchSpeed, 1e-3f) << "straight up became straight down";

    EndTurn();
    EndTurn();
    EXPECT_EQ(CountOf(*hero, EffectType::FeyPortal), 0);
}

// One case of the table: the first skill is used by heroes[0], then heroes[1] is asked whether the
// second may start. The name becomes part of the test's name, so it must be unique and hold just
// letters, digits or underscores.
struct Refusal {
    const char* name;
    const char* inForce;  // the class of the skill used first
    const char* inForceParams;
    const char* second;
    const char* secondParams;
    bool usable;
};

class ShotSkillRefusal : public ShotSkillBattle, public ::testing::WithParamInterface<Refusal> {};

constexpr const char* kPlain = R"({"Cooldown": 3, "ManaCost": 1, "Duration": 2})";

TEST_P(ShotSkillRefusal, ASkillWaitsWhileAnEffectOfItsKindIsInForce) {
    const Refusal& c = GetParam();
    ASSERT_TRUE(heroes[0]->UseActiveSkill(GiveRecord(heroes[0], c.inForce, c.inForceParams)));
    ActiveSkill* second = GiveRecord(heroes[1], c.second, c.secondParams);
    ASSERT_NE(second, nullptr);
    // The first use costs mana, so the charge is filled up again. Without this a refusal could
    // come from a lack of mana and say nothing about the effect in force.
    controller->State().Player->SetCurrentCharge(controller->State().Player->MaxCharge);
    EXPECT_EQ(second->CanUseActiveSkill(), c.usable);
}

// The cases form two groups. Piercing, split and explosive shots exclude one another, and so do
// the portal and the aimer length, in either order. A skill of one group may start beside an
// effect of the other, as the two cases with true show.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShotSkillRefusal,
    ::testing::Values(
        Refusal{"PiercingBlocksExplosive", "ActiveSkillPiercingShot", kPiercing, "ActiveSkillExplosiveBall", kPlain, false},
        Refusal{"SplitBlocksPiercing", "ActiveSkillSplitShot", R"({"Cooldown": 3, "ManaCost": 1, "Duration": 2, "SplitBallCount": 2})",
                "ActiveSkillPiercingShot", kPiercing, false},
        Refusal{"PiercingBlocksPiercing", "ActiveSkillPiercingShot", kPiercing, "ActiveSkillPiercingShot", kPiercing, false},
        Refusal{"PiercingLetsPortal", "ActiveSkillPiercingShot", kPiercing, "ActiveSkillFeyPortal", kPortal, true},
        Refusal{"PortalBlocksAimerLength", "ActiveSkillFeyPortal", kPortal, "ActiveSkillAimerLength", kPlain, false},
        Refusal{"AimerLengthBlocksPortal", "ActiveSkillAimerLength", kPlain, "ActiveSkillFeyPortal", kPortal, false},
        Refusal{"PortalLetsExplosive", "ActiveSkillFeyPortal", kPortal, "ActiveSkillExplosiveBall", kPlain, true}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shotskilltest
