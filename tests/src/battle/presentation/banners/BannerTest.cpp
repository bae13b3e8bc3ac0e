// The battle's banners and result screen: the opening banners of dungeon conditions (their
// life from spawn to removal, their stacking, the battle end that clears them), the stage
// banners of the final wave and the boss, the victory screen's banners, stars and sounds, and
// a won and a lost campaign battle that show their result and still hand back to the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/resources/Templates.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/GameCondition.h"
#include "src/battle/presentation/BannerManager.h"
#include "src/battle/presentation/BannerPieces.h"
#include "src/battle/presentation/CoreGameIntroAnimation.h"
#include "src/battle/presentation/GameBanner.h"
#include "src/battle/presentation/StageBannerScript.h"
#include "src/battle/presentation/VictoryScreenScript.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/TournamentModel.h"
#include "src/features/store/EndGameResultRewardPanel.h"
#include "src/features/store/RewardPanelTemplates.h"
#include "src/ui/PanelModel.h"
#include "src/model/GauntletStageEffect.h"
#include "src/battle/presentation/TournamentBanner.h"
#include "src/foundation/ScreenTransition.h"
#include "tests/src/battle/presentation/displays/DisplayFixture.h"
#include "tests/support/BattleParametersOf.h"
#include "tests/support/LogCapture.h"

namespace bannertest {
namespace {

using ResultEnum = VictoryScreenScript::ResultEnum;

// Two win conditions in one stage: kill 4 of a single enemy kind, and defeat 2 waves. Only the
// first has a banner, so a battle on this stage must open with exactly one. The single wave holds
// no enemies, as the test looks only at the opening.
constexpr const char* kDungeonStage = R"({"Banner_Stage": {
  "GameConditions": {"WinCondition": {"DefeatEnemies": {"Count": 4, "IDs": ["ClumsyArcher"]},
                                      "DefeatWaves": {"Count": 2}}},
  "Waves": {"Wave0": {"InitialRowCount": 1, "Data": {}}}}})";

// Works on the HUD, controller and engine of DisplayFixture. The helpers read live state on each
// call, so a test can ask again after time has run without keeping pointers to banners or panels
// that may be gone by then.
class Banners : public displaytest::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the code below would go on with a HUD that may not be there.
        ASSERT_FALSE(HasFatalFailure());
        RegisterTransitionTemplates();  // the battle is left behind the closed screen
        // The banners' words are localized: the model is made (which clears it) and filled.
        ASSERT_NE(LocalizationModel::instance(), nullptr);
        LocalizationModel::Init();
        manager = hud->bannerManager.Get();
        ASSERT_NE(manager, nullptr) << "the HUD holds the banner manager";
    }

    // The caller keeps the returned condition in a local, because the banner manager is handed
    // only a raw pointer to it and does not become its owner.
    std::unique_ptr<DefeatEnemiesCondition> Kill(int count, engine::List ids) {
        return std::make_unique<DefeatEnemiesCondition>(
            controller, engine::Dictionary{{"Count", count}, {"IDs", std::move(ids)}});
    }
    // Lists the condition banners present in the container, in child order, leaving out those
    // already marked for destruction. A banner at scale 0 still counts, so being in this list does
    // not mean that the player can see it; use Scale() for that.
    std::vector<GameConditionBanner*> InView() const {
        std::vector<GameConditionBanner*> banners;
        for (engine::Transform* child : manager->bannerContainer->transform().Children())
            if (!child->gameObject().IsDestroyRequested())
                if (auto* banner = child->gameObject().GetComponent<GameConditionBanner>()) banners.push_back(banner);
        return banners;
    }
    static float Scale(const GameBanner& banner) { return banner.intermediateContainerGo->transform().LocalScale().x; }
    /// Whether a source plays the sound clip of that name now, not counting those in `before`.
    bool Plays(const std::string& sound, const std::vector<engine::SoundId>& before = {}) {
        engine::AudioMixer& mixer = engine_.audio();
        for (engine::SoundId id : mixer.Sources())
            if (mixer.Info(id)->clipPath == "Audio/Sounds/" + sound && std::find(before.begin(), before.end(), id) == before.end())
                return true;
        return false;
    }
    // Makes a fresh screen under the running battle's root object on each call, so a battle must
    // have been started. It returns null if the template cannot be made or lacks the script. Tests
    // that open several screens destroy each one before the next.
    VictoryScreenScript* NewVictoryScreen() {
        engine::GameObject* object = engine::Templates::Instantiate(VictoryScreenScript::TemplatePath,
                                                                    &controller->State().CoreGameGO->transform());
        return object ? object->GetComponent<VictoryScreenScript>() : nullptr;
    }
    // Looks at the object's own active flag and not at its parents'. An empty handle counts as not
    // shown.
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveSelf(); }
    static int ShownCount(const std::vector<engine::Handle<engine::GameObject>>& row) {
        int shown = 0;
        for (const auto& star : row) shown += Shown(star) ? 1 : 0;
        return shown;
    }
    /// The end-of-battle panel over the ended board, if one shows.
    static EndGameResultRewardPanel* ResultPanel() {
        // The panel is found by its type, so other panels may be open beside it. The first match
        // is taken.
        for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true))
            if (auto* result = dynamic_cast<EndGameResultRewardPanel*>(panel)) return result;
        return nullptr;
    }
    /// The victory screen the end-of-battle panel holds, if one shows.
    static VictoryScreenScript* ResultOnBoard() {
        EndGameResultRewardPanel* panel = ResultPanel();
        return panel ? panel->victoryScreenScript.Get() : nullptr;
    }

    // Not owned: it is read once from the HUD's handle in SetUp, before a battle starts.
    BannerManager* manager = nullptr;
};

