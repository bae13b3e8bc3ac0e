// The campaign's and the towers' design documents of data/Documents ("MainCampaignClient",
// "DungeonsClient", "DungeonSchedule") against the rest of the built-in data set: every stage
// they name has a board, every reward names an item that exists and reads whole, the ladders
// grow harder and their bosses close them, the towers open on every weekday, and everything
// the player reads has its English text. The documents are read as JSON, key by key, as the
// models read them; the campaign model then reads its layout as the game does and plays its
// unlocks through.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/storage/DataFolder.h"
#include "src/app/ABTestingModel.h"
#include "src/foundation/GameModel.h"
#include "src/foundation/GameType.h"
#include "src/foundation/InfoDocs.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/RewardItemList.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/BaseItem.h"
#include "src/model/EnemyModel.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroStaticData.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using SV = ServerVarsModel;
using engine::Dictionary;
using engine::List;

// A lower bound: the documents may hold more areas, and the loops run over as many as there are.
constexpr int kAreas = 4;
// An exact number, since each area must have this many ladders. It also fixes the index: 0 is
// Normal and 1 is Heroic.
constexpr int kDifficulties = 2;  // Normal, Heroic
// The fewest stages a ladder may have. The towers are held to the same minimum.
constexpr int kStagesPerLadder = 8;
constexpr int kWeekdays = 7;
/// The stages a fresh player plays first, with the starting roster, at enemy level 1: the
/// developer battle that balanced them plays at that level.
constexpr int kOpeningStages = 4;

/// One reward dictionary, where it is written and its items as the reward reader builds them.
struct Rewards {
    // Names the stage and the reward key, for failure messages only.
    std::string where;
    Dictionary dictionary;
};

/// The documents, read once for the suite.
struct CampaignDocuments {
    // A list, so an area's index is its position here. Stage keys, text ids and tutorial positions
    // all count on this order.
    List areas;
    // Maps a tower's name to the list of its floors, lowest first.
    Dictionary towers;
    // Maps a weekday number, written as text, to the towers open on that day, each with its
    // attempts and hero tag.
    Dictionary schedule;
    Dictionary english;
    // Filled while the suite is set up and reported by the first test, so a document that cannot
    // be read is named there while the other tests go on with an empty one.
    std::vector<std::string> failures;

    void Load() {
        areas = Read<List>("MainCampaignClient");
        towers = Read<Dictionary>("DungeonsClient");
        schedule = Read<Dictionary>("DungeonSchedule");
        english = Read<Dictionary>("LocalizationInfo_English");
    }

    // Returns a copy of the document as a T. Text that does not parse and JSON of another kind,
    // such as an object where a list is expected, both end in a failure entry and an empty T.
    template <class T>
    T Read(std::string_view name) {
        auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(name));
        if (parsed)
            if (const T* value = parsed.Value().template TryGet<T>()) return *value;
        failures.push_back(std::string(name) + " does not read as the JSON its model expects");
        return T();
    }
};

