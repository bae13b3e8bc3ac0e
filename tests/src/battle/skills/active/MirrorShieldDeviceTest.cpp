// The mirror shield device from its registered template on the virtual clock: where its parts
// stand after the test layout, how they grow in, what each state switches on, a hero's wire
// flash thinning out on its own side only, and the fade of a disabled device.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/skills/active/MirrorShieldDeviceScript.h"
#include "src/battle/skills/active/ShieldViews.h"

namespace {

// The engine is configured with this same step, which is what lets RunSeconds turn seconds into a
// number of frames.
constexpr double kFrame = 1.0 / 60;
using State = MirrorShieldDeviceScript::State;

class MirrorShieldDeviceTest : public ::testing::Test {
protected:
    // The templates must be registered before one can be instantiated by its path. The closing
    // step gives the new object a frame before a test touches it. A failed ASSERT here makes gtest
    // skip the test body, so tests use device without checking it.
    void SetUp() override {
        RegisterShieldViewTemplates();
        engine::GameObject* made = engine::Templates::Instantiate(MirrorShieldDeviceScript::TemplatePath);
        ASSERT_NE(made, nullptr);
        device = made->GetComponent<MirrorShieldDeviceScript>();
        ASSERT_NE(device, nullptr);
        engine.Step();
    }
    void RunSeconds(double seconds) {
        // Rounding matters because the quotient may fall just under a whole number: 1.1 s must
        // give 66 frames, where truncation could give 65.
        for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames) engine.Step();
    }
    // A handle that yields no object counts as off, so a beam that was never made can't be told
    // from one switched off. Tests that need the object assert it separately.
    bool On(const engine::Handle<engine::GameObject>& beam) const { return beam.Get() && beam->ActiveSelf(); }
    static void ExpectAt(const engine::SpriteRenderer* sprite, float x, float y, float z) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(sprite, nullptr);
        const engine::Vec3 at = sprite->transform().Position();
        EXPECT_NEAR(at.x, x, 1e-4f);
        EXPECT_NEAR(at.y, y, 1e-4f);
        EXPECT_NEAR(at.z, z, 1e-4f);
    }

    // The member shares its name with the namespace. This works because C++ ignores variables when
    // it looks up a name before "::", so engine::Vec3 still means the namespace.
    engine::Engine engine{engine::EngineConfig{.frameSeconds = kFrame}};
    MirrorShieldDeviceScript* device = nullptr;
};

TEST_F(MirrorShieldDeviceTest, TheTestLayoutPutsPlatformsUnderTheHeroesAndRodsAtTheColumnsAndRestsIdle) {
    EXPECT_FALSE(On(device->idleBeamPS) || On(device->chargedBeamPS) || On(device->shootingBeamPS))
        << "no beam before it is laid out";
    device->TestSpawn();
    ExpectAt(device->platforms[0].Get(), -1.4f, -5.67f, -5.0f);
    ExpectAt(device->platforms[1].Get(), 0, -5.67f, -5.0f);
    ExpectAt(device->rods[0].Get(), -2.5f, -2.75f, -5.1f);
    ExpectAt(device->rods[1].Get(), 0.5f, -2.75f, -5.1f);
    ASSERT_TRUE(device->idleBeamPS.Get());
    // The middle of the rods at -2.5 and 0.5 is (-2.5 + 0.5) / 2 = -1.
    EXPECT_NEAR(device->idleBeamPS->transform().Position().x, -1.0f, 1e-4f) << "between the rods";
    EXPECT_EQ(device->CurrentState(), State::Idle);
    EXPECT_TRUE(On(device->idleBeamPS));
    EXPECT_FALSE(On(device->chargedBeamPS));
    EXPECT_FALSE(On(device->shootingBeamPS));
    EXPECT_FLOAT_EQ(device->PulseSpeed(), 1);
    for (const auto& wire : device->wiresOnLeftHero) {
        ASSERT_NE(wire.Get(), nullptr);
        EXPECT_FLOAT_EQ(wire->width, 0) << "wires start hidden";
    }
    // Of the right hero's wires, index 1 runs to the right rod: from the platform at x 0 to the
    // rod at x 0.5.
    const engine::LineRenderer* toRightRod = device->wiresOnRightHero[1].Get();
    ASSERT_NE(toRightRod, nullptr);
    ASSERT_EQ(toRightRod->points.size(), 2u);
    EXPECT_NEAR(toRightRod->points[0].x, 0, 1e-4f);
    EXPECT_NEAR(toRightRod->points[1].x, 0.5f, 1e-4f);

    // Long enough for the growth to finish, so the scales below are final values.
    RunSeconds(1.1);
    EXPECT_NEAR(device->platforms[0]->transform().LocalScale().x, 1, 1e-3f) << "grown in from four times its size";
    EXPECT_NEAR(device->rods[0]->transform().LocalScale().y, 1, 1e-3f);
    // The mirroring is a negative x scale, so code that sets this rod's scale must keep the sign.
    EXPECT_NEAR(device->rods[1]->transform().LocalScale().x, -1, 1e-3f) << "the right rod is mirrored";
    ExpectAt(device->rodsGlow[1].Get(), 0.5f, -2.75f, -5.2f);
}

