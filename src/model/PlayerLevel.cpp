/*
 * Loads the level table and the list of level-up unlocks from two documents and answers questions
 * about them: the XP a level needs, where added XP leads, the rewards for a range of levels, and
 * which unlocks were just reached or come next. Loading must come before the queries, which only
 * read the stored table, list and maximum level. Bad level rows are logged and skipped one by one,
 * so the rest of the table still loads.
 */
#include "src/model/PlayerLevel.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"
#include "src/foundation/InfoDocs.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/RewardItemList.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/CombinedRewards.h"
#include "src/rules/PlayerLevelClimb.h"

namespace {

constexpr std::string_view kExpRequirement = "ExpRequirement";
constexpr std::string_view kLevelUpRewards = "LevelUpRewards";
constexpr std::string_view kBaseEnergy = "BaseEnergy";

constexpr std::string_view kLevelUpUnlockType = "LevelUpUnlockType";
constexpr std::string_view kLocalizationReached = "LocalizationReached";
constexpr std::string_view kLocalizationToReach = "LocalizationToReach";
constexpr std::string_view kIcon = "Icon";
constexpr std::string_view kHideUntilUnlocked = "HideUntilUnlocked";

// Takes the first listed level, which is the lowest only if the list is in ascending order.
int FirstOrZero(const std::vector<int>& levels) { return levels.empty() ? 0 : levels.front(); }

// The whole key must be a number that fits an int: "12" gives 12, while "", "12a", "+5" and an
// overflowing number give none. Leading zeros are accepted, so "07" and "7" name the same level.
std::optional<int> ParseLevelKey(std::string_view key) {
    int level = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), level);
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return level;
}

}  // namespace

int PlayerLevelUpInfo::GetUnlockLevel(LevelUpUnlockType unlockType) {
    using SV = ServerVarsModel;
    switch (unlockType) {
        case LevelUpUnlockType::Dungeon: return SV::DungeonUnlockLevel;
        case LevelUpUnlockType::ProgressionObjectives: return SV::ProgressionQuestsUnlockLevel;
        case LevelUpUnlockType::DailyObjectives: return SV::DailyQuestsUnlockLevel;
        case LevelUpUnlockType::Shop: return SV::ShopUnlockPlayerLevel;
        case LevelUpUnlockType::AssignableActiveSkills: return FirstOrZero(SV::AssignableActiveSkillUnlockLevels);
        case LevelUpUnlockType::AssignablePassiveSkills: return FirstOrZero(SV::AssignablePassiveSkillUnlockLevels);
        // A type without a case, None among them, gets the largest int, which places it behind the
        // real unlock levels.
        default: return std::numeric_limits<int>::max();
    }
}

// The display list copies unlock levels out of ServerVarsModel while it is read, so the server
// variables must be in place before this call; later changes to them don't reach entries already
// stored.
void PlayerLevels::LoadInfoDocs() {
    ReadLevelInfos(InfoDocs::LoadAsText(LEVEL_INFO_DOC));
    ReadLevelUpDisplay(InfoDocs::LoadAsText(LEVEL_UP_DISPLAY_DOC));
}

void PlayerLevels::ReadLevelInfos(std::string_view json) {
    auto parsed = engine::Value::FromJson(json);
    if (!parsed || !parsed.Value().IsDictionary()) {
        engine::Log::Error("Failed to parse " + std::string(LEVEL_INFO_DOC) + ": " +
                           (parsed ? std::string("not a JSON object") : parsed.Error()));
        return;
    }
    for (const auto& [key, value] : parsed.Value().AsDictionary()) {
        // The init-capture gives the lambda a name of its own for key, because a structured
        // binding can't be captured directly before C++20. The lambda only logs; each caller skips
        // the row itself with continue.
        auto fail = [&key = key](const std::string& why) {
            engine::Log::Error("Failed to parse PlayerLevelInfo at key: " + key);
            engine::Log::Error(why);
        };
        std::optional<int> level = ParseLevelKey(key);
        if (!level) {
            fail("the key is not a decimal level");
            continue;
        }
        // A level counts towards the maximum before its columns are read.
        maxLevel = std::max(maxLevel, *level);
        const auto* row = value.TryGet<engine::Dictionary>();
        if (!row) {
            fail("the row is not an object");
            continue;
        }
        auto requirement = ZVTool::GetValueOrDefault<std::optional<int>>(kExpRequirement, *row, std::nullopt);
        auto baseEnergy = ZVTool::GetValueOrDefault<std::optional<int>>(kBaseEnergy, *row, std::nullopt);
        // Both numbers are required, and a row lacking either is not stored. If both are missing,
        // the message names only ExpRequirement. The level has still raised maxLevel, so
        // GetRequiredXP can later be asked for a level without an entry.
        if (!requirement || !baseEnergy) {
            fail(std::string(requirement ? kBaseEnergy : kExpRequirement) + " is missing or not an integer");
            continue;
        }
        auto rewards = ZVTool::GetValueOrDefault<engine::Value>(kLevelUpRewards, *row, engine::Value());
        std::optional<engine::Dictionary> levelUpRewards;
        // Rewards are optional: a missing or non-object value leaves the optional empty, and the
        // row is stored without rewards.
        if (const auto* object = rewards.TryGet<engine::Dictionary>()) levelUpRewards = *object;
        // A level read again replaces its earlier entry.
        allPlayerLevelInfos.insert_or_assign(*level,
                                             PlayerLevelInfo(*level, *requirement, std::move(levelUpRewards), *baseEnergy));
    }
}

