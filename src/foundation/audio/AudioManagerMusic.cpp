// AudioManager's music: the pieces, the part player, cross-fades and the stop.
#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVDebug.h"

namespace {
engine::AudioMixer& Mixer() { return engine::AudioMixer::Current(); }

bool Contains(const std::vector<MusicEnum>& set, MusicEnum music) {
    return std::find(set.begin(), set.end(), music) != set.end();
}

// Length in seconds, found by way of the path of the source's clip. A source the mixer no longer
// knows, or a clip that does not load, counts as 0.
double ClipLength(engine::SoundId source) {
    auto info = Mixer().Info(source);
    auto clip = info ? Mixer().LoadClip(info->clipPath) : nullptr;
    return clip ? clip->Length() : 0.0;
}
}  // namespace

// The pieces are function statics, so the pointer outlives each wait of the part player that holds
// it. Null covers None and RewardScreen as well as unknown values; PlayMusic tells these apart.
const AudioManager::Piece* AudioManager::PieceOf(MusicEnum music) {
    static const Piece boss{"BossIntro", BOSS_INTRO_SAMPLE_LENGTH, {"BossLoopA", "BossLoopB", "BossLoopC"}};
    // The sample count sets when the first part starts: 165375 / 44100 = 3.75 s after the intro. A
    // count that does not match the clip would give a gap or an overlap.
    static const Piece coreGame{"CoreGameIntro", COREGAME_INTRO_SAMPLE_LENGTH,
                                {"CoreGameLoopA", "CoreGameLoopB", "CoreGameLoopC", "CoreGameLoopD"}};
    static const Piece metaGame{"MetaGameIntro", METAGAME_INTRO_SAMPLE_LENGTH,
                                {"MetaGameLoopA", "MetaGameLoopB", "MetaGameLoopC", "MetaGameLoopD"}};
    static const Piece tutorial{"TutorialIntro", TUTORIAL_INTRO_SAMPLE_LENGTH, {"TutorialLoop"}};
    static const Piece tower{"", 0, {"CTMainMusic"}};
    switch (music) {
        case MusicEnum::BossMusic: return &boss;
        case MusicEnum::CoreGameMusic: return &coreGame;
        case MusicEnum::MetaGameMusic: return &metaGame;
        case MusicEnum::TutorialMusic: return &tutorial;
        case MusicEnum::TowerMusic: return &tower;
        default: return nullptr;
    }
}

// A piece now heard is no longer a pending request, so lastPlayedMusic is cleared and
// currentMusic.first takes over the refusal of repeats in PlayMusic.
void AudioManager::SetCurrentMusic(std::pair<MusicEnum, engine::SoundId> music) {
    currentMusic = music;
    lastPlayedMusic = MusicEnum::None;
}

// ---- starting a piece ----------------------------------------------------------------------

void AudioManager::PlayMusic(MusicEnum music, bool playIntro) {
    AudioManager* self = instance();
    // currentMusic.first refuses the piece already heard; lastPlayedMusic refuses one requested
    // but not heard yet, as during the frame its intro waits for.
    if (!self || music == MusicEnum::None || music == self->currentMusic.first || music == self->lastPlayedMusic) return;
    const Piece* piece = PieceOf(music);
    if (!piece && music != MusicEnum::RewardScreen) {
        const std::string* name = EnumTableOf<MusicEnum>().NameOf(int64_t(music));
        ZVDebug::LogError((name ? *name : std::to_string(int(music))) + " is not a valid MusicEnum");
        return;
    }
    self->lastPlayedMusic = music;
    // A part player leaves its loop once its piece is missing from this set, so clearing it
    // retires the piece being replaced.
    if (self->currentMusic.second) self->currentMusicSet.clear();
    self->currentMusicSet.push_back(music);
    if (!piece) {
        // The reward music loops one clip; the callers stop the piece before it.
        self->SetCurrentMusic({music, AudioController::CreateAudioSource({.clip = AudioController::LoadAudioClip(music),
                                                                          .group = AudioGroup::Music,
                                                                          .autoDestroy = false,
                                                                          .loop = true})});
        return;
    }
    // The tag lets StopRoutine end the part player. A piece with an empty intro name, such as
    // TowerMusic, starts on its part whatever the caller asked.
    self->StartRoutine(self->PlayParts(music, piece, playIntro && !piece->intro.empty()), kMusicTag);
}