// Shares one reading of the documents among its tests, because parsing them and building the hero
// and board models for each test would repeat the same work. The tests only read this shared data.
class CampaignDataSetTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::LogCapture log;
        // The server variables are shared by the whole program. They go back to their defaults
        // first, so nothing an earlier suite applied remains under the document's values.
        SV::RestoreDefaults();
        SV::ApplyDocument(InfoDocs::LoadAsText(SV::documentName), GameModel::appVersion);
        // The suite owns these three objects through raw static pointers, and TearDownTestSuite
        // must delete them.
        docs_ = new CampaignDocuments();
        docs_->Load();
        // The results of the two loads are dropped, so a failed load shows only through the tests
        // that ask for the heroes.
        heroes_ = new HeroStaticData();
        (void)heroes_->LoadProgressionTables(&FormulasModel::GetHeroXpRequirement,
                                             &FormulasModel::GetHeroGoldRequirement);
        (void)heroes_->LoadHeroes();
        designs_ = new StageDesignModel();
    }
    static void TearDownTestSuite() {
        delete designs_;
        delete heroes_;
        delete docs_;
        designs_ = nullptr;
        heroes_ = nullptr;
        docs_ = nullptr;
        // Puts the shared variables back for whatever suite runs next.
        SV::RestoreDefaults();
    }

    // The item models a test asks for end with it: a later test of the program reads its own
    // documents, not these.
    ~CampaignDataSetTest() override { InstanceManager::Reset(); }

    static const List& Areas() { return docs_->areas; }
    static const Dictionary& Towers() { return docs_->towers; }
    static const Dictionary& Schedule() { return docs_->schedule; }

    /// Area `area`'s stage list of `difficulty`.
    static List Ladder(int area, int difficulty) {
        // The area index is not checked and must be below Areas().size(), while a missing
        // difficulty gives an empty list. The list is returned by value, so a reference to one of
        // its stages lasts only as long as that copy. Tests that keep such references store the
        // ladder in a local first.
        const List ladders = ZVTool::GetValueOrEmpty<List>("Difficulties", Areas()[size_t(area)].AsDictionary());
        return size_t(difficulty) < ladders.size() ? ladders[size_t(difficulty)].AsList() : List();
    }
    static int Int(const Dictionary& object, std::string_view key, int fallback = 0) {
        // A missing key reads as the fallback. With the usual 0, a check such as "at least 1" also
        // catches a number that was left out.
        return ZVTool::GetValueOrDefault(key, object, fallback);
    }
    static std::string Text(const Dictionary& object, std::string_view key) {
        return ZVTool::GetValueOrDefault<std::string>(key, object, "");
    }
    // Fails when the id is missing, is not text or is empty. The failure is not fatal, so one run
    // can list several missing texts.
    static void ExpectText(const std::string& id) {
        const engine::Value* text = docs_->english.Find(id);
        EXPECT_TRUE(text && text->IsString() && !text->AsString().empty()) << "no English text for " << id;
    }

    /// Every reward dictionary of the campaign and the towers.
    static std::vector<Rewards> AllRewards() {
        std::vector<Rewards> all;
        // Adds two entries for a stage, one per reward key. A key the stage does not have gives an
        // empty dictionary, which stays in the list so that the reward test can report it.
        auto add = [&all](const std::string& where, const Dictionary& stage) {
            for (std::string_view key : {"FirstTimeRewards", "Rewards"})
                all.push_back({where + " " + std::string(key), ZVTool::GetValueOrEmpty<Dictionary>(key, stage)});
        };
        for (int area = 0; area < int(Areas().size()); ++area)
            for (int difficulty = 0; difficulty < kDifficulties; ++difficulty)
                for (const engine::Value& stage : Ladder(area, difficulty))
                    add(Text(stage.AsDictionary(), "StageID"), stage.AsDictionary());
        for (const auto& [tower, ladder] : Towers())
            for (const engine::Value& stage : ladder.AsList()) add(tower + " " + Text(stage.AsDictionary(), "StageID"),
                                                                 stage.AsDictionary());
        return all;
    }

    static inline CampaignDocuments* docs_ = nullptr;
    static inline HeroStaticData* heroes_ = nullptr;
    static inline StageDesignModel* designs_ = nullptr;
};

TEST_F(CampaignDataSetTest, TheDocumentsReadAsTheirModelsExpect) {
    EXPECT_TRUE(docs_->failures.empty()) << testing::PrintToString(docs_->failures);
    ASSERT_GE(int(Areas().size()), kAreas);
    EXPECT_LE(int(Areas().size()), SV::MaxAreaIndex) << "areas from the highest area index on cannot be reached";
    std::set<std::string> ids;
    for (int area = 0; area < int(Areas().size()); ++area) {
        const Dictionary& record = Areas()[size_t(area)].AsDictionary();
        const std::string id = Text(record, "AreaID");
        EXPECT_FALSE(id.empty()) << "area " << area;
        // The set refuses an id it already holds, and the second part of insert's result is then
        // false.
        EXPECT_TRUE(ids.insert(id).second) << "two areas are " << id;
        EXPECT_EQ(ZVTool::GetValueOrEmpty<List>("Difficulties", record).size(), size_t(kDifficulties))
            << id << ": a Normal and a Heroic ladder";
        for (int difficulty = 0; difficulty < kDifficulties; ++difficulty)
            EXPECT_GE(Ladder(area, difficulty).size(), size_t(kStagesPerLadder)) << id << " difficulty " << difficulty;
    }
    EXPECT_GE(Towers().Size(), 1u);
}

// ---- stages --------------------------------------------------------------------------------

