// Armour by side: which contacts it weakens or blocks, the balls that pass it, the front
// blocker's end of piercing, and the rotating shield's turns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/battle/abilities/PreHitArmour.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/heroes/BallScript.h"
#include "tests/src/battle/abilities/moves/MovementAbilityFixture.h"

namespace moveabilitytest {
namespace {

using enemytest::TestStatusEffect;

/// Where on the enemy's box a contact lands.
enum class Spot { TopMiddle, BottomMiddle, LeftMiddle, RightMiddle, LowerRightCorner };

// Contacts are built by hand, without a ball in flight: Contact puts a point on the enemy's box,
// PreHit passes it to the enemy's pre-collision step and reads back the factor. A result of 1
// means an untouched hit, 0 a blocked one.
class ArmourTest : public AbilityTest {
protected:
    /// A contact of `ball` with `enemy` at `spot` of its collider's bounds.
    static BallHitInfo Contact(EnemyScript& enemy, BallScript* ball, Spot spot) {
        // Only the collider and the point are filled in, so two spots on the same enemy differ in
        // nothing but the point.
        engine::CastHit2D hit;
        hit.collider = enemy.Collider();
        // The bounds start at the lower left corner with y pointing up, so the top is y plus the
        // height.
        const engine::Rect b = BallScript::ColliderWorldBounds(*hit.collider);
        const float left = b.x, right = b.x + b.width, bottom = b.y, top = b.y + b.height;
        const engine::Vec2 c = b.Center();
        switch (spot) {
            case Spot::TopMiddle: hit.point = {c.x, top}; break;
            case Spot::BottomMiddle: hit.point = {c.x, bottom}; break;
            case Spot::LeftMiddle: hit.point = {left, c.y}; break;
            case Spot::RightMiddle: hit.point = {right, c.y}; break;
            // Slightly inside both edges, so the point is close to the right face and to the
            // bottom face at once, and either could claim it.
            case Spot::LowerRightCorner: hit.point = {right - 0.1f, bottom + 0.1f}; break;
        }
        return BallHitInfo(ball, hit, &enemy);
    }
    /// The DamageMult the enemy's pre-hit leaves on a contact at `spot`.
    float PreHit(EnemyScript& enemy, Spot spot, BallScript* ball = nullptr) {
        // A plain ball of damage 10 stands in when none is given. A test that needs an effect on
        // the ball makes it first and passes it in.
        BallHitInfo hitInfo = Contact(enemy, ball ? ball : Ball(10), spot);
        enemy.ProcessPreCollision(hitInfo);
        // ProcessPreCollision changes the hit info in place, so the factor is read from the same
        // object afterwards.
        return hitInfo.DamageMult;
    }
    template <EffectType T>
    static void Give(BallScript& ball) {
        Effect::CreateEffect<TestStatusEffect<T>>({.target = &ball});
    }
};

TEST_F(ArmourTest, ArmouredSidesChangeTheHitsOnThemAndNoOthers) {
    struct Case {
        const char* name;
        engine::Dictionary params;
        Spot spot;
        float expected;
    };
    // The two corner cases use the same point: with Right armoured it counts as the right side and
    // is blocked, with only Bottom armoured it counts as the bottom and is halved. In the last
    // case a 0 under an unknown key must not block anything.
    const Case cases[] = {
        {"top at half", {{"Top", 0.5}}, Spot::TopMiddle, 0.5f},
        {"numeric text is a number", {{"Top", "0.25"}}, Spot::TopMiddle, 0.25f},
        {"an unarmoured side takes full damage", {{"Top", 0.5}}, Spot::BottomMiddle, 1},
        {"left face of a top armour", {{"Top", 0.5}}, Spot::LeftMiddle, 1},
        {"a blocked bottom", {{"Bottom", 0}}, Spot::BottomMiddle, 0},
        {"a clipped corner counts for the armoured right", {{"Right", 0}}, Spot::LowerRightCorner, 0},
        {"the same corner without right armour is the bottom", {{"Bottom", 0.5}}, Spot::LowerRightCorner, 0.5f},
        {"keys that name no side are the framework's", {{"Cooldown", 2}, {"Sideways", 0}}, Spot::TopMiddle, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
        auto [enemy, armour] = Bind<EnemyArmouredAbility>(EnemyAbilityTrigger::OnPreHit, c.params);
        ASSERT_NE(armour, nullptr);
        EXPECT_FLOAT_EQ(PreHit(*enemy, c.spot), c.expected);
        controller->CleanUpGrid(false);
        Flush();
    }
}

// Both enemies carry the same ability and both get a parameter, so the difference in tags comes
// from Left being a side and Cooldown not.
TEST_F(ArmourTest, OnlyAnArmourThatNamesSidesMakesItsEnemyShielded) {
    auto [armoured, armour] = Bind<EnemyArmouredAbility>(EnemyAbilityTrigger::OnPreHit, {{"Left", 0.5}}, 2, 4);
    auto [plain, none] = Bind<EnemyArmouredAbility>(EnemyAbilityTrigger::OnPreHit, {{"Cooldown", 1}}, 4, 4);
    EXPECT_TRUE(armoured->Tags().contains("Shielded"));
    EXPECT_FALSE(plain->Tags().contains("Shielded"));
}

TEST_F(ArmourTest, ANonNumericSideIsLoggedAndLeftUnarmoured) {
    auto [enemy, armour] = Bind<EnemyArmouredAbility>(EnemyAbilityTrigger::OnPreHit, {{"Top", "thick"}});
    EXPECT_TRUE(log.Contains("side Top needs a number"));
    // The bad value leaves no entry at all for the side, and a side without an entry lets the full
    // damage through.
    EXPECT_FALSE(armour->DamageMult.contains(Side::Top));
    EXPECT_FLOAT_EQ(PreHit(*enemy, Spot::TopMiddle), 1);
}

TEST_F(ArmourTest, ABallThatIgnoresShieldsPassesTheArmour) {
    auto [enemy, armour] = Bind<EnemyArmouredAbility>(EnemyAbilityTrigger::OnPreHit, {{"Top", 0.5}});
    BallScript* ball = Ball(10);
    // The effect has to be on the ball before the contact, since the armour decides during the
    // pre-hit.
    Give<EffectType::BallIgnoreShield>(*ball);
    EXPECT_FLOAT_EQ(PreHit(*enemy, Spot::TopMiddle, ball), 1);
    // The armour's factor then reaches the damage dealt.
    BallHitInfo halved = Contact(*enemy, Ball(10), Spot::TopMiddle);
    // The factor of 0.5 applies to the ball's damage of 10, which gives 5.
    enemy->ProcessPreCollision(halved);
    EXPECT_FLOAT_EQ(halved.GetDamage(), 5);
}

// Both balls carry PiercingShot, and the side they touch decides its fate: at the blocked bottom
// the hit drops to 0 and the effect is removed, at the open left side the factor stays 1 and the
// effect remains.
TEST_F(ArmourTest, TheFrontBlockerBlocksFromBelowAndEndsPiercingAtItsArmour) {
    auto [enemy, armour] = Bind<FrontBlockerPreHitAbility>(EnemyAbilityTrigger::OnPreHit);
    Flush();  // the blocked bottom comes when the component starts
    EXPECT_FALSE(enemy->Tags().contains("Shielded")) << "the bottom added at start earns no tag";

    BallScript* fromBelow = Ball(10);
    Give<EffectType::PiercingShot>(*fromBelow);
    EXPECT_FLOAT_EQ(PreHit(*enemy, Spot::BottomMiddle, fromBelow), 0);
    EXPECT_FALSE(fromBelow->AttachedEffects().ContainsEffect(EffectType::PiercingShot));

    // A second ball is needed because the first has lost its piercing by now.
    BallScript* fromTheLeft = Ball(10);
    Give<EffectType::PiercingShot>(*fromTheLeft);
    EXPECT_FLOAT_EQ(PreHit(*enemy, Spot::LeftMiddle, fromTheLeft), 1);
    EXPECT_TRUE(fromTheLeft->AttachedEffects().ContainsEffect(EffectType::PiercingShot));
}

TEST_F(ArmourTest, TheBottomArmourBlocksFromBelowOnceStarted) {
    auto [enemy, armour] = Bind<BottomArmourAbility>(EnemyAbilityTrigger::OnPreHit);
    // Runs a frame so that the component starts; the bottom is armoured there and not by a
    // parameter.
    Flush();
    EXPECT_FLOAT_EQ(PreHit(*enemy, Spot::BottomMiddle), 0);
    EXPECT_FLOAT_EQ(PreHit(*enemy, Spot::TopMiddle), 1);
    // Asserted and not just expected, because front() on an empty list would be undefined.
    ASSERT_EQ(armour->GetAbilityDisplayInfos().size(), 1u);
    EXPECT_EQ(armour->GetAbilityDisplayInfos().front().InfoIcon, "iconCoreEnemySkillMagicAttack");
}

// With two hits to a turn, the first top hit counts as one, the blocked left hit and the
// shield-ignoring ball add nothing, and the second top hit completes the pair.
TEST_F(ArmourTest, ARotatingShieldTurnsAfterTheHitsThatGotThrough) {
    auto [enemy, shield] =
        Bind<RotatingShieldAbility>(EnemyAbilityTrigger::OnPreHit, {{"NumHitsToRotateShield", 2}});
    int turns = 0;
    auto sub = shield->OnRotate.Subscribe([&] { ++turns; });
    // No starting orientation is given, so this is the default; vertical blocks left and right and
    // leaves the top open.
    EXPECT_EQ(shield->startingOrientation, ShieldOrientation::Vertical);

    EXPECT_FLOAT_EQ(PreHit(*enemy, Spot::TopMiddle), 1);
    EXPECT_FLOAT_EQ(PreHit(*enemy, Spot::LeftMiddle), 0) << "a blocked hit, not counted";
    BallScript* ignoring = Ball(10);
    Give<EffectType::BallIgnoreShield>(*ignoring);
    EXPECT_FLOAT_EQ(PreHit(*enemy, Spot::RightMiddle, ignoring), 1) << "passes, but still not counted";
    EXPECT_EQ(turns, 0);
    // The hit that causes the turn still passes in full, as the shield turns only after this hit
    // has been judged; the same spot is blocked on the next contact.
    EXPECT_FLOAT_EQ(PreHit(*enemy, Spot::TopMiddle), 1);
    EXPECT_EQ(turns, 1);

    // Now horizontal: top and bottom block, the sides let hits through.
    EXPECT_FLOAT_EQ(PreHit(*enemy, Spot::TopMiddle), 0);
    EXPECT_FLOAT_EQ(PreHit(*enemy, Spot::BottomMiddle), 0);
    EXPECT_FLOAT_EQ(PreHit(*enemy, Spot::LeftMiddle), 1);
    // The count began anew at the turn: the two blocked hits since then added nothing, the left
    // one made it 1.
    EXPECT_EQ(shield->hitCountToRotate, 1);
}

// The orientation is checked by name and by effect: horizontal blocks the top, and the unknown
// word falls back to vertical, which blocks the left.
TEST_F(ArmourTest, AnUnknownStartingOrientationStartsVertical) {
    struct Case {
        const char* orientation;
        ShieldOrientation expected;
        Spot blockedSpot;
    };
    for (const Case& c : {Case{"Horizontal", ShieldOrientation::Horizontal, Spot::TopMiddle},
                          Case{"Diagonal", ShieldOrientation::Vertical, Spot::LeftMiddle}}) {
        SCOPED_TRACE(c.orientation);
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
        auto [enemy, shield] =
            Bind<RotatingShieldAbility>(EnemyAbilityTrigger::OnPreHit, {{"StartingOrientation", c.orientation}});
        EXPECT_EQ(shield->startingOrientation, c.expected);
        EXPECT_FLOAT_EQ(PreHit(*enemy, c.blockedSpot), 0);
        controller->CleanUpGrid(false);
        Flush();
    }
}

}  // namespace
}  // namespace moveabilitytest