// The source is created silent, so that the caller picks its start on the audio clock, and it is
// not destroyed at its end: whoever creates one must see to its removal.
engine::SoundId AudioManager::CreatePartSource(const std::string& part) {
    return AudioController::CreateAudioSource({.clip = AudioController::LoadAudioClip(std::string(AudioController::PATH_MUSIC) + part),
                                               .group = AudioGroup::Music,
                                               .autoPlay = false,
                                               .autoDestroy = false});
}

void AudioManager::RemoveSourceAfter(engine::SoundId source, double seconds) {
    // The values go in as parameters because a coroutine keeps those in its own frame, while
    // captures would die with this temporary lambda. The routine has no tag, so stopping the music
    // does not cancel the removal.
    StartRoutine([](engine::SoundId removed, double wait) -> engine::Routine {
        co_await engine::WaitRealSeconds(wait);
        Mixer().Remove(removed);
    }(source, seconds));
}

// The part player. Its waits run on unscaled time, as the audio clock does.
engine::Routine AudioManager::PlayParts(MusicEnum music, const Piece* piece, bool playIntro) {
    engine::AudioMixer& mixer = Mixer();
    // No timed removal is set for an intro, so one that has played out is removed here. One still
    // playing is left to the cross-fade.
    if (introSourceRef && mixer.Exists(introSourceRef) && !mixer.IsPlaying(introSourceRef)) mixer.Remove(introSourceRef);
    double delay = 0;
    if (playIntro) {
        const engine::SoundId intro = CreatePartSource(piece->intro);
        // Clips are decoded whole when loaded: the intro is ready by the next frame.
        co_await engine::WaitFrames(1);
        if (intro && mixer.Exists(intro)) {
            // Without its clip a piece starts on its first part, as without an intro.
            mixer.Play(intro);
            // Must come before SetCurrentMusic, which overwrites the source that CrossFadeMusic is
            // to fade out.
            oldMusic = currentMusic;
            SetCurrentMusic({music, intro});
            introSourceRef = intro;
            delay = IntroLength(*piece);
        }
    }
    remainingRandomClips = piece->parts;
    // Runs before firstSource and the hand-over routine below are replaced, because it stops those
    // of the earlier piece. The first piece ever started skips the fade.
    if (!isGameStart) CrossFadeMusic();
    isGameStart = false;

    double startTime = mixer.Clock() + delay;
    engine::SoundId next = CreatePartSource(piece->parts.front());
    if (!next) {
        // Nothing to hear: a later request for the piece tries again.
        if (lastPlayedMusic == music) lastPlayedMusic = MusicEnum::None;
        std::erase(currentMusicSet, music);
        co_return;
    }
    firstSource = next;
    double lastLength = ClipLength(next);
    // Makes the first part the current source when the intro ends, so that a stop or fade acts on
    // what is heard.
    StartRoutine([](AudioManager* self, MusicEnum heard, engine::SoundId source, double wait) -> engine::Routine {
        co_await engine::WaitRealSeconds(wait);
        self->SetCurrentMusic({heard, source});
    }(this, music, next, delay), kFirstSourceTag);
    // Wait for the intro, the part itself and a second to spare: 3.75 s of intro and a 20 s part
    // give 24.75 s.
    RemoveSourceAfter(next, lastLength + delay + 1);
    mixer.PlayScheduled(next, startTime);
    previousClip = piece->parts.front();
    std::erase(remainingRandomClips, previousClip);

    bool firstQueue = true;
    double queueTime = startTime - QUEUE_AHEAD;
    for (;;) {
        // Queueing runs one part ahead. With no intro, a clock at 100 and parts of 20 s and 30 s,
        // the second part is queued at once for 120; the third is queued when the clock passes
        // 119.5, for 150.
        if (mixer.Clock() > queueTime) {
            const engine::SoundId previous = mixer.Exists(next) ? next : engine::SoundId{};
            const engine::SoundId source = CreatePartSource(GetNextClipString(piece->parts));
            if (!source) break;  // logged by the clip loader; the part heard plays out
            const double newLength = ClipLength(source);
            // The part queued on the last pass is about to start and becomes the current source.
            // On the first pass that is the first part, which the hand-over routine reports
            // instead.
            if (!firstQueue) SetCurrentMusic({music, previous});
            firstQueue = false;
            RemoveSourceAfter(source, lastLength + newLength + 2);
            // The new part starts where the one before it ends.
            startTime += lastLength;
            // Changed only now: the removal time and startTime above both need the length of the
            // part before.
            lastLength = newLength;
            queueTime = startTime - QUEUE_AHEAD;
            mixer.PlayScheduled(source, startTime);
            next = source;
        }
        if (!Contains(currentMusicSet, music)) break;
        co_await engine::WaitFrames(1);
    }
    // The last queued part would still start by itself on the audio clock after its piece was
    // dropped. After a missing clip the piece is still in the set, so the part plays out.
    if (!Contains(currentMusicSet, music) && mixer.Exists(next)) mixer.Remove(next);
}

