// The campaign's layout and every query on it: reading "MainCampaignClient", the lookups by
// index and key, the progress queries, the reward indexes and the stage names. The changes of
// progress, saving and the server sync are MainCampaignProgress.cpp.

#include "src/model/MainCampaignModel.h"

#include <algorithm>

#include "src/foundation/InfoDocs.h"
#include "src/foundation/TextLocalization.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/RewardItemList.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

using Tags = MainCampaignModel::ParserTags;

constexpr std::string_view kStageNamePrefix = "STAGE_NAME_";
/// The name of a stage without a name text: "STAGE_NAME" with the area and stage numbers.
constexpr std::string_view kStageNameFallback = "STAGE_NAME";
constexpr std::string_view kStageNameFormat = "{0}<space=0.2em>-<space=0.2em>{1}: {2}";
/// The seventh Normal stage of the first area opens the team upgrade.
constexpr CampaignStageKey kTeamUpgradeStage{0, 0, 6};

/// The plain rewards of a reward dictionary under `key`; none without one.
std::vector<Item> RewardsUnder(const engine::Dictionary& stage, std::string_view key) {
    const engine::Value* value = stage.Find(key);
    return RewardItemList::PlainRewards(value ? value->TryGet<engine::Dictionary>() : nullptr);
}

// Gives a stage for an empty dictionary as well, built from the defaults below, so a malformed
// entry still takes its place in the list. The stage key is left unset; SetAreas writes it once
// the position is known.
CampaignStageInfo ReadStage(const engine::Dictionary& stage) {
    CampaignStageInfo info;
    info.StageId = ZVTool::GetValueOrDefault<std::string>(Tags::StageID, stage, "");
    info.UnlockNextArea = ZVTool::GetValueOrDefault(Tags::UnlockNextArea, stage, false);
    info.UnlockNextStage = ZVTool::GetValueOrDefault(Tags::UnlockNextStage, stage, true);
    info.UnlockPreviousAreaStage = ZVTool::GetValueOrDefault(Tags::UnlockPreviousAreaStage, stage, false);
    info.IsBossStage = ZVTool::GetValueOrDefault(Tags::IsBossStage, stage, false);
    info.MainTheme = ZVTool::GetValueOrDefault<std::string>(Tags::MainTheme, stage, "");
    info.CastleTheme = ZVTool::GetValueOrDefault<std::string>(Tags::CastleTheme, stage, "");
    info.BaseLevel = ZVTool::GetValueOrDefault(Tags::BaseLevel, stage, 0);
    info.Stars3Offset = ZVTool::GetValueOrDefault(Tags::Stars3Offset, stage, 0);
    info.Stars2Offset = ZVTool::GetValueOrDefault(Tags::Stars2Offset, stage, 0);
    info.Energy = ZVTool::GetValueOrDefault(Tags::Energy, stage, 0);
    info.EnemyDisplayIcon = ZVTool::GetValueOrDefault<std::string>(Tags::EnemyIcon, stage, "");
    // The tags and the fields are named crosswise: the first-time rewards go to Rewards, and the
    // tag Rewards holds what goes to FarmRewards.
    info.Rewards = RewardsUnder(stage, Tags::FirstTimeRewards);
    info.FarmRewards = RewardsUnder(stage, Tags::Rewards);
    const engine::Value* milestoneValue = stage.Find(Tags::Milestone);
    const auto* milestone = milestoneValue ? milestoneValue->TryGet<engine::Dictionary>() : nullptr;
    if (milestone && !milestone->Empty()) {
        // The milestone's key is itself the item type and its value the item id, and only the
        // first entry is read. An object with key T and value X thus gives the type that T names
        // and the id X.
        const std::string& typeName = milestone->begin()->first;
        info.MilestoneItemType = BaseItem::ServerStringToItemType(typeName);
        info.MilestoneItemId = ZVTool::GetValueOrDefault<std::string>(typeName, *milestone, "");
    }
    return info;
}

