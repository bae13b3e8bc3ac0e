#pragma once
// The low layer of the game's audio: one level per mixer group, clips by name, a short-lived
// source for every sound watched until it has finished, volume fades, and a simple
// single-clip music channel. AudioManager adds the game's playing rules on top.
//
// Sources live in the engine's mixer and are held by id (engine::SoundId): a removed source
// reads as gone, never dangles. The completion watches and fades are routines of this
// component, so they end with it. The mixer groups are built here (Master, with Music and SFX
// under it) rather than read from a mixer asset: the levels are all the game sets on them.
//
// Mended on the way: a sound played after a delay of 0 plays at once (it used to be left
// stopped); a fade cut short by a newer fade on the same source still runs its completion
// action, so nothing that waits for that fade waits for ever; a missing clip is a warning
// logged once per name, not an error at every call (no clip exists until the asset generator
// has run, and a game without its sounds still plays).

#include <array>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "src/foundation/audio/AudioTypes.h"
#include "src/foundation/audio/SoundEnum.h"
#include "src/foundation/Singleton.h"

/// How CreateAudioSource makes a source.
struct AudioSourceRequest {
    engine::AudioClipRef clip;
    AudioGroup group = AudioGroup::SFX;
    float volume = 1.0f;
    /// Without autoPlay: seconds until it starts; 0 leaves it stopped for the caller to schedule.
    double delay = 0;
    bool autoPlay = true;
    /// Removed once it has finished.
    bool autoDestroy = true;
    bool loop = false;
    /// Called once it has finished (after the removal).
    std::function<void()> onComplete;
};

class AudioController : public MonoSingleton<AudioController> {
public:
    /// dB of Mute, Low, Medium, High for the Music group, and for every other group.
    static constexpr std::array<float, 4> VOLUME_VAL_MUSIC{-80, -24, -12, 0};
    static constexpr std::array<float, 4> VOLUME_VAL{-80, -20, -8, 0};
    static constexpr float MUSIC_FADE_DUR = 1.0f;
    static constexpr std::string_view PATH_SOUNDS = "Audio/Sounds/";
    static constexpr std::string_view PATH_MUSIC = "Audio/Music/";

    /// Raised after a group's level has changed.
    engine::Event<AudioGroup, AudioVolume> VolumeChangedDelegate;
    /// Sounds now playing under AudioManager's once-at-a-time rule (only stored here).
    std::set<SoundEnum> activeSoundEnums;

    /// The group's current level.
    static AudioVolume GetVolume(AudioGroup group);
    /// Sets the group's level on the mixer (a number outside 0..3 is clamped) and raises
    /// VolumeChangedDelegate; nothing when the group already stands there.
    static void SetVolume(AudioGroup group, AudioVolume volume);

    /// Plays the sound's clip once; the source, or none when nothing could be played.
    static engine::SoundId PlaySound(SoundEnum sound, AudioGroup group = AudioGroup::SFX, float volume = 1.0f,
                                     std::function<void()> onComplete = {});
    static engine::SoundId PlaySound(engine::AudioClipRef clip, AudioGroup group = AudioGroup::SFX,
                                     float volume = 1.0f, std::function<void()> onComplete = {});
    /// Plays one of `sounds`, drawn uniformly; none for an empty list.
    static engine::SoundId PlayRandomSound(std::span<const SoundEnum> sounds, AudioGroup group = AudioGroup::SFX,
                                           float volume = 1.0f);
    /// Plays the sound `delay` seconds from now (at once for 0).
    static engine::SoundId PlayDelaySound(SoundEnum sound, AudioGroup group = AudioGroup::SFX, float volume = 1.0f,
                                          double delay = 0, std::function<void()> onComplete = {});
    /// A source for the request's clip; none when the clip is missing or no controller runs.
    static engine::SoundId CreateAudioSource(AudioSourceRequest request);
    /// Fades a source's volume from `startVol` to `endVol` over `duration` game seconds, then
    /// calls `onComplete`. A newer fade on the source ends this one, whose `onComplete` then
    /// runs at once. A gone source is ignored.
    static void FadeAudio(engine::SoundId source, float startVol, float endVol, float duration,
                          std::function<void()> onComplete = {});
    /// The clip, or none with one warning per missing name.
    static engine::AudioClipRef LoadAudioClip(SoundEnum sound);
    static engine::AudioClipRef LoadAudioClip(MusicEnum music);
    static engine::AudioClipRef LoadAudioClip(std::string_view path);
    /// The mixer group name that plays `group`.
    static std::string GetAudioMixerGroup(AudioGroup group);

    /// Simple music channel: loops the piece's one clip, cross-fading from the one before.
    static void PlayMusic(MusicEnum music);
    /// Fades the simple channel's piece out and removes it.
    static void StopMusic();
    /// What the simple channel plays.
    const std::pair<MusicEnum, engine::SoundId>& GetCurrentMusic() const { return currentMusic; }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Fade {
        engine::RoutineHandle routine;
        std::function<void()> onComplete;
    };

    engine::AudioClipRef Load(const std::string& path, std::string_view name);
    void ApplyLevel(AudioGroup group);
    void WatchCompletion(engine::SoundId source, std::function<void()> action);
    void EndFade(engine::SoundId source);

    std::unordered_map<AudioGroup, AudioVolume> allAudioVolume;
    std::unordered_map<uint64_t, Fade> allFadingAudio;
    std::unordered_set<std::string> missingClips;
    std::pair<MusicEnum, engine::SoundId> currentMusic{MusicEnum::None, {}};
};