TEST_F(CampaignDataSetTest, EveryStageNamedHasItsOwnBoardAndThemesThatExist) {
    testsupport::LogCapture log;
    // Shared by the campaign and the towers, so a tower floor that reuses a campaign stage's id
    // fails too.
    std::set<std::string> named;
    auto check = [&](const std::string& where, const Dictionary& stage) {
        const std::string id = Text(stage, "StageID");
        EXPECT_TRUE(designs_->GetStageDesignInfo(id)) << where << " names the stage " << id << ", which has no board";
        EXPECT_TRUE(named.insert(id).second) << id << " is named twice: its name and its progress would be shared";
        for (std::string_view key : {"MainTheme", "CastleTheme"}) {
            // The text must parse as a palette and must not be None, so writing "None" for a theme
            // fails as a misspelt name does.
            SceneryPalette palette = SceneryPalette::None;
            EXPECT_TRUE(ZVTool::TryGetEnum(Text(stage, key), palette) && palette != SceneryPalette::None)
                << where << " " << key << " " << Text(stage, key);
        }
    };
    for (int area = 0; area < int(Areas().size()); ++area)
        for (int difficulty = 0; difficulty < kDifficulties; ++difficulty) {
            const List ladder = Ladder(area, difficulty);
            for (size_t s = 0; s < ladder.size(); ++s) {
                const Dictionary& stage = ladder[s].AsDictionary();
                // Counted from zero as area, difficulty and stage: the fourth Heroic stage of the
                // first area is "stage 0-1-3".
                const std::string where = "stage " + std::to_string(area) + "-" + std::to_string(difficulty) + "-" +
                                          std::to_string(s);
                check(where, stage);
                // Checked here and not in the shared lambda, so it applies to campaign stages and
                // not to tower floors.
                const std::string icon = Text(stage, "EnemyIcon");
                EXPECT_TRUE(EnemyModel::instance()->GetEnemyBaseInfo(icon))
                    << where << ": the map's icon shows the enemy " << icon << ", which does not exist";
            }
        }
    for (const auto& [tower, ladder] : Towers())
        for (const engine::Value& stage : ladder.AsList()) check(tower, stage.AsDictionary());
}

TEST_F(CampaignDataSetTest, EveryLadderAndTowerEndsWithABossAndOnlyThere) {
    // A stage without a board counts as having no boss. A missing last board therefore fails here,
    // while a missing one further down is left to the test above.
    auto bossBoard = [](const std::string& id) {
        StageDesignModel::DesignPtr design = designs_->GetStageDesignInfo(id);
        return design && design->IsBossStage();
    };
    for (int area = 0; area < int(Areas().size()); ++area)
        for (int difficulty = 0; difficulty < kDifficulties; ++difficulty) {
            const List ladder = Ladder(area, difficulty);
            // The loop below would run zero times for an empty ladder and find nothing wrong, so
            // emptiness has to fail by itself.
            ASSERT_FALSE(ladder.empty());
            for (size_t s = 0; s < ladder.size(); ++s) {
                const Dictionary& stage = ladder[s].AsDictionary();
                // With eight stages this is true for index 7 alone. Comparing the three flags with
                // it demands them on the last stage and forbids them on the others.
                const bool last = s + 1 == ladder.size();
                const std::string id = Text(stage, "StageID");
                EXPECT_EQ(ZVTool::GetValueOrDefault("IsBossStage", stage, false), last) << id;
                EXPECT_EQ(bossBoard(id), last) << id << ": the map's boss marker and the board's boss agree";
                EXPECT_EQ(ZVTool::GetValueOrDefault("UnlockNextArea", stage, false), last)
                    << id << ": the boss opens the next area";
            }
        }
    // For a tower only the top floor is looked at, and back() needs the tower to have at least one
    // floor.
    for (const auto& [tower, ladder] : Towers())
        EXPECT_TRUE(bossBoard(Text(ladder.AsList().back().AsDictionary(), "StageID"))) << tower << "'s top floor";
}

