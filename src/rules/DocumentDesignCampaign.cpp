// The campaign's stages as the auto-battle and a played battle read them, the player's level
// table and the energy pools' refill, straight from "MainCampaignClient", "PlayerLevelInfo" and
// "GeneralizedEventsEnergy".

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/DocumentDesign.h"
#include "src/rules/PlayerLevelClimb.h"
#include "src/rules/Rulebook.h"

namespace {

using ServerTags = ItemTypeServerTags;

constexpr std::string_view kMainCampaign = "MainCampaignClient";
constexpr std::string_view kDifficulties = "Difficulties";
constexpr std::string_view kEnergy = "Energy";
constexpr std::string_view kRewards = "Rewards";
constexpr std::string_view kFirstTimeRewards = "FirstTimeRewards";
constexpr std::string_view kUnlockNextArea = "UnlockNextArea";

constexpr std::string_view kPlayerLevels = "PlayerLevelInfo";
constexpr std::string_view kExpRequirement = "ExpRequirement";
constexpr std::string_view kBaseEnergy = "BaseEnergy";
constexpr std::string_view kLevelUpRewards = "LevelUpRewards";

constexpr std::string_view kEventsEnergy = "GeneralizedEventsEnergy";
constexpr std::string_view kEventEnergyMax = "EventEnergyMax";
constexpr std::string_view kEventEnergyInterval = "EventEnergyRefreshIntervalMinute";

// ServerVarsModel's defaults, for documents that leave the variables out.
constexpr int kMaxAreaIndex = 6;
constexpr int kMaxStarsPerStage = 3;
constexpr int kStageDailyCap = 5;
constexpr int kMaxPlayerLevel = 40;
constexpr float kStageFailMaxRewardPercent = 0.8f;
constexpr float kEnergyIncrementInterval = 3;  // minutes

/// The kinds whose amounts a reward list sums, as the result screens show them.
constexpr std::array<std::string_view, 6> kSummedKinds = {ServerTags::SoftCurrency, ServerTags::PlayerXP,
                                                          ServerTags::HardCurrency, ServerTags::DungeonTokens,
                                                          ServerTags::ShardDust,    ServerTags::HeroXP};

// Reads the whole key as a number: "12" gives 12, while "12a" and " 12" give none. Keys that are
// no level are thus skipped by the table walks below.
std::optional<int> LevelOfKey(std::string_view key) {
    int level = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), level);
    // from_chars stops at the first character it can't use and still reports success, so the end
    // must be checked as well.
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return level;
}

/// The row of `level` in the level table: the last row of a key naming it whose requirement and
/// energy read; null for none.
const engine::Dictionary* LevelRow(const engine::Dictionary& table, int level) {
    const engine::Dictionary* found = nullptr;
    // The whole table is walked because two keys such as "7" and "07" can name one level; the
    // later in the table's order wins.
    for (const auto& [key, value] : table) {
        const auto* row = LevelOfKey(key) == level ? value.TryGet<engine::Dictionary>() : nullptr;
        // Both fields must read even if the caller needs only one of them, so a row without a base
        // energy also loses its requirement and its level-up rewards.
        if (row && ZVTool::GetValueOrDefault<std::optional<int>>(kExpRequirement, *row, std::nullopt) &&
            ZVTool::GetValueOrDefault<std::optional<int>>(kBaseEnergy, *row, std::nullopt))
            found = row;
    }
    return found;
}

/// The top level: the table's highest, capped by "MaxPlayerLevel"; -1 for an empty table.
int TopLevel(const engine::Dictionary& table, int cap) {
    int top = -1;
    // Each numeric key counts here, whether or not LevelRow would accept its row, so a level up to
    // the top can still have no usable row.
    for (const auto& [key, value] : table)
        if (const std::optional<int> level = LevelOfKey(key)) top = std::max(top, *level);
    // A table up to 50 with a cap of 40 gives 40; a table up to 30 gives 30.
    return std::min(top, cap);
}

}  // namespace

