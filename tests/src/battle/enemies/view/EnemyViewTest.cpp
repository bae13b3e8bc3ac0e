// The enemy on screen: view and collider sizing, the idle, hit, critical, enter, death and walk
// animations, bumps, and the status templates an enemy shows. The enemies play the placeholder
// animation set (no art in the fixture): Idle 1 s, Damage 0.3 s, Death 0.5 s, the walk
// 0.1 + 0.2 + 0.1 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/physics/Collider2D.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/effects/StatusEffects.h"
#include "tests/src/battle/enemies/EnemyFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace enemytest {
namespace {

// Drives single enemies through their animations on the engine's clock, reading the sprite's
// current animation, the view's offset and the number of waits the enemy holds on the battle.
// Playing, Tinted and LargestDisplacement turn that state into values to compare. Most tests first
// let the short enter animation pass, since it would otherwise mix with the one under test.
class EnemyViewTest : public EnemyTest {
protected:
    // The classes have to be known before a test adds a status effect, as the hit test does with
    // its stun.
    EnemyViewTest() {
        RegisterStatusEffectClasses();
    }
    static std::string Playing(const EnemyScript& enemy) {
        const MovraSprite* sprite = enemy.GetSprite();
        // An enemy without a sprite and a sprite with no current animation both give the empty
        // string, so callers need no null check.
        return sprite && sprite->CurrentAnimationName() ? *sprite->CurrentAnimationName() : std::string();
    }
    static bool Tinted(const EnemyScript& enemy) {
        // Needs an enemy with a sprite, which a simulated battle does not create. Black counts as
        // no tint whatever its alpha.
        const engine::Color fill = enemy.GetSprite()->AnimationFillColour();
        return fill.r != 0 || fill.g != 0 || fill.b != 0;
    }
    /// The farthest the view strays from its rest position over `seconds`.
    float LargestDisplacement(const EnemyScript& enemy, float seconds) {
        float largest = 0;
        // Measuring moves the clock: when this returns, at least `seconds` have passed, and
        // callers use that to look at the view after its bump. The first sample is taken after one
        // step, so the state at the call itself is not measured.
        const double until = engine::Time::Current().GameTime() + seconds;
        while (engine::Time::Current().GameTime() < until) {
            engine.Step();
            const engine::Vec3 offset = enemy.view->transform().LocalPosition() - enemy.enemyViewLocalPosition;
            largest = std::max(largest, std::sqrt(offset.x * offset.x + offset.y * offset.y));
        }
        return largest;
    }
};

TEST_F(EnemyViewTest, ViewAndColliderCoverTheFootprint) {
    // A 2 x 2 enemy is positioned by its first cell, so its centre lies half a cell further along
    // both axes: (2 - 1) / 2 = 0.5.
    struct Case {
        const char* kind;
        float scale;
        float offset;
    } cases[] = {
        {"Grunt", 1, 0},
        {"Block", 2, 0.5f},     // 2 x 2: centred on its block of cells
        {"Spinner", 0.8f, 0},  // rotating shapes keep a margin
    };
    int column = 0;
    for (const Case& c : cases) {
        EnemyScript* enemy = Create(c.kind, column, 2);
        ASSERT_NE(enemy, nullptr) << c.kind;
        engine::Collider2D* collider = enemy->Collider();
        ASSERT_NE(collider, nullptr) << c.kind;
        // The view and the collider must agree, or balls would bounce off something other than
        // what is drawn.
        for (const engine::Transform* part : {&enemy->view->transform(), &collider->transform()}) {
            EXPECT_EQ(part->LocalScale(), (engine::Vec3{c.scale, c.scale, 1})) << c.kind;
            EXPECT_EQ(part->LocalPosition(), (engine::Vec3{c.offset, c.offset, 0})) << c.kind;
        }
        const engine::Vec3 at = enemy->transform().Position();
        EXPECT_EQ(enemy->GetViewCenterAtPosition(at), enemy->EnemyViewCenter()) << c.kind;
        // Columns 0, 3 and 6 leave room for the two-column enemy in the middle.
        column += 3;
    }
}

TEST_F(EnemyViewTest, CollidersComeFromTheDesignAndAnUnknownOneFallsBackToTheBox) {
    EnemyScript* wedge = Create("Wedge", 0, 2);
    ASSERT_NE(wedge, nullptr);
    EXPECT_NE(dynamic_cast<engine::PolygonCollider2D*>(wedge->Collider()), nullptr);

    // Captures only from here on, so the message can come only from the creation of the second
    // enemy.
    testsupport::LogCapture log;
    EnemyScript* oddity = Create("Oddity", 2, 2);
    ASSERT_NE(oddity, nullptr);
    EXPECT_TRUE(log.Contains("No enemy collider template Prefabs/EnemyColliders/NoSuchCollider; using BoxCollider"));
    EXPECT_NE(dynamic_cast<engine::BoxCollider2D*>(oddity->Collider()), nullptr) << "balls still hit it";
}

TEST_F(EnemyViewTest, AnEnemyIdlesAndPlaysATransitionOnlyWhenNeitherOfItsTwoPlays) {
    EnemyScript* enemy = Create("Grunt", 3, 2);
    ASSERT_NE(enemy, nullptr);
    engine.Step();
    EXPECT_EQ(Playing(*enemy), "Idle");
    // False because Idle is already playing; asking again would only restart it.
    EXPECT_FALSE(enemy->ShouldPlayIdleAnimation());

    // Plays the first animation once and queues the second to loop behind it.
    enemy->PlayTransitionalLoopingAnimation("AttackStart", "AttackEnd");
    engine.Step();
    EXPECT_EQ(Playing(*enemy), "AttackStart");
    enemy->PlayTransitionalLoopingAnimation("AttackStart", "AttackEnd");  // already playing: no restart
    EXPECT_TRUE(enemy->GetSprite()->QueuedAnimationsAvailable()) << "the loop is still queued behind it";
    // Long enough for the first animation to finish and the queued loop to take over.
    Advance(0.35f);
    EXPECT_EQ(Playing(*enemy), "AttackEnd");
    EXPECT_TRUE(enemy->ShouldPlayIdleAnimation());
}

TEST_F(EnemyViewTest, AHitFlashesAndBumpsAnIdleEnemyOnlyAndPlaysADamageAnimationUnlessStunned) {
    struct Case {
        const char* name;
        ::Side side;
        bool moving, stunned;
        // The two results are independent. Walking suppresses both, a stun only the damage
        // animation, and a hit on the corner side only the bump.
        bool bump, damage;
    } cases[] = {
        {"idle", ::Side::Left, false, false, true, true},
        {"walking", ::Side::Left, true, false, false, false},
        {"stunned", ::Side::Top, false, true, true, false},
        {"corner", ::Side::Hypotenuse, false, false, false, true},
    };
    int column = 0;
    for (const Case& c : cases) {
        EnemyScript* enemy = Create("Grunt", column++, 2);
        ASSERT_NE(enemy, nullptr) << c.name;
        Advance(0.2f);  // the enter animation is over
        if (c.stunned) {
            ASSERT_NE(enemy->StatusEffects().AddStatusEffect(nullptr, 2, EffectType::Stun, {.refreshEffect = false}, nullptr),
                      nullptr);
        }
        // Only the flag is set; no walk runs, so any movement of the view would come from the hit.
        enemy->IsMoving = c.moving;
        // Has to be set before the hit plays, because the side decides whether and which way the
        // view is bumped.
        enemy->hitSide = c.side;
        enemy->PlayEnemyHitAnimation();
        engine.Step();
        EXPECT_TRUE(Tinted(*enemy)) << c.name << ": every hit flashes";
        const std::string playing = Playing(*enemy);
        // A prefix test: any animation whose name begins with "Damage" counts.
        EXPECT_EQ(playing.rfind("Damage", 0) == 0, c.damage) << c.name << " plays " << playing;
        // 0.05 separates a real bump from no movement, and 0.2 s outlasts the bump, so the exact
        // comparison with the rest position that follows is fair.
        EXPECT_EQ(LargestDisplacement(*enemy, 0.2f) > 0.05f, c.bump) << c.name;
        EXPECT_EQ(enemy->view->transform().LocalPosition(), enemy->enemyViewLocalPosition)
            << c.name << ": the view is back at rest";
    }
}

TEST_F(EnemyViewTest, ACriticalHitDuringABumpRestartsItWithTheLargerMagnitude) {
    EnemyScript* enemy = Create("Grunt", 3, 2);
    ASSERT_NE(enemy, nullptr);
    Advance(0.2f);
    enemy->hitSide = ::Side::Bottom;
    enemy->PlayDefaultBump();
    // A distance is never negative, so this is an upper limit: the first bump stays within its
    // default magnitude. After 0.03 s it is still under way when the critical hit arrives.
    EXPECT_NEAR(LargestDisplacement(*enemy, 0.03f), 0, EnemyScript::BUMP_DEFAULT_MAGNITUDE + 1e-4f);
    // The side is given again for the second bump, since a bump that has played leaves it at None.
    enemy->hitSide = ::Side::Bottom;
    enemy->PlayCriticalAnimation();
    // The peak equals the critical magnitude itself: the cut-off bump neither adds to it nor holds
    // it down.
    EXPECT_NEAR(LargestDisplacement(*enemy, 0.2f), EnemyScript::BUMP_CRIT_MAGNITUDE, 1e-4f);
    EXPECT_EQ(enemy->hitSide, ::Side::None);
    EXPECT_EQ(enemy->view->transform().LocalPosition(), enemy->enemyViewLocalPosition);
}

TEST_F(EnemyViewTest, AWalkHoldsTheBattleUntilItEndsOrUntilItsSafetyTime) {
    struct Case {
        const char* name;
        bool interrupted;  // the walk's animations never report completion
        // Completion must fall between these two times. For the interrupted walk the safety time
        // is 1.1 x 0.4 = 0.44 s, inside 0.4 to 0.5.
        float stillHeldAt, doneBy;
    } cases[] = {
        {"animated", false, 0.2f, 0.35f},
        {"interrupted", true, 0.4f, 0.5f},  // 1.1 x (0.1 + 0.2 + 0.1) s
    };
    int column = 0;
    for (const Case& c : cases) {
        EnemyScript* enemy = Create("Grunt", column, 5);
        ASSERT_NE(enemy, nullptr) << c.name;
        Advance(0.2f);
        const engine::Vec3 start = enemy->transform().Position();
        const engine::Vec3 end = start + engine::Vec3{0, -1, 0};
        int completed = 0;
        // Taken before the walk starts, so the checks count only the wait that the walk adds.
        const size_t heldBefore = enemy->HeldWaitCount();
        const double began = engine::Time::Current().GameTime();
        enemy->PlayMovementAnimation(start, end, 0.1f, 1, [&completed] { ++completed; }, {});
        // Stopping right after the start keeps the animations from reporting their end, which
        // leaves the safety time as the only way to complete.
        if (c.interrupted) enemy->StopAnimation();
        while (engine::Time::Current().GameTime() - began < c.stillHeldAt) engine.Step();
        EXPECT_EQ(completed, 0) << c.name;
        EXPECT_EQ(enemy->HeldWaitCount(), heldBefore + 1) << c.name;
        while (engine::Time::Current().GameTime() - began < c.doneBy) engine.Step();
        EXPECT_EQ(completed, 1) << c.name;
        EXPECT_EQ(enemy->HeldWaitCount(), heldBefore) << c.name;
        // The animated case is now at 0.85 s or more, well past the safety time of 0.44 s, so a
        // second completion would have shown.
        Advance(0.5f);
        EXPECT_EQ(completed, 1) << c.name << ": the later of the two endings does nothing";
        if (!c.interrupted) {
            EXPECT_EQ(enemy->transform().Position(), end) << c.name;
            EXPECT_EQ(Playing(*enemy), "Idle") << c.name;
        }
        column += 2;
    }
}

TEST_F(EnemyViewTest, TheEnterAnimationScalesTheEnemyUpWhileHoldingTheBattle) {
    engine::Dictionary parameters;
    // Asks for the enter animation explicitly, so the test does not depend on when an enemy plays
    // it by itself.
    parameters["ForceEnterAnimation"] = engine::Value(true);
    EnemyScript* enemy = Create("Grunt", 3, 2, 2, &parameters);
    ASSERT_NE(enemy, nullptr);
    engine.Step();
    EXPECT_LT(enemy->transform().LocalScale().x, 1);
    EXPECT_EQ(enemy->HeldWaitCount(), 1u);
    // The margin gives the last frame of the scaling time to land exactly on full size.
    Advance(ServerVarsModel::EnemyScaleAndEnterDuration + 0.05f);
    EXPECT_EQ(enemy->transform().LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(enemy->HeldWaitCount(), 0u);
    EXPECT_EQ(Playing(*enemy), "Idle");
}

TEST_F(EnemyViewTest, TheDeathAnimationHoldsTheBattleAndCompletesOnce) {
    EnemyScript* enemy = Create("Grunt", 3, 2);
    ASSERT_NE(enemy, nullptr);
    Advance(0.2f);
    int completed = 0;
    enemy->PlayDeathAnimation([&completed] { ++completed; });
    // 0.3 s is inside the 0.5 s death animation; the next 0.3 s carries the clock past its end.
    Advance(0.3f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(enemy->HeldWaitCount(), 1u);
    Advance(0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(enemy->HeldWaitCount(), 0u);
    enemy->StopAnimation();  // clearing the queue completes an interruptible animation again
    EXPECT_EQ(completed, 1);
}

TEST_F(EnemyViewTest, WithoutAPlayerNothingWaitsForAnAnimation) {
    // Set before the enemy is created, because that is when it goes without a sprite.
    BattleStateEditor::Of(*controller).GameType = GameType::Simulation;
    EnemyScript* enemy = Create("Grunt", 3, 2);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetSprite(), nullptr);
    int completed = 0;
    enemy->PlayDeathAnimation([&completed] { ++completed; });
    // No step has run since the call, so the callback was made inside PlayDeathAnimation itself,
    // and no wait was ever needed.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(enemy->HeldWaitCount(), 0u);
    EXPECT_TRUE(enemy->ShouldPlayIdleAnimation());
}

TEST_F(EnemyViewTest, FiveStatusKindsHaveATemplateAndAnyOtherIsLoggedWithoutOne) {
    EnemyScript* enemy = Create("Grunt", 3, 2);
    ASSERT_NE(enemy, nullptr);
    struct Case {
        EffectType type;
        const char* path;  // empty: none
    } cases[] = {
        {EffectType::LivingBomb, "Prefabs/CoreGame/EnemyStatusEffects/EnemyLivingBomb"},
        {EffectType::EnemyPushback, "Prefabs/CoreGame/EnemyStatusEffects/EnemyPushback"},
        {EffectType::Stun, "Prefabs/CoreGame/EnemyStatusEffects/StunSquare"},
        {EffectType::Silence, "Prefabs/CoreGame/EnemyStatusEffects/Silence"},
        {EffectType::Root, "Prefabs/CoreGame/EnemyStatusEffects/RootSquare"},
        {EffectType::Sleep, ""},
    };
    for (const Case& c : cases) {
        // A fresh capture for each kind, so a message logged for one cannot answer for another.
        testsupport::LogCapture log;
        const std::string name = ZVTool::GetEnumString(c.type);
        EXPECT_EQ(enemy->GetStatusEffectPrefab(c.type), c.path) << name;
        // `!*c.path` is true for the empty path only, so a kind with a template must also stay
        // silent.
        EXPECT_EQ(log.Contains("Bad effectType passed into EnemyScript GetStatusEffectPrefab: " + name), !*c.path)
            << name;
    }
}

}  // namespace
}  // namespace enemytest
