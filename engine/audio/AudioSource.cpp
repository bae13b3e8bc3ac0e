/*
 * Holds the id of one mixer source, made by the first Play and reused by later ones; Stop,
 * IsPlaying and OnDestroy reach it through Owner.
 */
#include "engine/audio/AudioSource.h"

namespace engine {

AudioMixer* AudioSource::Owner() const {
    if (!source_ || !AudioMixer::HasCurrent()) return nullptr;
    AudioMixer& mixer = AudioMixer::Current();
    // Each mixer numbers its sources from 1, so the same id in another mixer could name a
    // different sound.
    return &mixer == mixer_ ? &mixer : nullptr;
}

void AudioSource::Play() {
    if (!clip || !AudioMixer::HasCurrent()) return;
    AudioMixer& mixer = AudioMixer::Current();
    if (!Owner() || !mixer.Exists(source_)) {
        source_ = mixer.Create(clip, settings);
        mixer_ = &mixer;
    }
    mixer.Play(source_);
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = Owner()) mixer->Stop(source_);
}

bool AudioSource::IsPlaying() const {
    const AudioMixer* mixer = Owner();
    return mixer && mixer->IsPlaying(source_);
}

void AudioSource::OnDestroy() {
    if (AudioMixer* mixer = Owner()) mixer->Remove(source_);
    source_ = {};
    mixer_ = nullptr;
}

}  // namespace engine
