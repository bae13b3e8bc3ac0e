/*
 * Holds the level of the mixer groups, creates sound sources and runs the routines that watch them
 * finish or fade them. The static calls fetch the controller through Live() and do nothing useful
 * without one. Sounds and music both pass through CreateAudioSource, which starts the source and
 * then hands it to WatchCompletion if something must happen at its end. Fades are kept in
 * allFadingAudio by source id, at most one per source, and the music channel is built from looping
 * sources and two such fades.
 */
#include "src/foundation/audio/AudioController.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/time/Time.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

namespace {
engine::AudioMixer& Mixer() { return engine::AudioMixer::Current(); }

// The controller, created on first use; none while the game is quitting.
AudioController* Live() { return AudioController::instance(); }
}  // namespace

// ---- levels --------------------------------------------------------------------------------

void AudioController::Awake() {
    engine::AudioMixer& mixer = Mixer();
    const std::string master = GetAudioMixerGroup(AudioGroup::Master);
    // Master is first in the list, so it has been added by the time Music and SFX name it as their
    // parent.
    for (AudioGroup group : {AudioGroup::Master, AudioGroup::Music, AudioGroup::SFX}) {
        const std::string name = GetAudioMixerGroup(group);
        mixer.AddGroup(name, name == master ? std::string() : master);
        // The starting level is written directly, without raising VolumeChangedDelegate. Setting
        // Medium through SetVolume afterwards changes nothing and raises nothing either.
        allAudioVolume[group] = AudioVolume::Medium;
        ApplyLevel(group);
    }
}

void AudioController::OnDestroy() {
    // The sources this controller made outlive it in the mixer only as long as they play.
    for (auto& [source, fade] : allFadingAudio) engine::RoutineScheduler::Current().Stop(fade.routine);
    // The waiting onComplete actions are dropped without being run, in contrast to EndFade.
    allFadingAudio.clear();
}

// This string is the key for adding a group, setting its dB and routing a source to it, so those
// places must all get it from here.
std::string AudioController::GetAudioMixerGroup(AudioGroup group) { return ZVTool::GetEnumString(group); }

AudioVolume AudioController::GetVolume(AudioGroup group) {
    AudioController* controller = Live();
    if (!controller) return AudioVolume::Medium;
    auto it = controller->allAudioVolume.find(group);
    return it == controller->allAudioVolume.end() ? AudioVolume::Medium : it->second;
}

void AudioController::SetVolume(AudioGroup group, AudioVolume volume) {
    AudioController* controller = Live();
    if (!controller) return;
    auto it = controller->allAudioVolume.find(group);
    if (it != controller->allAudioVolume.end() && it->second == volume) return;
    // The level is stored first because ApplyLevel reads it from the map, and the event comes last
    // so that listeners calling GetVolume see the new level.
    controller->allAudioVolume[group] = volume;
    controller->ApplyLevel(group);
    controller->VolumeChangedDelegate.Invoke(group, volume);
}

void AudioController::ApplyLevel(AudioGroup group) {
    const auto& table = group == AudioGroup::Music ? VOLUME_VAL_MUSIC : VOLUME_VAL;
    // Only the table index is clamped, not the stored level: a stored 7 picks index 3, which is 0
    // dB in both tables, while GetVolume goes on returning 7.
    const int index = std::clamp(int(allAudioVolume[group]), 0, int(table.size()) - 1);
    Mixer().SetGroupDb(GetAudioMixerGroup(group), table[size_t(index)]);
}

// ---- clips ---------------------------------------------------------------------------------

engine::AudioClipRef AudioController::Load(const std::string& path, std::string_view name) {
    engine::AudioClipRef clip = Mixer().LoadClip(path);
    // The insert succeeds only the first time a path is missing, which limits the warning to one.
    // The mixer is still asked for the clip at every call.
    if (!clip && missingClips.insert(path).second) ZVDebug::LogWarning(std::string(1, '<').append(name).append("> not found"));
    return clip;
}

