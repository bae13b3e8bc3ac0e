// The moving-line and flying-particle components on the virtual clock: the electric line's
// points along a cut path, the death bolt's jagged line and its fade, the fire projectiles'
// rise and fall in fake depth and their spawner's throw, and facing the travel direction.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/effects/ElectricAimer.h"
#include "src/battle/presentation/effects/FlightComponents.h"
#include "src/battle/presentation/effects/TargetEnemyDeathBoltScript.h"
#include "src/foundation/InstanceManager.h"

namespace {

// Checks components that move lines and particles, mostly by stepping an engine at fixed sixtieths
// of a second and comparing positions, widths and alphas with values worked out by hand. The
// electric line is the exception: its points come from a static function and need no frames. The
// death bolt and the fire projectiles have fixtures of their own, derived from the shared one,
// that assemble the small object trees their scripts expect. Projectiles and their spawner are
// filled in while inactive, because enabling them is what starts the flight.
constexpr double kFrame = 1.0 / 60;
using engine::Vec2;
using engine::Vec3;

class BoltEffectsTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the instances are reset while the engine still
    // exists, and none carry over into the next test.
    ~BoltEffectsTest() override { InstanceManager::Reset(); }

    void RunFrames(int frames) {
        for (; frames > 0; --frames) engine.Step();
    }
    // Rounds to the nearest frame: 0.2 s is 12 steps. Tests that must not be off by one call
    // RunFrames instead.
    void RunSeconds(double seconds) { RunFrames(int(std::lround(seconds / kFrame))); }

    engine::Engine engine{engine::EngineConfig{.frameSeconds = kFrame}};
};

// ---- the electric line ----------------------------------------------------------------------

TEST_F(BoltEffectsTest, TheElectricLineRunsAlongThePathUpToTheAimerLength) {
    struct Case {
        const char* name;
        Vec2 start;
        std::vector<Vec2> path;
        float length, frequency;
        std::vector<Vec2> expected;
    };
    // Each part of the path gets its length times the frequency in points, cut to a whole number,
    // spread evenly from its start with its end left out. A length of 2.5 at frequency 2 gives 5
    // points 0.5 apart, from 0 to 2. In the second case 3 units go to the first segment, and the 2
    // left give points at (3, 0) and (3, 1). For 2.9 points the spacing is 1 / 2, not 1 / 2.9.
    const Case cases[] = {
        {"shorter than the first segment: one cut segment", {0, 0}, {{0, 10}, {5, 10}}, 2.5f, 2,
         {{0, 0}, {0, 0.5f}, {0, 1}, {0, 1.5f}, {0, 2}}},
        {"the second segment cut; a segment's end starts the next", {0, 0}, {{3, 0}, {3, 4}}, 5, 1,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}},
        {"a length beyond the path ends with the path", {1, 1}, {{3, 1}}, 40, 1, {{1, 1}, {2, 1}}},
        {"a partial point count takes the whole part", {0, 0}, {{0, 1}}, 1, 2.9f, {{0, 0}, {0, 0.5f}}},
        {"no length, no line", {0, 0}, {{0, 5}}, 0, 3, {}},
        {"a negative length, no line", {0, 0}, {{0, 5}}, -2, 3, {}},
        {"no path, no line", {0, 0}, {}, 10, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vec3> points = ElectricAimer::CalculateNewPoints(c.start, c.path, c.length, c.frequency, 0);
        // The sizes must agree before the loop indexes both lists; a mismatch ends the test here.
        ASSERT_EQ(points.size(), c.expected.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.expected[i].x, 1e-4) << i;
            EXPECT_NEAR(points[i].y, c.expected[i].y, 1e-4) << i;
            EXPECT_EQ(points[i].z, 0);
        }
    }
}

TEST_F(BoltEffectsTest, TheElectricLineJittersEachPointWithinItsNoise) {
    const float noise = 0.25f;
    // The same call without noise is the reference, 8 x 2 = 16 points, so each difference below is
    // pure jitter.
    const std::vector<Vec3> calm = ElectricAimer::CalculateNewPoints({0, 0}, {{0, 8}}, 8, 2, 0);
    const std::vector<Vec3> jittered = ElectricAimer::CalculateNewPoints({0, 0}, {{0, 8}}, 8, 2, noise);
    ASSERT_EQ(jittered.size(), calm.size());
    int moved = 0;
    for (size_t i = 0; i < calm.size(); ++i) {
        // The noise bounds each axis by itself, so a point may lie up to about 0.35 away along the
        // diagonal.
        EXPECT_LE(std::abs(jittered[i].x - calm[i].x), noise);
        EXPECT_LE(std::abs(jittered[i].y - calm[i].y), noise);
        EXPECT_EQ(jittered[i].z, 0);
        moved += jittered[i].x != calm[i].x || jittered[i].y != calm[i].y;
    }
    // Demands more than 8 of the 16 points moved, not all of them, since a random jitter may come
    // out at or near zero.
    EXPECT_GT(moved, int(calm.size()) / 2) << "the line crackles";
}