AreaInfo ReadArea(const engine::Dictionary& area) {
    AreaInfo info;
    info.AreaID = ZVTool::GetValueOrDefault<std::string>(Tags::AreaID, area, "");
    info.HeroicUnlockStarRequirement = ZVTool::GetValueOrDefault(Tags::HeroicUnlockStarReq, area, 0);
    const engine::List noDifficulties;  // named: a temporary would make `?:` copy the list
    const engine::List* difficulties = ZVTool::GetInPlace<engine::List>(Tags::Difficulties, area);
    for (const engine::Value& list : difficulties ? *difficulties : noDifficulties) {
        // Added before the type check, so an entry that is not a list leaves an empty difficulty
        // and the ones after it keep their indexes.
        DifficultyInfo& difficulty = info.Difficulties.emplace_back();
        const auto* stages = list.TryGet<engine::List>();
        if (!stages) continue;
        const engine::Dictionary none;  // named: a temporary would make `?:` copy every stage
        for (const engine::Value& stage : *stages) {
            const auto* fields = stage.TryGet<engine::Dictionary>();
            difficulty.Stages.push_back(ReadStage(fields ? *fields : none));
        }
    }
    return info;
}

/// The last record of `stages` that `holds`, or null.
template <class Range, class Predicate>
const CampaignStageData* LastWhere(const Range& stages, Predicate holds) {
    // Later matches overwrite earlier ones, so the result is last by position in the list, not by
    // time: with stages 0, 1 and 4 matching it is stage 4.
    const CampaignStageData* last = nullptr;
    for (const auto& stage : stages)
        if (holds(stage)) last = &stage.StageData;
    return last;
}

}  // namespace

// ---- layout ----

MainCampaignModel::MainCampaignModel() { ReadDocument(InfoDocs::LoadAsText(DocumentName)); }

void MainCampaignModel::ReadDocument(std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    const auto* document = parsed ? parsed.Value().TryGet<engine::List>() : nullptr;
    if (!document) ZVDebug::LogError("[MainCampaignModel] \"MainCampaignClient\" is not a JSON array; the campaign has no area");
    std::vector<AreaInfo> areas;
    // Named: with a temporary, `?:` would copy the document and every area it reads.
    const engine::List noAreas;
    const engine::Dictionary none;
    for (const engine::Value& area : document ? *document : noAreas) {
        const auto* fields = area.TryGet<engine::Dictionary>();
        areas.push_back(ReadArea(fields ? *fields : none));
    }
    SetAreas(std::move(areas));
    // Opens the first stage of the first area in difficulty 0. SetAreas has to come first, since
    // it puts that stage in place.
    UnlockStage(0, 0, 0, false);
}

// Takes over the areas, then numbers them by position and collects a pointer to each stage. The
// pointers lead into the nested vectors, so areas_, Difficulties and Stages must not grow or
// shrink afterwards. The reward indexes hold such pointers too, which is why they are emptied here
// and rebuilt on the next reward query.
void MainCampaignModel::SetAreas(std::vector<AreaInfo> areas) {
    areas_ = std::move(areas);
    allStageInfos_.clear();
    rewardsToStages_.clear();
    farmRewardsToStages_.clear();
    rewardIndexesBuilt_ = false;
    for (size_t a = 0; a < areas_.size(); ++a) {
        areas_[a].AreaIndex = int(a);
        for (size_t d = 0; d < areas_[a].Difficulties.size(); ++d) {
            DifficultyInfo& difficulty = areas_[a].Difficulties[d];
            difficulty.DifficultyIndex = int(d);
            for (size_t s = 0; s < difficulty.Stages.size(); ++s) {
                CampaignStageInfo& stage = difficulty.Stages[s];
                // The key is stored in the stage and again in its StageData, because the progress
                // queries hand out StageData alone and GetNextBossStage reads the key from there.
                stage.StageKey = stage.StageData.StageKey = {int(a), int(d), int(s)};
                allStageInfos_.push_back(&stage);
            }
        }
    }
}