// ---- the opening banners ---------------------------------------------------------------------

TEST_F(Banners, AConditionBannerOpensHoldsAndGoesAfterItsTwoPointEightSeconds) {
    StartBattle();
    EXPECT_TRUE(InView().empty()) << "a campaign battle opens without banners";
    const auto condition = Kill(4, {"ClumsyArcher"});
    GameConditionBanner* banner = manager->SpawnGameConditionBanner(condition.get());
    ASSERT_NE(banner, nullptr);
    // No frame has run since the spawn, so the start values must be set by the spawn itself.
    // Otherwise the banner could flash at full size for one frame.
    EXPECT_FLOAT_EQ(Scale(*banner), 0) << "it starts as nothing";
    EXPECT_FLOAT_EQ(banner->headerBackgroundSprite->addColor.r, 1) << "and white";
    engine_.Step();  // the labels show their texts from their first frame
    EXPECT_EQ(banner->headerText->text(), "DESTROY");
    const auto* line = banner->contentContainer->GetComponentInChildren<GameConditionBannerCounterItem>();
    ASSERT_NE(line, nullptr) << "one counter line";
    EXPECT_EQ(line->itemIcon->SpriteName(), "enemyIconClumsyArcher");
    EXPECT_EQ(line->counterText->text(), "x4");

    RunSeconds(GameBanner::ANIMATION_TIME + 0.05);
    ASSERT_EQ(InView().size(), 1u);
    EXPECT_NEAR(Scale(*banner), 1, 0.01) << "open after 0.8 s";
    // The added colour has gone from 1 to 0 by now, which leaves the sprite's own colours, while
    // the scale has hardly moved from 1.
    RunSeconds(GameBanner::ANIMATION_CONDITION_BANNER_TIME);
    EXPECT_FLOAT_EQ(banner->headerBackgroundSprite->addColor.r, 0) << "in its own colours";
    EXPECT_NEAR(Scale(*banner), 1, 0.01) << "held";
    RunSeconds(0.6);  // 2.65 s: going out
    ASSERT_EQ(InView().size(), 1u);
    EXPECT_LT(Scale(*banner), 1);
    RunSeconds(0.3);  // 2.95 s
    // From here on `banner` may point to a destroyed object, so only the container is asked.
    EXPECT_TRUE(InView().empty()) << "removed once it has shrunk away";
}

// Both banners are spawned with no frame between them, so the second must find its place from the
// first one's presence and not from any animation. The first sits at y = 0 and the second one
// BannerSpacing below it.
TEST_F(Banners, AnEnemyWithoutAnIconShowsTheDefaultOneAndBannersStackInSpawnOrder) {
    StartBattle();
    const auto first = Kill(3, {"NoSuchEnemyKind"});
    const auto second = Kill(1, {"ClumsyArcher"});
    GameConditionBanner* top = manager->SpawnGameConditionBanner(first.get());
    GameConditionBanner* below = manager->SpawnGameConditionBanner(second.get());
    ASSERT_TRUE(top && below);
    const auto* line = top->contentContainer->GetComponentInChildren<GameConditionBannerCounterItem>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->itemIcon->SpriteName(), GameConditionBannerCounterItem::FallbackEnemyIcon);
    EXPECT_FLOAT_EQ(top->transform().LocalPosition().y, 0);
    EXPECT_FLOAT_EQ(below->transform().LocalPosition().y, -BannerManager::BannerSpacing);
}

