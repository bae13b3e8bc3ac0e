/*
 * Keeps the player's options, applies them to sound, display and ball speed, and writes them to
 * and reads them from the save. Load only fills the fields; OnGameLoaded, subscribed in Awake,
 * later pushes them to the systems they control. The change and toggle methods update a field
 * first and then apply it or notify listeners, so whoever is called sees the new value. Save and
 * Load have to agree on each key and on how its value is stored.
 */
#include "src/ui/OptionsController.h"

#include <algorithm>

#include "src/model/guild/GuildRegions.h"

#include "engine/render/Screen.h"
#include "src/app/GameController.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/model/HeroData.h"
#include "src/ui/BattleHooks.h"

namespace {

constexpr std::string_view kSortingKey = "lastHeroSortingType";

// The constructor and Load both walk this list. Load clears the sorting map first, so a location
// left out here would lose its saved sorting on every load.
constexpr HeroSortingLocation kAllLocations[] = {HeroSortingLocation::HeroMenu, HeroSortingLocation::TeamSelectGauntlet,
                                                 HeroSortingLocation::TeamSelectGeneral,
                                                 HeroSortingLocation::GauntletTavern};

// The saved option's value, or its default. A value that does not convert, or an enumeration
// value that names no member, is logged; the watch keeps that failure from counting against
// the whole section.
template <class T>
T Read(const engine::Dictionary& saveDict, std::string_view key, T valueIfNotFound) {
    ZVTool::ConversionWatch optionOnly;
    T value = ZVTool::GetValueOrDefault<T>(key, saveDict, valueIfNotFound);
    if constexpr (ZVEnumType<T>) {
        // A stored number can convert to the enumeration type without matching a member. An empty
        // name reveals that case, and the default is returned instead of the stray value.
        if (ZVTool::GetEnumString(value).empty()) {
            ZVDebug::LogError("[OptionsController] " + std::string(key) + " holds no " +
                              EnumTableOf<T>().TypeName() + ": " + std::to_string(int64_t(value)));
            return valueIfNotFound;
        }
    }
    return value;
}

}  // namespace

OptionsController::OptionsController() {
    // Gives each location a sorting before any save has been loaded.
    for (HeroSortingLocation location : kAllLocations) lastHeroSortingType[location] = DefaultSorting(location);
    NativeScreen& native = Native();
    // Only the first recording counts. If a later controller measured the screen again while low
    // settings were on, it would take the halved size for the native one: 1920x1080 would become
    // 960x540, and the next halving 480x270.
    if (native.assigned) return;
    native.resolution = {engine::Screen::Width(), engine::Screen::Height()};
    native.assigned = true;
}

void OptionsController::Awake() {
    // The callback captures this, so the subscription must not outlive the controller; OnDestroy
    // resets it.
    if (GameController* spine = GameController::instance())
        gameLoadedSubscription_ = spine->GameLoadedDelegate.Subscribe([this] { OnGameLoaded(); });
}

void OptionsController::OnDestroy() { gameLoadedSubscription_.Reset(); }

void OptionsController::CheckGuildSearchRegion() {
    const std::vector<std::string>& known = GuildRegions::OfRun();
    // A saved region that is not among those of this run falls back to ANY_REGION.
    if (std::find(known.begin(), known.end(), GuildSearchRegion) == known.end()) GuildSearchRegion = std::string(ANY_REGION);
}

void OptionsController::OnGameLoaded() {
    CheckGuildSearchRegion();
    AudioController::SetVolume(AudioGroup::Master, VolumeMaster);
    AudioController::SetVolume(AudioGroup::SFX, VolumeSFX);
    AudioController::SetVolume(AudioGroup::Music, VolumeMusic);
    UpdateGlobalBallSpeed();
    // The delayed calls work out their targets when they run, not here. A change of
    // lowSettingsMode during the delay is therefore respected.
    Invoke([this] { SetResolution(); }, RESOLUTION_DELAY);
    Invoke([this] { SetFramerate(); }, FRAME_RATE_DELAY);
}

// ---- toggles ----

AudioVolume OptionsController::ChangeMasterVolume() {
    VolumeMaster = ZVTool::GetNextEnumValue(VolumeMaster);
    AudioController::SetVolume(AudioGroup::Master, VolumeMaster);
    return VolumeMaster;
}

AudioVolume OptionsController::ChangeSFXVolume() {
    VolumeSFX = ZVTool::GetNextEnumValue(VolumeSFX);
    AudioController::SetVolume(AudioGroup::SFX, VolumeSFX);
    return VolumeSFX;
}

AudioVolume OptionsController::ChangeGameMusicVolume() {
    VolumeMusic = ZVTool::GetNextEnumValue(VolumeMusic);
    AudioController::SetVolume(AudioGroup::Music, VolumeMusic);
    return VolumeMusic;
}