// ---- the death bolt -------------------------------------------------------------------------

class DeathBolt : public BoltEffectsTest {
protected:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("DeathBolt");
        script = root->AddComponent<TargetEnemyDeathBoltScript>();
        line = engine::GameObject::Create("Bolt", &root->transform())->AddComponent<engine::LineRenderer>();
        glow = engine::GameObject::Create("Glow", &root->transform())->AddComponent<engine::ParticleSystem>();
        // The glow is kept silent here, so when a test later finds it playing, RunBolt has started
        // it.
        glow->playOnAwake = false;
        glow->Stop();
        script->bolt = engine::Handle<engine::LineRenderer>(line);
        script->targetGlow = engine::Handle<engine::ParticleSystem>(glow);
        script->color = {0.5f, 0.8f, 1, 1};
        // With a life of one second, the seconds run equal the share of life used up.
        script->lifeTime = 1;
    }
    TargetEnemyDeathBoltScript* script = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::ParticleSystem* glow = nullptr;
};

TEST_F(DeathBolt, TheBoltRunsFromTheEnemyTowardTheIconWithItsJitterLargestMidway) {
    struct Case {
        int frequency;
        float amplitude;
    };
    const Vec3 enemy{-2, 1, -15}, icon{2, 5, -15};
    // One point leaves just the enemy's end, no amplitude must give a straight line, and the third
    // case has both many points and jitter.
    for (const Case c : {Case{1, 0.5f}, Case{4, 0}, Case{10, 0.6f}}) {
        SCOPED_TRACE(testing::Message() << c.frequency << " points, amplitude " << c.amplitude);
        script->frequency = c.frequency;
        script->amplitude = c.amplitude;
        script->RunBolt(enemy, icon);
        ASSERT_EQ(line->points.size(), size_t(c.frequency));
        EXPECT_EQ(line->points[0], enemy.xy()) << "no jitter at the enemy";
        for (int i = 0; i < c.frequency; ++i) {
            const float share = float(i) / float(c.frequency);
            const Vec2 straight = Vec2::Lerp(enemy.xy(), icon.xy(), share);
            // The limit follows half a sine wave along the bolt. With 10 points and amplitude 0.6
            // it is 0 at point 0, about 0.19 at point 1 and 0.6 at point 5; the small addition
            // absorbs rounding.
            const float allowed = c.amplitude * std::sin(share * 3.14159265f) + 1e-4f;
            EXPECT_LE(Vec2::Distance(line->points[size_t(i)], straight), allowed) << i;
        }
        // The last of n points lies at (n - 1) / n of the way: with 10 points that is (1.6, 4.6)
        // before jitter, and the jitter allowed there is too small to reach (2, 5).
        EXPECT_NE(line->points.back(), icon.xy()) << "it stops one step short of the icon";
        EXPECT_EQ(glow->transform().Position(), icon) << "the glow plays at the icon";
        EXPECT_TRUE(glow->IsPlaying());
    }
}

TEST_F(DeathBolt, TheBoltThinsAndFadesOverItsLifeAndARerunStartsAfresh) {
    script->RunBolt({0, 0, 0}, {0, 4, 0});
    RunSeconds(0.5);
    // Half its life is left: half the width, and an alpha around one half with its flicker.
    EXPECT_NEAR(line->width, script->boltWidth * 0.5f, script->boltWidth * 0.05f);
    // The flicker scales the alpha by 0.7 to 1.3, giving 0.35 to 0.65 at half life. The extra 0.03
    // covers being a frame off, since one frame is about 0.017 of the life.
    EXPECT_GE(line->color.a, 0.5f * 0.7f - 0.03f);
    EXPECT_LE(line->color.a, 0.5f * 1.3f + 0.03f);
    EXPECT_EQ(line->color.r, script->color.r);
    ASSERT_TRUE(line->endColor.has_value());
    // Both ends carry the same alpha, so the line fades evenly along its length.
    EXPECT_EQ(line->endColor->a, line->color.a);

    // Called half way through the first bolt's life, so the age has to start again; otherwise the
    // width one frame later would still be near half.
    script->RunBolt({1, 0, 0}, {1, 4, 0});
    RunFrames(1);
    EXPECT_GT(line->width, script->boltWidth * 0.9f) << "the new bolt starts at full width";
    EXPECT_EQ(line->points[0], Vec2(1, 0));
    // Past the one second life counted from the rerun. The alpha must be exactly 0, as a faint
    // remainder would leave the line visible.
    RunSeconds(1.1);
    EXPECT_EQ(line->color.a, 0) << "gone at the end of its life";
    EXPECT_EQ(line->endColor->a, 0);
}