// Draws without putting back until the list is empty, then refills it. With A playing, B, C and D
// come in random order; the refill holds all four, but the part just drawn cannot come twice
// running.
std::string AudioManager::GetNextClipString(const std::vector<std::string>& parts) {
    if (parts.size() == 1) return parts.front();
    if (remainingRandomClips.empty()) remainingRandomClips = parts;
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    std::string drawn;
    // Only the part just heard is refused, and it is never the sole one left (a refill holds all).
    do {
        drawn = remainingRandomClips[size_t(random.Range(0, int(remainingRandomClips.size())))];
    } while (drawn == previousClip && remainingRandomClips.size() > 1);
    std::erase(remainingRandomClips, drawn);
    previousClip = drawn;
    return drawn;
}

void AudioManager::CrossFadeMusic() {
    engine::AudioMixer& mixer = Mixer();
    // After a stop there is no current source. TowerMusic, which PlayWaveMusic starts that way,
    // begins without a fade.
    if (!currentMusic.second) return;
    // A hand-over still waiting would later set currentMusic back to the piece being replaced.
    engine::RoutineScheduler::Current().StopTag(kFirstSourceTag);
    // A piece left during its intro has its first part already scheduled, and that would start
    // under the new piece. If the first part is itself the old source, the fade below ends it.
    if (firstSource && mixer.Exists(firstSource) && oldMusic.second && oldMusic.second != firstSource)
        mixer.Stop(firstSource);
    AudioController::FadeAudio(currentMusic.second, 0, 1, MUSIC_FADE_DUR);
    // Starts from the present volume, so a source caught at 0.4 in its own fade goes from 0.4 to 0
    // without a jump.
    if (const engine::SoundId old = oldMusic.second; old && mixer.Exists(old))
        AudioController::FadeAudio(old, mixer.Volume(old), 0, MUSIC_FADE_DUR, [old] { Mixer().Remove(old); });
}

// ---- stopping ------------------------------------------------------------------------------

void AudioManager::StopMusic(float fadeDuration, std::function<void()> onComplete) {
    AudioManager* self = instance();
    if (!self) return;
    // A second call starts no fade of its own, and its fadeDuration goes unused; it only waits for
    // the running stop.
    if (engine::RoutineScheduler::Current().IsRunning(self->stopMusicRoutine)) {
        self->StartRoutine([](engine::RoutineHandle running, std::function<void()> done) -> engine::Routine {
            co_await engine::WaitFor(running);
            if (done) done();
        }(self->stopMusicRoutine, std::move(onComplete)));
    } else if (self->currentMusic.second) {
        self->stopMusicRoutine = self->StartRoutine(self->StopRoutine(fadeDuration, std::move(onComplete)));
    } else if (onComplete) {
        // With no source heard, the callback runs before StopMusic returns.
        onComplete();
    }
}

