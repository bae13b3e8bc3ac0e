#pragma once
// A sound that belongs to a scene object: one clip with its settings, played through the
// current mixer each time Play is called (from the clip's start), and gone with its object.
// Without a mixer, or with one that has no device (headless), it keeps the same state the
// silent mixer keeps for every sound.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipRef clip;       ///< what it plays; without one Play does nothing
    SoundSettings settings;  ///< the group, volume, pitch and loop of its source

    /// Starts the clip from its start; the mixer's source is made at the first call.
    void Play();
    void Stop();
    /// Playing, or waiting for its start.
    bool IsPlaying() const;
    /// The mixer's source, none before the first Play.
    SoundId Source() const { return source_; }

protected:
    void OnDestroy() override;

private:
    /// The current mixer when it is the one that made the source, else null.
    AudioMixer* Owner() const;

    SoundId source_;
    const AudioMixer* mixer_ = nullptr;  // the mixer that made source_; ids of another mean nothing
};

}  // namespace engine