engine::List DocumentDesign::Combined(const engine::List& items) {
    engine::List kept;
    // A list of pairs and not a map, so that the totals keep the order in which their kinds first
    // came. It holds at most one entry per summed kind, which keeps the linear search short.
    std::vector<std::pair<std::string, int64_t>> totals;
    for (const engine::Value& item : items) {
        const auto* fields = item.TryGet<engine::Dictionary>();
        const std::string type = fields ? ZVTool::GetValueOrEmpty<std::string>("item_type", *fields) : std::string();
        // An item that is no object gets an empty type and is kept as it is. The dereference of
        // `fields` below relies on this, so no summed kind may have an empty name.
        if (std::find(kSummedKinds.begin(), kSummedKinds.end(), type) == kSummedKinds.end()) {
            kept.push_back(item);
            continue;
        }
        const int64_t amount = ZVTool::GetValueOrDefault<int64_t>(ZVConst::SERVER_AMOUNT, *fields, 0);
        auto total = std::find_if(totals.begin(), totals.end(), [&type](const auto& entry) { return entry.first == type; });
        if (total == totals.end())
            totals.emplace_back(type, amount);
        else
            total->second += amount;
    }
    // Soft currency 100, a rune and soft currency 50 come out as the rune and then soft currency
    // 150. The summed item is built anew from its type and total, so other fields of the merged
    // items are not carried over.
    for (const auto& [type, amount] : totals) kept.push_back(Rulebook::ServerItem(type, int(amount), std::nullopt));
    return kept;
}

// A missing key and a value that is no object both give an empty list, so callers can append the
// result without a check.
engine::List DocumentDesign::RewardsUnder(const engine::Dictionary& stage, std::string_view key) const {
    const engine::Value* value = stage.Find(key);
    const auto* rewards = value ? value->TryGet<engine::Dictionary>() : nullptr;
    return rewards ? RewardItems(*rewards) : engine::List{};
}

const engine::List* DocumentDesign::CampaignStageList(int area, int difficulty) const {
    const engine::Value* layout = Document(kMainCampaign);
    const auto* areas = layout ? layout->TryGet<engine::List>() : nullptr;
    // "MaxAreaIndex" is an exclusive bound: at the default of 6, areas 0 to 5 can be read, and
    // fewer if the layout is shorter.
    if (!areas || area < 0 || size_t(area) >= areas->size() || area >= IntVariable("MaxAreaIndex", kMaxAreaIndex))
        return nullptr;
    const auto* areaObject = (*areas)[size_t(area)].TryGet<engine::Dictionary>();
    const engine::List* difficulties = areaObject ? ZVTool::GetInPlace<engine::List>(kDifficulties, *areaObject) : nullptr;
    if (!difficulties || difficulty < 0 || size_t(difficulty) >= difficulties->size()) return nullptr;
    // A difficulty that is no list holds no stage.
    static const engine::List kNoStages;
    const auto* stages = (*difficulties)[size_t(difficulty)].TryGet<engine::List>();
    // Null means the area or difficulty does not exist, an empty list that it exists without
    // stages. The pointer leads into the parsed documents, so it must not be kept across another
    // Read, which clears them.
    return stages ? stages : &kNoStages;
}

const engine::Dictionary* DocumentDesign::CampaignStageObject(int area, int difficulty, int stage) const {
    const engine::List* stages = CampaignStageList(area, difficulty);
    if (!stages || stage < 0 || size_t(stage) >= stages->size()) return nullptr;
    const auto* object = (*stages)[size_t(stage)].TryGet<engine::Dictionary>();
    // An entry that is no object still counts as a stage; `empty_` belongs to the design, so the
    // pointer outlives this call.
    return object ? object : &empty_;
}

std::optional<RuleDesign::CampaignStageDesign> DocumentDesign::CampaignStage(int area, int difficulty, int stage) const {
    const engine::Dictionary* object = CampaignStageObject(area, difficulty, stage);
    if (!object) return std::nullopt;
    // A stage whose object lacks these fields costs 0 energy and gives no rewards; only a stage
    // that can't be found gives none.
    return CampaignStageDesign{ZVTool::GetValueOrDefault(kEnergy, *object, 0), RewardsUnder(*object, kRewards)};
}

RuleDesign::AutoBattleLimits DocumentDesign::AutoBattle() const {
    return AutoBattleLimits{int(IntVariable("MaxStarsPerStage", kMaxStarsPerStage)),
                            int(IntVariable("StageDailyCap", kStageDailyCap))};
}