void PlayerLevels::ReadLevelUpDisplay(std::string_view json) {
    auto parsed = engine::Value::FromJson(json);
    if (!parsed || !parsed.Value().IsList()) {
        engine::Log::Error("Failed to parse " + std::string(LEVEL_UP_DISPLAY_DOC) + ": " +
                           (parsed ? std::string("not a JSON array") : parsed.Error()));
        return;
    }
    // Static because row is a reference that may bind to it. An element that isn't an object is
    // read as an empty one and still adds an entry, with type None and default texts.
    static const engine::Dictionary kAllDefaults;
    for (const engine::Value& element : parsed.Value().AsList()) {
        const auto* entry = element.TryGet<engine::Dictionary>();
        const engine::Dictionary& row = entry ? *entry : kAllDefaults;
        auto type = ZVTool::GetValueOrDefault<LevelUpUnlockType>(kLevelUpUnlockType, row, LevelUpUnlockType::None);
        playerLevelUpInfoList.emplace_back(PlayerLevelUpInfo::GetUnlockLevel(type),
                                           ZVTool::GetValueOrEmpty<std::string>(kLocalizationReached, row),
                                           ZVTool::GetValueOrEmpty<std::string>(kLocalizationToReach, row),
                                           ZVTool::GetValueOrEmpty<std::string>(kIcon, row),
                                           ZVTool::GetValueOrDefault<bool>(kHideUntilUnlocked, row, false));
    }
}

// A missing level is logged and answered with MISSING_REQUIREMENT, so callers must be ready for
// that value as well as a real requirement.
int PlayerLevels::GetRequiredXP(int level) const {
    auto it = allPlayerLevelInfos.find(level);
    if (it == allPlayerLevelInfos.end()) {
        engine::Log::Error("PlayerLevelInfo not found for level " + std::to_string(level));
        return MISSING_REQUIREMENT;
    }
    return it->second.expRequirement;
}

// At the maximum level or above the answer is 0 without a table lookup, so nothing is logged
// there. With a maximum of 60, level 59 gives its own requirement and level 60 gives 0.
int PlayerLevels::RequirementBelowMax(int level) const { return level < maxLevel ? GetRequiredXP(level) : 0; }

std::pair<int, int> PlayerLevels::LevelAndXpAfter(int level, int xp, int addedXP) const {
    // The climb gets its requirements through the callback, so a level without a row hands it
    // MISSING_REQUIREMENT.
    return PlayerLevelClimb::After(level, xp, addedXP, maxLevel, [this](int at) { return GetRequiredXP(at); });
}

std::vector<Item> PlayerLevels::GetLevelUpRewards(int level) const {
    auto it = allPlayerLevelInfos.find(level);
    // A level without an entry and one without rewards both give an empty list, and neither is
    // logged.
    if (it == allPlayerLevelInfos.end() || !it->second.levelUpRewards) return {};
    return RewardItemList::PlainRewards(&*it->second.levelUpRewards);
}

std::vector<Item> PlayerLevels::GetLevelUpRewards(int fromLevel, int toLevel) const {
    CombinedRewards rewards;
    // The starting level is left out because its rewards belong to an earlier climb: from 4 to 7
    // collects levels 5, 6 and 7. Equal levels collect nothing.
    for (int level = fromLevel + 1; level <= toLevel; ++level) rewards.Add(GetLevelUpRewards(level));
    return rewards.Result();
}

std::pair<std::vector<PlayerLevelUpInfo>, std::optional<PlayerLevelUpInfo>> PlayerLevels::GetPlayerLevelUpInfo(
    int oldLevel, int currentLevel) const {
    std::vector<PlayerLevelUpInfo> reached;
    const PlayerLevelUpInfo* next = nullptr;
    for (const PlayerLevelUpInfo& info : playerLevelUpInfoList) {
        // Going from level 4 to 10 with unlocks at 5, 10, 12 and 12 reports 5 and 10 as reached,
        // in list order, and the first 12 as next. A hidden entry can't be next but is reported
        // once reached.
        if (info.level > oldLevel && info.level <= currentLevel) reached.push_back(info);
        // Strictly lower: on equal levels the first in the list stays.
        if (info.level > currentLevel && !info.hideUntilUnlocked && (!next || info.level < next->level)) next = &info;
    }
    // next points into the member list, so the entry is copied and the result doesn't depend on
    // that list afterwards.
    return {std::move(reached), next ? std::optional<PlayerLevelUpInfo>(*next) : std::nullopt};
}
