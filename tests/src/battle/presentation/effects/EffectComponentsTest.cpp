// The small effect components on the virtual clock: emission stops that let particles live
// out, the totem trails' stop, a stop-and-destroy whose times cross, the frame-rate dependent
// particle fade, the frame flash's cut-off steps, the flash of a sprite at each enable, sparse
// pulses of objects made at different times beating together, a still jitter fader and its
// noise, and the sines of the sway components.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/battle/presentation/effects/SineMotionComponents.h"
#include "src/battle/presentation/effects/SpritePulseComponents.h"
#include "src/battle/presentation/effects/TotemDropEffects.h"
#include "src/ui/SparsePulseScript.h"
#include "src/foundation/InstanceManager.h"

namespace {

// Exercises small effect components, most of them by adding one to a fresh object, stepping an
// engine at sixtieths of a second and reading the particle, sprite, mesh or transform state it
// leaves. Many checks sit shortly before and after a moment of change, so the times in a test
// belong together and cannot be altered singly. The noise generator, the sine effect and the
// colour pulse's factor are plain calculations and are tested without frames.
constexpr double kFrame = 1.0 / 60;

class EffectComponentsTest : public ::testing::Test {
protected:
    ~EffectComponentsTest() override { InstanceManager::Reset(); }

    void RunSeconds(double seconds) {
        for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames) engine.Step();
    }
    // Sixty particles a second is about one a frame, and each lives 2 s. The tests' waiting times
    // rely on both numbers.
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
    // At this rate the move of 3 units further down would emit about 15 particles if the stop left
    // emission over distance running.
    trail->emissionPerUnit = 5;
    holder->particleSystems.emplace_back(trail);
    holder->particleSystems.emplace_back(nullptr);  // a system gone before the stop
    RunSeconds(0.5);
    // The oldest particle is 0.5 s old here and 1 s old at the second count, well inside its 2 s.
    // No particle can die of age in between, so equal counts mean none added and none removed.
    const int emitted = trail->ParticleCount();
    ASSERT_GT(emitted, 0);
    holder->StopAllAnimations();
    EXPECT_EQ(trail->emissionRate, 0);
    EXPECT_EQ(trail->emissionPerUnit, 0) << "over distance too";
    trail->transform().SetPosition({3, 0, 0});  // a move emits nothing either
    RunSeconds(0.5);
    EXPECT_EQ(trail->ParticleCount(), emitted) << "no new particle, none cut short";
    // The last particle came out at 0.5 s and dies by 2.5 s; the clock now stands at 3 s.
    RunSeconds(2);
    EXPECT_EQ(trail->ParticleCount(), 0) << "they ran out their lives";
}