bool OptionsController::ToggleLocalNotifications() {
    optionNotification = !optionNotification;
    // Listeners receive the value after the flip.
    NotificationOptionChangedDelegate.Invoke(optionNotification);
    return optionNotification;
}

void OptionsController::ToggleQualitySettingsSettings() {
    lowSettingsMode = !lowSettingsMode;
    // Both calls derive their targets from lowSettingsMode, so the flip has to come first. They
    // apply at once, without the delays used after loading.
    SetFramerate();
    SetResolution();
    PowerModeChangedDelegate.Invoke(lowSettingsMode);
}

void OptionsController::ToggleBallSpeedMultiplier() {
    ballSpeedMultiplier = ZVTool::GetNextEnumValue(ballSpeedMultiplier);
    // When no setBallBaseSpeed hook is set, this call does nothing and the choice is only stored.
    UpdateGlobalBallSpeed();
}

void OptionsController::ToggleStagePs() {
    IsStagePsEnabled = !IsStagePsEnabled;
    // The delegate carries no value, so a listener that needs the state has to read
    // IsStagePsEnabled, which is already flipped.
    StagePsOptionChangedDelegate.Invoke();
}

void OptionsController::ToggleAimerFiringStyle() { AimerFiringStyleState = ZVTool::GetNextEnumValue(AimerFiringStyleState); }

// ---- ball speed ----

void OptionsController::UpdateGlobalBallSpeed() const {
    // A run-long model that no battle owns: it hands the option to the running battle.
    if (BattleHooks::Current().setBallBaseSpeed)
        BattleHooks::Current().setBallBaseSpeed(BallSpeedFactor(ballSpeedMultiplier));
}

float OptionsController::BallSpeedFactor(BallSpeedupMultiplier speed) {
    // The default branch serves Slow and any value without a case of its own. The localization key
    // and the sprite below use the same split, so a new speed needs a case in all three or it is
    // treated as slow.
    switch (speed) {
        case BallSpeedupMultiplier::Normal: return ZVDisplayConst::BALL_SPEED_NORMAL;
        case BallSpeedupMultiplier::Fast: return ZVDisplayConst::BALL_SPEED_FAST;
        default: return ZVDisplayConst::BALL_SPEED_SLOW;
    }
}

std::string OptionsController::GetBallSpeedLocalizationKey() const {
    switch (ballSpeedMultiplier) {
        case BallSpeedupMultiplier::Normal: return "NORMAL";
        case BallSpeedupMultiplier::Fast: return "FAST";
        default: return "SLOW";
    }
}

std::string OptionsController::GetBallSpeedSprite() const {
    // Must stay in step with BallSpeedFactor, or the button would show a different speed from the
    // one applied.
    switch (ballSpeedMultiplier) {
        case BallSpeedupMultiplier::Normal: return "buttonNavigationArrowX2";
        case BallSpeedupMultiplier::Fast: return "buttonNavigationArrowX3";
        default: return "buttonNavigationArrow";
    }
}

// ---- display ----

void OptionsController::SetFramerate() { ApplyFrameRate(TargetFrameRate()); }

void OptionsController::SetResolution() { ApplyResolution(TargetResolution()); }

int OptionsController::TargetFrameRate() const { return lowSettingsMode ? LOW_POWER_FRAME_RATE : DEFAULT_FRAME_RATE; }

OptionsController::Resolution OptionsController::TargetResolution() const {
    if (!lowSettingsMode) return NativeResolution();
    // Halves the recorded native size, not the current one, so toggling repeatedly does not shrink
    // the screen further. Integer division drops an odd pixel: 1125 becomes 562.
    return {NativeResolution().width / 2, NativeResolution().height / 2};
}

// ---- hero sorting ----

HeroSortingType OptionsController::GetLastHeroSortingType(HeroSortingLocation location) const {
    auto it = lastHeroSortingType.find(location);
    // A location without an entry gets the same default that the constructor and Load use.
    return it != lastHeroSortingType.end() ? it->second : DefaultSorting(location);
}

void OptionsController::SetLastHeroSortingType(HeroSortingLocation location, HeroSortingType type) {
    lastHeroSortingType[location] = type;
    // The map is updated before the save is requested, so the save includes the new choice. The
    // toggles above make no such request themselves.
    ZVTool::ScheduleSave(SORTING_SAVE_DELAY);
}

HeroSortingType OptionsController::DefaultSorting(HeroSortingLocation location) {
    switch (location) {
        case HeroSortingLocation::TeamSelectGauntlet: return HeroSortingType::Stamina;
        case HeroSortingLocation::GauntletTavern: return HeroSortingType::PowerLevel;
        default: return HeroSortingType::Rarity;
    }
}

// ---- saving ----

