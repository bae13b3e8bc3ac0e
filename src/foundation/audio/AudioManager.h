#pragma once
// The game-wide player of sound effects by SoundEnum and of music by MusicEnum.
//
// Sounds: the playing rules (a sound at most once at a time, a minimum pause between repeats,
// random pitch, a random variant) on top of AudioController, on the SFX group unless the
// caller names another. The two rules are independent: activeSoundEnums (the back end's) is
// touched only by PlayOneSound, soundPlayedDict only by the minimum-pause family.
//
// Music: an optional intro, then an endless shuffle of loop parts, each scheduled on the audio
// clock half a second before the one before it ends, so parts join without a gap whatever the
// frames do; a new piece cross-fades in over the old one. Silent, requested, intro, parts and
// stopping are the states a piece passes through (see PlayMusic and StopMusic).
//
// Mended on the way: a sound whose clip is missing leaves no mark under the once-at-a-time
// rule (it used to block every later call); each part starts where the one before it ends (the
// start time used to advance by the new part's length, so parts of unequal length overlapped
// or left gaps); a missing part clip ends the piece's part player with one log line instead of
// spinning; the stop waits for its fade even when a later fade cuts it short (the back end
// completes a cut fade).

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/Singleton.h"

class AudioManager : public MonoSingleton<AudioManager> {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int BOSS_INTRO_SAMPLE_LENGTH = 367422;
    static constexpr int COREGAME_INTRO_SAMPLE_LENGTH = 165375;
    static constexpr int METAGAME_INTRO_SAMPLE_LENGTH = 453600;
    static constexpr int TUTORIAL_INTRO_SAMPLE_LENGTH = 814381;
    static constexpr float MUSIC_FADE_DUR = 1.0f;
    /// A part is queued this long before the part before it ends.
    static constexpr double QUEUE_AHEAD = 0.5;
    /// Routine tags of the part player and of the delayed hand-over to the first part.
    static constexpr const char* kMusicTag = "music";
    static constexpr const char* kFirstSourceTag = "firstSource";

    // ---- sound effects ----
    /// Plays the sound unless it still plays from an earlier PlayOneSound; the source or none.
    static engine::SoundId PlayOneSound(SoundEnum sound, AudioGroup group = AudioGroup::SFX, float volume = 1.0f);
    /// Plays on SFX with a pitch in [lowerRandom, upperRandom] unless the sound started less
    /// than `pauseDuration` seconds ago; the source or none.
    static engine::SoundId PlaySoundWithMinimumPause(SoundEnum sound, float volume = 1.0f, float lowerRandom = 0.8f,
                                                     float upperRandom = 3.0f, float pauseDuration = 0.05f);
    /// One of the skill attack sounds, through PlaySoundWithMinimumPause(sound, volume, 0.9, 1.1, pause).
    static engine::SoundId PlayRandomDamageSoundWithMinimumPause(float volume = 0.8f, float pauseDuration = 0.1f);
    /// A hero damage sound at half `volume` and a hero hit sound at `volume`; the second source.
    static engine::SoundId PlayRandomHeroDamageSound(AudioGroup group = AudioGroup::SFX, float volume = 1.0f);
    static engine::SoundId PlayRandomPitchSound(SoundEnum sound, AudioGroup group = AudioGroup::SFX,
                                                float volume = 1.0f, float lowerRandom = 0.75f,
                                                float upperRandom = 1.5f);
    static engine::SoundId PlaySoundWithDifferentPitch(SoundEnum sound, float pitch, AudioGroup group = AudioGroup::SFX,
                                                       float volume = 1.0f);
    /// A dialogue voice at volume 1 and a pitch in [0.95, 1.05].
    static engine::SoundId PlayDialogVoiceSound(SoundEnum sound, AudioGroup group = AudioGroup::SFX);
    /// The ball-hit sound under its minimum pause, unless ball-hit sounds are disabled.
    static engine::SoundId PlayBallDamageSound();
    static void EnableBallHitSound(bool enabled);

