// The skill effect objects: the arrow volley in step with its callbacks, the ice crush's ring
// and timings, the lightning conductor's bolt, and the three small marks.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/battle/presentation/HuntersMarkAttack.h"
#include "src/battle/presentation/IceCrush.h"
#include "src/battle/presentation/LightningConductorBolt.h"
#include "src/battle/presentation/SkillEffectMarks.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Plays skill effects in a running engine and compares what they show, and when, with times worked
// out from their own public fields. Each test makes an effect from its template or by hand, starts
// it with one call, then steps frames and looks at sprites, child objects or recorded callbacks.
// Game time is the one clock: callbacks note it as they run, and the expected moments are sums of
// the effect's delays. The log capture is declared ahead of the engine, so it is built first and
// outlives it. Templates are registered once the engine stands and cleared before it goes.
class SkillEffects : public testing::Test {
protected:
    SkillEffects() { RegisterBattleViewTemplates(); }
    ~SkillEffects() override {
        InstanceManager::Reset();
        engine::Templates::Clear();
    }
    // Gives null both for a path that yields no object and for an object without a T, so a test
    // that asserts on the result covers both.
    template <class T>
    T* Make(const char* path) {
        GameObject* object = engine::Templates::Instantiate(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static double Now() { return engine::Time::Current().GameTime(); }
    // Turns seconds into whole frames at 60 a second, rounded to the nearest: 0.5 s is 30 frames,
    // and 0.37 s (22.2) is 22. Time can therefore land up to half a frame off the request, which
    // the tolerances have to absorb.
    void RunSeconds(double seconds) { engine.RunFrames(int64_t(seconds * 60 + 0.5)); }
    // The condition is tested before each step, so time stops at the step that fulfilled it.
    // Reaching the limit is not reported; the caller has to check the condition again.
    void RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = Now() + seconds;
        while (!done() && Now() < end) engine.Step();
    }
    /// The arrows the volley has made, oldest first.
    static std::vector<GameObject*> Arrows(const HuntersMarkAttack& volley) {
        std::vector<GameObject*> arrows;
        for (engine::Transform* child : volley.transform().Children())
            if (child->gameObject().Name() == "HuntersMarkArrow" && !child->gameObject().IsDestroyRequested())
                arrows.push_back(&child->gameObject());
        return arrows;
    }

    testsupport::LogCapture log;
    engine::Engine engine;
};

// ---- arrow volley --------------------------------------------------------------------------

TEST_F(SkillEffects, ArrowsFallInOrderEachRunningItsCallbackAsItLandsThenTheVolleyCompletes) {
    auto* volley = Make<HuntersMarkAttack>(HuntersMarkAttack::TemplatePath);
    ASSERT_NE(volley, nullptr);
    std::vector<std::pair<std::string, double>> calls;
    // The name is captured by value because the returned callback outlives this call; the list is
    // shared by reference so that all callbacks append to one record.
    auto hit = [&](const char* name) { return [&calls, name] { calls.emplace_back(name, Now()); }; };
    const double start = Now();
    volley->ShootArrows({{0, 0, 0}, {1, 2, 0}, {-1, 1, 0}}, {hit("a"), nullptr, hit("c")},
                        [&] { calls.emplace_back("done", Now()); });

    const double first = volley->GetInitialLaunchDelay();
    // Stops three frames short of the first landing, so a callback run at the drop instead of the
    // landing would show here.
    RunSeconds(first + volley->GetArrowFallTime() - 0.05);
    EXPECT_TRUE(calls.empty()) << "nothing lands before the first arrow has fallen";
    RunUntil([&] { return calls.size() == 3; }, 10);
    // Has to stop the test on a mismatch, as the lines below index three entries.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, "a");
    EXPECT_NEAR(calls[0].second - start, first + volley->GetArrowFallTime(), 0.05);
    EXPECT_EQ(calls[1].first, "c") << "an arrow without a callback lands quietly";
    // Two spacings, not one: the silent second arrow still takes its turn between "a" and "c".
    EXPECT_NEAR(calls[1].second - calls[0].second, 2 * volley->GetArrowOffSetTime(), 0.05);
    EXPECT_EQ(calls[2].first, "done");
    // The last arrow waits its spacing from its drop, then the arrows wobble before they go.
    EXPECT_NEAR(calls[2].second - calls[1].second,
                volley->GetArrowOffSetTime() - volley->GetArrowFallTime() + volley->GetWobbleTime(), 0.05);
    engine.Step();
    EXPECT_TRUE(Arrows(*volley).empty()) << "the arrows are gone with the completion";
    EXPECT_TRUE(log.OfLevel(engine::LogLevel::Error).empty());
}

TEST_F(SkillEffects, ArrowsGrowAlongTheVolleyAndTheLastIsDoubled) {
    struct Case {
        int arrows;
        std::vector<float> scales;
    };
    // A volley of one is its own last arrow, hence scale 2 with no plain arrow before it. In a
    // volley of three the growth shows on the middle one, 1.25, and the doubling on the third.
    for (const Case& c : {Case{1, {2}}, Case{3, {1, 1.25f, 2}}}) {
        SCOPED_TRACE(c.arrows);
        auto* volley = Make<HuntersMarkAttack>(HuntersMarkAttack::TemplatePath);
        // Equal counts are what the volley demands, so the callbacks are present but empty, and
        // every arrow aims at the origin.
        volley->ShootArrows(std::vector<Vec3>(size_t(c.arrows)),
                            std::vector<HuntersMarkAttack::ArrowCallback>(size_t(c.arrows)), {});
        // Looks just after the last drop: with three arrows that is the initial delay plus two
        // spacings plus 0.1 s, when all are out and none has been removed yet.
        RunSeconds(volley->GetInitialLaunchDelay() + volley->GetArrowOffSetTime() * (c.arrows - 1) + 0.1);
        const std::vector<GameObject*> arrows = Arrows(*volley);
        ASSERT_EQ(arrows.size(), size_t(c.arrows));
        for (size_t i = 0; i < arrows.size(); ++i) EXPECT_FLOAT_EQ(arrows[i]->transform().LocalScale().x, c.scales[i]);
        engine::Destroy(&volley->gameObject());
    }
}

TEST_F(SkillEffects, AVolleyWithMoreCallbacksThanPositionsShowsNothingAndNeverCompletes) {
    auto* volley = Make<HuntersMarkAttack>(HuntersMarkAttack::TemplatePath);
    bool completed = false;
    // One position against two callbacks. The refusal is reported in the log only; the completion
    // is not run, so a caller waiting for it would wait for good.
    volley->ShootArrows({{0, 0, 0}}, {nullptr, nullptr}, [&] { completed = true; });
    EXPECT_TRUE(log.Contains("arrowPos's length does not match damageDelegate's count"));
    RunSeconds(10);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(Arrows(*volley).empty());
    EXPECT_FALSE(volley->arrowsLaunch->IsPlaying());
}

// ---- ice crush -----------------------------------------------------------------------------

TEST_F(SkillEffects, AThreeByThreeCrushRingsTheAreaWithEightSpikesPointingInward) {
    auto* crush = Make<IceCrush>(IceCrush::TemplatePath);
    ASSERT_NE(crush, nullptr);
    // Row 0 is the top: only the top-left and bottom-middle cells are hit.
    crush->PlayIceCrush({{true, false, false}, {false, false, false}, {false, true, false}}, false, {});
    ASSERT_EQ(crush->iceCrushers.size(), 8u);
    struct Spike {
        Vec2 at, direction;
        bool attacks;
    };
    // Spikes run along the bottom row from left to right, then upward, leaving out the centre:
    // nine cells less one. Grid rows count down while y counts up, so grid[r][c] belongs to the
    // spike at (c - 1, 1 - r): grid[0][0] is (-1, 1), index 5, and grid[2][1] is (0, -1), index 1.
    // Each direction is the position negated, which points at the centre.
    const Spike expected[] = {
        {{-1, -1}, {1, 1}, false},  {{0, -1}, {0, 1}, true},    {{1, -1}, {-1, 1}, false}, {{-1, 0}, {1, 0}, false},
        {{1, 0}, {-1, 0}, false},   {{-1, 1}, {1, -1}, true},   {{0, 1}, {0, -1}, false},  {{1, 1}, {-1, -1}, false},
    };
    for (size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const IceCrush::IceCrusher& spike = crush->iceCrushers[k];
        EXPECT_EQ(spike.position, (Vec3{expected[k].at, 0}));
        EXPECT_EQ(spike.attackDirection, expected[k].direction);
        EXPECT_EQ(spike.canAttack, expected[k].attacks);
        ASSERT_NE(spike.iceSpike.Get(), nullptr);
        EXPECT_FLOAT_EQ(spike.iceSpike->sprite->color.a, 0) << "each starts transparent";
    }
}

TEST_F(SkillEffects, ACrushWithNoHitCellStillEndsWithItsCompletionOnTime) {
    auto* crush = Make<IceCrush>(IceCrush::TemplatePath);
    // Negative means not completed yet; game time does not go below zero, so any recorded moment
    // ends the wait.
    double completedAt = -1;
    const double start = Now();
    crush->PlayIceCrush(std::vector<std::vector<bool>>(3, std::vector<bool>(3, false)), false,
                        [&] { completedAt = Now(); });
    RunSeconds(0.8 + crush->fallTime);  // the ring has dropped
    for (const IceCrush::IceCrusher& spike : crush->iceCrushers)
        EXPECT_FALSE(spike.iceSpike->gameObject().ActiveSelf()) << "a spike of a cell not hit shatters";
    RunUntil([&] { return completedAt >= 0; }, 5);
    // The wind-up and strike times are counted although no spike attacks, so the length of a crush
    // does not depend on which cells it hits.
    const double expected = 0.8 + crush->fallTime + 0.2 + crush->attackAnticipationTime + crush->attackTime;
    EXPECT_NEAR(completedAt - start, expected, 0.03);
}

TEST_F(SkillEffects, AnAttackingSpikeLandsWindsBackAndStrikesInward) {
    auto* crush = Make<IceCrush>(IceCrush::TemplatePath);
    std::vector<std::vector<bool>> grid(3, std::vector<bool>(3, false));
    grid[2][1] = true;  // the bottom-middle cell: spike 1, pointing up
    const double start = Now();
    crush->PlayIceCrush(grid, true, {});
    const IceCrush::IceCrusher& spike = crush->iceCrushers[1];
    GameObject& object = spike.iceSpike->gameObject();
    RunSeconds(0.1 + crush->fallTime + 0.02);
    EXPECT_NEAR(object.transform().LocalPosition().y, -1, 1e-3) << "landed on its place";
    EXPECT_TRUE(object.ActiveSelf());
    const double strike = 0.8 + crush->fallTime + 0.2;
    // Runs to a moment counted from the start instead of adding another span, so the rounding of
    // the earlier run does not pile up. At nine tenths of the wind-up the spike is far back but
    // has not struck.
    RunSeconds(start + strike + 0.9 * crush->attackAnticipationTime - Now());
    // It attacks along (0, 1), so winding back lowers y from its place at -1.
    EXPECT_LT(object.transform().LocalPosition().y, -1.2f) << "wound back, away from the inside";
    EXPECT_TRUE(spike.iceSpike->isShake);
    RunSeconds(crush->attackTime + 0.05);
    EXPECT_FALSE(object.ActiveSelf()) << "hidden after its strike";
}

TEST_F(SkillEffects, DestroyingTheCrushCancelsWhatHasNotHappened) {
    auto* crush = Make<IceCrush>(IceCrush::TemplatePath);
    bool completed = false;
    crush->PlayIceCrush(std::vector<std::vector<bool>>(3, std::vector<bool>(3, true)), false, [&] { completed = true; });
    // Still within the 0.8 s plus fall time that the ring needs to drop, so the later stages are
    // all pending when the object goes.
    RunSeconds(0.5);
    engine::Destroy(&crush->gameObject());
    RunSeconds(5);
    EXPECT_FALSE(completed);
    // An empty error log shows that no leftover step tried to work on the destroyed spikes.
    EXPECT_TRUE(log.OfLevel(engine::LogLevel::Error).empty());
}

// ---- lightning conductor bolt ----------------------------------------------------------------

TEST_F(SkillEffects, AConductorBoltReachesItsStartPointFadesAndGoes) {
    auto* bolt = Make<LightningConductorBolt>(LightningConductorBolt::TemplatePath);
    ASSERT_NE(bolt, nullptr);
    // The raw pointer dangles once the bolt removes itself; the handle can still be asked
    // afterwards.
    engine::Handle<GameObject> object(&bolt->gameObject());
    bolt->transform().SetPosition({1, 1, 0});
    bolt->ActivateBolt({-2, 5, 0});  // 3 left, 4 up: 5 away
    const engine::LineRenderer& line = *bolt->bolt;
    // The offset is (-3, 4), so the length is 5 and the angle from straight up is atan(3/4), 36.87
    // degrees, positive to the left.
    EXPECT_NEAR(line.transform().LocalRotation(), 36.8699f, 1e-3) << "turned from straight up toward the point";
    EXPECT_EQ(line.points.front(), (Vec2{0, 0}));
    // Points are in the line's own space, running up its y axis before the rotation. The end may
    // fall short by up to an eighth of the distance, so 4.375 to 5 is accepted.
    EXPECT_GE(line.points.back().y, 5.0f * 7 / 8);
    EXPECT_LE(line.points.back().y, 5.0f);
    EXPECT_FLOAT_EQ(line.width, bolt->lineWidth * bolt->boltWidthMult);
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(line.width, bolt->lineWidth * bolt->boltWidth) << "thin from its third step";
    RunSeconds(1.3);
    EXPECT_LE(line.color.a, 0);
    RunSeconds(1);
    EXPECT_FALSE(object) << "the auto-destroy removed it";
}

// ---- the small marks -----------------------------------------------------------------------

TEST_F(SkillEffects, AMissileHidesOnlyOnceItsDurationIsSetAndPassed) {
    GameObject* object = GameObject::Create("Missile");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    auto* missile = object->AddComponent<TurtleBossMissile>();
    missile->missileSprite = sprite;
    RunSeconds(30);
    EXPECT_FLOAT_EQ(sprite->color.a, 1) << "never hidden without a duration";
    // The duration counts from the missile's beginning, not from this call. With 30 s gone, 30.5 s
    // is still under 31 and the sprite stays; 31.1 s is past it and the sprite hides.
    missile->SetMissileDuration(31);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
}

TEST_F(SkillEffects, APlagueTransferShowsTheArrowsOfItsDirectionsOnly) {
    auto* transfer = Make<PlagueTransfer>(PlagueTransfer::TemplatePath);
    using D = PlagueTransfer::TransferDirections;
    transfer->Init({D::Up, D::Right});
    EXPECT_TRUE(transfer->upArrow->ActiveSelf());
    EXPECT_FALSE(transfer->downArrow->ActiveSelf());
    EXPECT_FALSE(transfer->leftArrow->ActiveSelf());
    EXPECT_TRUE(transfer->rightArrow->ActiveSelf());
    // A second Init replaces the first set: the up arrow has to go out, not just the left one come
    // on.
    transfer->Init({D::Left});
    EXPECT_FALSE(transfer->upArrow->ActiveSelf());
    EXPECT_TRUE(transfer->leftArrow->ActiveSelf());
}

TEST_F(SkillEffects, ASummonEffectTintsEachLayer) {
    auto* summon = Make<ActiveSkillSummonPSScript>(ActiveSkillSummonPSScript::TemplatePath);
    // Four different colours, so two layers swapped would be noticed; the half alpha of the last
    // shows that transparency is carried over too.
    const engine::Color outer{1, 0, 0, 1}, mid{0, 1, 0, 1}, inner{0, 0, 1, 1}, under{1, 1, 0, 0.5f};
    summon->Init(outer, mid, inner, under);
    EXPECT_EQ(summon->outerPS[0]->colorStart, outer);
    EXPECT_EQ(summon->midPS[0]->colorStart, mid);
    EXPECT_EQ(summon->innerPS[0]->colorStart, inner);
    EXPECT_EQ(summon->underSquare->colorStart, under);
}

}  // namespace
