#pragma once
// The player's options for the whole run: sound levels, battery saving, ball speed, the aiming
// gesture, the auto-battle and levelling choices, the hero list sortings and a few switches.
//
// The options belong to the game save (ISavableGame), not to the settings file: wiping or
// replacing the game save resets them; only the language lives in the settings file. The
// toggles change the value in memory and never save: the options reach the file with the next
// save of the game, except a hero sorting, which schedules one in 3 seconds.
//
// A saved value that does not read (a damaged or foreign section) costs only that option: it
// is logged and takes its default, and the rest of the game save still loads. Options are
// cheap to choose again; a whole save refused for one of them would not be.
//
// Applying: the ball speed goes to the running battle's ball mover and the volumes to the audio
// back end's groups; frame rate and resolution have no facility in the engine yet, so applying
// them does nothing (Apply* below).

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/RunState.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/audio/AudioTypes.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"

/// Base speed of the balls.
ZV_ENUM(BallSpeedupMultiplier, int, Slow = 0, Normal = 1, Fast = 2)
/// The player's aiming gesture: the finger drags the aim, or pulls back from it.
ZV_ENUM(AimerFiringStyle, int, Finger = 0, PullBoth = 1)
/// The hero lists whose last sorting is remembered.
ZV_ENUM(HeroSortingLocation, int, HeroMenu = 0, TeamSelectGauntlet = 1, TeamSelectGeneral = 2, GauntletTavern = 3)
enum class HeroSortingType : int;  // src/model/HeroData.h

class OptionsController : public MonoSingleton<OptionsController>, public ISavableGame {
public:
    /// Save keys that differ from their property's name.
    struct Keys {
        static constexpr std::string_view CampaignAutoBattle = "autobattleIndex";
        static constexpr std::string_view DungeonAutoBattle = "dungeonAutobattleIndex";
        static constexpr std::string_view GeneralizedEventAutoBattle = "generalizedEventAutobattleIndex";
        static constexpr std::string_view HeroLevelling = "heroLevellingIndex";
    };
    static constexpr std::string_view ANY_REGION = "ANY";
    /// Battery saving's frame rate, and the rate otherwise when the screen reports none.
    static constexpr int LOW_POWER_FRAME_RATE = 45;
    static constexpr int DEFAULT_FRAME_RATE = 60;
    static constexpr double SORTING_SAVE_DELAY = 3;
    static constexpr double RESOLUTION_DELAY = 0.1;
    static constexpr double FRAME_RATE_DELAY = 1;

    // ---- the saved options (key = name unless Keys says otherwise) ----
    /// Every sound and the music through the Master group, above their own levels.
    AudioVolume VolumeMaster = AudioVolume::Medium;
    AudioVolume VolumeSFX = AudioVolume::Medium;
    AudioVolume VolumeMusic = AudioVolume::Medium;
    bool optionNotification = true;
    /// Battery saving: half resolution and 45 frames per second.
    bool lowSettingsMode = false;
    /// No feature reads it; its button stays hidden.
    bool MaxEnemyLevels = false;
    BallSpeedupMultiplier ballSpeedMultiplier = BallSpeedupMultiplier::Slow;
    /// The last chosen button of the auto-battle panel per kind of stage, and of the
    /// levelling panel; the panels write them.
    int CampaignAutoBattleDefaultIndex = 1;
    int DungeonAutoBattleDefaultIndex = 1;
    int GeneralizedEventAutoBattleDefaultIndex = 1;
    int HeroLevellingDefaultIndex = 1;
    bool TipFlyInsEnabled = true;
    /// Particles of the stage background; the board follows StagePsOptionChangedDelegate.
    bool IsStagePsEnabled = true;
    /// Battle dialogs already completed play again.
    bool DialogRepeat = false;
    std::string GuildSearchRegion = std::string(ANY_REGION);
    /// The aimer reads it at every move.
    AimerFiringStyle AimerFiringStyleState = AimerFiringStyle::Finger;
    /// No feature reads it; its button stays hidden.
    bool ShowEndGameStats = false;
    /// The last sorting of each hero list; after Load it holds every location.
    std::map<HeroSortingLocation, HeroSortingType> lastHeroSortingType;

