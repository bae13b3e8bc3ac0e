/*
 * Turns changes in a particle count into sounds. Both components look up their parts through
 * FindParts when enabled, then poll the count in Update, keeping one value between frames to
 * decide whether to play.
 */
#include "src/foundation/ParticleSounds.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace {

// The parts on the component's own object; false (logged, the component off) when one is missing.
bool FindParts(engine::Component& self, const char* kind, engine::ParticleSystem*& ps, engine::AudioSource*& source) {
    ps = self.GetComponent<engine::ParticleSystem>();
    source = self.GetComponent<engine::AudioSource>();
    if (ps && source) return true;
    engine::Log::Warning(std::string(kind) + " on " + self.gameObject().Name() + ": the " +
                         (ps ? "audio source" : "particle system") + " is missing");
    self.SetEnabled(false);
    return false;
}

}  // namespace

// The result can be dropped: on failure at least one pointer is null, which Update tests.
void ParticleDeathSound::OnEnable() { FindParts(*this, "ParticleDeathSound", ps, audioSource); }

void ParticleDeathSound::Update() {
    if (!ps || !audioSource) return;
    const int count = ps->ParticleCount();
    // Only the net count matters: a fall from 5 to 3 plays one sound, and one death balanced by
    // one birth plays none.
    if (count < activeParticleCount) audioSource->Play();
    activeParticleCount = count;
}

void ParticleTriggerSound::OnEnable() { FindParts(*this, "ParticleTriggerSound", ps, audioSource); }

void ParticleTriggerSound::Update() {
    if (audioPlayed || !ps || !audioSource || ps->ParticleCount() < 1) return;
    audioSource->Play();
    audioPlayed = true;
}