TEST_F(CampaignDataSetTest, LaddersGrowHarderAndHeroicIsHarderThanNormal) {
    // The level the next area's first stage must reach. It starts at 0, so the first area is free
    // to begin anywhere.
    int previousAreaLevel = 0;
    for (int area = 0; area < int(Areas().size()); ++area) {
        const List normal = Ladder(area, 0);
        const List heroic = Ladder(area, 1);
        for (const List* ladder : {&normal, &heroic}) {
            // Starts again for each ladder. The lower limit of 1 catches a first stage whose level
            // is missing or zero; after that, levels 1, 1, 2 pass and 2, 1 does not.
            int level = 0;
            for (const engine::Value& entry : *ladder) {
                const Dictionary& stage = entry.AsDictionary();
                const std::string id = Text(stage, "StageID");
                EXPECT_GE(Int(stage, "BaseLevel"), std::max(level, 1)) << id << ": levels never fall along a ladder";
                level = Int(stage, "BaseLevel");
                EXPECT_GE(Int(stage, "Energy"), 1) << id;
                EXPECT_GE(Int(stage, "Stars3Offset"), 0) << id;
                // Both offsets are compared with zero or more, and the one for two stars may equal
                // the one for three but not be below it.
                EXPECT_GE(Int(stage, "Stars2Offset"), Int(stage, "Stars3Offset")) << id << ": two stars take more";
            }
        }
        EXPECT_GE(Int(normal.front().AsDictionary(), "BaseLevel"), previousAreaLevel)
            << "area " << area << " starts below the area before it";
        // Takes the stage before the boss as the measure, so an area may open below the last boss.
        // If a Normal ladder ends with levels 5, 6 and 9, the next area may start at 6. The index
        // needs at least two stages.
        previousAreaLevel = Int(normal[normal.size() - 2].AsDictionary(), "BaseLevel");
        // Stages are compared by position, Heroic with Normal. If one ladder is longer, its extra
        // stages have no partner and are left out.
        for (size_t s = 0; s < std::min(normal.size(), heroic.size()); ++s) {
            const Dictionary& n = normal[s].AsDictionary();
            const Dictionary& h = heroic[s].AsDictionary();
            const std::string id = Text(h, "StageID");
            EXPECT_GT(Int(h, "BaseLevel"), Int(n, "BaseLevel")) << id;
            EXPECT_GE(Int(h, "Energy"), Int(n, "Energy")) << id;
            EXPECT_LE(Int(h, "Stars3Offset"), Int(n, "Stars3Offset")) << id;
            // A bigger board: more of it to clear.
            auto cells = [](const std::string& stageId) {
                // Adds up the cells of the waves and of the chunks inside them. A missing board
                // counts 0, so a Heroic stage without one cannot pass as the bigger.
                size_t count = 0;
                if (StageDesignModel::DesignPtr design = designs_->GetStageDesignInfo(stageId))
                    for (const WaveInfo& wave : design->Waves()) {
                        count += wave.Cells().size();
                        for (const ChunkInfo& chunk : wave.Chunks()) count += chunk.Cells().size();
                    }
                return count;
            };
            EXPECT_GT(cells(id), cells(Text(n, "StageID"))) << id;
        }
    }
    // The heroic ladders open on stars the Normal ladders up to them can give.
    int stars = 0;
    // Below zero, so the first area may ask for 0 stars. From then on the requirement must
    // strictly rise, which also catches a later area that leaves the key out.
    int previousRequirement = -1;
    for (int area = 0; area < int(Areas().size()); ++area) {
        // A running total that includes the area's own Normal ladder. With eight stages in each of
        // the first two areas, the second may ask for at most 16 times MaxStarsPerStage.
        stars += int(Ladder(area, 0).size()) * SV::MaxStarsPerStage;
        const int requirement = Int(Areas()[size_t(area)].AsDictionary(), "HeroicUnlockStarReq");
        EXPECT_LE(requirement, stars) << "area " << area;
        EXPECT_GT(requirement, previousRequirement) << "area " << area;
        previousRequirement = requirement;
    }
    for (int s = 0; s < kOpeningStages; ++s)
        EXPECT_EQ(Int(Ladder(0, 0)[size_t(s)].AsDictionary(), "BaseLevel"), 1) << "opening stage " << s;
}

TEST_F(CampaignDataSetTest, CampaignPositionsNamedElsewhereExist) {
    // The constant is compiled into the game while the stage id comes from the document, so
    // renaming or moving the first stage must fail here.
    EXPECT_EQ(Text(Ladder(0, 0).front().AsDictionary(), "StageID"), ABTestingModel::HINT_AIMER_FIRST_STAGE_KEY);
    // Pairs of area and stage index, both from zero and looked up in the Normal ladder. The first
    // two come from the server variables; {0, 6} is the seventh stage of the first area.
    const std::pair<std::string, std::vector<int>> positions[] = {
        {"the rune tutorial", SV::RuneTutorialAreaAndStageIndex},
        {"the hero training tutorial", SV::HeroTrainingTutorialAreaAndStageIndex},
        {"the team upgrade's unlock", {0, 6}}};
    for (const auto& [what, position] : positions) {
        // The positions are plain lists whose length the type does not guarantee, so the size is
        // asserted before the two indexes are read.
        ASSERT_EQ(position.size(), 2u) << what;
        ASSERT_LT(position[0], int(Areas().size())) << what;
        EXPECT_LT(position[1], int(Ladder(position[0], 0).size())) << what;
    }
}

