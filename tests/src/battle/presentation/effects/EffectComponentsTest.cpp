// The small effect components on the virtual clock: emission stops that let particles live
// out, a stop-and-destroy whose times cross, the frame-rate dependent particle fade, sparse
// pulses of objects made at different times beating together, a still jitter fader, and the
// sines of the sway components.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/battle/presentation/effects/SineMotionComponents.h"
#include "src/battle/presentation/effects/SpritePulseComponents.h"
#include "src/ui/SparsePulseScript.h"
#include "src/foundation/InstanceManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class EffectComponentsTest : public ::testing::Test {
protected:
    ~EffectComponentsTest() override { InstanceManager::Reset(); }

    void RunSeconds(double seconds) {
        for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames) engine.Step();
    }
    static engine::ParticleSystem* Emitter(const std::string& name, engine::Transform* parent = nullptr) {
        auto* system = engine::GameObject::Create(name, parent)->AddComponent<engine::ParticleSystem>();
        system->emissionRate = 60;
        system->startLifetime = 2;
        return system;
    }

    engine::Engine engine{engine::EngineConfig{.frameSeconds = kFrame}};
};

TEST_F(EffectComponentsTest, StoppedEmissionsLetTheLivingParticlesLiveOut) {
    auto* holder = engine::GameObject::Create("Trails")->AddComponent<StopPSEmissions>();
    holder->StopAllAnimations();  // an empty list: nothing to do, nothing breaks

    engine::ParticleSystem* trail = Emitter("Trail");
    holder->particleSystems.emplace_back(trail);
    holder->particleSystems.emplace_back(nullptr);  // a system gone before the stop
    RunSeconds(0.5);
    const int emitted = trail->ParticleCount();
    ASSERT_GT(emitted, 0);
    holder->StopAllAnimations();
    EXPECT_EQ(trail->emissionRate, 0);
    RunSeconds(0.5);
    EXPECT_EQ(trail->ParticleCount(), emitted) << "no new particle, none cut short";
    RunSeconds(2);
    EXPECT_EQ(trail->ParticleCount(), 0) << "they ran out their lives";
}

TEST_F(EffectComponentsTest, StopAndDestroyStopsFirstUnlessItsStopComesAfterTheDestroy) {
    struct Case {
        float stop, destroy;
        bool stoppedBeforeDestroy;
    };
    for (const Case c : {Case{0.5f, 1, true}, Case{2, 1, false}}) {
        engine::ParticleSystem* system = Emitter("Burst");
        auto* ender = system->gameObject().AddComponent<ParticleSystemStopAndDestroy>();
        ender->particleStopTime = c.stop;
        ender->particleDestroyTime = c.destroy;
        const engine::Handle<engine::GameObject> object(&system->gameObject());
        RunSeconds(0.9);
        ASSERT_TRUE(object) << "stop " << c.stop;
        EXPECT_EQ(system->IsPlaying(), !c.stoppedBeforeDestroy) << "stop " << c.stop;
        RunSeconds(0.2);
        EXPECT_FALSE(object) << "destroyed at its time, stop " << c.stop;
    }
}

TEST_F(EffectComponentsTest, TheParticleFadeQuickensAndDependsOnTheFrameRate) {
    engine::GameObject* effect = engine::GameObject::Create("Effect");
    engine::ParticleSystem* own = Emitter("Own", &effect->transform());
    engine::ParticleSystem* child = Emitter("Child", &own->transform());
    auto* fade = effect->AddComponent<FadeOutAllParticleColors>();
    fade->fadeOutTime = 1;
    engine.Step();  // the frame the fade starts in
    RunSeconds(0.25);
    // The alpha is multiplied each frame by what is left of the fade: about 11 % after a
    // quarter of a second at 60 frames a second, far below the 75 % a linear fade keeps.
    EXPECT_NEAR(own->colorStart.a, 0.11f, 0.02f);
    EXPECT_FLOAT_EQ(child->colorStart.a, own->colorStart.a) << "the systems below fade alike";
    RunSeconds(0.25);
    EXPECT_LT(own->colorStart.a, 0.0001f);
    EXPECT_LT(own->colorEnd.a, 0.0001f);
}