// ---- the fire projectiles -------------------------------------------------------------------

class FireProjectiles : public BoltEffectsTest {
protected:
    // Returns the projectile inactive, so the caller can set its speeds first and then enable it
    // to start the flight. The trail's rate of 30 is the value a later enable has to bring back.
    FireProjectile* Projectile(engine::Transform* parent) {
        engine::GameObject* bit = engine::GameObject::Create("FireProjectile", parent);
        bit->SetActive(false);
        auto* trail = engine::GameObject::Create("Trail", &bit->transform())->AddComponent<engine::ParticleSystem>();
        trail->emissionRate = 30;
        auto* projectile = bit->AddComponent<FireProjectile>();
        projectile->pS = engine::Handle<engine::ParticleSystem>(trail);
        return projectile;
    }
};

TEST_F(FireProjectiles, AProjectileRisesAndFallsBackOntoTheBoardInFakeDepth) {
    struct Case {
        float riseSpeed, gravity, landsAfter;
    };
    // The flight lasts 2 x rise / gravity: 2 x 5 / 20 = 0.5 s, 2 x 10 / 20 = 1 s and 2 x 4 / 40 =
    // 0.2 s.
    for (const Case c : {Case{5, -20, 0.5f}, Case{10, -20, 1}, Case{4, -40, 0.2f}}) {
        SCOPED_TRACE(testing::Message() << "rise " << c.riseSpeed << ", gravity " << c.gravity);
        engine::GameObject* centre = engine::GameObject::Create("Centre");
        // Away from the origin, so a projectile that mixed up local and world positions would fail
        // the checks below.
        centre->transform().SetPosition({3, 2, 0});
        FireProjectile* projectile = Projectile(&centre->transform());
        projectile->RiseSpeed = c.riseSpeed;
        projectile->Gravity = c.gravity;
        // With x twice as fast as y, the landing point must satisfy x = 2y whatever the flight
        // time; and with y at one unit a second, the landing y equals the seconds flown.
        projectile->GroundVelocity = {2, 1};
        projectile->gameObject().SetActive(true);
        EXPECT_EQ(projectile->transform().LocalPosition(), Vec3{}) << "it starts at the centre";

        double flown = 0;
        float highest = 0;
        // The limit of 3 s ends the loop for a projectile that never lands; the longest case needs
        // 1 s.
        while (!projectile->OnFloor() && flown < 3) {
            RunFrames(1);
            flown += kFrame;
            const Vec3 at = projectile->transform().LocalPosition();
            EXPECT_NEAR(at.x, projectile->threeDPos.x, 1e-6);
            EXPECT_NEAR(at.y, projectile->threeDPos.y + projectile->threeDPos.z, 1e-6) << "the height is drawn as y";
            // Depth comes from the ground position alone, without the height, so rising does not
            // change the drawing order: a ground y of 1 gives 0.01 at any height.
            EXPECT_NEAR(at.z, projectile->threeDPos.y / 100, 1e-6) << "farther ones sort behind";
            highest = std::max(highest, projectile->threeDPos.z);
        }
        EXPECT_NEAR(flown, c.landsAfter, 2 * kFrame * 1.01) << "lands after 2 x rise / gravity (the first frame sets up)";
        EXPECT_GT(highest, 0);
        // Exactly zero, so the last step must not leave it slightly below the floor.
        EXPECT_EQ(projectile->threeDPos.z, 0) << "it lies on the floor";
        EXPECT_NEAR(projectile->threeDPos.x, 2 * projectile->threeDPos.y, 1e-4) << "along its ground velocity";
        EXPECT_NEAR(projectile->threeDPos.y, c.landsAfter, kFrame * 1.01) << "for its flight time";
        EXPECT_EQ(projectile->pS->emissionRate, 0) << "the trail stops on the floor";
        const Vec3 rest = projectile->transform().LocalPosition();
        RunSeconds(0.2);
        EXPECT_EQ(projectile->transform().LocalPosition(), rest) << "and stays there";

        // A new enable throws it again from the centre with its trail burning.
        projectile->gameObject().SetActive(false);
        projectile->gameObject().SetActive(true);
        EXPECT_EQ(projectile->transform().LocalPosition(), Vec3{});
        // Landing set the rate to 0, so the component has to remember the rate it began with.
        EXPECT_EQ(projectile->pS->emissionRate, 30);
        EXPECT_FALSE(projectile->OnFloor());
    }
}