// ---- rewards -------------------------------------------------------------------------------

/// The id of an item of an id-keyed kind, as its model object holds it.
std::string ItemId(const Item& item) {
    // The key that holds the id depends on the kind of item, so it is asked of BaseItem.
    return ZVTool::GetValueOrEmpty<std::string>(BaseItem::GetModelKey(item.itemType), item.ModelObjectOrNull());
}

/// How many items a dictionary names: one per simple key, one per id of an id-keyed key.
size_t EntriesOf(const Dictionary& rewards) {
    // One plain number and one dictionary with two ids make 1 + 2 = 3 entries. An empty dictionary
    // adds nothing.
    size_t entries = 0;
    for (const auto& [key, value] : rewards)
        entries += value.IsDictionary() ? value.AsDictionary().Size() : 1;
    return entries;
}

TEST_F(CampaignDataSetTest, EveryRewardReadsWholeAndNamesAnItemThatExists) {
    // Open for the whole test, so errors logged while the models load and while the rewards are
    // built are both seen by the last check.
    testsupport::LogCapture log;
    const RuneModel* runes = RuneModel::instance();
    const ScrollModel* scrolls = ScrollModel::instance();
    const PotionModel* potions = PotionModel::instance();
    ASSERT_TRUE(runes && scrolls && potions);
    const std::vector<std::string> shownHeroes = heroes_->GetAllHeroIds();
    for (const Rewards& rewards : AllRewards()) {
        EXPECT_FALSE(rewards.dictionary.Empty()) << rewards.where << " gives nothing";
        // Built from the address of the dictionary, which stays alive throughout because the loop
        // holds the list that AllRewards returned.
        const RewardItemList list(&rewards.dictionary);
        EXPECT_TRUE(list.GetLimitedRewardList().empty()) << rewards.where;
        // A key or an id the reader does not take would be dropped without a word.
        EXPECT_EQ(list.GetRewardList().size(), EntriesOf(rewards.dictionary))
            << rewards.where << ": " << engine::ToJson(engine::Value(rewards.dictionary));
        for (const Item& item : list.GetRewardList()) {
            const std::string at = rewards.where + " " + ZVTool::GetEnumString(item.itemType) + " " + ItemId(item);
            EXPECT_GE(item.amount, 1) << at;
            switch (item.itemType) {
                // A shard's id is a hero's id, so it is looked up in the roster.
                case ItemType::Shard:
                    EXPECT_NE(std::find(shownHeroes.begin(), shownHeroes.end(), ItemId(item)), shownHeroes.end())
                        << at << ": no hero of the roster";
                    break;
                case ItemType::Rune:
                    EXPECT_TRUE(runes->GetRuneBaseInfo(ItemId(item))) << at;
                    break;
                case ItemType::Scroll:
                    EXPECT_TRUE(std::any_of(scrolls->AllScrollBaseInfo().begin(), scrolls->AllScrollBaseInfo().end(),
                                            [&](const ScrollBaseInfo& s) { return s.id == ItemId(item); }))
                        << at;
                    break;
                case ItemType::Potion:
                    EXPECT_TRUE(potions->GetPotionBaseInfo(ItemId(item))) << at;
                    break;
                // A chest or its key fails wherever it turns up, even if the reader takes it
                // without complaint.
                case ItemType::Chest:
                case ItemType::ChestKey:
                    ADD_FAILURE() << at << ": the game has no chest catalogue to open it from";
                    break;
                // The remaining kinds have no catalogue to look in here, so the amount is their
                // only check.
                default:
                    break;
            }
        }
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.OfLevel(engine::LogLevel::Error).empty()) << log.OfLevel(engine::LogLevel::Error).front().text;
}