// Fills both indexes on the first reward query after SetAreas; later calls return at once. Stages
// are entered in layout order (area, difficulty, stage), and a stage that lists the same item
// twice is entered twice.
void MainCampaignModel::BuildRewardIndexes() {
    if (rewardIndexesBuilt_) return;
    rewardIndexesBuilt_ = true;
    for (CampaignStageInfo* stage : allStageInfos_) {
        // GetHashForItem here and GetHashForItemType in the queries must yield the same key for
        // the same thing, or the queries find nothing.
        for (const Item& item : stage->Rewards) rewardsToStages_[BaseItem::GetHashForItem(item)].push_back(stage);
        for (const Item& item : stage->FarmRewards) farmRewardsToStages_[BaseItem::GetHashForItem(item)].push_back(stage);
    }
}

// Remembers the area and difficulty only; StageIndex is not kept. GetStages without arguments
// reads these two.
void MainCampaignModel::SetLastSelectedStage(const CampaignStageKey& stageKey) {
    SelectedAreaIndex = stageKey.AreaIndex;
    SelectedDifficultyIndex = stageKey.DifficultyIndex;
}

// ---- layout lookups ----

const AreaInfo* MainCampaignModel::GetAreaInfo(int areaIndex) const {
    // Two limits apply: the number of areas loaded and MaxAreaIndex, which is exclusive. With 10
    // areas and a MaxAreaIndex of 8, indexes 0 to 7 are found, while 8 and 9 answer null. The
    // lookups below go through here, so an area past the limit looks absent to them. The negative
    // test comes first because size_t would turn -1 into a huge number.
    if (areaIndex < 0 || size_t(areaIndex) >= areas_.size() || areaIndex >= ServerVarsModel::MaxAreaIndex)
        return nullptr;
    return &areas_[size_t(areaIndex)];
}

const DifficultyInfo* MainCampaignModel::GetDifficultyInfo(int areaIndex, int difficultyIndex) const {
    const AreaInfo* area = GetAreaInfo(areaIndex);
    return area ? area->GetDifficultyInfo(difficultyIndex) : nullptr;
}

DifficultyInfo* MainCampaignModel::FindDifficulty(int areaIndex, int difficultyIndex) {
    return const_cast<DifficultyInfo*>(GetDifficultyInfo(areaIndex, difficultyIndex));
}

const CampaignStageInfo* MainCampaignModel::GetStageInfo(int areaIndex, int difficultyIndex, int stageIndex) const {
    const DifficultyInfo* difficulty = GetDifficultyInfo(areaIndex, difficultyIndex);
    return difficulty ? difficulty->GetStageInfo(stageIndex) : nullptr;
}

CampaignStageInfo* MainCampaignModel::GetStageInfo(int areaIndex, int difficultyIndex, int stageIndex) {
    DifficultyInfo* difficulty = FindDifficulty(areaIndex, difficultyIndex);
    return difficulty ? difficulty->GetStageInfo(stageIndex) : nullptr;
}

const CampaignStageData* MainCampaignModel::GetStageData(int areaIndex, int difficultyIndex, int stageIndex) const {
    const CampaignStageInfo* stage = GetStageInfo(areaIndex, difficultyIndex, stageIndex);
    return stage ? &stage->StageData : nullptr;
}

int MainCampaignModel::GetStageCount(int areaIndex, int difficultyIndex) const {
    const DifficultyInfo* difficulty = GetDifficultyInfo(areaIndex, difficultyIndex);
    return difficulty ? difficulty->StageCount() : 0;
}

bool MainCampaignModel::IsLastStage(const CampaignStageKey& stageKey) const {
    const int count = GetStageCount(stageKey.AreaIndex, stageKey.DifficultyIndex);
    // An index past the end counts as last too: with 10 stages, 9 and 12 both give true. The test
    // on count keeps a missing difficulty from having a last stage.
    return count > 0 && stageKey.StageIndex + 1 >= count;
}