engine::AudioClipRef AudioController::LoadAudioClip(SoundEnum sound) {
    AudioController* controller = Live();
    // None leaves before Load, so asking for no sound is not logged as a missing clip.
    if (!controller || sound == SoundEnum::None) return nullptr;
    const std::string name = ZVTool::GetEnumString(sound);
    return controller->Load(std::string(PATH_SOUNDS) + name, name);
}

engine::AudioClipRef AudioController::LoadAudioClip(MusicEnum music) {
    AudioController* controller = Live();
    if (!controller || music == MusicEnum::None) return nullptr;
    const std::string name = ZVTool::GetEnumString(music);
    return controller->Load(std::string(PATH_MUSIC) + name, name);
}

engine::AudioClipRef AudioController::LoadAudioClip(std::string_view path) {
    AudioController* controller = Live();
    return controller ? controller->Load(std::string(path), path) : nullptr;
}

// ---- sources -------------------------------------------------------------------------------

engine::SoundId AudioController::PlaySound(SoundEnum sound, AudioGroup group, float volume,
                                           std::function<void()> onComplete) {
    return PlaySound(LoadAudioClip(sound), group, volume, std::move(onComplete));
}

engine::SoundId AudioController::PlaySound(engine::AudioClipRef clip, AudioGroup group, float volume,
                                           std::function<void()> onComplete) {
    return CreateAudioSource(
        {.clip = std::move(clip), .group = group, .volume = volume, .onComplete = std::move(onComplete)});
}

engine::SoundId AudioController::PlayRandomSound(std::span<const SoundEnum> sounds, AudioGroup group, float volume) {
    if (sounds.empty()) return {};
    // The index relies on Range leaving out its upper bound: three sounds give 0, 1 or 2. An empty
    // list has to be turned away first, as there would be nothing to index.
    const int pick = engine::Engine::Current().cosmeticRandom().Range(0, int(sounds.size()));
    return PlaySound(sounds[size_t(pick)], group, volume);
}

// A delay of 0.5 turns autoPlay off, which is what lets CreateAudioSource reach its PlayDelayed
// branch; with autoPlay on, the delay would be ignored.
engine::SoundId AudioController::PlayDelaySound(SoundEnum sound, AudioGroup group, float volume, double delay,
                                                std::function<void()> onComplete) {
    // A delay of 0 means now: left stopped, the sound would never be heard.
    return CreateAudioSource({.clip = LoadAudioClip(sound),
                              .group = group,
                              .volume = volume,
                              .delay = delay,
                              .autoPlay = delay <= 0,
                              .onComplete = std::move(onComplete)});
}

engine::SoundId AudioController::CreateAudioSource(AudioSourceRequest request) {
    AudioController* controller = Live();
    if (!controller || !request.clip) return {};
    engine::AudioMixer& mixer = Mixer();
    const engine::SoundId source = mixer.Create(
        request.clip,
        {.group = GetAudioMixerGroup(request.group), .volume = request.volume, .loop = request.loop});
    // Starting comes before watching, since the watch acts as soon as it finds the source not
    // playing. For the same reason a request that leaves its source stopped for the caller must
    // switch autoDestroy off, or the source is removed. A delayed source has to count as playing
    // while it waits.
    if (request.autoPlay)
        mixer.Play(source);
    else if (request.delay > 0)
        mixer.PlayDelayed(source, request.delay);
    if (request.autoDestroy || request.onComplete) {
        controller->WatchCompletion(source, [source, autoDestroy = request.autoDestroy,
                                             onComplete = std::move(request.onComplete)] {
            if (autoDestroy) Mixer().Remove(source);
            if (onComplete) onComplete();
        });
    }
    return source;
}

void AudioController::WatchCompletion(engine::SoundId source, std::function<void()> action) {
    // The lambda captures nothing and takes its values as parameters on purpose: a coroutine
    // copies parameters into its own frame, while captures would die with the temporary lambda at
    // the end of this statement.
    StartRoutine([](engine::SoundId watched, std::function<void()> done) -> engine::Routine {
        while (Mixer().IsPlaying(watched)) co_await engine::WaitFrames(1);
        done();
    }(source, std::move(action)));
}

// ---- fades ---------------------------------------------------------------------------------