TEST_F(EffectComponentsTest, SparsePulsesOfObjectsMadeAtDifferentTimesBeatTogether) {
    auto* first = engine::GameObject::Create("First")->AddComponent<SparsePulseScript>();
    first->pulseFrequency = 1;
    RunSeconds(0.3);
    auto* second = engine::GameObject::Create("Second")->AddComponent<SparsePulseScript>();
    second->pulseFrequency = 1;
    engine.Step();
    EXPECT_DOUBLE_EQ(first->NextPulse(), 1.0);
    EXPECT_DOUBLE_EQ(second->NextPulse(), first->NextPulse());
    while (engine::Time::Current().GameTime() <= 1.0) engine.Step();
    engine.Step();
    const float scale = first->transform().LocalScale().x;
    EXPECT_GT(scale, 1) << "the pulse has begun";
    EXPECT_FLOAT_EQ(second->transform().LocalScale().x, scale);
    RunSeconds(0.7);
    EXPECT_FLOAT_EQ(first->transform().LocalScale().x, 1) << "a double pulse lasts 0.6 s";
    EXPECT_DOUBLE_EQ(first->NextPulse(), 2.0);
    EXPECT_DOUBLE_EQ(SparsePulseScript::NextPulseTime(3.2, 0), 3.2) << "no period: no division by zero";
}

TEST_F(EffectComponentsTest, AStillJitterHoldsItsBaseAlphaAndAMovingOneWobblesAroundIt) {
    struct Case {
        float magnitude;
        bool holds;
    };
    for (const Case c : {Case{0, true}, Case{0.6f, false}}) {
        engine::GameObject* object = engine::GameObject::Create("Glow");
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->color = {0.2f, 0.4f, 0.6f, 1};
        auto* jitter = object->AddComponent<JitterFadeScript>();
        jitter->baseValue = 0.5f;
        jitter->magnitude = c.magnitude;
        jitter->speed = 3;
        float lowest = 1, highest = 0;
        for (int frame = 0; frame < 120; ++frame) {
            engine.Step();
            lowest = std::min(lowest, sprite->color.a);
            highest = std::max(highest, sprite->color.a);
            ASSERT_FLOAT_EQ(sprite->color.g, 0.4f) << "the colour is kept";
        }
        if (c.holds) {
            EXPECT_FLOAT_EQ(lowest, 0.5f);
            EXPECT_FLOAT_EQ(highest, 0.5f);
        } else {
            EXPECT_GT(highest - lowest, 0.01f);
            EXPECT_GE(lowest, 0.5f - 0.3f);
            EXPECT_LE(highest, 0.5f + 0.3f);
        }
        EXPECT_FLOAT_EQ(jitter->InitialBaseValue(), 0.5f);
    }
}

TEST_F(EffectComponentsTest, SwayFollowsTheSinesOfGameTimeAndKeepsDepth) {
    engine::GameObject* object = engine::GameObject::Create("Sway");
    object->transform().SetLocalPosition({0, 0, -4});
    auto* position = object->AddComponent<SineTransforms>();
    position->PositionX = {.offset = 1, .magnitude = 2, .frequency = 3};
    position->PositionY = {.offset = -1, .magnitude = 0.5f, .frequency = 1};
    auto* rotation = object->AddComponent<SineRotationScript>();
    rotation->RotationZ = {.offset = 10, .magnitude = 20, .frequency = 2};
    RunSeconds(0.5);
    const double now = engine::Time::Current().GameTime();
    const engine::Vec3 local = object->transform().LocalPosition();
    EXPECT_NEAR(local.x, 1 + 2 * std::sin(now * 3), 1e-5);
    EXPECT_NEAR(local.y, -1 + 0.5 * std::sin(now), 1e-5);
    EXPECT_FLOAT_EQ(local.z, -4);
    EXPECT_NEAR(object->transform().LocalRotation(), 10 + 20 * std::sin(now * 2), 1e-4);
}

TEST_F(EffectComponentsTest, AColourPulseRunsBetweenItsTwoColours) {
    struct Case {
        double elapsed;
        float factor;
    };
    const float quarter = float(M_PI / 2);
    for (const Case c : {Case{0, 0.5f}, Case{quarter, 1}, Case{3 * quarter, 0}})
        EXPECT_NEAR(SpriteColorPulser::PulseFactor(5 + c.elapsed, 5, 0, 1), c.factor, 1e-5) << c.elapsed;
    EXPECT_NEAR(SpriteColorPulser::PulseFactor(5, 5, quarter, 1), 1, 1e-5) << "the offset shifts the phase";
}

}  // namespace