engine::Routine AudioManager::StopRoutine(float fadeDuration, std::function<void()> onComplete) {
    engine::AudioMixer& mixer = Mixer();
    const engine::SoundId source = currentMusic.second;
    // Cleared before the fade, with the source kept in a local, so a request for the same piece is
    // not refused as already heard.
    SetCurrentMusic({MusicEnum::None, {}});
    currentMusicSet.clear();
    // Shared with the fade's completion, which may run after this routine was stopped.
    auto faded = std::make_shared<bool>(!mixer.Exists(source));
    AudioController::FadeAudio(source, mixer.Volume(source), 0, fadeDuration, [source, faded] {
        *faded = true;
        Mixer().Remove(source);
    });
    while (!*faded) co_await engine::WaitFrames(1);
    if (introSourceRef && mixer.Exists(introSourceRef)) mixer.Remove(introSourceRef);
    if (firstSource && mixer.Exists(firstSource)) mixer.Stop(firstSource);
    // Gives the part player a frame to see the empty set and remove its queued part before StopTag
    // ends it, which matters when the fade takes no time.
    co_await engine::WaitFrames(1);
    engine::RoutineScheduler::Current().StopTag(kMusicTag);
    engine::RoutineScheduler::Current().StopTag(kFirstSourceTag);
    // Must stay last: a callback that calls PlayMusic starts a routine under kMusicTag, which the
    // StopTag above would end.
    if (onComplete) onComplete();
}

// currentMusic stays as it is, so PlayMusic still refuses the faded piece as the one heard.
void AudioManager::FadeOutMusic(float fadeDuration) {
    if (const engine::SoundId source = currentMusic.second; source && Mixer().Exists(source))
        AudioController::FadeAudio(source, Mixer().Volume(source), 0, fadeDuration);
}

void AudioManager::ToggleMusic() {
    AudioController* controller = AudioController::instance();
    if (controller && controller->GetCurrentMusic().second) {
        AudioController::StopMusic();
        return;
    }
    switch (GameSpine::gameState()) {
        case GameState::Menu: PlayMusic(MusicEnum::MetaGameMusic, true); break;
        case GameState::CoreGame:
            PlayMusic(battleMusicRule ? battleMusicRule() : MusicEnum::CoreGameMusic, true);
            break;
        default: break;
    }
}

// Outside a dungeon, a wave with the same music as the last changes nothing, since PlayMusic
// refuses the piece heard. In a dungeon each call stops the music and starts TowerMusic afresh.
void AudioManager::PlayWaveMusic(bool inDungeon, bool isBossWave) {
    if (inDungeon)
        StopMusic(1, [] { PlayMusic(MusicEnum::TowerMusic, true); });
    else
        PlayMusic(isBossWave ? MusicEnum::BossMusic : MusicEnum::CoreGameMusic, true);
}

void AudioManager::SetBattleMusicRule(MusicEnum (*rule)()) { battleMusicRule = rule; }

// ---- resetting the output ------------------------------------------------------------------

void AudioManager::ResetAudioSettings() {
    engine::RoutineScheduler::Current().Stop(resetAudioRoutine);
    Mixer().SetListenerPaused(false);  // a reset cut short would leave the listener deaf
    resetAudioRoutine = StartRoutine(ResetAudio());
}

engine::Routine AudioManager::ResetAudio() {
    // Read before StopMusic clears it. Without a current source it is None, and the PlayMusic at
    // the end does nothing.
    const MusicEnum piece = currentMusic.second ? currentMusic.first : MusicEnum::None;
    // Otherwise StopMusic would wait out the running fade instead of stopping at once.
    engine::RoutineScheduler::Current().Stop(stopMusicRoutine);
    // Shared, because a second reset can stop this routine while the callback that sets the flag
    // is still pending.
    auto stopped = std::make_shared<bool>(false);
    StopMusic(0, [stopped] { *stopped = true; });
    while (!*stopped) co_await engine::WaitFrames(1);
    engine::AudioMixer& mixer = Mixer();
    mixer.SetListenerPaused(true);
    if (!mixer.ResetDevice()) ZVDebug::LogError("The audio device did not open again: the game plays silently.");
    co_await engine::WaitSeconds(0.25f);
    mixer.SetListenerPaused(false);
    PlayMusic(piece, false);
}