TEST_F(CampaignDataSetTest, EveryMilestoneIsAnItemItsStageGivesOnTheFirstWin) {
    // Milestones are optional, so they are counted: without the check at the end, a campaign that
    // had lost them all would pass.
    int milestones = 0;
    for (int area = 0; area < int(Areas().size()); ++area)
        for (int difficulty = 0; difficulty < kDifficulties; ++difficulty)
            for (const engine::Value& entry : Ladder(area, difficulty)) {
                const Dictionary& stage = entry.AsDictionary();
                const engine::Value* milestone = stage.Find("Milestone");
                if (!milestone) continue;
                const std::string id = Text(stage, "StageID");
                // Fatal, because the next lines read the first entry and would have nothing to
                // read in an empty dictionary.
                ASSERT_TRUE(milestone->IsDictionary() && milestone->AsDictionary().Size() == 1)
                    << id << ": a milestone is one item";
                const auto& [kind, itemId] = *milestone->AsDictionary().begin();
                testsupport::LogCapture log;
                const ItemType type = BaseItem::ServerStringToItemType(kind);
                EXPECT_NE(type, ItemType::None) << id << ": " << kind;
                // The hash is made from the kind and the id without an amount, so the milestone
                // matches the reward however many the stage gives.
                const std::string hash = BaseItem::GetHashForItemType(type, itemId.AsString());
                // Kept in a named variable because the reward list is given its address, so the
                // dictionary has to outlive the list.
                const Dictionary first = ZVTool::GetValueOrEmpty<Dictionary>("FirstTimeRewards", stage);
                const RewardItemList rewards(&first);
                EXPECT_TRUE(std::any_of(rewards.GetRewardList().begin(), rewards.GetRewardList().end(),
                                        [&](const Item& item) { return BaseItem::GetHashForItem(item) == hash; }))
                    << id << " shows " << hash << " on the map but does not give it";
                ++milestones;
            }
    EXPECT_GE(milestones, int(Areas().size())) << "a milestone in every area at least";
}

TEST_F(CampaignDataSetTest, HeroicStagesGiveCampaignMedalsOnEveryWin) {
    for (int area = 0; area < int(Areas().size()); ++area)
        for (const engine::Value& entry : Ladder(area, 1)) {
            // "Rewards" is what repeated wins give. A medal listed under "FirstTimeRewards" alone
            // would not satisfy this test.
            const Dictionary farm = ZVTool::GetValueOrEmpty<Dictionary>("Rewards", entry.AsDictionary());
            const RewardItemList rewards(&farm);
            EXPECT_TRUE(std::any_of(rewards.GetRewardList().begin(), rewards.GetRewardList().end(),
                                    [](const Item& item) { return item.itemType == ItemType::CampaignMedal; }))
                << Text(entry.AsDictionary(), "StageID");
        }
}

// ---- towers and their days -----------------------------------------------------------------

TEST_F(CampaignDataSetTest, TowersClimbInBonusAndRequirement) {
    for (const auto& [tower, ladder] : Towers()) {
        ASSERT_TRUE(ladder.IsList()) << tower;
        EXPECT_GE(ladder.AsList().size(), size_t(kStagesPerLadder)) << tower;
        // The first floor must multiply by at least 1. A floor without the key reads as 0 and
        // fails.
        float bonus = 1;
        int requirement = 0;
        for (const engine::Value& entry : ladder.AsList()) {
            const Dictionary& stage = entry.AsDictionary();
            const std::string id = tower + " " + Text(stage, "StageID");
            const float multiplier = ZVTool::GetValueOrDefault("BonusMultiplier", stage, 0.0f);
            EXPECT_GE(multiplier, bonus) << id;
            bonus = multiplier;
            // The fallback is -1 and not 0, because 0 is a valid requirement: a floor that leaves
            // the key out falls below it and fails.
            const int heroes = Int(stage, "HeroRequirement", -1);
            EXPECT_GE(heroes, requirement) << id;
            EXPECT_LE(heroes, SV::MaxHerosPerTeam) << id << ": more tagged heroes than a team holds";
            requirement = heroes;
        }
    }
}