void AudioController::FadeAudio(engine::SoundId source, float startVol, float endVol, float duration,
                                std::function<void()> onComplete) {
    AudioController* controller = Live();
    // In this case onComplete is dropped, not called, so a caller must not depend on it for a
    // source that may be gone.
    if (!controller || !Mixer().Exists(source)) return;
    // The older fade has to go before the new entry is stored. Left running, it would keep writing
    // volumes and finally take the new fade's entry as its own.
    controller->EndFade(source);
    // The entry is stored before the routine starts because a fade of no duration finishes inside
    // StartRoutine and looks for its onComplete there.
    controller->allFadingAudio[source.value].onComplete = std::move(onComplete);
    const engine::RoutineHandle routine = controller->StartRoutine(
        [](AudioController* self, engine::SoundId faded, float from, float to, float seconds) -> engine::Routine {
            engine::AudioMixer& mixer = Mixer();
            // Jumping straight to the end volume when there is no duration keeps the loop from
            // being entered, and with it the division by zero seconds.
            mixer.SetVolume(faded, seconds <= 0 ? to : from);
            const double start = engine::Time::Current().GameTime();
            // Removing the source also ends the loop, and the completion below still runs.
            while (mixer.Exists(faded) && mixer.Volume(faded) != to) {
                co_await engine::WaitFrames(1);
                const double t = std::clamp((engine::Time::Current().GameTime() - start) / seconds, 0.0, 1.0);
                // The last step sets the end exactly: from + (to - from) may round beside it.
                mixer.SetVolume(faded, t >= 1.0 ? to : from + (to - from) * float(t));
            }
            // Taking the entry out before calling onComplete lets that action start another fade
            // on the same source without cutting this one short again.
            auto node = self->allFadingAudio.extract(faded.value);
            if (!node.empty() && node.mapped().onComplete) node.mapped().onComplete();
        }(controller, source, startVol, endVol, duration));
    // A fade of no duration has already ended, and taken its entry with it.
    if (auto running = controller->allFadingAudio.find(source.value); running != controller->allFadingAudio.end())
        running->second.routine = routine;
}

void AudioController::EndFade(engine::SoundId source) {
    auto node = allFadingAudio.extract(source.value);
    if (node.empty()) return;
    engine::RoutineScheduler::Current().Stop(node.mapped().routine);
    // Whoever waits for the cut fade (a music stop) goes on as if it had ended.
    if (node.mapped().onComplete) node.mapped().onComplete();
}

// ---- simple music channel ------------------------------------------------------------------

void AudioController::PlayMusic(MusicEnum music) {
    AudioController* controller = Live();
    // Asking for the current piece leaves it playing without a restart.
    if (!controller || controller->currentMusic.first == music) return;
    const engine::SoundId source = CreateAudioSource(
        {.clip = LoadAudioClip(music), .group = AudioGroup::Music, .autoDestroy = false, .loop = true});
    // MusicEnum::None or a missing clip yields no source, and the piece before simply plays on;
    // silence is asked for with StopMusic.
    if (!source) return;
    const auto old = std::exchange(controller->currentMusic, {music, source});
    FadeAudio(source, 0, 1, MUSIC_FADE_DUR);
    // The old piece fades from the volume it has now. Replaced 0.4 s into its own one-second
    // fade-in, it goes from 0.4 to 0 with no jump to 1. It was made without autoDestroy, so this
    // completion is what removes it.
    if (old.second)
        FadeAudio(old.second, Mixer().Volume(old.second), 0, MUSIC_FADE_DUR, [s = old.second] { Mixer().Remove(s); });
}

void AudioController::StopMusic() {
    AudioController* controller = Live();
    if (!controller || !controller->currentMusic.second) return;
    // Clearing the channel before the fade makes a second StopMusic return early, and lets
    // PlayMusic start the same piece again as a new source during the fade-out.
    const engine::SoundId source = std::exchange(controller->currentMusic, {MusicEnum::None, {}}).second;
    FadeAudio(source, Mixer().Volume(source), 0, MUSIC_FADE_DUR, [source] { Mixer().Remove(source); });
}
