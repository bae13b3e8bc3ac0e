/*
 * Checks the player's options: their defaults, the order in which they cycle, the events they
 * raise, their effect on audio, ball speed and resolution, and their way through the game save. A
 * test changes the current OptionsController, saves, and calls NewRun, after which a new instance
 * loads the file and is compared. Other tests write a save by hand to show that one unreadable
 * value falls back alone, or run frames to time the delayed save. The native resolution outlives a
 * run, unlike the component itself.
 */
#include "src/ui/OptionsController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Screen.h"
#include "src/battle/controller/BattleToolkitHooks.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/HeroData.h"
#include "tests/src/app/SaveFixture.h"

namespace {

using savetest::Forge;

// The save fixture's engine and data folder, with the options component of one run; a new run
// destroys the components of the last one as a restart does.
class Options : public savetest::SaveFixture {
protected:
    // Sets the screen before a test body asks for the options, because the first instance records
    // the native size from it.
    Options() { engine::Screen::SetSize(1080, 2340); }

    // Looked up anew at each call. A reference taken before NewRun points to a destroyed component
    // afterwards, so tests call this again.
    OptionsController& options() { return *OptionsController::instance(); }
    // The order matters: the old components have to be freed by the step before the restart sets
    // up the next run. What was not saved is lost, apart from static state.
    void NewRun() {
        InstanceManager::DestroyAllInstance();
        engine_.Step();  // the destroyed components are freed at the end of the frame
        Restart();
    }
};

TEST_F(Options, AFirstStartHasTheDefaults) {
    const OptionsController& o = options();
    // Nothing has been saved yet, so Load answers false and the values below are the component's
    // own.
    ASSERT_FALSE(SaveModel::Load());
    EXPECT_EQ(o.VolumeMaster, AudioVolume::Medium);
    EXPECT_EQ(o.VolumeSFX, AudioVolume::Medium);
    EXPECT_EQ(o.VolumeMusic, AudioVolume::Medium);
    EXPECT_EQ(o.ballSpeedMultiplier, BallSpeedupMultiplier::Slow);
    EXPECT_FLOAT_EQ(OptionsController::BallSpeedFactor(o.ballSpeedMultiplier), 0.75f);
    EXPECT_TRUE(o.optionNotification && o.TipFlyInsEnabled && o.IsStagePsEnabled);
    EXPECT_FALSE(o.lowSettingsMode || o.MaxEnemyLevels || o.DialogRepeat || o.ShowEndGameStats);
    EXPECT_EQ(o.AimerFiringStyleState, AimerFiringStyle::Finger);
    for (int index : {o.CampaignAutoBattleDefaultIndex, o.DungeonAutoBattleDefaultIndex,
                      o.GeneralizedEventAutoBattleDefaultIndex, o.HeroLevellingDefaultIndex})
        EXPECT_EQ(index, 1);
    EXPECT_EQ(o.GuildSearchRegion, "ANY");
    // The default sorting depends on the location: Rarity for two of them, Stamina and PowerLevel
    // for the others.
    EXPECT_EQ(o.GetLastHeroSortingType(HeroSortingLocation::HeroMenu), HeroSortingType::Rarity);
    EXPECT_EQ(o.GetLastHeroSortingType(HeroSortingLocation::TeamSelectGauntlet), HeroSortingType::Stamina);
    EXPECT_EQ(o.GetLastHeroSortingType(HeroSortingLocation::TeamSelectGeneral), HeroSortingType::Rarity);
    EXPECT_EQ(o.GetLastHeroSortingType(HeroSortingLocation::GauntletTavern), HeroSortingType::PowerLevel);
}

TEST_F(Options, EveryOptionComesBackFromTheGameSave) {
    // The options changed here all end on something other than their default, so a value that was
    // not loaded would show. Master volume, for instance, takes two presses from Medium through
    // High to Mute.
    OptionsController& o = options();
    o.ChangeMasterVolume();
    o.ChangeMasterVolume();
    o.ChangeSFXVolume();
    o.ChangeGameMusicVolume();
    o.ChangeGameMusicVolume();
    o.ToggleLocalNotifications();
    o.ToggleQualitySettingsSettings();
    o.ToggleMaxEnemyLevels();
    o.ToggleBallSpeedMultiplier();
    // Four different numbers, so that two indices swapped in saving or loading would be noticed.
    o.CampaignAutoBattleDefaultIndex = 3;
    o.DungeonAutoBattleDefaultIndex = 4;
    o.GeneralizedEventAutoBattleDefaultIndex = 5;
    o.HeroLevellingDefaultIndex = 2;
    o.ToggleTipFlyIns();
    o.ToggleStagePs();
    o.ToggleDialogRepeat();
    o.GuildSearchRegion = "EU";
    o.ToggleAimerFiringStyle();
    o.ToggleShowEndGameStats();
    o.SetLastHeroSortingType(HeroSortingLocation::HeroMenu, HeroSortingType::Name);
    SaveNow();

    // From here on o refers to a freed component; only loaded may be read.
    NewRun();
    const OptionsController& loaded = options();
    ASSERT_TRUE(SaveModel::Load());
    EXPECT_EQ(loaded.VolumeMaster, AudioVolume::Mute);
    EXPECT_EQ(loaded.VolumeSFX, AudioVolume::High);
    EXPECT_EQ(loaded.VolumeMusic, AudioVolume::Mute);
    EXPECT_FALSE(loaded.optionNotification);
    EXPECT_TRUE(loaded.lowSettingsMode);
    EXPECT_TRUE(loaded.MaxEnemyLevels);
    EXPECT_EQ(loaded.ballSpeedMultiplier, BallSpeedupMultiplier::Normal);
    EXPECT_EQ(loaded.CampaignAutoBattleDefaultIndex, 3);
    EXPECT_EQ(loaded.DungeonAutoBattleDefaultIndex, 4);
    EXPECT_EQ(loaded.GeneralizedEventAutoBattleDefaultIndex, 5);
    EXPECT_EQ(loaded.HeroLevellingDefaultIndex, 2);
    EXPECT_FALSE(loaded.TipFlyInsEnabled);
    EXPECT_FALSE(loaded.IsStagePsEnabled);
    EXPECT_TRUE(loaded.DialogRepeat);
    EXPECT_EQ(loaded.GuildSearchRegion, "EU");
    EXPECT_EQ(loaded.AimerFiringStyleState, AimerFiringStyle::PullBoth);
    EXPECT_TRUE(loaded.ShowEndGameStats);
    EXPECT_EQ(loaded.GetLastHeroSortingType(HeroSortingLocation::HeroMenu), HeroSortingType::Name);
    // Not touched above, so it keeps its default next to the changed entry.
    EXPECT_EQ(loaded.GetLastHeroSortingType(HeroSortingLocation::GauntletTavern), HeroSortingType::PowerLevel);

    // The file's outer object holds the real save as a string, which is searched as text. The keys
    // are part of the format and differ from the field names: CampaignAutoBattleDefaultIndex is
    // stored as autobattleIndex.
    const std::string saved = Outer(GameFile()).Find("saveString")->AsString();
    EXPECT_NE(saved.find(R"("autobattleIndex":3)"), std::string::npos) << saved;
    // The fragment also fixes the order of the locations, HeroMenu before TeamSelectGauntlet.
    EXPECT_NE(saved.find(R"("lastHeroSortingType":{"HeroMenu":"Name","TeamSelectGauntlet":"Stamina")"),
              std::string::npos)
        << "the sorting is saved by names: " << saved;
    // The load accepted the file and did not set a copy aside.
    EXPECT_TRUE(KeptAside().empty());
}

TEST_F(Options, AValueThatDoesNotReadTakesItsDefaultAndTheRestOfTheSaveLoads) {
    // Five values are unreadable: a word for a volume, a number outside the speeds, words for a
    // switch and for an index, and an unknown sorting name. Readable values stand between them,
    // and two sorting locations are absent.
    Write(GameFile(), Forge(R"({"ProgressModel":{"Gold":250},"OptionsController":{)"
                            R"("VolumeSFX":"Loud","ballSpeedMultiplier":7,"optionNotification":"often",)"
                            R"("VolumeMusic":1,"autobattleIndex":"many","dungeonAutobattleIndex":6,)"
                            R"("lastHeroSortingType":{"HeroMenu":"Sideways","GauntletTavern":"Name"}}})"));
    const OptionsController& o = options();
    SaveModel::Load();  // false all the same: the settings file is missing
    EXPECT_EQ(progress->gold, 250) << "the player's progress is not given up for an option";
    EXPECT_TRUE(KeptAside().empty());

    EXPECT_EQ(o.VolumeSFX, AudioVolume::Medium);
    EXPECT_EQ(o.ballSpeedMultiplier, BallSpeedupMultiplier::Slow) << "7 is no speed";
    EXPECT_TRUE(o.optionNotification);
    EXPECT_EQ(o.CampaignAutoBattleDefaultIndex, 1);
    EXPECT_EQ(o.VolumeMusic, AudioVolume::Low) << "the good values next to them are kept";
    EXPECT_EQ(o.DungeonAutoBattleDefaultIndex, 6);
    // An unknown name does not lead to this location's default, which would be Rarity.
    EXPECT_EQ(o.GetLastHeroSortingType(HeroSortingLocation::HeroMenu), HeroSortingType::Level)
        << "a name that is no sorting yields Level";
    EXPECT_EQ(o.GetLastHeroSortingType(HeroSortingLocation::TeamSelectGauntlet), HeroSortingType::Stamina)
        << "a missing location takes its default";
    EXPECT_EQ(o.GetLastHeroSortingType(HeroSortingLocation::GauntletTavern), HeroSortingType::Name);
    // The save named two locations; the two absent ones were filled in with their defaults.
    EXPECT_EQ(o.lastHeroSortingType.size(), 4u);

    const auto errors = log.OfLevel(engine::LogLevel::Error);
    // One error per unreadable value. The absent locations and options are not reported.
    EXPECT_EQ(errors.size(), 5u);
    for (const char* fragment : {"Loud", "ballSpeedMultiplier", "often", "many", "Sideways"})
        EXPECT_TRUE(log.Contains(fragment)) << fragment;
}

TEST_F(Options, TheCyclesWrapAndApplyAtOnce) {
    OptionsController& o = options();
    std::vector<AudioVolume> levels;
    // Four levels make the cycle, so four presses from Medium pass High, Mute and Low and end on
    // Medium again.
    for (int press = 0; press < 4; ++press) levels.push_back(o.ChangeSFXVolume());
    EXPECT_EQ(levels, (std::vector{AudioVolume::High, AudioVolume::Mute, AudioVolume::Low, AudioVolume::Medium}));
    EXPECT_EQ(AudioController::GetVolume(AudioGroup::SFX), AudioVolume::Medium);
    o.ChangeMasterVolume();
    EXPECT_EQ(AudioController::GetVolume(AudioGroup::Master), AudioVolume::High) << "the master group follows at once";

    // The battle hears of the option through the hook the start-up installs.
    RegisterBattleToolkitHooks();
    CoreGameController* battle = CoreGameController::instance();
    struct Step {
        BallSpeedupMultiplier speed;
        float factor;
        const char* key;
        const char* sprite;
    };
    // Each toggle goes on from the last one, so the steps must stay in this order. The start is
    // the default, Slow, and the third step returns to it.
    for (const Step& step : {Step{BallSpeedupMultiplier::Normal, 1.0f, "NORMAL", "buttonNavigationArrowX2"},
                             Step{BallSpeedupMultiplier::Fast, 1.33f, "FAST", "buttonNavigationArrowX3"},
                             Step{BallSpeedupMultiplier::Slow, 0.75f, "SLOW", "buttonNavigationArrow"}}) {
        o.ToggleBallSpeedMultiplier();
        EXPECT_EQ(o.ballSpeedMultiplier, step.speed);
        // Read from the battle's own state, so this fails if the hook is not registered first.
        EXPECT_FLOAT_EQ(battle->State().ballBaseSpeedMultiplier, step.factor) << "handed to the ball mover";
        EXPECT_EQ(o.GetBallSpeedLocalizationKey(), step.key);
        EXPECT_EQ(o.GetBallSpeedSprite(), step.sprite);
    }

    // There are two styles, so a second press leads back to Finger.
    o.ToggleAimerFiringStyle();
    o.ToggleAimerFiringStyle();
    EXPECT_EQ(o.AimerFiringStyleState, AimerFiringStyle::Finger);
}

TEST_F(Options, TheSwitchesRaiseTheirEvents) {
    OptionsController& o = options();
    std::vector<bool> notifications, power;
    int stageParticles = 0;
    auto a = o.NotificationOptionChangedDelegate.Subscribe([&](bool on) { notifications.push_back(on); });
    auto b = o.PowerModeChangedDelegate.Subscribe([&](bool on) { power.push_back(on); });
    // This event carries no value, so a listener has to read the option itself; that works only if
    // the flip comes before the event.
    auto c = o.StagePsOptionChangedDelegate.Subscribe([&] {
        ++stageParticles;
        EXPECT_FALSE(o.IsStagePsEnabled) << "raised after the flip";
    });
    // The toggle returns the new state, and the event passes the same value: off first, since
    // notifications start on, then on again.
    EXPECT_FALSE(o.ToggleLocalNotifications());
    EXPECT_TRUE(o.ToggleLocalNotifications());
    o.ToggleQualitySettingsSettings();
    o.ToggleStagePs();
    EXPECT_EQ(notifications, (std::vector{false, true}));
    EXPECT_EQ(power, (std::vector{true}));
    EXPECT_EQ(stageParticles, 1);
}

TEST_F(Options, BatterySavingHalvesTheNativeSizeKeptOverRestarts) {
    // Called for its effect: it makes sure that an instance exists and the native size is recorded
    // before the screen changes.
    options();
    const OptionsController::Resolution native = OptionsController::NativeResolution();
    ASSERT_GT(native.width, 0);
    // A different size, which the next instance would pick up if it measured the screen again.
    engine::Screen::SetSize(300, 500);
    NewRun();
    OptionsController& o = options();
    EXPECT_EQ(OptionsController::NativeResolution(), native) << "the first instance's size is kept";

    EXPECT_EQ(o.TargetResolution(), native);
    EXPECT_EQ(o.TargetFrameRate(), OptionsController::DEFAULT_FRAME_RATE);
    o.ToggleQualitySettingsSettings();
    // Both sides are halved, so 1080 by 2340 gives 540 by 1170. The test compares with the
    // recorded size, which may come from an earlier test in the same process.
    EXPECT_EQ(o.TargetResolution(), (OptionsController::Resolution{native.width / 2, native.height / 2}));
    EXPECT_EQ(o.TargetFrameRate(), 45);
    o.ToggleQualitySettingsSettings();
    // The full size returns exactly, since the target is worked out from the native size and not
    // by doubling the halved one.
    EXPECT_EQ(o.TargetResolution(), native);
}

TEST_F(Options, ASortingChoiceIsSavedThreeSecondsLater) {
    SaveModel::EnableSaving();
    options().SetLastHeroSortingType(HeroSortingLocation::TeamSelectGeneral, HeroSortingType::Damage);
    // The setter itself writes nothing; the save comes later.
    EXPECT_FALSE(engine::Files::Exists(GameFile()));
    // At 60 frames a second this is 174 frames. The 12 that follow make 186, or 3.1 s, so the save
    // has to fall between 2.9 and 3.1 s.
    engine_.RunFrames(int64_t(2.9 * 60));
    EXPECT_FALSE(engine::Files::Exists(GameFile())) << "not before 3 s";
    engine_.RunFrames(12);
    ASSERT_TRUE(engine::Files::Exists(GameFile()));
    // Shows that the file written holds the new choice, not just that some save took place.
    EXPECT_NE(Outer(GameFile()).Find("saveString")->AsString().find(R"("TeamSelectGeneral":"Damage")"),
              std::string::npos);
}

}  // namespace
