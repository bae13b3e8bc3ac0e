/*
 * Turns four JSON documents into tables addressed by position: the place of an entry in its list
 * is its tournament index or its tier. Each Parse method clears and refills its own table, and
 * ParseStages also takes the matching rank bands from rewards_, so it depends on ParseRewards
 * having run. The getters check the range and return pointers or references into the tables, which
 * hold only until that table is parsed again. Malformed entries still take up a position, so that
 * the ones after them keep their numbers.
 */
#include "src/model/TournamentDesign.h"

#include <algorithm>

#include <fmt/format.h>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/RewardItemList.h"

namespace {

using ZVTool::GetValueOrDefault;

// Returns a reference either into the document, which must outlive its use, or to a static empty
// list, so callers can loop over the result without a check.
const engine::List& ListOf(const engine::Value& document, std::string_view name) {
    static const engine::List kEmpty;
    if (const engine::List* list = document.TryGet<engine::List>()) return *list;
    ZVDebug::LogError(fmt::format("[TournamentDesign] \"{}\" is not a list; nothing read from it", name));
    return kEmpty;
}

// An entry that is not an object reads as one without fields. Its caller then still adds a record,
// made of defaults, instead of skipping a position.
const engine::Dictionary& DictionaryOf(const engine::Value& value) {
    static const engine::Dictionary kEmpty;
    const engine::Dictionary* dictionary = value.TryGet<engine::Dictionary>();
    return dictionary ? *dictionary : kEmpty;
}

// A missing key and a value that is not an object are both passed on as null.
std::vector<Item> Rewards(const engine::Dictionary& record, std::string_view key) {
    const engine::Value* value = record.Find(key);
    return RewardItemList::PlainRewards(value ? value->TryGet<engine::Dictionary>() : nullptr);
}

// A missing or non-list value gives no spawns, while a malformed entry inside the list still gives
// one, with an empty ID and an interval and count of 1.
std::vector<TournamentSpawnInfo> ParseTournamentSpawnInfoList(const engine::Dictionary& record, std::string_view key) {
    std::vector<TournamentSpawnInfo> spawns;
    const engine::Value* value = record.Find(key);
    if (const engine::List* list = value ? value->TryGet<engine::List>() : nullptr)
        for (const engine::Value& entry : *list) {
            const engine::Dictionary& spawn = DictionaryOf(entry);
            spawns.push_back({GetValueOrDefault<std::string>("ID", spawn, ""), GetValueOrDefault("Interval", spawn, 1),
                              GetValueOrDefault("Count", spawn, 1)});
        }
    return spawns;
}

// The index and tier come from the caller's position in the document, not from the row.
// RewardInfoList is not filled here; ParseStages adds it afterwards.
TournamentStageInfo ParseStage(const engine::Dictionary& row, int index, int tier) {
    TournamentStageInfo stage;
    stage.StageId = GetValueOrDefault<std::string>("StageID", row, "");
    stage.BaseLevel = GetValueOrDefault("BaseLevel", row, 1);
    stage.MainTheme = GetValueOrDefault<std::string>("MainTheme", row, "");
    stage.CastleTheme = GetValueOrDefault<std::string>("CastleTheme", row, "");
    stage.TournamentIndex = index;
    stage.TournamentTier = tier;
    stage.Type = GetTournamentTypeFromServerString(GetValueOrDefault<std::string>("Type", row, ""));
    stage.EnemyId = GetValueOrDefault<std::string>("EnemyId", row, "");
    // The type is spelled out for the float fields because their default is the int literal 1,
    // which would not name a float by itself.
    stage.TargetedEnemyMultiplier = GetValueOrDefault<float>("TargetedEnemyMultiplier", row, 1);
    stage.EarlyDamageMult = GetValueOrDefault<float>("EarlyDamageMult", row, 1);
    stage.RowsForDamageIncrease = GetValueOrDefault("RowsForDamageIncrease", row, 1);
    stage.EarlyDestructMult = GetValueOrDefault<float>("EarlyDestructMult", row, 1);
    stage.RowsForDestructIncrease = GetValueOrDefault("RowsForDestructIncrease", row, 1);
    stage.EarlyHpMult = GetValueOrDefault<float>("EarlyHpMult", row, 1);
    stage.RowsForHpIncrease = GetValueOrDefault("RowsForHpIncrease", row, 1);
    stage.MultChangeRow = GetValueOrDefault("MultChangeRow", row, 25);
    stage.LateDamageMult = GetValueOrDefault<float>("LateDamageMult", row, 1);
    stage.LateDestructMult = GetValueOrDefault<float>("LateDestructMult", row, 1);
    stage.LateHpMult = GetValueOrDefault<float>("LateHpMult", row, 1);
    stage.EnemyComboInterval = GetValueOrDefault("EnemyComboInterval", row, 1);
    stage.EnemyComboMultiplier = GetValueOrDefault<float>("EnemyComboMultiplier", row, 1);
    stage.EnemyComboMultiplierCap = GetValueOrDefault<float>("EnemyComboMultiplierCap", row, 1);
    stage.TurnScoreValue = GetValueOrDefault("TurnScoreValue", row, 1);
    stage.BoardClearScoreValue = GetValueOrDefault("BoardClearScoreValue", row, 1);
    stage.WaveMultInterval = GetValueOrDefault("WaveMultInterval", row, 1);
    stage.ProgressiveChunksBreakdown = GetValueOrDefault("ProgressiveChunksBreakdown", row, 1);
    stage.ProgressiveChunksInterval = GetValueOrDefault("ProgressiveChunksInterval", row, 1);
    stage.FirstTimeRewards = Rewards(row, "FirstTimeRewards");
    stage.PowerUpSpawns = ParseTournamentSpawnInfoList(row, "PowerUpSpawns");
    stage.EnemySpawns = ParseTournamentSpawnInfoList(row, "EnemySpawns");
    return stage;
}

// Text that does not parse gives a default Value rather than stopping the load, so the table's
// parser still runs and clears what it held before.
engine::Value ReadDocument(std::string_view name) {
    auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(name));
    if (parsed) return std::move(parsed).Value();
    ZVDebug::LogError(fmt::format("[TournamentDesign] \"{}\" is not JSON; nothing read from it", name));
    return {};
}

