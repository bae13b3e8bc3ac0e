// The boss gate from the real template: the padlock's shake and glow, its burst, the wings'
// shake and swing, and the caller's action once, when the gate stands open.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/battle/board/BoardTemplates.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/StageThemeScript.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ParticleSounds.h"
#include "src/ui/GateAnim.h"

namespace {

// Runs the gate in game time by stepping the engine, and each test looks at it at set moments. The
// padlock's step takes about the first 0.4 seconds, then the wings shake, then they swing, and by
// 1.25 seconds the gate is open.
class GateAnimTest : public testing::Test {
protected:
    GateAnimTest() {
        RegisterBoardTemplates();
        engine::GameObject* object = engine::Templates::Instantiate(
            std::string(StageThemeScript::GateTemplateFolder) + std::string(StageScript::BossGateType), nullptr);
        // Stays null when the template or its component is not there, which is why each test
        // asserts the gate before using it.
        gate = object ? object->GetComponent<GateAnim>() : nullptr;
    }
    ~GateAnimTest() override {
        // The destructor's body runs before the members are destroyed, so the engine still exists
        // while the instances and templates are cleared.
        InstanceManager::Reset();
        engine::Templates::Clear();
    }
    double Now() const { return engine::Time::Current().GameTime(); }
    // Steps until the game time reaches `seconds` after `start`.
    void StepTo(double start, double seconds) {
        // Stops at the first frame at or past the wanted time, so checks may see up to a frame
        // more. The cap of 2000 frames ends the loop if game time does not advance.
        for (int frame = 0; frame < 2000 && Now() - start < seconds; ++frame) engine.Step();
    }
    static float Length(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
    static engine::Vec3 Local(const engine::Handle<engine::SpriteRenderer>& sprite) {
        return sprite->transform().LocalPosition();
    }

    engine::Engine engine{engine::EngineConfig{}};
    GateAnim* gate = nullptr;
    int opened = 0;
};

TEST_F(GateAnimTest, TheLockShakesAndBurstsThenTheWingsOpenAndTheActionRunsOnceWhenTheGateStandsOpen) {
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->gateLeft && gate->gateRight && gate->gateLock && gate->gateParent && gate->lockExplodePS);
    // The closed places are noted before the run, as the later checks compare the wings with them
    // and not with fixed numbers.
    const engine::Vec3 leftClosed = Local(gate->gateLeft), rightClosed = Local(gate->gateRight);
    EXPECT_LT(leftClosed.x, 0);
    EXPECT_GT(rightClosed.x, 0);
    engine.Step();
    const double start = Now();
    gate->RunGateAnim([this] { ++opened; });

