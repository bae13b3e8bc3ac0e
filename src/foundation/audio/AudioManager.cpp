/*
 * Puts playing rules on top of AudioController: one instance of a sound at a time, a minimum pause
 * between repeats, random choice and pitch, and the menu music. The one-at-a-time set lives in the
 * controller, while the pause flags are kept here in soundPlayedDict. Awake subscribes to the game
 * state, and the tutorial callbacks set a flag that OnGameStateChanged reads before it starts the
 * menu music.
 */
#include "src/foundation/audio/AudioManager.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/app/Engine.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVDebug.h"

namespace {
engine::AudioMixer& Mixer() { return engine::AudioMixer::Current(); }
engine::Random& Cosmetic() { return engine::Engine::Current().cosmeticRandom(); }

constexpr std::array kSkillAttackEnums{SoundEnum::HeroSkillAttack1, SoundEnum::HeroSkillAttack2};
constexpr std::array kHeroDamageEnums{SoundEnum::HeroDamage1, SoundEnum::HeroDamage2, SoundEnum::HeroDamage3,
                                      SoundEnum::HeroDamage4};
constexpr std::array kHeroHitEnums{SoundEnum::HeroHit1, SoundEnum::HeroHit2, SoundEnum::HeroHit3, SoundEnum::HeroHit4,
                                   SoundEnum::HeroHit5, SoundEnum::HeroHit6, SoundEnum::HeroHit7};
// The opening battle tutorials, and the one whose completion ends them.
constexpr std::array kOpeningTutorials{4, 5, 6, 7};
constexpr int kLastOpeningTutorial = 7;

template <class List>
SoundEnum Pick(const List& list) {
    return list[size_t(Cosmetic().Range(0, int(list.size())))];
}

engine::SoundId WithPitch(engine::SoundId source, float pitch) {
    // The pitch is set on a source that has already been started; when nothing could be played,
    // the empty id is passed through untouched.
    if (source) Mixer().SetPitch(source, pitch);
    return source;
}
}  // namespace

// ---- sound effects -------------------------------------------------------------------------

engine::SoundId AudioManager::PlayOneSound(SoundEnum sound, AudioGroup group, float volume) {
    AudioController* controller = AudioController::instance();
    // The insert is both the test and the claim: it fails while the sound is still in the set, and
    // that call gets no source. The completion action below releases the sound.
    if (!controller || !controller->activeSoundEnums.insert(sound).second) return {};
    const engine::SoundId source = AudioController::PlaySound(sound, group, volume, [sound] {
        if (AudioController* c = AudioController::instance()) c->activeSoundEnums.erase(sound);
    });
    // Nothing plays, so nothing is playing: a missing clip must not block the sound for good.
    if (!source) controller->activeSoundEnums.erase(sound);
    return source;
}

engine::SoundId AudioManager::PlaySoundWithMinimumPause(SoundEnum sound, float volume, float lowerRandom,
                                                        float upperRandom, float pauseDuration) {
    AudioManager* manager = instance();
    if (!manager || sound == SoundEnum::None || manager->soundPlayedDict[sound]) return {};
    manager->soundPlayedDict[sound] = true;
    // The pause runs from this call, not from the end of the clip, and it runs even if no clip is
    // found. With 0.09 s, a repeat after 0.05 s is refused although the first may still be
    // sounding.
    manager->Invoke([manager, sound] { manager->soundPlayedDict[sound] = false; }, pauseDuration);
    return WithPitch(AudioController::PlaySound(sound, AudioGroup::SFX, volume), Cosmetic().Range(lowerRandom, upperRandom));
}

engine::SoundId AudioManager::PlayRandomDamageSoundWithMinimumPause(float volume, float pauseDuration) {
    // The pause is held per sound, not for the pair. While HeroSkillAttack1 is paused, a pick of
    // HeroSkillAttack2 still plays, and a pick of the first gives nothing.
    return PlaySoundWithMinimumPause(Pick(kSkillAttackEnums), volume, 0.9f, 1.1f, pauseDuration);
}

engine::SoundId AudioManager::PlayRandomHeroDamageSound(AudioGroup group, float volume) {
    // Two sounds are layered: a volume of 0.8 plays this one at 0.4 and the hit at 0.8. Only the
    // hit's id is returned, so the caller has no handle on this one.
    AudioController::PlaySound(Pick(kHeroDamageEnums), group, volume * 0.5f);
    return AudioController::PlaySound(Pick(kHeroHitEnums), group, volume);
}

engine::SoundId AudioManager::PlayRandomPitchSound(SoundEnum sound, AudioGroup group, float volume, float lowerRandom,
                                                   float upperRandom) {
    return WithPitch(AudioController::PlaySound(sound, group, volume), Cosmetic().Range(lowerRandom, upperRandom));
}

engine::SoundId AudioManager::PlaySoundWithDifferentPitch(SoundEnum sound, float pitch, AudioGroup group, float volume) {
    return WithPitch(AudioController::PlaySound(sound, group, volume), pitch);
}

engine::SoundId AudioManager::PlayDialogVoiceSound(SoundEnum sound, AudioGroup group) {
    return PlayRandomPitchSound(sound, group, 1.0f, 0.95f, 1.05f);
}

engine::SoundId AudioManager::PlayBallDamageSound() {
    AudioManager* manager = instance();
    if (!manager || !manager->canPlayBallHit) return {};
    // Hits in quick succession share one sound per 0.09 s, and the wide pitch range, 0.4 to 4.0,
    // varies the ones that are heard.
    return PlaySoundWithMinimumPause(SoundEnum::BallHit, 0.9f, 0.4f, 4.0f, 0.09f);
}

void AudioManager::EnableBallHitSound(bool enabled) {
    // The switch is read only by PlayBallDamageSound: a hit already sounding plays on, and BallHit
    // requested through another method is unaffected.
    if (AudioManager* manager = instance()) manager->canPlayBallHit = enabled;
}

// ---- lifetime and game state ---------------------------------------------------------------

void AudioManager::Awake() {
    for (const auto& member : EnumTableOf<SoundEnum>().Members()) soundPlayedDict[SoundEnum(member.value)] = false;
    // The spine has to exist by now for the menu music to follow the game state; without it the
    // subscription is skipped and not tried again here.
    if (GameSpine* spine = GameSpine::current())
        gameStateSubscription =
            spine->GameStateChangedDelegate.Subscribe([this](GameState state) { OnGameStateChanged(int(state)); });
}

// The subscribed callback holds a bare this, so it must not outlive the manager.
void AudioManager::OnDestroy() { gameStateSubscription.Reset(); }

void AudioManager::OnGameStateChanged(int state) {
    // This is checked only when the state changes. Finishing the opening tutorials does not start
    // the music by itself; the next change to Menu does.
    if (GameState(state) == GameState::Menu && !isInOpeningTutorial) PlayMusic(MusicEnum::MetaGameMusic, true);
}

void AudioManager::OnTutorialStarted(int tutorialId) {
    if (std::find(kOpeningTutorials.begin(), kOpeningTutorials.end(), tutorialId) != kOpeningTutorials.end())
        isInOpeningTutorial = true;
}

void AudioManager::OnTutorialComplete(int tutorialId) {
    // Completing 4, 5 or 6 leaves the flag set, so a return to the menu between the opening
    // tutorials stays without the menu music until 7 is done.
    if (tutorialId == kLastOpeningTutorial) isInOpeningTutorial = false;
}