// Three outcomes to keep apart: a condition that is not about kills gives null; a kill condition
// with several enemy kinds gives a banner that stays at scale 0 and does not leave by itself; one
// with a single kind gives a banner that plays and goes.
TEST_F(Banners, OnlyAConditionOfOneEnemyKindShowsAndTheBattlesEndClearsWhatIsLeft) {
    StartBattle();
    WaveDefeatedCondition waves(controller, engine::Dictionary{{"Count", 2}});
    EXPECT_EQ(manager->SpawnGameConditionBanner(&waves), nullptr) << "not a kill condition: removed at once";
    const auto several = Kill(5, {"ClumsyArcher", "Goblin"});
    GameConditionBanner* silent = manager->SpawnGameConditionBanner(several.get());
    ASSERT_NE(silent, nullptr);
    const auto one = Kill(2, {"ClumsyArcher"});
    ASSERT_NE(manager->SpawnGameConditionBanner(one.get()), nullptr);
    engine_.Step();
    ASSERT_EQ(InView().size(), 2u);

    // Longer than the 2.8 s life of a shown banner, so only the silent one can be left.
    RunSeconds(3.0);
    ASSERT_EQ(InView().size(), 1u) << "the shown banner has gone by itself";
    EXPECT_EQ(InView().front(), silent);
    EXPECT_FLOAT_EQ(Scale(*silent), 0) << "several kinds: it never shows";

    const auto late = Kill(2, {"ClumsyArcher"});
    ASSERT_NE(manager->SpawnGameConditionBanner(late.get()), nullptr);
    // One second is inside the hold, which lasts until about 2 s. The banner would stay almost two
    // seconds more by itself, so its absence below can only come from the end event.
    RunSeconds(1.0);  // in full view
    controller->Events().OnGameEnd.Invoke();
    engine_.Step();
    EXPECT_TRUE(InView().empty()) << "the end removes every banner at once";
}

TEST_F(Banners, ADungeonBattleOpensWithTheBannerOfItsKillCondition) {
    // The stage must be in the model before a battle is started on it by name.
    StageDesignModel::instance()->LoadStagesFromJSON(kDungeonStage, "BannerStages");
    engine::Dictionary dungeon = Parameters("Banner_Stage");
    // Overrides the game type in the parameters. The opening banners depend on it: a campaign
    // battle shows none. Nothing in this test spawns a banner by hand, so the one found below
    // comes from the start of the battle.
    dungeon.Set("gameType", static_cast<int>(GameType::Dungeon));
    StartHeldBattle(dungeon);
    engine_.Step();
    ASSERT_EQ(InView().size(), 1u) << "one banner: the waves condition shows none";
    EXPECT_EQ(InView().front()->headerText->text(), "DESTROY");
}

TEST_F(Banners, TheIntroNamesTheAreaAndTheStageWithThinSpaces) {
    struct Case {
        const char* name;
        int gameType, area, stage;
        const char* stageId;
        const char* world;
        const char* stageLine;
    };
    const Case cases[] = {
        {"a named stage", int(GameType::MainGame), 2, 6, "Area02Stage06", "Sunscorch Dunes",
         "3\u2009-\u20097: Bone Oasis"},
        {"an offline battle reads alike", int(GameType::Offline), 2, 6, "Area02Stage06", "Sunscorch Dunes",
         "3\u2009-\u20097: Bone Oasis"},
        {"the name follows the numbers, not the id", int(GameType::MainGame), 2, 6, "Area02Heroic06",
         "Sunscorch Dunes", "3\u2009-\u20097: Bone Oasis"},
        {"a stage without a name text", int(GameType::MainGame), 2, 12, "Area02Stage06", "Sunscorch Dunes",
         "Stage 3-13"},
        {"a dungeon shows no banner", int(GameType::Dungeon), 2, 6, "Area02Stage06", "", ""},
        {"nor does a tutorial battle", int(GameType::Tutorial), 0, 0, "Tutorial1", "", ""},
    };
    for (const Case& c : cases) {
        const engine::Dictionary parameters{{"gameType", c.gameType}, {"AreaIndex", c.area},
                                            {"StageIndex", c.stage}, {"StageID", c.stageId}};
        // The texts are worked out from the parameters alone, so no battle is started here. The
        // heroic case and the one with stage index 12 carry ids that disagree with their numbers,
        // which shows that the numbers decide.
        const BattleParameters battle = testsupport::BattleParametersOf(parameters);
        const CoreGameIntroAnimation::Lines lines = CoreGameIntroAnimation::TextsFor(battle.stage, battle.values);
        EXPECT_EQ(lines.world, c.world) << c.name;
        EXPECT_EQ(lines.stage, c.stageLine) << c.name;
    }
}

