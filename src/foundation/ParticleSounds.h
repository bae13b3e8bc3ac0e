#pragma once
// Sounds that follow a particle system on the same object: one when its particles die, one
// when its first particle appears. Each finds the system and the audio source as it is
// enabled, and switches itself off, with a logged warning, when either is missing.

#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

/// Plays its source in every frame in which the system has fewer particles than the frame before.
class ParticleDeathSound : public engine::Component {
public:
    int ActiveParticleCount() const { return activeParticleCount; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::ParticleSystem* ps = nullptr;
    engine::AudioSource* audioSource = nullptr;
    int activeParticleCount = 0;
};

/// Plays its source once in its life: in the first frame the system has a particle.
class ParticleTriggerSound : public engine::Component {
public:
    bool AudioPlayed() const { return audioPlayed; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::ParticleSystem* ps = nullptr;
    engine::AudioSource* audioSource = nullptr;
    bool audioPlayed = false;
};