    /// Raised with the new value of optionNotification.
    engine::Event<bool> NotificationOptionChangedDelegate;
    /// Raised with the new value of lowSettingsMode.
    engine::Event<bool> PowerModeChangedDelegate;
    /// Raised after IsStagePsEnabled flipped.
    engine::Event<> StagePsOptionChangedDelegate;

    OptionsController();

    // ---- toggles (none saves) ----
    /// The next level (Mute, Low, Medium, High, then Mute), applied to its group at once.
    AudioVolume ChangeMasterVolume();
    AudioVolume ChangeSFXVolume();
    AudioVolume ChangeGameMusicVolume();
    /// Flips optionNotification and raises NotificationOptionChangedDelegate; the new value.
    bool ToggleLocalNotifications();
    /// Flips lowSettingsMode, applies the frame rate and resolution, raises PowerModeChangedDelegate.
    void ToggleQualitySettingsSettings();
    void ToggleMaxEnemyLevels() { MaxEnemyLevels = !MaxEnemyLevels; }
    /// The next speed (Slow, Normal, Fast, then Slow), applied at once.
    void ToggleBallSpeedMultiplier();
    void ToggleTipFlyIns() { TipFlyInsEnabled = !TipFlyInsEnabled; }
    void ToggleDialogRepeat() { DialogRepeat = !DialogRepeat; }
    void ToggleShowEndGameStats() { ShowEndGameStats = !ShowEndGameStats; }
    /// Flips IsStagePsEnabled, then raises StagePsOptionChangedDelegate.
    void ToggleStagePs();
    /// The next style (Finger, PullBoth, then Finger).
    void ToggleAimerFiringStyle();

    // ---- ball speed ----
    /// Hands the speed's factor (0.75, 1, 1.33) to the running battle's ball mover.
    void UpdateGlobalBallSpeed() const;
    /// The factor of `speed`: BALL_SPEED_SLOW, _NORMAL or _FAST.
    static float BallSpeedFactor(BallSpeedupMultiplier speed);
    /// "SLOW", "NORMAL" or "FAST".
    std::string GetBallSpeedLocalizationKey() const;
    /// "buttonNavigationArrow", "...X2" or "...X3".
    std::string GetBallSpeedSprite() const;

    // ---- display ----
    /// 45 in battery saving, else the screen's refresh rate; applied (see the header note).
    void SetFramerate();
    /// Half the native size (integer halves) in battery saving, else the native size; applied.
    void SetResolution();
    /// What SetFramerate asks for.
    int TargetFrameRate() const;
    /// What SetResolution asks for, in pixels.
    struct Resolution {
        int width = 0, height = 0;
        bool operator==(const Resolution&) const = default;
    };
    Resolution TargetResolution() const;
    /// The screen size when the engine's first instance was made; kept over restarts.
    static Resolution NativeResolution() { return Native().resolution; }

    // ---- hero sorting ----
    /// The stored sorting of the list; its default when none is stored.
    HeroSortingType GetLastHeroSortingType(HeroSortingLocation location) const;
    /// Stores it and schedules a save in 3 seconds.
    void SetLastHeroSortingType(HeroSortingLocation location, HeroSortingType type);
    /// The location's default: Stamina for the gauntlet team, PowerLevel for the tavern, else Rarity.
    static HeroSortingType DefaultSorting(HeroSortingLocation location);

    // ---- ISavableGame ----
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// Every option from its key, else its default; a value that does not read is logged and
    /// takes its default without failing the section.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    /// The server sends no options.
    void Sync(const engine::Dictionary&) override {}
    std::string_view SaveName() const override { return "OptionsController"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// When the game has loaded: region check, volumes, ball speed, then the resolution and the
    /// frame rate a moment later. (Vertical sync is the window backend's; nothing to switch.)
    void OnGameLoaded();
    /// A saved region that the regions' document no longer lists becomes "ANY".
    void CheckGuildSearchRegion();
    /// The engine has no frame pacing or display modes yet: nothing to set.
    static void ApplyFrameRate(int) {}
    static void ApplyResolution(Resolution) {}

    // The screen's size when the options first read it, for the engine's run.
    struct NativeScreen {
        Resolution resolution{0, 0};
        bool assigned = false;
    };
    static NativeScreen& Native() { return engine::RunState::Current().Get<NativeScreen>(); }

    engine::Subscription gameLoadedSubscription_;
};