TEST_F(Banners, TheIntroOfAnEventBattleNamesItsChapterAndStage) {
    GeneralizedEventModel* events = GeneralizedEventModel::instance();
    ASSERT_NE(events, nullptr);
    // One chapter with two stages, the second marked as a bonus stage. These documents go into the
    // shared event model, which is why the test ends by having the model read its documents again.
    ASSERT_TRUE(events->LoadDocuments(R"({"frost": [{"ChapterID": "a", "Stages": [{}, {"BonusStage": true}]}]})",
                                      R"({"frost": {}})"));
    const auto chapter = events->GetGeneralizedEventChapterInfo("frost", 0);
    const auto bonus = events->GetGeneralizedEventStageInfo("frost", 0, 1);
    // An event battle carries its chapter and stage as objects in the parameters. The stage
    // argument of TextsFor() is left empty below, so both lines must come from these two records.
    const engine::Dictionary parameters{{"gameType", int(GameType::GeneralizedEvent)},
                                        {"ChapterInfo", engine::Value::FromObject(chapter)},
                                        {"StageInfo", engine::Value::FromObject(bonus)}};
    const CoreGameIntroAnimation::Lines lines = CoreGameIntroAnimation::TextsFor({}, parameters);
    // Chapter index 0 becomes the suffix _1 in the text key, and chapter 0 with stage index 1
    // fills the bonus text with 1 and 2.
    EXPECT_EQ(lines.world, LocalizationModel::GetLocalizedString("GENERALIZED_EVENT_CHAPTER_TITLE_frost_1", true));
    EXPECT_EQ(lines.stage, ZVTool::Format(LocalizationModel::GetLocalizedString("BONUS_STAGE_NAME"), 1, 2));
    const CoreGameIntroAnimation::Lines none =
        CoreGameIntroAnimation::TextsFor({}, engine::Dictionary{{"gameType", int(GameType::GeneralizedEvent)}});
    EXPECT_TRUE(none.world.empty() && none.stage.empty()) << "an event battle without its records names nothing";
    events->ReadDocuments();
}

TEST_F(Banners, TheIntroOfATournamentBattleNamesTheTournamentByItsType) {
    TournamentModel* tournaments = TournamentModel::instance();
    ASSERT_NE(tournaments, nullptr);
    struct Case {
        TournamentType type;
        const char* enemy;
        const char* name;
    };
    // The parameters name only the game type. Which tournament it is comes from the model's
    // current stage info, set anew for each case. The enemy id is filled in only for KillEnemy,
    // where it becomes part of the name.
    const engine::Dictionary parameters{{"gameType", int(GameType::Tournament)}};
    for (const Case& c : {Case{TournamentType::Survival, "", "Last Stand"}, Case{TournamentType::KillEnemy, "Skeleton", "Skeleton Hunt"},
                          Case{TournamentType::KillAllEnemies, "", "Clean Sweep"}}) {
        SCOPED_TRACE(c.name);
        TournamentStageInfo stage;
        stage.Type = c.type;
        stage.EnemyId = c.enemy;
        // The model gets the address of a local that dies at the end of this pass, so it is read
        // within the pass and replaced by the next one, or by null after the loop.
        tournaments->SetCurrentStageInfo(&stage);
        const CoreGameIntroAnimation::Lines lines = CoreGameIntroAnimation::TextsFor({}, parameters);
        EXPECT_EQ(lines.world, c.name);
        EXPECT_TRUE(lines.stage.empty());
    }
    tournaments->SetCurrentStageInfo(nullptr);
    // The capture must exist before the call, as the message is logged while the texts are being
    // worked out.
    testsupport::LogCapture log;
    EXPECT_TRUE(CoreGameIntroAnimation::TextsFor({}, parameters).world.empty()) << "no tournament: no name";
    EXPECT_TRUE(log.Contains("no tournament currently available"));
}

// IsShowing() tells that the intro is running, not that it can be seen: it is true from the first
// frame, while the container keeps scale 0 until 1.3 s.
TEST_F(Banners, TheIntroShowsFromOnePointThreeToThreePointFourSecondsAndAnEndHidesItAtOnce) {
    auto* intro = hud->gameObject().GetComponentInChildren<CoreGameIntroAnimation>(true);
    ASSERT_NE(intro, nullptr) << "the HUD holds the intro banner";
    EXPECT_FALSE(intro->IsShowing()) << "hidden between battles";
    // Starting the battle may itself use up time, so the later waits subtract what has already
    // passed since this moment. RunSeconds(1.2 - (Now() - start)) thus stops at 1.2 s after the
    // start, whatever StartBattle() took.
    const double start = Now();
    StartBattle();
    engine_.Step();
    ASSERT_TRUE(intro->IsShowing());
    EXPECT_EQ(intro->stageZVText->text(), "1\u2009-\u20091: Meadow Gate") << "named by its area and stage numbers";
    const auto scale = [&] { return intro->container->transform().LocalScale(); };
    RunSeconds(1.2 - (Now() - start));
    EXPECT_EQ(scale().x, 0) << "nothing to see before 1.3 s";
    RunSeconds(0.2);
    EXPECT_GT(scale().x, 0) << "the white line opens";
    EXPECT_NEAR(scale().y, 0.1f, 1e-4f) << "as a thin line";
    // About 2.9 s after the start: the line has grown to full height, and the end at 3.4 s is
    // still to come.
    RunSeconds(1.5);
    EXPECT_TRUE(intro->IsShowing());
    EXPECT_GT(scale().y, 0.9f) << "full size while it holds";
    RunSeconds(3.5 - (Now() - start));
    EXPECT_FALSE(intro->IsShowing()) << "gone 3.4 s after the start";

    // The event alone restarts the intro, without another battle being set up. Two seconds later
    // it is between 1.3 and 3.4 s, so it is in view when the end comes.
    controller->Events().OnNewGame.Invoke();
    RunSeconds(2);
    ASSERT_TRUE(intro->IsShowing());
    controller->Events().OnGameEnd.Invoke();
    // Checked without a frame in between, so the handler must hide the intro directly. The two
    // seconds after it run past the 3.4 s mark and would bring out any step still waiting from the
    // stopped animation.
    EXPECT_FALSE(intro->IsShowing()) << "a battle that ends hides its intro at once";
    RunSeconds(2);
    EXPECT_FALSE(intro->IsShowing()) << "and nothing of it comes back";
}