void OptionsController::Save(SaveDict<ISavableGame>& saveDict) {
    // Enumerations among the plain options are stored as numbers, so renumbering their members
    // would change the meaning of existing saves.
    saveDict.Set("VolumeMaster", int64_t(VolumeMaster));
    saveDict.Set("VolumeSFX", int64_t(VolumeSFX));
    saveDict.Set("VolumeMusic", int64_t(VolumeMusic));
    saveDict.Set("optionNotification", optionNotification);
    saveDict.Set("lowSettingsMode", lowSettingsMode);
    saveDict.Set("MaxEnemyLevels", MaxEnemyLevels);
    saveDict.Set("ballSpeedMultiplier", int64_t(ballSpeedMultiplier));
    // The Keys constants are shared with Load. The keys spelled out as text must be kept equal in
    // both methods by hand, as a mismatch would make Load return the default.
    saveDict.Set(Keys::CampaignAutoBattle, CampaignAutoBattleDefaultIndex);
    saveDict.Set(Keys::DungeonAutoBattle, DungeonAutoBattleDefaultIndex);
    saveDict.Set(Keys::GeneralizedEventAutoBattle, GeneralizedEventAutoBattleDefaultIndex);
    saveDict.Set(Keys::HeroLevelling, HeroLevellingDefaultIndex);
    saveDict.Set("TipFlyInsEnabled", TipFlyInsEnabled);
    saveDict.Set("IsStagePsEnabled", IsStagePsEnabled);
    saveDict.Set("DialogRepeat", DialogRepeat);
    saveDict.Set("GuildSearchRegion", GuildSearchRegion);
    saveDict.Set("AimerFiringStyleState", int64_t(AimerFiringStyleState));
    saveDict.Set("ShowEndGameStats", ShowEndGameStats);
    engine::Dictionary sorting;
    // Sortings are stored by name on both sides, location to type, in a nested dictionary. Here
    // renumbering does no harm, but renaming a member makes its old entries unrecognisable.
    for (const auto& [location, type] : lastHeroSortingType)
        sorting.Set(ZVTool::GetEnumString(location), ZVTool::GetEnumString(type));
    saveDict.Set(kSortingKey, std::move(sorting));
}

void OptionsController::Load(const SaveDict<ISavableGame>& saveDict) {
    // Each option is read on its own with its own default, so a missing or unusable value does not
    // affect the others. Nothing is applied to sound or display here.
    VolumeMaster = Read(saveDict, "VolumeMaster", AudioVolume::Medium);
    VolumeSFX = Read(saveDict, "VolumeSFX", AudioVolume::Medium);
    VolumeMusic = Read(saveDict, "VolumeMusic", AudioVolume::Medium);
    optionNotification = Read(saveDict, "optionNotification", true);
    lowSettingsMode = Read(saveDict, "lowSettingsMode", false);
    MaxEnemyLevels = Read(saveDict, "MaxEnemyLevels", false);
    ballSpeedMultiplier = Read(saveDict, "ballSpeedMultiplier", BallSpeedupMultiplier::Slow);
    CampaignAutoBattleDefaultIndex = Read(saveDict, Keys::CampaignAutoBattle, 1);
    DungeonAutoBattleDefaultIndex = Read(saveDict, Keys::DungeonAutoBattle, 1);
    GeneralizedEventAutoBattleDefaultIndex = Read(saveDict, Keys::GeneralizedEventAutoBattle, 1);
    HeroLevellingDefaultIndex = Read(saveDict, Keys::HeroLevelling, 1);
    TipFlyInsEnabled = Read(saveDict, "TipFlyInsEnabled", true);
    IsStagePsEnabled = Read(saveDict, "IsStagePsEnabled", true);
    DialogRepeat = Read(saveDict, "DialogRepeat", false);
    // Any text is accepted at this point; CheckGuildSearchRegion compares it with the known
    // regions once the game has loaded.
    GuildSearchRegion = Read(saveDict, "GuildSearchRegion", std::string(ANY_REGION));
    AimerFiringStyleState = Read(saveDict, "AimerFiringStyleState", AimerFiringStyle::Finger);
    ShowEndGameStats = Read(saveDict, "ShowEndGameStats", false);

    // If the dictionary is missing, an empty one takes its place, and every lookup in the loop
    // below ends in its default.
    const auto sorting = Read(saveDict, kSortingKey, engine::Dictionary{});
    // Removes sortings from before the load; the loop then sets an entry for each location in
    // kAllLocations.
    lastHeroSortingType.clear();
    for (HeroSortingLocation location : kAllLocations) {
        const std::string& fallback = ZVTool::GetEnumString(DefaultSorting(location));
        // The default is passed as a name too, so saved and default sortings go through the same
        // conversion below. A save without an entry for GauntletTavern yields the name of
        // PowerLevel, which is then turned back into the member.
        const std::string name = Read(sorting, ZVTool::GetEnumString(location), fallback);
        // The watch inside Read ended with that call. GetEnum needs one of its own, so that an
        // unknown sorting name does not count against the whole section.
        ZVTool::ConversionWatch optionOnly;
        lastHeroSortingType[location] = ZVTool::GetEnum<HeroSortingType>(name);
    }
}
