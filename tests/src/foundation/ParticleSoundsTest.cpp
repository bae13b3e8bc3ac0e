// The sounds that follow a particle system: once at its first particle, and in every frame in
// which particles die; each switches itself off when a part is missing, and a source without
// a clip stays silent.

#include "src/foundation/ParticleSounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/support/LogCapture.h"

namespace {

struct Parts {
    bool system = true, source = true, clip = true;
};

class ParticleSounds : public testing::Test {
protected:
    // An object with a stopped system and a short sound, and the sound component T, made
    // while the object is inactive so that T finds its parts as it is enabled.
    template <class T>
    T* Make(Parts parts = {}) {
        object = engine::GameObject::Create("Effect");
        object->SetActive(false);
        if (parts.system) {
            system = object->AddComponent<engine::ParticleSystem>();
            system->playOnAwake = false;
            system->emissionRate = 20;
            system->startLifetime = 0.25f;
        }
        if (parts.source) {
            source = object->AddComponent<engine::AudioSource>();
            if (parts.clip)
                source->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"Audio/Sounds/Test", 441, 44100});
        }
        T* sound = object->AddComponent<T>();
        object->SetActive(true);
        return sound;
    }
    // Steps `frames` frames and collects the start times of the source's plays.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            if (source && source->Source())
                if (auto info = engine.audio().Info(source->Source()); info && info->state != engine::SoundState::Stopped)
                    plays.insert(info->startTime);
        }
    }

    testsupport::LogCapture log;
    engine::Engine engine{engine::EngineConfig{}};  // headless: no audio device
    engine::GameObject* object = nullptr;
    engine::ParticleSystem* system = nullptr;
    engine::AudioSource* source = nullptr;
    std::set<double> plays;
};

TEST_F(ParticleSounds, TheTriggerPlaysOnceAtTheFirstParticleAndNeverAgain) {
    ParticleTriggerSound* trigger = Make<ParticleTriggerSound>();
    ASSERT_FALSE(engine.audio().HasDevice());
    Step(10);
    EXPECT_TRUE(plays.empty()) << "no particle yet";
    EXPECT_FALSE(trigger->AudioPlayed());
    system->Play();
    Step(3);
    EXPECT_TRUE(trigger->AudioPlayed());
    EXPECT_EQ(plays.size(), 1u);
    system->Stop();
    Step(30);
    system->Play();
    Step(30);
    EXPECT_EQ(plays.size(), 1u) << "once in its life";
}

TEST_F(ParticleSounds, TheDeathSoundPlaysInTheFramesParticlesDieAndFollowsTheCount) {
    ParticleDeathSound* death = Make<ParticleDeathSound>();
    system->Play();
    Step(10);  // 0.17 s: none has died yet
    EXPECT_TRUE(plays.empty());
    EXPECT_GT(death->ActiveParticleCount(), 0);
    EXPECT_EQ(death->ActiveParticleCount(), system->ParticleCount());
    system->Stop();
    Step(30);  // every particle dies out
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_EQ(death->ActiveParticleCount(), 0);
    EXPECT_GE(plays.size(), 2u) << "a play in each frame of deaths";
    const size_t heard = plays.size();
    Step(20);
    EXPECT_EQ(plays.size(), heard) << "no deaths, no sound";
}

TEST_F(ParticleSounds, ASourceWithoutAClipStaysSilentAndTheComponentsStillCount) {
    ParticleTriggerSound* trigger = Make<ParticleTriggerSound>({.clip = false});
    system->Play();
    Step(5);
    EXPECT_TRUE(trigger->Enabled());
    EXPECT_TRUE(trigger->AudioPlayed());
    EXPECT_FALSE(source->Source());
    EXPECT_TRUE(engine.audio().Sources().empty());

    source = nullptr;
    ParticleDeathSound* death = Make<ParticleDeathSound>({.clip = false});
    system->Play();
    Step(10);
    system->Stop();
    Step(30);
    EXPECT_EQ(death->ActiveParticleCount(), 0);
    EXPECT_TRUE(engine.audio().Sources().empty());
}

TEST_F(ParticleSounds, AMissingPartSwitchesTheComponentOffWithAWarningNamingIt) {
    struct Case {
        bool death;
        Parts parts;
        const char* warning;
    };
    const Case cases[] = {
        {false, {.source = false}, "ParticleTriggerSound on Effect: the audio source is missing"},
        {false, {.system = false}, "ParticleTriggerSound on Effect: the particle system is missing"},
        {true, {.source = false}, "ParticleDeathSound on Effect: the audio source is missing"},
        {true, {.system = false}, "ParticleDeathSound on Effect: the particle system is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        system = nullptr;
        source = nullptr;
        log.messages.clear();
        engine::Component* sound = c.death ? static_cast<engine::Component*>(Make<ParticleDeathSound>(c.parts))
                                           : Make<ParticleTriggerSound>(c.parts);
        EXPECT_FALSE(sound->Enabled());
        EXPECT_TRUE(log.Contains(c.warning));
        if (system) system->Play();
        Step(5);
        if (source) {
            EXPECT_FALSE(source->Source()) << "a component switched off plays nothing";
        }
        engine::Destroy(object);
        system = nullptr;
        source = nullptr;  // freed with the object in the next frame
        engine.Step();
    }
}

}  // namespace