// Unlike condition banners, a gauntlet banner lives in a container of its own and is not removed
// by the end of the battle.
TEST_F(Banners, AGauntletBannerShowsTheEffectAndNoEffectShowsNothing) {
    StartBattle();
    EXPECT_EQ(manager->SpawnGauntletBanner(nullptr), nullptr);
    const GauntletStageEffect lava{GauntletStageEffectType::FloorIsLava, "GAUNTLET_STAGE_EFFECT_NAME_FloorIsLava",
                                   "GAUNTLET_STAGE_EFFECT_DESC_FloorIsLava"};
    GauntletBanner* banner = manager->SpawnGauntletBanner(&lava);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->headerIcon->SpriteName(), "stageEffectIconFloorIsLava");
    // The cached text is the localization key and not the words, so the check does not depend on a
    // translation.
    EXPECT_EQ(banner->headerText->cachedText, lava.EffectName);
    EXPECT_EQ(banner->gauntletStageEffectDescriptionText->cachedText, lava.EffectDescription);
    controller->Events().OnGameEnd.Invoke();
    engine_.Step();
    EXPECT_FALSE(banner->gameObject().IsDestroyRequested()) << "a gauntlet banner ends by its own animation";
    RunSeconds(3.0);
    EXPECT_TRUE(manager->gauntletBannerContainer->transform().Children().empty());
}

TEST_F(Banners, TheFinalWaveAndBossBannersPlayOnTheirEventsForOnePointNineSeconds) {
    StartBattle();
    StageBannerScript* finalWave = nullptr;
    StageBannerScript* boss = nullptr;
    // The conditional picks which pointer is assigned to: a banner of type FinalWave goes to the
    // first and any other to `boss`. The cast below then makes sure that `boss` really is the boss
    // script.
    for (StageBannerScript* banner : manager->gameObject().GetComponentsInChildren<StageBannerScript>(true))
        (banner->bannerType == StageBannerScript::BannerType::FinalWave ? finalWave : boss) = banner;
    ASSERT_TRUE(finalWave && boss);
    EXPECT_NE(dynamic_cast<BossBannerScript*>(boss), nullptr);
    // The battle is held before its first turn (after the heroes' entrance), so no wave came.
    EXPECT_FALSE(finalWave->container->ActiveSelf());
    EXPECT_FALSE(boss->container->ActiveSelf()) << "not a boss stage";

    controller->Events().OnFinalWave.Invoke();
    EXPECT_TRUE(finalWave->container->ActiveSelf());
    EXPECT_FALSE(boss->container->ActiveSelf()) << "each banner hears its own event";
    RunSeconds(1.0);
    EXPECT_NEAR(finalWave->finalWaveText->GetColour().a, 1, 0.01) << "the text has faded in";
    RunSeconds(0.7);
    EXPECT_TRUE(finalWave->container->ActiveSelf()) << "1.7 s: still flattening";
    // 1.0 + 0.7 s have passed, so this runs the remaining 0.2 s of the 1.9 s and ends just as the
    // banner must be hidden.
    RunSeconds(StageBannerScript::BUFFERED_ANIMATION_TIME - 1.7);
    EXPECT_FALSE(finalWave->container->ActiveSelf()) << "hidden once its 1.9 s are over";

    controller->Events().OnBossSpawned.Invoke();
    EXPECT_TRUE(boss->container->ActiveSelf());
    RunSeconds(StageBannerScript::BUFFERED_ANIMATION_TIME);
    EXPECT_FALSE(boss->container->ActiveSelf());

    controller->Events().OnGameEnd.Invoke();  // the banners stop listening until the next battle
    controller->Events().OnFinalWave.Invoke();
    EXPECT_FALSE(finalWave->container->ActiveSelf());
}