std::pair<int, int> DocumentDesign::PlayerLevelAfter(int level, int xp, int gainedXp) const {
    const engine::Dictionary& table = Object(kPlayerLevels);
    // The variable can lower the top level but not raise it above the highest level in the table.
    const int top = TopLevel(table, int(IntVariable("MaxPlayerLevel", kMaxPlayerLevel)));
    // The climb asks for one level's requirement at a time. Each question walks the table again
    // through LevelRow, and a level without a usable row is answered with MissingRequirement.
    return PlayerLevelClimb::After(level, xp, gainedXp, top, [&table](int at) {
        const engine::Dictionary* row = LevelRow(table, at);
        return row ? ZVTool::GetValueOrDefault(kExpRequirement, *row, 0) : PlayerLevelClimb::MissingRequirement;
    });
}

engine::List DocumentDesign::PlayerLevelUpRewards(int fromLevel, int toLevel) const {
    const engine::Dictionary& table = Object(kPlayerLevels);
    engine::List rewards;
    // The starting level is left out and the reached one included: from 3 to 5 gives the rewards
    // of levels 4 and 5, and equal levels give nothing. A level without a usable row is passed
    // over.
    for (int level = fromLevel + 1; level <= toLevel; ++level)
        if (const engine::Dictionary* row = LevelRow(table, level))
            for (engine::Value& item : RewardsUnder(*row, kLevelUpRewards)) rewards.push_back(std::move(item));
    // Combined once over all levels, so a currency given by several of them becomes one item.
    return Combined(rewards);
}

std::optional<RuleDesign::CampaignBattleDesign> DocumentDesign::CampaignBattle(int area, int difficulty, int stage) const {
    const engine::Dictionary* object = CampaignStageObject(area, difficulty, stage);
    if (!object) return std::nullopt;
    // A first win gives the stage's ordinary rewards as well as its first-time ones. They are
    // joined before Combined runs, so a currency found in both is summed.
    engine::List firstWin = RewardsUnder(*object, kRewards);
    for (engine::Value& item : RewardsUnder(*object, kFirstTimeRewards)) firstWin.push_back(std::move(item));
    // The list can't be null here, because CampaignStageObject found the stage through the same
    // lookup. In a list of 10 stages, stage 9 is the last.
    const bool last = size_t(stage) + 1 >= CampaignStageList(area, difficulty)->size();
    // A variable that is no number keeps the default, as the game's loader keeps it.
    float lostShareMax = kStageFailMaxRewardPercent;
    // Read as a number and not through IntVariable, which would turn a fraction such as 0.5 into
    // its fallback.
    if (const engine::Value* share = Variable("StageFailMaxRewardPercent"); share && share->IsNumber())
        lostShareMax = float(share->AsNumber());
    // The last stage of a difficulty unlocks the next area even when its object does not say so.
    return CampaignBattleDesign{Combined(firstWin), ZVTool::GetValueOrDefault(kUnlockNextArea, *object, false) || last,
                                lostShareMax};
}

// ---- the energy's refill ----

std::optional<RuleDesign::EnergyPoolDesign> DocumentDesign::EnergyPoolOf(std::string_view energyType,
                                                                         int playerLevel) const {
    // The player's own energy depends on the level: the maximum comes from the level's row, the
    // interval from a server variable. A level without a usable row has no pool.
    if (energyType == ServerTags::Energy) {
        const engine::Dictionary* row = LevelRow(Object(kPlayerLevels), playerLevel);
        if (!row) return std::nullopt;
        // A variable that is no number keeps the default, as the game's loader keeps it.
        double interval = kEnergyIncrementInterval;
        if (const engine::Value* minutes = Variable("EnergyIncrementInterval"); minutes && minutes->IsNumber())
            interval = float(minutes->AsNumber());
        return EnergyPoolDesign{ZVTool::GetValueOrDefault(kBaseEnergy, *row, 0), interval};
    }
    // An unknown energy type gives none, which callers can tell apart from the default pool
    // returned below for an event energy without settings.
    if (energyType != ServerTags::LegendaryHeroEventEnergy && energyType != ServerTags::HolidayEventEnergy)
        return std::nullopt;
    // A pool the document leaves out neither fills nor refills, as the game's pools.
    const engine::Value* entry = Object(kEventsEnergy).Find(energyType);
    const engine::Dictionary* settings = entry ? entry->TryGet<engine::Dictionary>() : nullptr;
    if (!settings) return EnergyPoolDesign{};
    // Event pools ignore the player's level. A setting that is absent reads as 0, separately for
    // the maximum and the interval.
    return EnergyPoolDesign{ZVTool::GetValueOrDefault(kEventEnergyMax, *settings, 0),
                            ZVTool::GetValueOrDefault<float>(kEventEnergyInterval, *settings, 0)};
}
