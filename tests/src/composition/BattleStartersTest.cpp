/*
 * Starts battles through the entry point of several game modes and checks the parameter dictionary
 * that reaches the battle controller, including the order of its keys. A start passes through a
 * screen transition, so a test calls the starter, runs frames with Settle and only then reads
 * Handed. The mode's model, the log and the queued server requests show the side effects, such as
 * attempts counted or a stage reported. The last tests need no battle: they check the requests for
 * auto-battles and how their replies are applied and passed on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/app/GameParameterTags.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/devtools/PracticeModeBattle.h"
#include "src/model/DungeonModel.h"
#include "src/model/DungeonStageInfo.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/GauntletModel.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentStageInfo.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/ServerResponse.h"
#include "tests/src/model/TeamFixture.h"

namespace {

using Keys = std::vector<std::string>;
using ZVTool::GetValueOrDefault;

// Parses a JSON object for a test. It uses EXPECT because ASSERT cannot stand in a function that
// returns a value; bad text is reported and an empty dictionary is returned, so the test goes on.
engine::Dictionary Json(std::string_view json) {
    auto parsed = engine::Value::FromJson(json);
    EXPECT_TRUE(parsed && parsed.Value().IsDictionary()) << json;
    return parsed && parsed.Value().IsDictionary() ? parsed.Value().AsDictionary() : engine::Dictionary();
}

/// A stage record of any mode with its stage id, level and themes.
template <class Record>
Record Stage(std::string id, int baseLevel, std::string mainTheme, std::string castleTheme) {
    // Works for any record type that has these four fields; whatever else a mode needs is set by
    // the caller afterwards.
    Record stage;
    stage.StageId = std::move(id);
    stage.BaseLevel = baseLevel;
    stage.MainTheme = std::move(mainTheme);
    stage.CastleTheme = std::move(castleTheme);
    return stage;
}

// The themes are fixed, so the expected dictionaries of the campaign tests can repeat them. farm
// holds the repeatable rewards, firstClear those paid only while the stage is not completed.
CampaignStageInfo CampaignStage(std::string id, int baseLevel, std::vector<Item> farm, std::vector<Item> firstClear) {
    auto stage = Stage<CampaignStageInfo>(std::move(id), baseLevel, "Grassland", "BossCastle1");
    stage.FarmRewards = std::move(farm);
    stage.Rewards = std::move(firstClear);
    return stage;
}

// The fixture has the same name as the namespace under test, so inside the tests the starters have
// to be called with a leading ::, or the name would mean this class.
class BattleStarters : public teamtest::GameFixture {
protected:
    void SetUp() override {
        // The templates have to be there before the first start, which closes and opens the
        // screen.
        RegisterTransitionTemplates();
        ReachMenu();
        const std::vector<Team::HeroPtr> threeHeroes = Heroes(3);
        team = teamModel->GetOrCreateTeam("Default", &threeHeroes);  // [-, Hero01, Hero02, Hero03, -]
    }

    /// Runs the frames of a start: the screen closes, the battle is handed over behind it,
    /// and the screen opens again (two transitions of 0.65 s, at 60 frames a second).
    void Settle() { engine_.RunFrames(100); }
    /// The dictionary the battle controller was handed last.
    const engine::Dictionary& Handed() { return CoreGameController::instance()->GameParameters(); }
    // Lists the keys in the dictionary's own order, so comparing two lists checks the order as
    // well as the names.
    static Keys KeysOf(const engine::Dictionary& parameters) {
        Keys keys;
        for (const auto& [key, value] : parameters) keys.push_back(key);
        return keys;
    }
    /// Checks the handed dictionary key by key, in order: every entry of `expected` but
    /// "heroes", which must hold the team's slots (the same records, an empty slot as null).
    void ExpectHanded(const engine::Dictionary& expected, const Team& expectedTeam) {
        const engine::Dictionary& parameters = Handed();
        // Reports missing, extra and misplaced keys at once, which lets the loop below look only
        // at values.
        EXPECT_EQ(KeysOf(parameters), KeysOf(expected));
        for (const auto& [key, value] : expected) {
            // Find's result is dereferenced on the next line, so a missing key is skipped here;
            // the key comparison has already reported it. "heroes" is left to the slot check, and
            // its expected value is only a placeholder.
            if (key != "heroes" && parameters.Contains(key)) {
                EXPECT_EQ(*parameters.Find(key), value) << key;
            }
        }
        const engine::List heroes = ZVTool::GetValueOrEmpty<engine::List>("heroes", parameters);
        // The loop indexes both lists with the same i, so their sizes have to agree first.
        ASSERT_EQ(heroes.size(), expectedTeam.Heroes().size());
        for (size_t i = 0; i < heroes.size(); ++i) {
            // Starts as null for every slot. An empty slot has to convert as well and leave it
            // null, which then equals the team's empty slot; a filled one must be the very same
            // object, as pointers are compared.
            std::shared_ptr<HeroData> hero;
            EXPECT_TRUE(ZVTool::TryConvert(heroes[i], hero));
            EXPECT_EQ(hero, expectedTeam.Heroes()[i]) << "slot " << i;
        }
    }
    // The parameters hold the game type as a number, so the expected value is built the same way.
    static engine::Value Type(GameType gameType) { return engine::Value(static_cast<int>(gameType)); }

    TeamModel::TeamPtr team;
};

// ---- the mode entries ----------------------------------------------------------------------

TEST_F(BattleStarters, ACampaignBattleCarriesTheAreaTheStageAndItsUnclaimedGold) {
    // The open stage pays 40 repeatable and 100 first-clear gold, 140 in all. The 2 diamonds are
    // there to show that other item types are not added to the sum.
    CampaignStageInfo plain = CampaignStage("Stage_1_1", 3, {Item(ItemType::Gold, 40), Item(ItemType::Diamond, 2)},
                                            {Item(ItemType::Gold, 100)});
    // A copy with the same rewards, so the difference in gold can come only from StageCompleted.
    CampaignStageInfo completed = plain;
    completed.StageId = "Stage_1_2";
    completed.StageData.StageCompleted = true;
    CampaignStageInfo noGold = CampaignStage("Stage_1_3", 4, {Item(ItemType::Diamond, 5)}, {});
    // One area with one difficulty and three stages. The key's numbers are area, difficulty and
    // stage, counted from zero, so {0, 0, 2} is the stage without gold.
    MainCampaignModel::instance()->SetAreas({AreaInfo{"Area_Grassland", {DifficultyInfo{0, {plain, completed, noGold}}}}});

    ::BattleStarters::StartMainStages(*GameController::instance(), CampaignStageKey{0, 0, 0}, *team);
    Settle();
    EXPECT_TRUE(log.Contains("[GameController] StartCoreGame => _StartCoreGame"));
    EXPECT_TRUE(log.Contains("[CoreGameController] StartGame"));
    ExpectHanded({{"GoldRewardForStage", 140},  // the repeatable and the first-clear gold
                  {"AreaID", "Area_Grassland"},
                  {"AreaIndex", 0},
                  {"DifficultyIndex", 0},
                  {"StageIndex", 0},
                  {"MainTheme", "Grassland"},
                  {"CastleTheme", "BossCastle1"},
                  {"StageID", "Stage_1_1"},
                  {"gameType", Type(GameType::MainGame)},
                  {"heroes", nullptr},
                  {"enemyBaseLevel", 3}},
                 *team);
    // The dictionary holds a plain number; the reader turns it back into the enum given by the
    // default's type.
    EXPECT_EQ(GetValueOrDefault("gameType", Handed(), GameType::None), GameType::MainGame) << "read back as the type";

    ::BattleStarters::StartMainStages(*GameController::instance(), CampaignStageKey{0, 0, 1}, *team);
    Settle();
    EXPECT_EQ(*Handed().Find("GoldRewardForStage"), engine::Value(40)) << "a completed stage gives only its repeatable gold";
    ::BattleStarters::StartMainStages(*GameController::instance(), CampaignStageKey{0, 0, 2}, *team);
    Settle();
    EXPECT_FALSE(Handed().Contains("GoldRewardForStage")) << "no gold, no key";
    EXPECT_EQ(*Handed().Find("StageIndex"), engine::Value(2));
}

TEST_F(BattleStarters, AHeroicCampaignStartCountsAnAttemptAndAMissingStageStartsNothing) {
    CampaignStageInfo normal = CampaignStage("Stage_1_1", 3, {}, {});
    CampaignStageInfo heroic = CampaignStage("Stage_1_1H", 9, {}, {});
    heroic.StageData.StageDailyAttempts = 2;
    heroic.StageData.StageUnlocked = true;  // the host starts only a stage the player has opened
    // Both stages begin at 2 attempts, so 3 for one and 2 for the other afterwards is due to the
    // difficulty alone.
    normal.StageData.StageDailyAttempts = 2;
    MainCampaignModel* campaign = MainCampaignModel::instance();
    campaign->SetAreas({AreaInfo{"Area_Grassland", {DifficultyInfo{0, {normal}}, DifficultyInfo{1, {heroic}}}}});

    ::BattleStarters::StartMainStages(*GameController::instance(), CampaignStageKey{0, 1, 0}, *team);
    Settle();
    // Read back from the model, because building the area list copied the records and the local
    // heroic stays at 2.
    EXPECT_EQ(campaign->GetStageInfo(0, 1, 0)->StageData.StageDailyAttempts, 3);
    EXPECT_EQ(*Handed().Find("DifficultyIndex"), engine::Value(1));
    ::BattleStarters::StartMainStages(*GameController::instance(), CampaignStageKey{0, 0, 0}, *team);
    Settle();
    EXPECT_EQ(campaign->GetStageInfo(0, 0, 0)->StageData.StageDailyAttempts, 2) << "the normal difficulty is unlimited";

    ::BattleStarters::StartMainStages(*GameController::instance(), CampaignStageKey{0, 0, 5}, *team);
    Settle();
    // The area has one stage per difficulty, so index 5 finds nothing. The start is logged and
    // dropped.
    EXPECT_TRUE(log.Contains("[GameController] StartMainStages => no campaign stage 0/0/5"));
    // Handed still shows the start before this one, which is how the test sees that nothing new
    // arrived.
    EXPECT_EQ(*Handed().Find("StageID"), engine::Value("Stage_1_1")) << "no battle was handed over";
}

TEST_F(BattleStarters, ADungeonBattleCarriesTheDungeonAndTheDay) {
    // The day is not part of the stage record; the start takes it from the model, so it is set
    // first.
    DungeonModel::instance()->CurrentDungeonDay = 4;
    auto stage = Stage<DungeonStageInfo>("D2_07", 21, "DungeonWorld2", "DungeonWorld2Castle");
    stage.DungeonId = "Dungeon2";
    stage.StageIndex = 6;
    ::BattleStarters::StartDungeon(*GameController::instance(), stage, *team);
    Settle();

    ExpectHanded({{"WorldID", "Dungeon2"},
                  {"StageIndex", 6},
                  {"DungeonDay", 4},
                  {"MainTheme", "DungeonWorld2"},
                  {"CastleTheme", "DungeonWorld2Castle"},
                  {"StageID", "D2_07"},
                  {"gameType", Type(GameType::Dungeon)},
                  {"heroes", nullptr},
                  {"enemyBaseLevel", 21}},
                 *team);
    // The request carries the day as text, "4", while the battle parameters above hold the number
    // 4. The stage number is the index 6 as it stands, with nothing added.
    EXPECT_TRUE(log.Contains(R"(POST /dungeon/stage/start to Api queued; body {"dungeon_day":"4","world_id":"Dungeon2",)"
                             R"("stage_number":6,"stage_id":"D2_07","team":[)"))
        << "the server checks the stage and the team as the battle starts";
}

TEST_F(BattleStarters, ATournamentBattleCarriesItsThemesAndItsEmptyStartReplyKeepsTheTournament) {
    TournamentModel* tournament = TournamentModel::instance();
    // Gives the model a running tournament, so there is something the start reply could wrongly
    // wipe out.
    tournament->ParseAndUpdateTournamentData(
        Json(R"({"tournament": {"status": "ongoing", "tournament_points": 120, "tier": 2}})"));
    ASSERT_NE(tournament->CurrentTournamentData(), nullptr);
    EXPECT_EQ(tournament->Points, 120);
    int updates = 0;
    // Subscribed after the data was loaded, so updates counts only changes that come with the
    // start. The counter has to outlive the subscription, as it is captured by reference.
    auto sub = tournament->TournamentUpdated.Subscribe([&] { ++updates; });

    auto stage = Stage<TournamentStageInfo>("T_03", 30, "Tournament0", "BossCastle1");
    ::BattleStarters::StartTournament(*GameController::instance(), stage, *team);
    Settle();

    ExpectHanded({{"MainTheme", "Tournament0"},
                  {"CastleTheme", "BossCastle1"},
                  {"StageID", "T_03"},
                  {"gameType", Type(GameType::Tournament)},
                  {"heroes", nullptr},
                  {"enemyBaseLevel", 30}},
                 *team);
    // Without a server the start reply is empty: it says nothing of the tournament, which stays.
    ASSERT_NE(tournament->CurrentTournamentData(), nullptr);
    EXPECT_EQ(tournament->CurrentTournamentData()->State(), TournamentState::Ongoing);
    EXPECT_EQ(tournament->Points, 120);
    // An empty reply must not even announce a change, or listeners would refresh for nothing.
    EXPECT_EQ(updates, 0);
}

TEST_F(BattleStarters, AGauntletBattleTakesItsThemeFromTheStageEffectOrElseFromTheArea) {
    GauntletStageNodeInfo node;
    node.ID = "node_14";
    node.StageEffect = GauntletStageEffectType::ManaBurn;
    node.Stage = "Gauntlet3_04";
    node.BaseLevel = 17;
    // The gold is split over two items to show that they are summed: 250 + 50 = 300. The tokens
    // between them are not counted.
    node.Rewards.rewardItems = {Item(ItemType::Gold, 250), Item(ItemType::GauntletToken, 3), Item(ItemType::Gold, 50)};
    ::BattleStarters::StartGauntlet(*GameController::instance(), node, *team);
    Settle();

    // The pointer is checked before its ID is read; the model learns the node during the start.
    ASSERT_NE(GauntletModel::instance()->CurrentStageNodeInfo(), nullptr);
    EXPECT_EQ(GauntletModel::instance()->CurrentStageNodeInfo()->ID, "node_14") << "the gauntlet is told the node";
    ExpectHanded({{"stage_effect", "ManaBurn"},
                  {"id", "node_14"},
                  {"MainTheme", "GauntletManaBurn"},
                  {"CastleTheme", "GauntletManaBurn"},
                  {"GoldRewardForStage", 300},
                  {"StageID", "Gauntlet3_04"},
                  {"gameType", Type(GameType::Gauntlet)},
                  {"heroes", nullptr},
                  {"enemyBaseLevel", 17}},
                 *team);

    // The same node is used again with the effect removed, so the theme now has to come from the
    // area. The new stage name places it in area 2.
    node.StageEffect = GauntletStageEffectType::None;
    node.Stage = "Gauntlet2_05";
    // With only tokens left there is no gold to add up, and the key has to be absent rather than
    // 0.
    node.Rewards.rewardItems = {Item(ItemType::GauntletToken, 3)};
    ::BattleStarters::StartGauntlet(*GameController::instance(), node, *team);
    Settle();
    EXPECT_EQ(*Handed().Find("stage_effect"), engine::Value("None"));
    EXPECT_EQ(*Handed().Find("MainTheme"), engine::Value("ElfForest")) << "area 2's regular palette, the third after None";
    EXPECT_EQ(*Handed().Find("CastleTheme"), engine::Value("ElfForest"));
    EXPECT_FALSE(Handed().Contains("GoldRewardForStage"));
}

/// The event "Holiday1" whose chapter 1 ("Chapter2") holds stage 3 "EV_2_4" at level 12.
constexpr std::string_view kEventClient = R"({"Holiday1": [{"ChapterID": "Chapter1", "Stages": [{}]},
    {"ChapterID": "Chapter2", "Stages": [{}, {}, {}, {"StageID": "EV_2_4", "BaseLevel": 12, "MainTheme": "IceCastle",
                                                    "CastleTheme": "LegendaryFortress"}]}]})";
// Names the same event as the document above; the two are loaded together.
constexpr std::string_view kEventInfo = R"({"Holiday1": {"EventType": "HolidayEvent"}})";

TEST_F(BattleStarters, AnEventBattleCarriesTheStageAndChapterRecordsThemselves) {
    GeneralizedEventModel* events = GeneralizedEventModel::instance();
    ASSERT_TRUE(events->LoadDocuments(kEventClient, kEventInfo));
    // Both indexes count from zero: 1 is the second chapter, "Chapter2", and 3 below is its fourth
    // stage, "EV_2_4". The empty stages before it only fill the places.
    const auto chapter = events->GetGeneralizedEventChapterInfo("Holiday1", 1);
    const auto stage = events->GetGeneralizedEventStageInfo("Holiday1", 1, 3);
    ASSERT_NE(stage, nullptr);
    ::BattleStarters::StartGeneralizedEvent(*GameController::instance(), stage, *team);
    Settle();

    ExpectHanded({{"StageInfo", engine::Value::FromObject(stage)},
                  {"ChapterInfo", engine::Value::FromObject(chapter)},
                  {"EventID", "Holiday1"},
                  {"ChapterID", "Chapter2"},
                  {"ChapterIndex", 1},
                  {"StageIndex", 3},
                  {"MainTheme", "IceCastle"},
                  {"CastleTheme", "LegendaryFortress"},
                  {"StageID", "EV_2_4"},
                  {"gameType", Type(GameType::GeneralizedEvent)},
                  {"heroes", nullptr},
                  {"enemyBaseLevel", 12}},
                 *team);
    const engine::Dictionary& parameters = Handed();
    // The stored object comes back as the same pointer, so the battle works on the event model's
    // record and not on a copy.
    EXPECT_EQ(GetValueOrDefault<std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo>>("StageInfo", parameters,
                                                                                             nullptr),
              stage)
        << "read back as the record itself";

    // An object is read only as the class it was stored as.
    EXPECT_EQ(GetValueOrDefault<std::shared_ptr<GeneralizedEvents::GeneralizedEventChapterInfo>>("StageInfo", parameters,
                                                                                               nullptr),
              nullptr);
    // The wrong class gives the default, here null, and the mismatch is also logged.
    EXPECT_TRUE(log.Contains("Cannot convert object"));
    EXPECT_EQ(GetValueOrDefault<std::string>("StageInfo", parameters, "no text"), "no text") << "nor as text";

    // Loads the event again without chapters. stage still holds the record from the first load, so
    // the battle can start although its chapter is no longer found.
    ASSERT_TRUE(events->LoadDocuments(R"({"Holiday1": []})", kEventInfo));
    ::BattleStarters::StartGeneralizedEvent(*GameController::instance(), stage, *team);
    Settle();
    // The key stays in the dictionary with a null value, so a reader has to check the value and
    // not just that the key is present.
    ASSERT_TRUE(Handed().Contains("ChapterInfo"));
    EXPECT_TRUE(Handed().Find("ChapterInfo")->IsNull()) << "an unknown chapter is carried as null";
    // The model is a shared instance, so the documents are read again to replace the test's own
    // event data.
    events->ReadDocuments();
}

TEST_F(BattleStarters, PracticePlaysNewHeroesAtThePresetsLevelsInTheirOwnSlots) {
    TeamPreset preset;
    preset.ID = "Preset3";
    preset.EnemyLevel = 25;
    // The numbers are level, stars, rank, active skill level and passive skill level. The fourth
    // hero therefore gets level 2, 4 stars, rank 1, active skills at 0 and passive skills at 1.
    preset.HeroPresets = {HeroPreset{2, 3, 1, 1, 1}, HeroPreset{2, 2, 0, 1, 0}, HeroPreset{1, 1, 0, 0, 0},
                          HeroPreset{2, 4, 1, 0, 1}};
    // The ids and the preset entries are matched by position. The empty third id uses up its
    // preset entry too, so Hero04 gets the fourth one and not the third.
    PracticeModeBattle::Start(*GameController::instance(), "Practice_01", {"Hero01", "Hero02", "", "Hero04"}, preset,
                                                  SceneryPalette::Canyon);
    Settle();

    EXPECT_TRUE(log.Contains("[GameController] StartPracticeMode => stageID: Practice_01"));
    EXPECT_TRUE(log.Contains("[GameController] StartPracticeMode => heroIDs: Hero04"));
    EXPECT_TRUE(log.Contains("[GameController] StartPracticeMode => teamPreset: TeamPreset Preset3"));
    EXPECT_TRUE(log.Contains("[GameController] StartPracticeMode => theme: Canyon"));
    const engine::Dictionary& parameters = Handed();
    // Practice adds only the two themes in front of the common keys: no area, stage index or
    // reward.
    EXPECT_EQ(KeysOf(parameters), (Keys{"MainTheme", "CastleTheme", "StageID", "gameType", "heroes", "enemyBaseLevel"}));
    EXPECT_EQ(*parameters.Find("MainTheme"), engine::Value("Canyon"));
    EXPECT_EQ(*parameters.Find("CastleTheme"), engine::Value("Canyon"));
    EXPECT_EQ(GetValueOrDefault<std::string>("StageID", parameters, ""), "Practice_01");
    EXPECT_EQ(GetValueOrDefault("gameType", parameters, GameType::None), GameType::Offline);
    EXPECT_EQ(*parameters.Find("enemyBaseLevel"), engine::Value(25));

    const engine::List heroes = ZVTool::GetValueOrEmpty<engine::List>("heroes", parameters);
    // Four ids were given, but the list has the team's five slots; the last one stays null.
    ASSERT_EQ(heroes.size(), 5u);
    EXPECT_TRUE(heroes[2].IsNull()) << "an empty id leaves its slot empty";
    EXPECT_TRUE(heroes[4].IsNull());
    auto first = heroes[0].TryGetObject<HeroData>();
    auto fourth = heroes[3].TryGetObject<HeroData>();
    // Both pointers are followed below, so a slot that holds no hero has to stop the test here.
    ASSERT_TRUE(first && fourth) << "later slots still take their own preset entries";
    EXPECT_EQ(fourth->id(), "Hero04");
    // Compares pointers: the practice levels are set on a separate object and leave the player's
    // own Hero01 unchanged.
    EXPECT_NE(first.get(), heroModel->GetHeroData("Hero01")) << "a new hero, not the player's record";
    EXPECT_EQ(first->level(), 2);
    EXPECT_EQ(first->stars(), 3);
    EXPECT_EQ(first->rank(), 1);
    EXPECT_EQ(fourth->stars(), 4);
    EXPECT_EQ(first->xp(), 0);
    // The loop below would pass without checking anything if the list were empty.
    ASSERT_FALSE(first->GetAllActiveSkills().empty());
    for (const HeroSkillData* skill : first->GetAllActiveSkills()) EXPECT_EQ(skill->Level(), 1) << skill->SkillID();
    // Level 0 is taken over as it is and not raised to 1.
    for (const HeroSkillData* skill : fourth->GetAllActiveSkills()) EXPECT_EQ(skill->Level(), 0) << skill->SkillID();
    for (const HeroSkillData* skill : fourth->GetAllPassiveSkills()) EXPECT_EQ(skill->Level(), 1) << skill->SkillID();
    EXPECT_TRUE(first->GetUnlockedLeaderSkills().empty()) << "leader skills are left out";
}

TEST_F(BattleStarters, PracticeHeroInASlotThePresetLeftEmptyPlaysAtTheFirstLevels) {
    // The default preset copies the last selected team, whose single hero stands in the middle
    // slot: the practice hero in the first slot still plays.
    TeamPreset preset;
    // Only the second slot has a preset, with level 5 and 2 stars. If the entries moved up to fill
    // the gap, Hero01 would show those numbers instead of the 1 and 0 expected below.
    preset.HeroPresets = {std::nullopt, HeroPreset{5, 2, 1, 1, 1}};
    PracticeModeBattle::Start(*GameController::instance(), "Practice_01", {"Hero01"}, preset, SceneryPalette::Canyon);
    Settle();
    const engine::List heroes = ZVTool::GetValueOrEmpty<engine::List>("heroes", Handed());
    // heroes[0] is read next, which needs at least one slot.
    ASSERT_FALSE(heroes.empty());
    auto first = heroes[0].TryGetObject<HeroData>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id(), "Hero01");
    EXPECT_EQ(first->level(), 1);
    EXPECT_EQ(first->stars(), 0);
}

TEST_F(BattleStarters, PracticeWithoutAPaletteDrawsAnyButNoneAndTheBossCastle) {
    TeamPreset preset;
    preset.HeroPresets = {HeroPreset{}};
    // The palette is drawn at random, so a single start could miss a bad draw. If one draw in ten
    // were wrong, 40 starts would still miss it in only about 1.5 percent of runs.
    for (int start = 0; start < 40; ++start) {
        // None as the palette asks for a random one.
        PracticeModeBattle::Start(*GameController::instance(), "Practice_01", {"Hero01"}, preset, SceneryPalette::None);
        Settle();
        std::string theme = GetValueOrDefault<std::string>("MainTheme", Handed(), "");
        // Starts at None, so a theme name that cannot be read as a palette also fails the second
        // check.
        SceneryPalette palette = SceneryPalette::None;
        EXPECT_TRUE(ZVTool::TryGetEnum(theme, palette)) << theme;
        EXPECT_NE(palette, SceneryPalette::None);
        // Only the main theme is drawn; the castle stays the same in all 40 starts.
        EXPECT_EQ(*Handed().Find("CastleTheme"), engine::Value("BossCastle1"));
    }
}

// ---- the common start and the return -------------------------------------------------------

TEST_F(BattleStarters, AStageWithoutADesignIsRefusedAndTheRefusalComesBackInTheMenu) {
    // Filled by the completion callback, which runs while Settle steps the frames, so the list has
    // to live until then.
    std::vector<engine::Dictionary> results;
    engine::Dictionary extra{{"MainTheme", "Desert"}};
    ::BattleStarters::StartCoreGame(
        *GameController::instance(),
        {.stage = StageRef::Design("S1"),
         .enemyBaseLevel = 5,
         .team = *team,
         .gameType = GameType::Simulation,
         .onComplete = [&](const engine::Dictionary& result) { results.push_back(result); },
         .extraParameters = extra});
    Settle();
    // Checks the count before results[0] is read, and also that the callback did not run twice.
    ASSERT_EQ(results.size(), 1u) << "the refusal is handed back once";
    EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("result", results[0], ""), "None");
    // The tag tells a refusal apart from a battle that was played and ended without a result.
    EXPECT_TRUE(results[0].Contains(CoreGameController::BattleRefusedTag));
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
    EXPECT_TRUE(log.Contains("[CoreGameController] The battle cannot start"));
    // The refused battle was still handed its parameters: the caller's extra key comes first, then
    // the four common ones.
    EXPECT_EQ(KeysOf(Handed()), (Keys{"MainTheme", "StageID", "gameType", "heroes", "enemyBaseLevel"}));
    EXPECT_EQ(KeysOf(extra), (Keys{"MainTheme"})) << "the caller's dictionary is copied";
}

TEST_F(BattleStarters, AStartDuringABattleIsRefusedAndTheEndReturnsToTheMenu) {
    // Only the state is switched, with no battle behind it; that alone has to be enough for the
    // next start to be turned down.
    Spine().ChangeGameState(GameState::CoreGame);
    TournamentStageInfo stage;
    stage.StageId = "T_01";
    ::BattleStarters::StartTournament(*GameController::instance(), stage, *team);
    Settle();
    EXPECT_TRUE(log.Contains("Already in core game state"));
    EXPECT_FALSE(log.Contains("[CoreGameController] StartGame"));
    // The controller was never reached, so its parameters are still empty, unlike with a stage
    // that has no design, where it receives them and then refuses.
    EXPECT_TRUE(Handed().Empty());

    Spine().EndCoreGame(Handed());
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
}

// ---- auto-battles --------------------------------------------------------------------------

TEST_F(BattleStarters, AutoBattlesAskTheServerForTheirStage) {
    ::BattleStarters::StartAutoBattleStage(CampaignStageKey{1, 1, 4}, 3, nullptr);
    // The three numbers of the key, area, difficulty and stage, go out in that order and
    // unchanged: {1, 1, 4} is sent as 1, 1 and 4, with the battle count of 3 after them.
    EXPECT_TRUE(log.Contains(R"(POST /stage/auto_battle to Api queued; body )"
                             R"({"area_number":1,"difficulty":1,"stage_number":4,"num_battles":3})"));
    // As with a played dungeon battle, the day comes from the model and is sent as text.
    DungeonModel::instance()->CurrentDungeonDay = 2;
    DungeonStageInfo dungeon;
    dungeon.DungeonId = "Dungeon1";
    dungeon.StageIndex = 8;
    ::BattleStarters::StartDungeonAutoBattleStage(dungeon, 5, nullptr);
    // The stage number is again the plain index, 8.
    EXPECT_TRUE(log.Contains(R"({"dungeon_day":"2","world_id":"Dungeon1","stage_number":8,"num_battles":5})"));
    GeneralizedEventModel* events = GeneralizedEventModel::instance();
    ASSERT_TRUE(events->LoadDocuments(kEventClient, kEventInfo));
    ::BattleStarters::StartGeneralizedEventsAutoBattleStage(*events->GetGeneralizedEventStageInfo("Holiday1", 1, 3), 2,
                                                          nullptr);
    // The request is already in the log, so the test's documents can be replaced before it is
    // checked.
    events->ReadDocuments();
    EXPECT_TRUE(log.Contains(R"(POST /generalized_event/auto_battle to Api )"));
    // The event, chapter and stage are sent by id, and the chapter and stage also by index, 1 and
    // 3.
    EXPECT_TRUE(log.Contains(R"({"event_id":"Holiday1","chapter_id":"Chapter2","chapter_number":1,)"
                             R"("stage_number":3,"stage_id":"EV_2_4","num_battles":2})"));
}

TEST_F(BattleStarters, AnAutoBattleReplyHandsOverWhatItGranted) {
    // Records what one callback received. calls separates a callback that got empty lists from one
    // that never ran.
    struct Received {
        int calls = 0;
        std::vector<Item> granted;
        std::vector<Item> levelUp;
    };
    // Makes a callback that writes into the given object. It keeps a reference, so that object has
    // to live until the reply has been handled.
    auto receiver = [](Received& received) {
        return [&received](const ServerResponse&, const std::vector<Item>& granted, const std::vector<Item>& levelUp) {
            ++received.calls;
            received.granted = granted;
            received.levelUp = levelUp;
        };
    };
    // One reward of 4 shards, pasted into both transactions below so that each of them grants the
    // same.
    const std::string shards = R"({"item_type": "hero_shards", "amount": 4, "model_object": {"hero_id": "Hero02"}})";
    // The hero may already own shards, so the test compares with the count before the reply and
    // not with a fixed number.
    int shardsBefore = heroModel->GetHeroData("Hero02")->shards();

    Received both;
    ::BattleStarters::HandleAutoBattleResponse(
        ServerResponse("/stage/auto_battle", 200, "OK",
                       Json(R"({"transaction": {"reward": [)" + shards + R"(]},
                                "player_level_up_transaction": {"reward": [)" + shards + "]}}")),
        receiver(both));
    // The results are read right after the call, so the callback has to run before
    // HandleAutoBattleResponse returns.
    ASSERT_EQ(both.calls, 1);
    ASSERT_EQ(both.granted.size(), 1u);
    EXPECT_EQ(both.granted[0].itemType, ItemType::Shard);
    EXPECT_EQ(both.levelUp.size(), 1u);
    // 4 shards from the battle and 4 from the level-up make 8; applying just one transaction would
    // give 4.
    EXPECT_EQ(heroModel->GetHeroData("Hero02")->shards(), shardsBefore + 8) << "both transactions were applied";

    Received noLevelUp;
    // Empties the log, so the check for errors below sees only what this reply causes.
    log.messages.clear();
    ::BattleStarters::HandleAutoBattleResponse(
        ServerResponse("/stage/auto_battle", 200, "OK", Json(R"({"transaction": {"reward": [)" + shards + "]}}")),
        receiver(noLevelUp));
    EXPECT_EQ(noLevelUp.granted.size(), 1u);
    EXPECT_TRUE(noLevelUp.levelUp.empty()) << "an empty, not a missing, level-up list";
    // A reply without a level-up is normal and must not be logged as an error.
    EXPECT_TRUE(log.OfLevel(engine::LogLevel::Error).empty());

    // A failed reply has no body at all. The callback still has to run once, with both lists
    // empty, or a caller waiting for it would never hear of the failure.
    Received failed;
    ::BattleStarters::HandleAutoBattleResponse(ServerResponse("/stage/auto_battle", 599, "Request timed out", std::nullopt),
                                             receiver(failed));
    EXPECT_TRUE(log.Contains("Response failed for auto battle callback"));
    EXPECT_EQ(failed.calls, 1) << "the caller decides what a failure shows";
    EXPECT_TRUE(failed.granted.empty() && failed.levelUp.empty());
    ::BattleStarters::HandleAutoBattleResponse(ServerResponse(), nullptr);  // no callback: nothing to call
}

}  // namespace