// ---- the victory screen ----------------------------------------------------------------------

TEST_F(Banners, AVictoryShowsThePreviousStarsAtOnceAndTheNewOnesOneByOneWithTheirSounds) {
    StartBattle();
    VictoryScreenScript* screen = NewVictoryScreen();
    ASSERT_NE(screen, nullptr);
    // A counter and not a flag, so that a second call of the callback would be noticed by the last
    // check.
    int completions = 0;
    screen->InitStandard(ResultEnum::Pass, 2, 3, "", [&] { ++completions; });
    EXPECT_TRUE(Plays("VictoryTheme"));
    engine_.Step();
    EXPECT_TRUE(Shown(screen->victoryBanner));
    EXPECT_FALSE(Shown(screen->defeatBanner));
    EXPECT_EQ(screen->victoryBannerCenteredText->text(), "VICTORY");
    EXPECT_FALSE(screen->victoryBannerUpperText->gameObject().ActiveSelf()) << "no stage name: centred";
    EXPECT_EQ(ShownCount(screen->previousStars), 2);
    EXPECT_EQ(ShownCount(screen->stars), 0);

    const char* sounds[] = {"Star1", "Star2", "Star3"};
    for (int star = 0; star < 3; ++star) {
        // Waits for the next star for at most 2 s. The exact count after it would fail if two
        // stars came together, and the callback must not have been called while stars are still
        // arriving.
        RunUntil([&] { return ShownCount(screen->stars) > star; }, 2.0);
        ASSERT_EQ(ShownCount(screen->stars), star + 1);
        EXPECT_TRUE(Plays(sounds[star])) << sounds[star];
        EXPECT_EQ(completions, 0);
    }
    RunSeconds(VictoryScreenScript::ANIMATION_COMPLETE_CALLBACK_DELAY + 0.1);
    EXPECT_EQ(completions, 1) << "the caller hears once the opening is over";
    RunSeconds(1.0);
    EXPECT_EQ(completions, 1);
}