std::vector<CampaignStageInfo*> MainCampaignModel::GetStages() {
    return GetStages(SelectedAreaIndex, DifficultyType(SelectedDifficultyIndex));
}

std::vector<CampaignStageInfo*> MainCampaignModel::GetStages(int areaIndex, DifficultyType difficultyType) {
    std::vector<CampaignStageInfo*> stages;
    if (DifficultyInfo* difficulty = FindDifficulty(areaIndex, int(difficultyType)))
        for (CampaignStageInfo& stage : difficulty->Stages) stages.push_back(&stage);
    return stages;
}

int MainCampaignModel::GetFinalStageIndex(int areaIndex, int difficultyIndex) const {
    // A missing or empty difficulty gives -1, so test the result before using it as an index.
    return GetStageCount(areaIndex, difficultyIndex) - 1;
}

// ---- progress queries ----

bool MainCampaignModel::IsStageUnlocked(int areaIndex, int difficultyIndex, int stageIndex) const {
    const CampaignStageData* data = GetStageData(areaIndex, difficultyIndex, stageIndex);
    return data && data->StageUnlocked;
}

const CampaignStageData* MainCampaignModel::GetLastStageUnlocked(DifficultyType difficultyType,
                                                                 bool shouldDefaultToFirstStage) const {
    const CampaignStageData* last = nullptr;
    for (const AreaInfo& area : areas_) {
        // The walk is over areas_, but the lookup goes through GetDifficultyInfo so that areas
        // past MaxAreaIndex are skipped.
        const DifficultyInfo* difficulty = GetDifficultyInfo(area.AreaIndex, int(difficultyType));
        if (!difficulty) continue;
        // An area without an unlocked stage leaves the earlier answer alone. If area 0 is open to
        // stage 9 and area 1 to stage 2, the answer is stage 2 of area 1.
        if (const CampaignStageData* found = LastWhere(difficulty->Stages, [](auto& s) { return s.StageUnlocked(); }))
            last = found;
    }
    if (last || !shouldDefaultToFirstStage) return last;
    return GetStageData(0, int(difficultyType), 0);
}

const CampaignStageData* MainCampaignModel::GetLastStageUnlocked(DifficultyType difficultyType, int areaIndex,
                                                                 bool shouldDefaultToFirstStage) const {
    const DifficultyInfo* difficulty = GetDifficultyInfo(areaIndex, int(difficultyType));
    const CampaignStageData* last =
        difficulty ? LastWhere(difficulty->Stages, [](auto& s) { return s.StageUnlocked(); }) : nullptr;
    if (last || !shouldDefaultToFirstStage) return last;
    // The fallback is the first stage of area 0, whichever area was asked for, and is null when
    // that stage does not exist.
    return GetStageData(0, int(difficultyType), 0);
}

const CampaignStageData* MainCampaignModel::GetLastStageCompleted(DifficultyType difficultyType) const {
    const CampaignStageData* last = nullptr;
    for (const AreaInfo& area : areas_)
        if (const CampaignStageData* found = GetLastStageCompletedInArea(area.AreaIndex, int(difficultyType)))
            last = found;
    return last;
}

const CampaignStageData* MainCampaignModel::GetLastStageCompletedInArea(int areaIndex, int difficultyIndex) const {
    const DifficultyInfo* difficulty = GetDifficultyInfo(areaIndex, difficultyIndex);
    return difficulty ? LastWhere(difficulty->Stages, [](auto& s) { return s.StageData.StageCompleted; }) : nullptr;
}

int MainCampaignModel::GetStagesCompletedInArea(int areaIndex, int difficultyIndex) const {
    const DifficultyInfo* difficulty = GetDifficultyInfo(areaIndex, difficultyIndex);
    if (!difficulty) return 0;
    return int(std::count_if(difficulty->Stages.begin(), difficulty->Stages.end(),
                             [](const CampaignStageInfo& s) { return s.StageData.StageCompleted; }));
}