TEST_F(CampaignDataSetTest, EveryWeekdayOpensATowerWithAHeroTagTheRosterCanMeet) {
    // The most tagged heroes any floor of each tower asks for.
    std::map<std::string, int> required;
    for (const auto& [tower, ladder] : Towers())
        for (const engine::Value& stage : ladder.AsList())
            required[tower] = std::max(required[tower], Int(stage.AsDictionary(), "HeroRequirement"));
    // Collects the towers named on the days, for the check at the end that no tower is left
    // without one.
    std::set<std::string> scheduled;
    for (const auto& [day, towers] : Schedule()) {
        // The days are dictionary keys and so are text. Keys that are no number fail here along
        // with numbers outside 0 to 6.
        const std::optional<int64_t> number = ZVTool::detail::ParseInteger(day);
        EXPECT_TRUE(number && *number >= 0 && *number < kWeekdays)
            << "day \"" << day << "\" is no weekday from 0 (Monday) to 6";
        ASSERT_TRUE(towers.IsDictionary()) << day;
        EXPECT_FALSE(towers.AsDictionary().Empty()) << "no tower opens on day " << day;
        for (const auto& [tower, info] : towers.AsDictionary()) {
            const std::string at = "day " + day + " " + tower;
            EXPECT_TRUE(Towers().Contains(tower)) << at << ": no such tower";
            scheduled.insert(tower);
            const Dictionary& entry = info.AsDictionary();
            EXPECT_GE(Int(entry, "DailyAttempts"), 1) << at;
            const std::string tag = Text(entry, "HeroTag");
            // "None" is the written form for no tag. A missing tag reads as empty text, does not
            // leave here, and then fails for want of heroes carrying it.
            if (tag == "None") continue;
            int tagged = 0;
            for (const std::string& hero : heroes_->GetAllHeroIds()) {
                const std::vector<std::string>& tags = heroes_->GetHeroBaseInfo(hero)->Tags();
                tagged += std::find(tags.begin(), tags.end(), tag) != tags.end();
            }
            // The roster must fill the tower's most demanding floor. If the floors ask for 0, 1
            // and 3 tagged heroes, three must carry the tag; if they all ask for 0, one still
            // must, which catches a misspelt tag.
            EXPECT_GE(tagged, std::max(required[tower], 1)) << at << ": too few heroes carry " << tag;
        }
    }
    // The loop above sees only the days that are written down, so a day left out shows up here.
    EXPECT_EQ(Schedule().Size(), size_t(kWeekdays)) << "every weekday is listed";
    for (const auto& [tower, ladder] : Towers()) EXPECT_TRUE(scheduled.count(tower)) << tower << " never opens";
}

// ---- names ---------------------------------------------------------------------------------

TEST_F(CampaignDataSetTest, EveryAreaStageAndTowerHasItsName) {
    for (int area = 0; area < int(Areas().size()); ++area) {
        // The area's text goes by its position and not by its AreaID, so moving an area in the
        // document also changes which name it shows. Stages and towers go by their own ids.
        ExpectText("AREA_" + std::to_string(area));
        for (int difficulty = 0; difficulty < kDifficulties; ++difficulty)
            for (const engine::Value& stage : Ladder(area, difficulty))
                ExpectText("STAGE_NAME_" + Text(stage.AsDictionary(), "StageID"));
    }
    for (const auto& [tower, ladder] : Towers()) ExpectText("DUNGEON_NAME_" + tower);
}

// ---- the layout through the campaign model -------------------------------------------------

class CampaignModelOfTheDataSet : public testing::Test {
protected:
    // The model's unlocks record analytics and ask for saves: they go to a folder of the test's.
    CampaignModelOfTheDataSet() { engine::DataFolder::SetPath(folder_.Path()); }
    ~CampaignModelOfTheDataSet() override {
        // A destructor's body runs before the members go, so the model is dropped while the engine
        // and the folder still exist. The data path is cleared next, before the folder it points
        // to is removed.
        InstanceManager::Reset();
        engine::DataFolder::SetPath({});
    }

    // Declared first and so destroyed last: whatever the engine does while closing still finds the
    // folder in place.
    testsupport::TempFolder folder_;
    testsupport::LogCapture log_;
    engine::Engine engine_;
};