// A pass with a stage name uses the upper text and the name line in place of the centred word.
// Fail and Retired share the defeat banner and differ in word and sound. Restart and None show
// nothing, play nothing and do not call back.
TEST_F(Banners, TheVictoryScreenShowsByResult) {
    StartBattle();
    struct Case {
        ResultEnum result;
        std::string stageName;
        const char* sound;  // none: nothing shown
        const char* word;
    };
    const Case cases[] = {
        {ResultEnum::Pass, "Stage 3", "VictoryTheme", "VICTORY"},
        {ResultEnum::Fail, "", "FailureTheme", "DEFEAT"},
        {ResultEnum::Retired, "", "RetireTheme", "RETIRED"},
        {ResultEnum::Restart, "", nullptr, nullptr},
        {ResultEnum::None, "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        VictoryScreenScript* screen = NewVictoryScreen();
        ASSERT_NE(screen, nullptr);
        bool complete = false;
        // Taken just before the screen opens, because the theme of the previous case may still be
        // playing.
        const std::vector<engine::SoundId> before = engine_.audio().Sources();
        screen->InitStandard(c.result, 0, 1, c.stageName, [&] { complete = true; });
        const std::string label = ZVTool::GetEnumString(c.result);
        EXPECT_EQ(screen->IsShowing(), c.word != nullptr) << label;
        // Each theme is checked for each result, so a wrong extra theme fails too. The null test
        // must come first: building a std::string from a null pointer is undefined.
        for (const char* theme : {"VictoryTheme", "FailureTheme", "RetireTheme"})
            EXPECT_EQ(Plays(theme, before), c.sound && std::string(c.sound) == theme) << label << " " << theme;
        engine_.Step();
        if (c.result == ResultEnum::Pass) {
            EXPECT_EQ(screen->victoryBannerUpperText->text(), c.word);
            EXPECT_EQ(screen->victoryStageNameText->text(), c.stageName);
            EXPECT_FALSE(screen->victoryBannerCenteredText->gameObject().ActiveSelf());
        } else if (c.word) {
            EXPECT_EQ(screen->defeatBannerText->text(), c.word) << label;
            EXPECT_FALSE(Shown(screen->victoryBanner)) << label;
        }
        // Time enough for the opening with its one star to end. For Restart and None the same wait
        // shows that the callback stays away.
        RunSeconds(3.0);
        EXPECT_EQ(complete, c.word != nullptr) << label << ": only a shown banner completes";
        engine::Destroy(&screen->gameObject());
        engine_.Step();
    }
}

TEST_F(Banners, AStarBeyondThoseEarnedShowsNothingAndARemovedScreenCallsNoOne) {
    StartBattle();
    VictoryScreenScript* screen = NewVictoryScreen();
    ASSERT_NE(screen, nullptr);
    bool complete = false;
    screen->InitStandard(ResultEnum::Pass, 0, 2, "", [&] { complete = true; });
    RunSeconds(4.0);
    EXPECT_EQ(ShownCount(screen->stars), 2);
    const std::vector<engine::SoundId> before = engine_.audio().Sources();
    // The index counts from 0, so 2 is the third star, one more than the 2 earned. It must stay
    // hidden and make no sound.
    screen->ShowStarAndPlaySound(2);
    EXPECT_FALSE(Shown(screen->stars[2]));
    EXPECT_FALSE(Plays("Star3", before));
    ASSERT_TRUE(complete);

    // The real opening has already set the flag, so it is cleared before the second part. The call
    // below only schedules the hand-over; the callback must not run either during the call or
    // after the screen has been destroyed.
    complete = false;
    screen->InitialAnimationComplete();
    engine::Destroy(&screen->gameObject());
    RunSeconds(0.2);
    EXPECT_FALSE(complete) << "gone before the hand-over";
}

TEST_F(Banners, ATournamentResultShowsTheScoreAndANewBestOrTheBestThatStands) {
    StartBattle();
    // Each entry is the old best, the new score and the expected line. 150 beats 100 and is a new
    // best; against 200 the old best stands; an equal 150 is not a new best and reads "Best: 150".
    const std::tuple<int, int, std::string> cases[] = {{100, 150, "New best!"}, {200, 150, "Best: 200"}, {150, 150, "Best: 150"}};
    for (const auto& [best, score, line] : cases) {
        VictoryScreenScript* screen = NewVictoryScreen();
        ASSERT_NE(screen, nullptr);
        bool complete = false;
        screen->InitTournament(best, score, [&] { complete = true; });
        engine_.Step();
        ASSERT_TRUE(screen->tournamentBanner->gameObject().ActiveSelf());
        EXPECT_FALSE(Shown(screen->victoryBanner));
        EXPECT_EQ(screen->tournamentBanner->scoreText->text(), "150");
        EXPECT_EQ(screen->tournamentBanner->bestScoreText->text(), line);
        RunSeconds(1.0);
        EXPECT_TRUE(complete);
        engine::Destroy(&screen->gameObject());
        engine_.Step();
    }
}

// ---- the end of a battle -----------------------------------------------------------------------

TEST_F(Banners, AnEndedCampaignBattleShowsItsResultOnItsPanelThenLeavesForTheMenuOnContinueEveryTime) {
    RegisterRewardPanelTemplates();
    // The order matters: a loss after a win and a win after a loss show that nothing of the last
    // result stays on the next one's panel.
    const std::pair<ResultEnum, bool> ends[] = {{ResultEnum::Pass, true}, {ResultEnum::Fail, false}, {ResultEnum::Pass, true}};
    // The test stage stands outside the campaign, so its wins grant nothing.
    if (MainCampaignModel* campaign = MainCampaignModel::instance()) campaign->SetAreas({});
    int battle = 0;
    for (const auto& [result, won] : ends) {
        SCOPED_TRACE("battle " + std::to_string(++battle));
        // Collects what each end hands over, so that a second hand-over would show in the size.
        // The callback holds a reference to this local, so each pass waits for the hand-over
        // before it ends.
        std::vector<engine::Dictionary> handedBack;
        if (GameController::gameState() == GameState::CoreGame) Spine().ChangeGameState(GameState::Menu);
        // Started directly so that the test can supply the end callback. It records the result and
        // then passes it to EndCoreGame(), without which the game would not go back to the menu.
        CoreGameController::StartGame(testsupport::BattleParametersOf(Parameters("Test_Stage")), [&](const engine::Dictionary& end) {
            handedBack.push_back(end);
            Spine().EndCoreGame(end);
        });
        // Stops the battle's own routines, so the only end is the one forced on the next line.
        engine::RoutineScheduler::Current().StopTag(std::string(CoreGameController::CoreGameRoutineTag));
        controller->EndGame(result);
        RunUntil([&] { return ResultOnBoard() != nullptr; }, 5.0);
        VictoryScreenScript* screen = ResultOnBoard();
        ASSERT_NE(screen, nullptr) << "the result shows over the board";
        EXPECT_EQ(Shown(screen->victoryBanner), won);
        EXPECT_EQ(Shown(screen->defeatBanner), !won);
        engine_.Step();
        EXPECT_EQ((won ? screen->victoryBannerCenteredText : screen->defeatBannerText)->text(), won ? "VICTORY" : "DEFEAT");
        EXPECT_TRUE(handedBack.empty()) << "the player sees the result first";
        // The panel is known to exist here, since the screen found above was reached through it.
        // The two seconds after the button appears show that no timer leaves in the player's
        // place.
        RunUntil([&] { return ResultPanel()->IsContinueShown(); }, 5.0);
        RunSeconds(2);
        EXPECT_TRUE(handedBack.empty()) << "the result waits for continue";
        ASSERT_TRUE(ResultPanel()->continueButton->Click()) << "no rewards: continue leaves";

        // Waits for both the callback and the menu state, as the hand-over and the change of state
        // need not fall in the same frame.
        RunUntil([&] { return !handedBack.empty() && GameController::gameState() == GameState::Menu; }, 10.0);
        ASSERT_EQ(handedBack.size(), 1u);
        EXPECT_EQ(GameController::gameState(), GameState::Menu);
        EXPECT_EQ(ResultOnBoard(), nullptr) << "the result went with the battle";
        // Lets the closing or opening screen come to rest, so the next battle does not start in
        // the middle of a transition.
        RunUntil([] { return !TransitionAnimation::IsScreenMoving(); }, 3.0);
    }
}

// ---- the banner pieces -----------------------------------------------------------------------

TEST_F(Banners, TheStageClearedTextPopsInHoldsAndGoesWithItsObject) {
    engine::GameObject* object = engine::GameObject::Create("StageCleared");
    // Kept inactive while it is put together, so that the animation does not start before its text
    // handle is set. Activating it is what starts the pop.
    object->SetActive(false);
    engine::GameObject* words = engine::GameObject::Create("Text", &object->transform());
    auto* anim = object->AddComponent<StageClearedAnim>();
    anim->stageClearedText = engine::Handle<engine::TextRenderer>(words->AddComponent<engine::TextRenderer>("CLEARED!"));
    // Handles turn empty when their object is destroyed, so this one can be tested after the
    // removal, when the raw pointers can no longer be used.
    const engine::Handle<engine::GameObject> handle = object->handle();
    object->SetActive(true);
    EXPECT_FLOAT_EQ(words->transform().LocalScale().x, 0);
    RunSeconds(StageClearedAnim::POP_TIME + 0.05);
    EXPECT_NEAR(words->transform().LocalScale().x, 1, 0.01);
    // The whole life is pop in, hold and pop out, 1.8 s together. The extra 0.05 s from the first
    // wait carries through, so the last wait ends just past the removal.
    RunSeconds(StageClearedAnim::HOLD_TIME);
    ASSERT_TRUE(handle);
    RunSeconds(StageClearedAnim::POP_TIME);
    EXPECT_FALSE(handle) << "removed after 1.8 s";
}

// The root holds the script, and the child "Position" is what moves, carrying portrait and label
// with it. Distance 2 over 1 s makes the crossing run from x = 1 to x = -1, and with 0.2 s at each
// end the banner lives 1.4 s.
TEST_F(Banners, APortraitBannerCrossesTheScreenAndCallsItsEndActionAsItGoes) {
    StartBattle();
    engine::GameObject* object = engine::GameObject::Create("PortraitBanner");
    engine::GameObject* mover = engine::GameObject::Create("Position", &object->transform());
    engine::GameObject* portrait = engine::GameObject::Create("Portrait", &mover->transform());
    auto* banner = object->AddComponent<PortraitBannerScript>();
    banner->positionGO = mover->handle();
    banner->portaitSprite = engine::Handle<engine::SpriteRenderer>(portrait->AddComponent<engine::SpriteRenderer>());
    banner->labelText = engine::Handle<ZVText>(ZVText::AddLabel(*mover, ""));
    banner->onScreenTravelDistance = 2;
    banner->onScreenTravelTime = 1;
    const engine::Handle<engine::GameObject> handle = object->handle();
    int ended = 0;
    HeroScript& hero = FirstHero();
    banner->BeginBanner([&] { ++ended; }, hero);
    EXPECT_EQ(banner->labelText->cachedText, "HERO_NAME_" + hero.SkinID());
    EXPECT_EQ(banner->portaitSprite->SpriteName(), "iconHero" + hero.GetHeroData().SkinID());
    EXPECT_FLOAT_EQ(mover->transform().LocalPosition().x, PortraitBannerScript::StartPosition.x);
    // In over 0.2 s to x = 1, across to x = -1 over the travel time, out over 0.2 s.
    RunSeconds(0.7);
    EXPECT_NEAR(mover->transform().Position().x, 0, 0.15) << "half way across";
    RunSeconds(0.4);
    EXPECT_NEAR(mover->transform().Position().x, -0.8, 0.15) << "nearly across";
    EXPECT_EQ(ended, 0);
    RunSeconds(0.4);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace bannertest