// The totem's landing stops every emitter of its trails and hides the icon; what is in the
// air stays where the drop left it and fades out on its own.
TEST_F(EffectComponentsTest, TheTotemTrailsStopEveryEmitterHideTheIconAndLetTheAirClear) {
    TotemDropEffects::RegisterTemplates();
    engine::GameObject* totem = engine::GameObject::Create("Totem");
    engine::GameObject* made = engine::Templates::Instantiate(std::string(TotemDropEffects::TrailsPath), &totem->transform());
    ASSERT_NE(made, nullptr);
    auto* trails = made->GetComponent<TotemTrailsPSStop>();
    ASSERT_NE(trails, nullptr);
    const engine::ParticleSystem* emitters[] = {trails->mainPS.Get(),        trails->firePS.Get(),
                                                trails->outerTrail1PS.Get(), trails->outerTrail2PS.Get(),
                                                trails->innerTrail1PS.Get(), trails->innerTrail2PS.Get()};
    for (const engine::ParticleSystem* system : emitters) ASSERT_NE(system, nullptr);
    ASSERT_TRUE(trails->iconPS);
    // The drop: the totem falls from 4 units above onto its place.
    for (int frame = 0; frame < 12; ++frame) {
        totem->transform().SetPosition({0, 4 - frame / 3.0f, 0});
        engine.Step();
    }
    const engine::ParticleSystem& inner = *trails->innerTrail1PS.Get();
    ASSERT_GT(inner.ParticleCount(), 0);
    float highest = -100;
    // The totem is near 0.33 by now, so a particle above 2 must have stayed where it was emitted
    // and not moved along with its parent.
    for (engine::Vec2 at : inner.ParticlePositions()) highest = std::max(highest, at.y);
    EXPECT_GT(highest, 2) << "the trail hangs in the air above the falling totem";

    trails->StopAllAnimations();
    for (const engine::ParticleSystem* system : emitters) {
        EXPECT_EQ(system->emissionRate, 0);
        EXPECT_EQ(system->emissionPerUnit, 0);
    }
    EXPECT_FALSE(trails->iconPS->ActiveSelf()) << "the icon goes as the totem lands";
    const int inAir = inner.ParticleCount();
    engine.Step();
    // At most as many, because an old particle may die in this very frame; a rise would mean an
    // emitter was still running.
    EXPECT_LE(inner.ParticleCount(), inAir) << "nothing new";
    EXPECT_GT(inner.ParticleCount(), 0) << "what is out lives on";
    // Has to outlast the longest particle life in the template's six emitters; a longer life there
    // needs a longer wait here.
    RunSeconds(1);
    for (const engine::ParticleSystem* system : emitters) EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(EffectComponentsTest, StopAndDestroyStopsFirstUnlessItsStopComesAfterTheDestroy) {
    struct Case {
        float stop, destroy;
        bool stoppedBeforeDestroy;
    };
    // The first effect stops at 0.5 s and is destroyed at 1 s. The second would stop at 2 s, after
    // its destruction, so it plays to the end.
    for (const Case c : {Case{0.5f, 1, true}, Case{2, 1, false}}) {
        engine::ParticleSystem* system = Emitter("Burst");
        auto* ender = system->gameObject().AddComponent<ParticleSystemStopAndDestroy>();
        ender->particleStopTime = c.stop;
        ender->particleDestroyTime = c.destroy;
        const engine::Handle<engine::GameObject> object(&system->gameObject());
        // The checks at 0.9 s and 1.1 s lie on either side of the destruction. The system pointer
        // is read at the first one only, since its object is gone by the second.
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
    // A system below another system, while the effect itself has none, so the fade has to search
    // the whole tree beneath it.
    engine::ParticleSystem* child = Emitter("Child", &own->transform());
    auto* fade = effect->AddComponent<FadeOutAllParticleColors>();
    fade->fadeOutTime = 1;
    engine.Step();  // the frame the fade starts in
    // Fifteen frames multiply the alpha by 59/60, 58/60 and so on down to 45/60, which comes to
    // about 0.11. Another frame rate would mean another number of factors and another result.
    RunSeconds(0.25);
    // The alpha is multiplied each frame by what is left of the fade: about 11 % after a
    // quarter of a second at 60 frames a second, far below the 75 % a linear fade keeps.
    EXPECT_NEAR(own->colorStart.a, 0.11f, 0.02f);
    EXPECT_FLOAT_EQ(child->colorStart.a, own->colorStart.a) << "the systems below fade alike";
    // Thirty factors, from 59/60 down to 30/60, leave about 0.00007, so the effect is practically
    // invisible half way through its fade time.
    RunSeconds(0.25);
    EXPECT_LT(own->colorStart.a, 0.0001f);
    EXPECT_LT(own->colorEnd.a, 0.0001f);
}

// A frame flash is hidden until enabled; each enable shows it whole after a moment and then
// cuts it away in twelfths, and a second enable starts over.
TEST_F(EffectComponentsTest, TheFrameFlashStepsItsCutoffFromWholeToElevenTwelfthsAtEachEnable) {
    engine::GameObject* root = engine::GameObject::Create("Frame");
    // Inactive while it is put together, so the component has its mesh and particle object before
    // the first enable starts the flash.
    root->SetActive(false);
    engine::GameObject* sparkles = &Emitter("Sparkles", &root->transform())->gameObject();
    auto* mesh = engine::GameObject::Create("Mesh", &root->transform())->AddComponent<engine::MeshRenderer>();
    auto* flash = root->AddComponent<FrameFXPSScript>();
    flash->meshFX = engine::Handle<engine::MeshRenderer>(mesh);
    flash->pS = sparkles->handle();
    // Reads the value from the mesh's property block, with -1 for one never set. The cutoff itself
    // runs from 0 to 1, so the two cannot be confused.
    const auto cutoff = [&] {
        engine::MaterialPropertyBlock block;
        mesh->GetPropertyBlock(block);
        return block.GetFloat(FrameFXPSScript::CutoffProperty).value_or(-1);
    };
    EXPECT_EQ(cutoff(), -1) << "nothing before its first enable";
    struct Sample {
        double at;  // seconds after the enable
        float cutoff;
    };
    // From 0.125 s to 0.325 s the cutoff grows by four twelfths, one for each 0.05 s, and the
    // samples lie between changes so that a frame more or less does no harm. The last sample shows
    // it held at 11/12.
    const Sample samples[] = {{0.05, 1}, {0.125, 0}, {0.175, 1 / 12.0f}, {0.325, 4 / 12.0f}, {1, 11 / 12.0f}};
    // The first pass ends at 11/12 and the second expects 1 again at 0.05 s, so an enable has to
    // reset the cutoff and not continue from the old value.
    for (int enable = 0; enable < 2; ++enable) {
        SCOPED_TRACE(enable);
        root->SetActive(true);
        EXPECT_TRUE(sparkles->ActiveSelf()) << "the particle effect shows again";
        double elapsed = 0;
        for (const Sample& sample : samples) {
            RunSeconds(sample.at - elapsed);
            elapsed = sample.at;
            EXPECT_NEAR(cutoff(), sample.cutoff, 1e-5) << sample.at << " s";
        }
        root->SetActive(false);
    }
}

// A sprite flashes the colour at every enable, back to no added colour over its time.
TEST_F(EffectComponentsTest, ASpriteFlashesAtEveryEnableAndFadesToNoAddedColour) {
    engine::GameObject* object = engine::GameObject::Create("Icon");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    auto* flash = object->AddComponent<FlashSpriteWhenEnabled>();
    flash->time = 0.5f;
    flash->color = {1, 0.5f, 0, 1};
    for (int enable = 0; enable < 2; ++enable) {
        SCOPED_TRACE(enable);
        // The object is created active, so it must go off first for the next line to be a real
        // enable.
        object->SetActive(false);
        object->SetActive(true);
        engine.Step();
        EXPECT_GT(sprite->addColor.r, 0.9f) << "the flash at its brightest";
        RunSeconds(0.25);
        // About 0.27 s of the 0.5 s have passed. The wide limits accept different fade curves, as
        // long as the flash is clearly under way and not yet over.
        EXPECT_GT(sprite->addColor.r, 0.2f);
        EXPECT_LT(sprite->addColor.r, 0.8f) << "half way";
        // The flash colour has half as much green as red, and that ratio must hold while it dims.
        EXPECT_NEAR(sprite->addColor.g, sprite->addColor.r / 2, 0.02f) << "the colour dims as one";
        RunSeconds(0.35);
        EXPECT_FLOAT_EQ(sprite->addColor.r, 0);
        EXPECT_FLOAT_EQ(sprite->addColor.g, 0);
    }
}

TEST_F(EffectComponentsTest, SparsePulsesOfObjectsMadeAtDifferentTimesBeatTogether) {
    auto* first = engine::GameObject::Create("First")->AddComponent<SparsePulseScript>();
    first->pulseFrequency = 1;
    // Makes the second object 0.3 s younger. Timed from its own creation it would beat at about
    // 1.3 s.
    RunSeconds(0.3);
    auto* second = engine::GameObject::Create("Second")->AddComponent<SparsePulseScript>();
    second->pulseFrequency = 1;
    engine.Step();
    // The next pulse is the next whole multiple of the period in game time, so both objects arrive
    // at 1.0 without knowing of each other.
    EXPECT_DOUBLE_EQ(first->NextPulse(), 1.0);
    EXPECT_DOUBLE_EQ(second->NextPulse(), first->NextPulse());
    while (engine::Time::Current().GameTime() <= 1.0) engine.Step();
    // The loop stops just after 1.0; one more frame lets the pulse raise the scale measurably.
    engine.Step();
    const float scale = first->transform().LocalScale().x;
    EXPECT_GT(scale, 1) << "the pulse has begun";
    EXPECT_FLOAT_EQ(second->transform().LocalScale().x, scale);
    RunSeconds(0.7);
    EXPECT_FLOAT_EQ(first->transform().LocalScale().x, 1) << "a double pulse lasts 0.6 s";
    // The pulse after 1.0 is the next multiple, 2.0, and is not counted from the end of the last
    // beat.
    EXPECT_DOUBLE_EQ(first->NextPulse(), 2.0);
    EXPECT_DOUBLE_EQ(SparsePulseScript::NextPulseTime(3.2, 0), 3.2) << "no period: no division by zero";
}

TEST_F(EffectComponentsTest, AStillJitterHoldsItsBaseAlphaAndAMovingOneWobblesAroundIt) {
    struct Case {
        float magnitude;
        bool holds;
    };
    // With no magnitude the alpha must not move at all. A magnitude of 0.6 is the full width of
    // the wobble, so the alpha stays within 0.3 on either side of 0.5.
    for (const Case c : {Case{0, true}, Case{0.6f, false}}) {
        engine::GameObject* object = engine::GameObject::Create("Glow");
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->color = {0.2f, 0.4f, 0.6f, 1};
        auto* jitter = object->AddComponent<JitterFadeScript>();
        jitter->baseValue = 0.5f;
        jitter->magnitude = c.magnitude;
        jitter->speed = 3;
        // Starting at opposite ends of the alpha range lets the first frame replace both values.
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
            // The noise is random and may wander little in two seconds, so a small spread is
            // enough to show movement.
            EXPECT_GT(highest - lowest, 0.01f);
            EXPECT_GE(lowest, 0.5f - 0.3f);
            EXPECT_LE(highest, 0.5f + 0.3f);
        }
        // The wobble is written to the sprite and must not alter the base value, or the alpha
        // would drift away over time.
        EXPECT_FLOAT_EQ(jitter->InitialBaseValue(), 0.5f);
    }
}

// The noise runs smoothly within 0..1; a generator twice as fast reaches at t what one at
// its speed reaches at 2t; a generator without offsets draws them from the cosmetic generator.
TEST_F(EffectComponentsTest, AnimatedNoiseIsSmoothBoundedAndScaledByItsSpeed) {
    // Both share their offsets and differ in speed alone, so fast at t / 2 reads the same point of
    // the noise as slow at t.
    const AnimatedPerlinGenerator slow(3.3f, 7.1f, 1, 1), fast(3.3f, 7.1f, 2, 2);
    float previous = slow.GetAnimatedValue(0);
    float lowest = previous, highest = previous;
    // Covers 0 to 4 in steps of 0.01. The fine steps make a jump between neighbours stand out
    // against the limit of 0.05.
    for (int step = 1; step <= 400; ++step) {
        const float t = step * 0.01f;
        const float value = slow.GetAnimatedValue(t);
        EXPECT_LT(std::fabs(value - previous), 0.05f) << "smooth at " << t;
        EXPECT_NEAR(fast.GetAnimatedValue(t / 2), value, 1e-5f) << t;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        previous = value;
    }
    EXPECT_GE(lowest, 0);
    EXPECT_LE(highest, 1);
    EXPECT_GT(highest - lowest, 0.1f) << "it moves";

    AnimatedPerlinGenerator drawn, other;
    EXPECT_GE(drawn.xOffset, 0);
    EXPECT_LT(drawn.xOffset, 1);
    EXPECT_FLOAT_EQ(drawn.xSpeed, 1);
    EXPECT_NE(drawn.xOffset, other.xOffset) << "each draws its own";
    // Replaces the drawn offsets as well as the speeds, after which the generator must agree with
    // one constructed from those values.
    drawn.SetValues(3.3f, 7.1f, 2, 2);
    EXPECT_FLOAT_EQ(drawn.GetAnimatedValue(0.7f), fast.GetAnimatedValue(0.7f));
}

TEST_F(EffectComponentsTest, ASineEffectIsItsOffsetPlusItsMagnitudeTimesTheSineOfTimeTimesFrequency) {
    struct Case {
        SineEffect sine;
        double time;
        float value;
    };
    // In the first case 3 x pi / 6 is pi / 2, where the sine is 1, so the value is 1 + 2 x 1 = 3.
    // In the second the sine is -1 and the value 0 - 2 = -2.
    const Case cases[] = {
        {{.offset = 1, .magnitude = 2, .frequency = 3}, M_PI / 6, 3},       // the crest
        {{.offset = 0, .magnitude = 2, .frequency = 1}, 3 * M_PI / 2, -2},  // the trough
        {{.offset = -1, .magnitude = 0.5f, .frequency = 1}, M_PI, -1},      // a node: the offset
        {{.offset = 4, .magnitude = 0, .frequency = 5}, 0.3, 4},            // no magnitude: still
        {{.offset = 0, .magnitude = 3, .frequency = 0}, 12, 0},             // no frequency: still
    };
    for (const Case& c : cases) EXPECT_NEAR(c.sine.At(c.time), c.value, 1e-5) << c.time;
}

TEST_F(EffectComponentsTest, SwayFollowsTheSinesOfGameTimeAndKeepsDepth) {
    engine::GameObject* object = engine::GameObject::Create("Sway");
    // The sway writes x and y; a depth other than zero shows whether z is left alone.
    object->transform().SetLocalPosition({0, 0, -4});
    auto* position = object->AddComponent<SineTransforms>();
    position->PositionX = {.offset = 1, .magnitude = 2, .frequency = 3};
    position->PositionY = {.offset = -1, .magnitude = 0.5f, .frequency = 1};
    auto* rotation = object->AddComponent<SineRotationScript>();
    rotation->RotationZ = {.offset = 10, .magnitude = 20, .frequency = 2};
    RunSeconds(0.5);
    // Taken after the last step with none following, so it is the time the components used in that
    // step. Both read the shared game time and not the time since they were added.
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
    // The factor is 0.5 + 0.5 x the sine of the time since the start: 0.5 at once, 1 after pi / 2
    // and 0 after 3 pi / 2. The start of 5 shows that elapsed time counts and not the clock.
    for (const Case c : {Case{0, 0.5f}, Case{quarter, 1}, Case{3 * quarter, 0}})
        EXPECT_NEAR(SpriteColorPulser::PulseFactor(5 + c.elapsed, 5, 0, 1), c.factor, 1e-5) << c.elapsed;
    // No time has passed here, yet an offset of pi / 2 gives the factor that pi / 2 seconds gave
    // above.
    EXPECT_NEAR(SpriteColorPulser::PulseFactor(5, 5, quarter, 1), 1, 1e-5) << "the offset shifts the phase";
}

}  // namespace