int MainCampaignModel::GetStarsReceived(int areaIndex, int difficultyIndex) const {
    const DifficultyInfo* difficulty = GetDifficultyInfo(areaIndex, difficultyIndex);
    int stars = 0;
    if (difficulty)
        for (const CampaignStageInfo& stage : difficulty->Stages) stars += stage.StageData.StarsReceived;
    return stars;
}

int MainCampaignModel::GetMaxStars(int areaIndex, int difficultyIndex) const {
    return GetStageCount(areaIndex, difficultyIndex) * ServerVarsModel::MaxStarsPerStage;
}

// One loop serves both totals; the member pointer picks what is added for a list. Areas past
// MaxAreaIndex are visited but add 0, because both functions look the difficulty up again by
// index.
int MainCampaignModel::SumOverLists(int (MainCampaignModel::*ofList)(int, int) const) const {
    int sum = 0;
    for (const AreaInfo& area : areas_)
        for (const DifficultyInfo& difficulty : area.Difficulties)
            sum += (this->*ofList)(area.AreaIndex, difficulty.DifficultyIndex);
    return sum;
}

int MainCampaignModel::GetTotalStarsReceivedInMainCampaign() const {
    return SumOverLists(&MainCampaignModel::GetStarsReceived);
}

int MainCampaignModel::GetTotalMaxStarsInMainCampaign() const { return SumOverLists(&MainCampaignModel::GetMaxStars); }

// Picks the boss to aim for from a stage. An unknown stage gives null. If the stage is the last,
// or the next is locked, the answer is the stage itself, boss or not; stage 0 is exempt from the
// lock test and looks ahead anyway. Otherwise the search starts one past the stage: from 2 in a
// list with bosses at 4 and 9 it finds 4, provided 3 is unlocked.
const CampaignStageInfo* MainCampaignModel::GetNextBossStage(int areaIndex, int difficultyIndex, int stageIndex) const {
    const DifficultyInfo* difficulty = GetDifficultyInfo(areaIndex, difficultyIndex);
    if (!difficulty || !difficulty->GetStageInfo(stageIndex)) return nullptr;
    const CampaignStageInfo* next = difficulty->GetStageInfo(stageIndex + 1);
    if (!next || (!next->StageUnlocked() && stageIndex != 0)) return difficulty->GetStageInfo(stageIndex);
    auto boss = std::find_if(difficulty->Stages.begin() + stageIndex + 1, difficulty->Stages.end(),
                             [](const CampaignStageInfo& s) { return s.IsBossStage; });
    // With no boss ahead, the final stage of the list stands in; the list is not empty here, as
    // the next stage was found.
    return boss == difficulty->Stages.end() ? &difficulty->Stages.back() : &*boss;
}

const CampaignStageInfo* MainCampaignModel::GetNextBossStage(int areaIndex, int difficultyIndex) const {
    const CampaignStageData* completed = GetLastStageCompletedInArea(areaIndex, difficultyIndex);
    return completed ? GetNextBossStage(completed->StageKey) : nullptr;
}

// The given stage itself counts, so a completed boss at stageIndex is returned. With completed
// bosses at 4 and 9, index 9 gives 9 and index 8 gives 4. Index 0 or below gives null, even where
// stage 0 is a boss.
const CampaignStageInfo* MainCampaignModel::GetPrevBossStage(int areaIndex, int difficultyIndex, int stageIndex) const {
    const DifficultyInfo* difficulty = GetDifficultyInfo(areaIndex, difficultyIndex);
    if (!difficulty || stageIndex <= 0) return nullptr;
    const CampaignStageInfo* boss = nullptr;
    for (const CampaignStageInfo& stage : difficulty->Stages)
        if (stage.StageKey.StageIndex <= stageIndex && stage.IsBossStage && stage.StageData.StageCompleted) boss = &stage;
    return boss;
}