    // Half way through the padlock's step: half bright, shaken within half the amplitude.
    StepTo(start, 0.2);
    const engine::Color glow = gate->gateLock->addColor;
    // At 0.2 of about 0.4 seconds the glow is near one half; the tolerance absorbs the frame that
    // may overshoot.
    EXPECT_NEAR(glow.r, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(glow.r, glow.g);
    // The square root of two is the length of a shift that is full on both axes at once, and 0.55
    // in place of 0.5 leaves room for the same overshoot.
    EXPECT_LE(Length(gate->gateLock->transform().LocalPosition()), 0.55f * gate->rumbleMultiplier * std::sqrt(2.0f));
    EXPECT_TRUE(gate->gateLock->gameObject().ActiveSelf());
    EXPECT_EQ(Local(gate->gateLeft).x, leftClosed.x) << "the wings wait for the lock";

    // The wings' step: the lock is gone in its burst, the wings glow alike and shake as one.
    StepTo(start, 0.45);
    EXPECT_FALSE(gate->gateLock->gameObject().ActiveSelf());
    EXPECT_GT(gate->lockExplodePS->ParticleCount(), 0);
    StepTo(start, 0.65);
    EXPECT_GT(gate->gateLeft->addColor.r, 0.3f);
    // Equal light on both wings shows that they run on the same progress.
    EXPECT_FLOAT_EQ(gate->gateRight->addColor.r, gate->gateLeft->addColor.r);
    EXPECT_EQ(opened, 0);

    // The swing: no light left, the wings apart, the action not yet run.
    StepTo(start, 1.05);
    EXPECT_FLOAT_EQ(gate->gateLeft->addColor.r, 0.0f);
    // The shake has to end exactly at zero, or the opened gate would stay displaced.
    EXPECT_EQ(Length(gate->gateParent->transform().LocalPosition()), 0.0f);
    // Left moves further left and right further right, so the wings part and do not cross.
    EXPECT_LT(Local(gate->gateLeft).x, leftClosed.x);
    EXPECT_GT(Local(gate->gateRight).x, rightClosed.x);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(gate->IsOpen());

    StepTo(start, 1.25);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(gate->IsOpen());
    EXPECT_NEAR(Local(gate->gateLeft).x, gate->gateLeft_endPos.x, 1e-4);
    EXPECT_NEAR(Local(gate->gateRight).x, gate->gateRight_endPos.x, 1e-4);
    // Runs well past the end so that a second call of the action would show up in the count.
    StepTo(start, 4);
    EXPECT_EQ(opened, 1) << "the action runs once";
}

TEST_F(GateAnimTest, ARunAgainClosesTheGateFirstAndAGateDestroyedMidwayRunsNothing) {
    ASSERT_NE(gate, nullptr);
    const engine::Vec3 leftClosed = Local(gate->gateLeft);
    gate->RunGateAnim([this] { ++opened; });
    // Now() is read once, when the call is made, so the 1.3 seconds count from here; that is
    // enough for the gate to open.
    StepTo(Now(), 1.3);
    ASSERT_EQ(opened, 1);
    gate->RunGateAnim([this] { ++opened; });
    // No frame has passed since the call, so the closing is done by RunGateAnim itself and not by
    // the animation.
    EXPECT_EQ(Local(gate->gateLeft).x, leftClosed.x);
    EXPECT_TRUE(gate->gateLock->gameObject().ActiveSelf());
    EXPECT_FALSE(gate->IsOpen());
    StepTo(Now(), 0.5);
    // Destroyed half a second into the second run, before its action is due; the count stays at
    // the 1 left by the first run.
    engine::Destroy(&gate->gameObject());
    StepTo(Now(), 3);
    EXPECT_EQ(opened, 1);
}

// Two sounds hang on the burst's particles: the crack sits on the burst itself and starts with it,
// the thud sits on its first child and is heard once the iron pieces have died away.
TEST_F(GateAnimTest, ThePadlockCracksAsItsBurstAppearsAndItsIronThudsAsItDiesAway) {
    ASSERT_NE(gate, nullptr);
    engine::GameObject& burst = gate->lockExplodePS->gameObject();
    auto* crack = burst.GetComponent<ParticleTriggerSound>();
    ASSERT_NE(crack, nullptr);
    // The child count is checked before the child is fetched, so a burst without debris fails the
    // assertion below.
    engine::GameObject* debris = burst.transform().ChildCount() > 0 ? &burst.transform().GetChild(0)->gameObject() : nullptr;
    ASSERT_NE(debris, nullptr);
    auto* thud = debris->GetComponent<ParticleDeathSound>();
    auto* thudSource = debris->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(thud && thudSource);
    ASSERT_TRUE(crack->Enabled() && thud->Enabled());
    ASSERT_TRUE(burst.GetComponent<engine::AudioSource>()->clip) << "the crack's clip is generated";
    ASSERT_TRUE(thudSource->clip);

    engine.Step();
    const double start = Now();
    gate->RunGateAnim([this] { ++opened; });
    StepTo(start, 0.3);
    EXPECT_FALSE(crack->AudioPlayed()) << "silent while the padlock shakes";
    EXPECT_EQ(gate->lockExplodePS->ParticleCount(), 0) << "the burst waits for the padlock";
    // An audio source has no playing source until it first sounds, so an empty one here means the
    // thud has not been heard.
    EXPECT_FALSE(thudSource->Source());
    StepTo(start, 0.45);
    EXPECT_TRUE(crack->AudioPlayed());
    // Asserted first because the clip is looked up through this source and the result is
    // dereferenced at once.
    ASSERT_TRUE(burst.GetComponent<engine::AudioSource>()->Source());
    EXPECT_EQ(engine.audio().Info(burst.GetComponent<engine::AudioSource>()->Source())->clipPath,
              "Audio/Sounds/OgreBoxBreak");
    EXPECT_GT(thud->ActiveParticleCount(), 0) << "the iron flies with the sparks";
    StepTo(start, 2.5);
    // With no iron particle left the death sound must have played, which the source and its clip
    // confirm.
    EXPECT_EQ(thud->ActiveParticleCount(), 0);
    ASSERT_TRUE(thudSource->Source()) << "the iron's fall was heard";
    EXPECT_EQ(engine.audio().Info(thudSource->Source())->clipPath, "Audio/Sounds/WallHit");
}

}  // namespace