    // ---- music ----
    /// Starts a piece (with its intro when it has one and `playIntro`); nothing for None, the
    /// piece heard or the piece still being started.
    static void PlayMusic(MusicEnum music, bool playIntro = true);
    /// Fades the piece out over `fadeDuration`, stops every music routine, then calls
    /// `onComplete`; during a stop, `onComplete` runs once that stop has ended.
    static void StopMusic(float fadeDuration = 1.0f, std::function<void()> onComplete = {});
    /// Fades the source heard now to 0; the music goes on (later parts play at full volume).
    void FadeOutMusic(float fadeDuration = 1.0f);
    /// Stops the back end's simple channel when it plays; otherwise starts the piece that
    /// suits the game state.
    static void ToggleMusic();
    /// The music of a wave the board has just generated: BossMusic for a boss wave and
    /// CoreGameMusic for any other, with its intro; in a dungeon the music stops over 1 s and
    /// TowerMusic follows.
    static void PlayWaveMusic(bool inDungeon, bool isBossWave);
    /// The piece of the battle now fought, which ToggleMusic plays in a battle: the battle
    /// (src/battle, above the audio) installs the rule; without one, CoreGameMusic.
    static void SetBattleMusicRule(MusicEnum (*rule)());
    /// Restarts the platform's audio output: the music stops at once, the listener pauses
    /// while the device opens again with its own settings, and 0.25 s later the piece heard
    /// before starts again without its intro. A reset during a reset starts over. Nothing in
    /// the game calls it; it is there for a device that lost its output.
    void ResetAudioSettings();
    /// Whether the device's Bluetooth is on: a phone's question, answered no on the desktop.
    bool IsBluetoothEnabled() const { return false; }
    /// The piece and source heard now.
    const std::pair<MusicEnum, engine::SoundId>& CurrentMusic() const { return currentMusic; }
    /// The opening battle tutorials (CoreGame1 to CoreGame4) keep the menu music off; the
    /// tutorial model reports their start and the last one's completion here.
    void OnTutorialStarted(int tutorialId);
    void OnTutorialComplete(int tutorialId);

    void Awake() override;
    void OnDestroy() override;

private:
    struct Piece {
        std::string intro;
        int introSamples = 0;
        std::vector<std::string> parts;
    };
    static const Piece* PieceOf(MusicEnum music);
    static double IntroLength(const Piece& piece) { return double(piece.introSamples) / SAMPLE_RATE; }

    void SetCurrentMusic(std::pair<MusicEnum, engine::SoundId> music);
    engine::Routine PlayParts(MusicEnum music, const Piece* piece, bool playIntro);
    engine::SoundId CreatePartSource(const std::string& part);
    void RemoveSourceAfter(engine::SoundId source, double seconds);
    std::string GetNextClipString(const std::vector<std::string>& parts);
    void CrossFadeMusic();
    engine::Routine StopRoutine(float fadeDuration, std::function<void()> onComplete);
    engine::Routine ResetAudio();
    void OnGameStateChanged(int state);
    static inline MusicEnum (*battleMusicRule)() = nullptr;

    std::unordered_map<SoundEnum, bool> soundPlayedDict;
    bool canPlayBallHit = true;
    bool isInOpeningTutorial = false;
    std::vector<std::string> remainingRandomClips;
    std::string previousClip;
    engine::SoundId firstSource;
    MusicEnum lastPlayedMusic = MusicEnum::None;
    std::pair<MusicEnum, engine::SoundId> currentMusic{MusicEnum::None, {}};
    std::pair<MusicEnum, engine::SoundId> oldMusic{MusicEnum::None, {}};
    std::vector<MusicEnum> currentMusicSet;
    bool isGameStart = true;
    engine::SoundId introSourceRef;
    engine::RoutineHandle stopMusicRoutine;
    engine::RoutineHandle resetAudioRoutine;
    engine::Subscription gameStateSubscription;
};