TEST_F(FireProjectiles, TheSpawnerThrowsEachProjectileOutwardAtItsDistanceSpeed) {
    engine::GameObject* root = engine::GameObject::Create("Impact");
    // Inactive until the list is full, because the throw happens at the enable and reaches what is
    // in the list by then.
    root->SetActive(false);
    auto* spawner = root->AddComponent<FireProjectileSpawner>();
    spawner->distanceMultiplier = 3;
    for (int i = 0; i < 8; ++i) spawner->fireProjectiles.emplace_back(Projectile(&root->transform()));
    // An empty handle in the list must be skipped without stopping the throw; the loops below skip
    // it too.
    spawner->fireProjectiles.emplace_back(nullptr);  // one gone before the throw
    root->SetActive(true);
    for (const auto& handle : spawner->fireProjectiles) {
        const FireProjectile* projectile = handle.Get();
        if (!projectile) continue;
        EXPECT_TRUE(projectile->gameObject().ActiveInHierarchy());
        // The direction is free, but the speed over the ground must equal the distance multiplier.
        EXPECT_NEAR(projectile->GroundVelocity.Length(), 3, 1e-4);
        EXPECT_EQ(projectile->Gravity, -20);
        EXPECT_GE(projectile->RiseSpeed, 5);
        EXPECT_LE(projectile->RiseSpeed, 10);
        // No frame has run yet, so the match means that the projectile was enabled after its new
        // speed was set. In the opposite order it would start with the old one.
        EXPECT_EQ(projectile->riseVelocity, projectile->RiseSpeed) << "its flight starts with the new values";
    }
    // The highest rise speed, 10, flies for 2 x 10 / 20 = 1 s, so 1.5 s lets each projectile land.
    RunSeconds(1.5);
    for (const auto& handle : spawner->fireProjectiles)
        if (const FireProjectile* projectile = handle.Get()) {
            EXPECT_TRUE(projectile->OnFloor());
        }
}

// ---- facing the travel direction ------------------------------------------------------------

TEST_F(BoltEffectsTest, AnObjectFacesTheWayItMovesAndTurnsBackWhenItStops) {
    struct Case {
        Vec2 step;
        float rotation;
    };
    auto* turner = engine::GameObject::Create("Arrow")->AddComponent<RotateTowardsTravelDirection>();
    Vec2 at{};
    // Zero degrees faces down, right is 90 and left is -90. The order matters: the still case
    // follows the upward one, so it has a half turn to come back from. The last step, a millionth
    // of a unit, is small enough to count as standing still.
    for (const Case c : {Case{{0, -0.1f}, 0}, Case{{0.1f, 0}, 90}, Case{{-0.1f, 0}, -90}, Case{{0.1f, -0.1f}, 45},
                         Case{{0, 0.1f}, 180}, Case{{0, 0}, 0}, Case{{0.000001f, 0}, 0}}) {
        SCOPED_TRACE(testing::Message() << "step (" << c.step.x << ", " << c.step.y << ")");
        at += c.step;
        turner->transform().SetPosition({at, 0});
        // One frame for each move, because the component works out its direction from the position
        // it stored in the frame before.
        RunFrames(1);
        EXPECT_NEAR(std::abs(turner->transform().Rotation()), std::abs(c.rotation), 1e-3);
        // 180 and -180 are the same facing, so the sign is compared for the other angles only.
        if (std::abs(c.rotation) != 180) {
            EXPECT_NEAR(turner->transform().Rotation(), c.rotation, 1e-3);
        }
        // The stored position follows even a step too small to turn the object.
        EXPECT_EQ(turner->prevPosition, at);
    }
}

}  // namespace