TEST_F(MirrorShieldDeviceTest, EachStateSwitchesOnItsBeamsAndItsPulse) {
    device->TestSpawn();
    struct Case {
        void (MirrorShieldDeviceScript::*enter)();
        State state;
        bool idle, charged, shooting;
        float pulse;
    };
    // The order matters: idle comes after shooting, so its row also shows that the beams and the
    // white colour left by shooting are taken back. No frame runs between a switch and its checks,
    // so each state must apply at once.
    const Case cases[] = {{&MirrorShieldDeviceScript::SetToAgitatedState, State::Agitated, true, true, false, 50},
                          {&MirrorShieldDeviceScript::SetToShootingState, State::Shooting, true, true, true, 0},
                          {&MirrorShieldDeviceScript::SetToIdleState, State::Idle, true, false, false, 1}};
    MirrorShieldDeviceScript& shown = *device;
    for (const Case& c : cases) {
        (shown.*c.enter)();
        SCOPED_TRACE(int(c.state));
        EXPECT_EQ(device->CurrentState(), c.state);
        EXPECT_EQ(On(device->idleBeamPS), c.idle);
        EXPECT_EQ(On(device->chargedBeamPS), c.charged);
        EXPECT_EQ(On(device->shootingBeamPS), c.shooting);
        EXPECT_FLOAT_EQ(device->PulseSpeed(), c.pulse);
        const engine::Color lit = device->rods[0]->addColor;
        EXPECT_FLOAT_EQ(lit.r, c.state == State::Shooting ? 1.0f : 0.0f) << "white while shooting, else black";
    }
    // The pulse swings the glows' alpha.
    RunSeconds(0.5);
    // Only valid because the loop ended in the idle state, whose pulse speed of 1 lets the game
    // time serve directly as the angle. At 0.5 s the alpha would be 0.5 + 0.5 * 0.479 = 0.74; it
    // stays between 0 and 1.
    const float alpha = device->platformsGlow[0]->color.a;
    EXPECT_NEAR(alpha, 0.5f + 0.5f * std::sin(float(engine::Time::Current().GameTime())), 1e-3f);
}

TEST_F(MirrorShieldDeviceTest, AHitFlashesThatHerosWiresThinningToNothing) {
    device->TestSpawn();
    device->TestLeftHeroWires();
    // Full width is there at once, before any frame has run.
    EXPECT_FLOAT_EQ(device->wiresOnLeftHero[0]->width, 0.4f);
    EXPECT_FLOAT_EQ(device->wiresOnLeftHero[1]->width, 0.4f);
    EXPECT_FLOAT_EQ(device->wiresOnRightHero[0]->width, 0) << "the other side stays dark";
    RunSeconds(0.35);
    // The width falls evenly from 0.4 to 0 in 0.7 s, so 0.35 s leaves 0.2. One frame takes off
    // about 0.0095, which makes the tolerance roughly two frames.
    EXPECT_NEAR(device->wiresOnLeftHero[0]->width, 0.2f, 0.02f) << "half way";
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(device->wiresOnLeftHero[0]->width, 0);
    device->TestRightHeroWires();
    // The argument false picks the right side. Left running, the flash would still be about 0.34
    // wide after 0.1 s, so a width of 0 shows that hiding ends the flash and doesn't just blank
    // one frame.
    device->HideWires(false);
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(device->wiresOnRightHero[1]->width, 0) << "hidden wires stay hidden";
}

TEST_F(MirrorShieldDeviceTest, ADisabledDeviceFadesOutWithNoBeamOrWire) {
    device->TestSpawn();
    // Shooting has all three beams on and the flash lights the left wires, so Disable has
    // everything to switch off.
    device->SetToShootingState();
    device->TestLeftHeroWires();
    device->Disable();
    EXPECT_EQ(device->CurrentState(), State::Disabled);
    EXPECT_FALSE(On(device->idleBeamPS) || On(device->chargedBeamPS) || On(device->shootingBeamPS));
    EXPECT_FLOAT_EQ(device->wiresOnLeftHero[0]->width, 0);
    EXPECT_FLOAT_EQ(device->PulseSpeed(), 0);
    RunSeconds(0.9);
    // The list holds pointers so that the groups aren't copied. One solid group and one glow group
    // are sampled.
    for (const auto* group : {&device->platforms, &device->rodsGlow})
        for (const auto& part : *group) {
            const engine::Color faded = part->addColor;
            EXPECT_FLOAT_EQ(faded.r, 1);
            EXPECT_FLOAT_EQ(faded.a, 0) << "faded to clear white";
        }
}

}  // namespace