// With 5 rows, tiers 0 to 4 are accepted. Negative tiers are rejected before the cast to size_t,
// which would turn them into huge indexes. The last parameter only names the table in the log.
template <class T>
const T* ByTier(const std::vector<T>& rows, int tier, std::string_view what) {
    if (tier >= 0 && tier < int(rows.size())) return &rows[size_t(tier)];
    ZVDebug::LogError(fmt::format("Unable to find the requested {} as there is no entry for tier {}.", what, tier));
    return nullptr;
}

}  // namespace

void TournamentDesign::ParseRewards(const engine::Value& document) {
    rewards_.clear();
    for (const engine::Value& tournament : ListOf(document, REWARDS_INFODOC)) {
        // The slot is added before the type is checked. If the second of three tournaments is not
        // a list, it stays as an empty entry and the third keeps index 2; the tiers below follow
        // the same rule.
        auto& tiers = rewards_.emplace_back();
        if (const engine::List* tierList = tournament.TryGet<engine::List>())
            for (const engine::Value& bands : *tierList) {
                auto& out = tiers.emplace_back();
                if (const engine::List* bandList = bands.TryGet<engine::List>())
                    for (const engine::Value& band : *bandList) {
                        const engine::Dictionary& row = DictionaryOf(band);
                        // The band's ranks are stored as written, without the shift by one that
                        // ParseTournamentTierSettings applies to its ranks.
                        out.push_back({GetValueOrDefault("Points", row, 0), GetValueOrDefault("MinRank", row, 0),
                                       GetValueOrDefault("MaxRank", row, 0), Rewards(row, "Rewards")});
                    }
            }
    }
}

void TournamentDesign::ParseTournamentTierPoints(const engine::Value& document) {
    tierPoints_.clear();
    for (const engine::Value& entry : ListOf(document, TIER_POINTS_INFODOC)) {
        const engine::Dictionary& row = DictionaryOf(entry);
        // The size before the push is the new row's position, so the stored Tier equals the index
        // that finds it.
        tierPoints_.push_back({int(tierPoints_.size()), GetValueOrDefault("MinPoints", row, 0),
                               GetValueOrDefault("MaxPoints", row, 0)});
    }
}