TEST_F(CampaignModelOfTheDataSet, EveryStageSitsAtItsPositionAndTheFinderFindsItsMilestone) {
    MainCampaignModel* campaign = MainCampaignModel::instance();
    ASSERT_TRUE(campaign);
    // The model reads its layout when it is first asked for, so errors from that reading are
    // already in the log.
    EXPECT_TRUE(log_.OfLevel(engine::LogLevel::Error).empty()) << log_.OfLevel(engine::LogLevel::Error).front().text;
    // The document is read a second time, apart from the model, to have something to compare the
    // model with. It must stay in this variable, since the lists below are references into it.
    const auto document = engine::Value::FromJson(InfoDocs::LoadAsText(MainCampaignModel::DocumentName));
    ASSERT_TRUE(document && document.Value().IsList());
    const List& areas = document.Value().AsList();
    // Fatal, because the loops use the same index on both sides and a difference in length would
    // pair the wrong areas.
    ASSERT_EQ(campaign->GetAllAreas().size(), areas.size());
    for (int a = 0; a < int(areas.size()); ++a) {
        const List ladders = ZVTool::GetValueOrEmpty<List>("Difficulties", areas[size_t(a)].AsDictionary());
        for (int d = 0; d < int(ladders.size()); ++d) {
            const List& ladder = ladders[size_t(d)].AsList();
            const DifficultyInfo* difficulty = campaign->GetDifficultyInfo(a, d);
            ASSERT_TRUE(difficulty) << a << "-" << d;
            // For a ladder of eight stages this is the key {a, d, 7}. It is asked of Heroic
            // ladders as well as Normal ones.
            EXPECT_EQ(difficulty->UnlockNextAreaStageKey(),
                      std::optional<CampaignStageKey>(CampaignStageKey{a, d, int(ladder.size()) - 1}))
                << a << "-" << d << ": the area's boss opens the next";
            for (int s = 0; s < int(ladder.size()); ++s) {
                const CampaignStageKey key{a, d, s};
                const CampaignStageInfo* stage = campaign->GetStageInfo(key);
                ASSERT_TRUE(stage) << key.ToString();
                EXPECT_EQ(stage->StageId, ZVTool::GetValueOrDefault<std::string>("StageID",
                                                                                 ladder[size_t(s)].AsDictionary(), ""));
                // The stage carries its own key, which must agree with the position it was found
                // by.
                EXPECT_EQ(stage->StageKey, key);
                if (stage->MilestoneItemType == ItemType::None) continue;
                const std::vector<CampaignStageInfo*>& givers =
                    campaign->GetAllStageInfoWithReward(stage->MilestoneItemType, stage->MilestoneItemId);
                // Searches by pointer, so the finder has to list the very stage object that the
                // position lookup gave and not an equal one.
                EXPECT_NE(std::find(givers.begin(), givers.end(), stage), givers.end())
                    << key.ToString() << ": the reward finder misses its milestone " << stage->MilestoneItemId;
            }
        }
    }
}

TEST_F(CampaignModelOfTheDataSet, WinningEveryNormalStageInOrderOpensEachNextOneAndEveryArea) {
    MainCampaignModel* campaign = MainCampaignModel::instance();
    ASSERT_TRUE(campaign);
    // Areas from MaxAreaIndex on are not played, even if the document has them.
    const int areas = std::min(int(campaign->GetAllAreas().size()), SV::MaxAreaIndex);
    for (int a = 0; a < areas; ++a) {
        const int stages = campaign->GetStageCount(a, 0);
        for (int s = 0; s < stages; ++s) {
            const CampaignStageKey key{a, 0, s};
            // On the first turn this asks that a new player finds the first stage open. Later
            // turns rest on the wins before, so a failure ends the test instead of repeating for
            // the stages that follow.
            ASSERT_TRUE(campaign->IsStageUnlocked(key)) << key.ToString() << " is shut to a player who won all before";
            const bool last = s + 1 == stages;
            // After the last stage of a ladder comes the first Normal stage of the next area: with
            // eight stages, {0, 0, 7} leads to {1, 0, 0}.
            const CampaignStageKey next = last ? CampaignStageKey{a + 1, 0, 0} : CampaignStageKey{a, 0, s + 1};
            // The last stage of the last area has no successor, so nothing is asked there.
            if (a + 1 < areas || !last) {
                // Checked before the win is recorded. The next turn finds the same stage open, so
                // it must be the win in between that opened it.
                EXPECT_FALSE(campaign->IsStageUnlocked(next)) << next.ToString() << " opened early";
            }
            // One star is given, the least a win can bring, so opening the next stage must not
            // depend on a better result.
            campaign->UpdateStarsInStage(key, 1, true);
        }
    }
    for (const CampaignStageInfo* stage : campaign->GetAllCampaignStages()) {
        // Stages of areas that were not played above say nothing about the unlocks and are
        // skipped.
        if (stage->StageKey.AreaIndex >= areas) continue;
        EXPECT_EQ(stage->StageUnlocked(), stage->StageKey.DifficultyIndex == 0)
            << stage->StageKey.ToString() << ": Heroic opens by the server's word, not by Normal wins";
    }
}

}  // namespace
