// The skill objects of the board-moving and shot skills on the virtual clock: the bumper's
// alternating towers and restarting flash, the wind tunnel's short show, and the ring aimer's
// re-arming and firing.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/presentation/effects/SpritePulseComponents.h"
#include "src/battle/skills/objects/PierceBallAimer.h"
#include "src/battle/skills/objects/ReversePolarityBumperScript.h"
#include "src/battle/skills/objects/WindTunnelEffectScript.h"
#include "src/foundation/InstanceManager.h"

namespace {

// Steps skill objects through fixed frames of 1/60 s and reads their public state between the
// steps. Each test builds its object, starts it, and then checks just before and just after the
// moment at which something is due. Where an object removes itself, a handle is taken beforehand,
// since a plain pointer could not tell that it is gone.
constexpr double kFrame = 1.0 / 60;

class BoardSkillObjectsTest : public ::testing::Test {
protected:
    // The body runs before the engine member is destroyed, so the shared instances are reset while
    // the engine still exists.
    ~BoardSkillObjectsTest() override { InstanceManager::Reset(); }
    void RunSeconds(double seconds) {
        // Rounds to the nearest whole frame, so 0.1 s is 6 frames even if the division lands
        // slightly below 6.
        for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames) engine.Step();
    }

    engine::Engine engine{engine::EngineConfig{.frameSeconds = kFrame}};
};

TEST_F(BoardSkillObjectsTest, TheTowersShootInTurnAndASecondFlashStartsFromWhite) {
    auto* bumper = ReversePolarityBumperScript::Build(nullptr)->GetComponent<ReversePolarityBumperScript>();
    bumper->StartBumper(engine::Vec3{-1, 0, 0}, engine::Vec3{2, 0, 0});
    EXPECT_TRUE(bumper->BumpersActive());
    // The starting side is read rather than assumed, so the test holds whichever tower begins.
    const bool leftFirst = bumper->ShootsFromLeftNext();
    const float leftX = bumper->bumperLeft->transform().Position().x;
    const float rightX = bumper->bumperRight->transform().Position().x;
    EXPECT_FLOAT_EQ(leftX, -1);
    EXPECT_FLOAT_EQ(rightX, 2);
    for (int shot = 0; shot < 3; ++shot) {
        // Shots 0 and 2 come from the first side and shot 1 from the other.
        const bool left = (shot % 2 == 0) == leftFirst;
        EXPECT_FLOAT_EQ(bumper->FlashBumperTower().x, left ? leftX : rightX) << "shot " << shot;
    }
    RunSeconds(0.1);
    // A copy, so it keeps the colour of this moment for the comparison after the second flash.
    const engine::Color mid = bumper->bumperLine->color;
    EXPECT_LT(mid.g, 1) << "on its way from white to the resting colour";
    bumper->FlashBumperLine();
    engine.Step();
    // A flash that went on from the current colour could not be brighter than mid one frame later.
    EXPECT_GT(bumper->bumperLine->color.g, mid.g) << "the new flash starts again from white";
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(bumper->bumperLine->color.g, bumper->bumperColor.g) << "it rests at the bumper's colour";

    const engine::Handle<engine::GameObject> object(&bumper->gameObject());
    bumper->EndBumper();
    EXPECT_FALSE(bumper->BumpersActive());
    // 3.4 s and then 3.6 s enclose the 3.5 s after which the object goes.
    RunSeconds(3.4);
    EXPECT_TRUE(object);
    RunSeconds(0.2);
    EXPECT_FALSE(object) << "gone 3.5 s after it was taken down";
}

TEST_F(BoardSkillObjectsTest, AShortWindTunnelStopsAndFadesAtOnceAndGoesAtItsEnd) {
    engine::GameObject* made = WindTunnelEffectScript::Build(nullptr);
    auto* tunnel = made->GetComponent<WindTunnelEffectScript>();
    const engine::Handle<engine::GameObject> object(made);
    engine.Step();
    tunnel->Activate(0.3f);
    engine.Step();
    for (engine::ParticleSystem* system : made->GetComponentsInChildren<engine::ParticleSystem>(true))
        EXPECT_EQ(system->emissionRate, 0) << "less than the emission time left: it stops at once";
    auto* fader = made->GetComponentInChildren<JitterFadeScript>(true);
    ASSERT_NE(fader, nullptr);
    // About half of the 0.3 s, so the fade must be under way but not finished; the next 0.2 s take
    // it past the end.
    RunSeconds(0.15);
    EXPECT_LT(fader->BaseValue(), fader->InitialBaseValue()) << "the fade runs over the whole 0.3 s";
    EXPECT_GT(fader->BaseValue(), 0);
    RunSeconds(0.2);
    EXPECT_FALSE(object);
}

TEST_F(BoardSkillObjectsTest, ReArmingSnapsTheRingsBackAndFiringPeelsThemAway) {
    auto* aimer = PierceBallAimer::Build(nullptr)->GetComponent<PierceBallAimer>();
    int armed = 0;
    aimer->ActivateAimer([&] { ++armed; });
    // Three frames, too few for the rings to finish popping in.
    RunSeconds(0.05);
    EXPECT_EQ(armed, 0) << "the rings pop in first";
    RunSeconds(1.0);
    EXPECT_EQ(armed, 1);
    EXPECT_TRUE(aimer->IsArmed());
    const float turned = aimer->clockwise->transform().LocalRotation();
    engine.Step();
    // One frame turns the ring by twice rotationSpeed, with no scaling by the frame time.
    EXPECT_NEAR(aimer->clockwise->transform().LocalRotation() - turned, 2 * aimer->rotationSpeed, 1e-4)
        << "the turn is per frame";

    // An empty callback is accepted. The aimer is still armed at this point, so this covers arming
    // over a previous arming.
    aimer->ActivateAimer({});
    // Checked without a step in between: an angle carried on from the first arming would be far
    // larger than a single step.
    EXPECT_FLOAT_EQ(aimer->clockwise->transform().LocalRotation(), 2 * aimer->rotationSpeed)
        << "a new arming starts the turn again from 0, its first step at once";
    engine.Step();
    // After one frame the rings have their full size, while the first arming still needed its
    // pop-in.
    for (const auto& ring : aimer->circleParts) EXPECT_FLOAT_EQ(ring->transform().LocalScale().x, 1) << "at once";

    aimer->Shoot();
    EXPECT_FALSE(aimer->IsArmed());
    // Taken after the shot, so turning during the following second would show as a difference.
    const float still = aimer->clockwise->transform().LocalRotation();
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(aimer->clockwise->transform().LocalRotation(), still) << "the rings stop turning";
    for (const auto& ring : aimer->circleParts) EXPECT_NEAR(ring->transform().LocalScale().x, 0, 1e-5);
}

}  // namespace