bool MainCampaignModel::CheckProgressionForTeamUpgrade() const {
    const CampaignStageData* data = GetStageData(kTeamUpgradeStage);
    return data && data->StageCompleted;
}

// ---- reward queries ----

const std::vector<CampaignStageInfo*>& MainCampaignModel::IndexList(StageIndex& index, std::string key) {
    // Looking up with brackets adds an empty list for an unknown key, so the returned reference
    // has something to refer to. That changes the index, so the queries that come here cannot be
    // const.
    return index[std::move(key)];
}

const std::vector<CampaignStageInfo*>& MainCampaignModel::GetAllStageInfoWithReward(ItemType itemType,
                                                                                    std::string_view itemID) {
    BuildRewardIndexes();
    return IndexList(rewardsToStages_, BaseItem::GetHashForItemType(itemType, itemID));
}

const std::vector<CampaignStageInfo*>& MainCampaignModel::GetAllStageInfoWithFarmReward(ItemType itemType,
                                                                                        std::string_view itemID) {
    BuildRewardIndexes();
    return IndexList(farmRewardsToStages_, BaseItem::GetHashForItemType(itemType, itemID));
}

std::vector<CampaignStageInfo*> MainCampaignModel::GetStagesWithXReward(ItemType itemType, std::string_view itemID,
                                                                        bool isFarmedRewards,
                                                                        const std::vector<GameType>* gameTypeList) {
    std::vector<GameType> everyType;
    if (!gameTypeList)
        for (const EnumTable::Member& member : EnumTableOf<GameType>().Members()) everyType.push_back(GameType(member.value));
    std::vector<CampaignStageInfo*> stages;
    for (GameType gameType : gameTypeList ? *gameTypeList : everyType) {
        // Only the main game has stages here, so other game types add nothing. A list that names
        // MainGame twice adds the stages twice.
        if (gameType != GameType::MainGame) continue;
        const auto& found = isFarmedRewards ? GetAllStageInfoWithFarmReward(itemType, itemID)
                                            : GetAllStageInfoWithReward(itemType, itemID);
        stages.insert(stages.end(), found.begin(), found.end());
    }
    // Unlocked stages move to the front, and the stable form keeps layout order within both
    // groups: locked 0, open 1, locked 2, open 3 becomes 1, 3, 0, 2.
    std::stable_partition(stages.begin(), stages.end(), [](const CampaignStageInfo* s) { return s->StageUnlocked(); });
    return stages;
}

// ---- names for the player ----

std::string MainCampaignModel::GetLocalizedStageName(const CampaignStageInfo* stageInfo) {
    if (!stageInfo) {
        ZVDebug::LogError("Stage info is null");
        return {};
    }
    const std::string id = std::string(kStageNamePrefix) + stageInfo->StageId;
    const std::string name = ZVTool::Format(TextLocalization::Text(id));
    const int area = stageInfo->StageKey.AreaIndex + 1;
    const int stage = stageInfo->StageKey.StageIndex + 1;
    // A name equal to its own id is taken as a missing text, and the fallback text with the two
    // numbers is used.
    if (name == id) return ZVTool::Format(TextLocalization::Text(kStageNameFallback), area, stage);
    return ZVTool::Format(kStageNameFormat, area, stage, name);
}

std::string MainCampaignModel::GetLocalizedStageName(int areaIndex, int difficultyIndex, int stageIndex) {
    MainCampaignModel* campaign = instance();
    // Without a model instance, null is passed on, so the call ends in the same log line and empty
    // name as an unknown stage.
    return GetLocalizedStageName(campaign ? campaign->GetStageInfo(areaIndex, difficultyIndex, stageIndex) : nullptr);
}

std::string MainCampaignModel::GetLocalizedAreaStageName(const CampaignStageKey& stageKey) {
    // Difficulty is left out, so the same stage in two difficulties gets the same label: area 0,
    // stage 6 is 1-7 in both.
    return ZVTool::Format("{0}-{1}", stageKey.AreaIndex + 1, stageKey.StageIndex + 1);
}