void TournamentDesign::ParseTournamentTierSettings(const engine::Value& document) {
    tierSettings_.clear();
    // The ranks are written from 1; a 0 still names the top rank.
    const auto fromOne = [](int rank) { return std::max(rank - 1, 0); };
    for (const engine::Value& entry : ListOf(document, TIER_SETTINGS_INFODOC)) {
        const engine::Dictionary& row = DictionaryOf(entry);
        // For example, a BucketSize of 50 with written ranks 10 and 41 is stored as 9 and 40.
        // TopStreakRanks then gives 9 + 1 = 10 and BottomStreakRanks gives 50 - 40 = 10.
        tierSettings_.push_back({int(tierSettings_.size()), GetValueOrDefault("BucketSize", row, 0),
                                 fromOne(GetValueOrDefault("MaxWinStreakRank", row, 1)),
                                 fromOne(GetValueOrDefault("MinLoseStreakRank", row, 1))});
    }
}

void TournamentDesign::ParseStages(const engine::Value& document) {
    stages_.clear();
    for (const engine::Value& tournament : ListOf(document, TOURNAMENTS_INFODOC)) {
        // Read before emplace_back, so it is the index the new element is about to get; read
        // afterwards it would be one too high.
        const int index = int(stages_.size());
        auto& tiers = stages_.emplace_back();
        if (const engine::List* tierList = tournament.TryGet<engine::List>())
            for (const engine::Value& row : *tierList) {
                const int tier = int(tiers.size());
                TournamentStageInfo stage = ParseStage(DictionaryOf(row), index, tier);
                // The two documents may differ in length. A stage with no counterpart in rewards_
                // is still added, with its reward list left as ParseStage returned it.
                if (index < int(rewards_.size()) && tier < int(rewards_[size_t(index)].size()))
                    stage.RewardInfoList = rewards_[size_t(index)][size_t(tier)];
                tiers.push_back(std::move(stage));
            }
    }
}

// Only the place of ParseRewards before ParseStages matters. The other way round, the stages would
// take their bands from an empty or earlier rewards_, while GetTournamentRewardInfoList would
// answer from the new one.
void TournamentDesign::LoadBuiltIn() {
    ParseRewards(ReadDocument(REWARDS_INFODOC));
    ParseTournamentTierPoints(ReadDocument(TIER_POINTS_INFODOC));
    ParseTournamentTierSettings(ReadDocument(TIER_SETTINGS_INFODOC));
    ParseStages(ReadDocument(TOURNAMENTS_INFODOC));
}

const TournamentStageInfo* TournamentDesign::GetTournamentStageInfo(int index, int tier) const {
    if (index < 0 || index >= int(stages_.size())) {
        ZVDebug::LogError(fmt::format(
            "Unable to find the requested TournamentStageInfo as there are none with the index {}.", index));
        return nullptr;
    }
    // Tournaments may have different numbers of tiers, so the tier is checked against this
    // tournament's own list, and the separate message tells which of the two arguments was out of
    // range.
    const auto& tiers = stages_[size_t(index)];
    if (tier < 0 || tier >= int(tiers.size())) {
        ZVDebug::LogError(fmt::format(
            "Unable to find the requested TournamentStageInfo as there is no entry for tier {} for the index {}.", tier,
            index));
        return nullptr;
    }
    return &tiers[size_t(tier)];
}

const std::vector<TournamentRewardInfo>& TournamentDesign::GetTournamentRewardInfoList(int index, int tier) const {
    // Static, so that the returned reference stays valid after the call. A caller cannot tell this
    // result from a tier whose band list is really empty; only the log shows the difference.
    static const std::vector<TournamentRewardInfo> kNone;
    if (index < 0 || index >= int(rewards_.size())) {
        ZVDebug::LogError(fmt::format(
            "Unable to find the requested TournamentRewardInfoList as there are none with the index {}.", index));
        return kNone;
    }
    const auto& tiers = rewards_[size_t(index)];
    if (tier < 0 || tier >= int(tiers.size())) {
        ZVDebug::LogError(fmt::format(
            "Unable to find the requested TournamentRewardInfoList as there is no entry for tier {} for the index {}.",
            tier, index));
        return kNone;
    }
    return tiers[size_t(tier)];
}

const TournamentTierPointsInfo* TournamentDesign::GetTournamentTierPointsInfo(int tier) const {
    return ByTier(tierPoints_, tier, "TournamentTierPointsInfo");
}

const TournamentTierSettingsInfo* TournamentDesign::GetTournamentTierSettingsInfo(int tier) const {
    return ByTier(tierSettings_, tier, "TournamentTierSettingsInfo");
}
