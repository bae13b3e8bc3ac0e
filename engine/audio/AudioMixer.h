#pragma once
// The engine's audio: mixer groups with levels in dB, sound sources, and the audio clock.
//
// The mixer keeps the whole audible state itself (which sources exist, which play, where a
// scheduled one starts, when a one-shot ends, what gain each hears) and advances it on its
// own clock, which the frame moves by unscaled time: the virtual clock when headless, real
// time in a window. An output device, when one is open, only follows those decisions, so a
// headless run or a desktop without a sound card holds exactly the state a device would and
// tests read it on the virtual clock. A device starts a scheduled source in the frame in which
// its time falls, not on the exact sample.
//
// Sources are addressed by id; an id whose source was removed reads as gone, never dangles.
// A group's gain is its own level times its parent's, down to the root group.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/CurrentInstance.h"

namespace engine {

/// Identifies a source of one mixer; 0 is none.
struct SoundId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(SoundId, SoundId) = default;
    friend auto operator<=>(SoundId, SoundId) = default;
};

/// How a new source sounds.
struct SoundSettings {
    std::string group;   ///< the mixer group it plays through; an unknown group is the root
    float volume = 1.0f; ///< 0..1
    float pitch = 1.0f;  ///< playback speed; a one-shot lasts its length / pitch
    bool loop = false;
};

enum class SoundState { Stopped, Waiting, Playing };

/// What one source is doing now.
struct SoundInfo {
    std::string clipPath;
    std::string group;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    SoundState state = SoundState::Stopped;
    double startTime = 0;  ///< audio-clock time it starts (Waiting) or started (Playing)
};

class AudioMixer : public CurrentInstance<AudioMixer> {
public:
    /// A level at or below this many dB is silence.
    static constexpr float kSilentDb = -80.0f;

    /// With no output the mixer runs silent.
    explicit AudioMixer(std::unique_ptr<AudioOutput> output = nullptr);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool HasDevice() const { return output_ != nullptr; }

    /// Adds (or re-parents) a group at 0 dB; `parent` empty makes it a root.
    void AddGroup(const std::string& name, const std::string& parent = {});
    bool HasGroup(std::string_view name) const;
    /// Sets a group's level in dB (every source through it is re-levelled); false for an unknown group.
    bool SetGroupDb(std::string_view name, float db);
    /// A group's level in dB, or nothing for an unknown group.
    std::optional<float> GroupDb(std::string_view name) const;

    /// The clip of resource `path` (a .wav file under the resource folder), cached; null when
    /// there is none or it cannot be decoded. Not logged: callers decide.
    AudioClipRef LoadClip(std::string_view path);

    /// A new stopped source for `clip`; none for a null clip.
    SoundId Create(AudioClipRef clip, SoundSettings settings);
    /// Starts a source now (from the beginning).
    void Play(SoundId id);
    /// Starts a source `seconds` from now on the audio clock (now when 0 or less).
    void PlayDelayed(SoundId id, double seconds);
    /// Starts a source at audio-clock time `time` (now when it has passed).
    void PlayScheduled(SoundId id, double time);
    void Stop(SoundId id);
    /// Removes a source; its id reads as gone from then on.
    void Remove(SoundId id);

    bool Exists(SoundId id) const;
    /// Playing, or waiting for its start time.
    bool IsPlaying(SoundId id) const;
    void SetVolume(SoundId id, float volume);
    /// The source's volume, 0 for a gone one.
    float Volume(SoundId id) const;
    void SetPitch(SoundId id, float pitch);
    /// The source's state, or nothing for a gone one.
    std::optional<SoundInfo> Info(SoundId id) const;
    /// The gain heard: volume times every group level on its way, 0 for a gone source and
    /// while the listener is paused.
    float Gain(SoundId id) const;
    /// Every existing source, in creation order.
    std::vector<SoundId> Sources() const;

    /// While paused the listener hears nothing: every voice plays on at gain 0 and the clock
    /// runs, so what was scheduled keeps its time. Unpaused, each voice is heard again.
    void SetListenerPaused(bool paused);
    bool ListenerPaused() const { return listenerPaused_; }
    /// Opens the output device again with the settings it has and restarts on it every voice
    /// that plays (from its beginning). True without a device; false when it did not open,
    /// and then the voices stay silent.
    bool ResetDevice();

    /// The audio clock in seconds since start.
    double Clock() const { return clock_; }
    /// Moves the clock by `seconds`: starts the sources whose time has come and ends the
    /// one-shots that have played out. Cost: linear in the sources.
    void Advance(double seconds);

private:
    struct Group {
        std::string parent;
        float db = 0;
    };
    struct Source {
        AudioClipRef clip;
        SoundSettings settings;
        SoundState state = SoundState::Stopped;
        double startTime = 0;
    };

    Source* Find(SoundId id);
    const Source* Find(SoundId id) const;
    float GroupGain(const std::string& name) const;
    float GainOf(const Source& source) const;
    void Start(uint64_t voice, Source& source, double at);
    void Halt(uint64_t voice, Source& source);
    void Update(uint64_t voice, Source& source);

    std::unique_ptr<AudioOutput> output_;
    std::map<std::string, Group, std::less<>> groups_;
    std::map<std::string, AudioClipRef, std::less<>> clips_;
    std::map<uint64_t, Source> sources_;
    uint64_t nextId_ = 1;
    double clock_ = 0;
    bool listenerPaused_ = false;
};

}  // namespace engine
