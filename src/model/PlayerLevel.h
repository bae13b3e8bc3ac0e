#pragma once
// The player's level table and the level-up unlocks, read from the design documents
// "PlayerLevelInfo" and "PlayerLevelUpDisplay", with the xp arithmetic that climbs it.
//
// PlayerModel owns one PlayerLevels and keeps the player's own level and xp; everything here
// is a pure function of the tables (and of the unlock-level tunables), so the climbing rules
// are tested without a model.

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/Item.h"
#include "src/rules/PlayerLevelClimb.h"

/// The features whose unlock the level-up panel announces; the number decides the level.
ZV_ENUM(LevelUpUnlockType, int, None = 0, Dungeon = 1, ProgressionObjectives = 2, DailyObjectives = 3, Shop = 4,
        AssignableActiveSkills = 5, AssignablePassiveSkills = 6)

/// One level of the player: what it takes to leave it, what reaching it grants, and the
/// maximum of the normal energy pool while the player is at it.
class PlayerLevelInfo {
public:
    int level = 0;
    /// Xp needed to leave this level.
    int expRequirement = 0;
    /// Rewards of reaching the level, as a reward dictionary; nothing when the row has none.
    std::optional<engine::Dictionary> levelUpRewards;
    /// Maximum of the normal energy pool at this level.
    int baseEnergy = 0;

    PlayerLevelInfo(int level, int expRequirement, std::optional<engine::Dictionary> levelUpRewards, int baseEnergy)
        : level(level), expRequirement(expRequirement), levelUpRewards(std::move(levelUpRewards)),
          baseEnergy(baseEnergy) {}
};

/// One unlock shown on the level-up panel: reached, or still ahead.
class PlayerLevelUpInfo {
public:
    int level = 0;
    std::string localizationReached;
    std::string localizationToReach;
    /// Sprite name.
    std::string icon;
    /// Never offered as the next unlock.
    bool hideUntilUnlocked = false;

    PlayerLevelUpInfo(int level, std::string localizationReached, std::string localizationToReach, std::string icon,
                      bool hideUntilUnlocked)
        : level(level), localizationReached(std::move(localizationReached)),
          localizationToReach(std::move(localizationToReach)), icon(std::move(icon)),
          hideUntilUnlocked(hideUntilUnlocked) {}

    /// The player level at which `unlockType` unlocks, from the tunables; None (and any value
    /// without a tunable) gives the largest int.
    static int GetUnlockLevel(LevelUpUnlockType unlockType);
};

class PlayerLevels {
public:
    static constexpr std::string_view LEVEL_INFO_DOC = "PlayerLevelInfo";
    static constexpr std::string_view LEVEL_UP_DISPLAY_DOC = "PlayerLevelUpDisplay";
    /// The requirement of a level missing from the table: the climb stops there.
    static constexpr int MISSING_REQUIREMENT = PlayerLevelClimb::MissingRequirement;

    std::map<int, PlayerLevelInfo> allPlayerLevelInfos;
    /// In document order.
    std::vector<PlayerLevelUpInfo> playerLevelUpInfoList;
    /// The highest level: the table's, capped by the tunable once the game has loaded; -1
    /// while the table is empty.
    int maxLevel = -1;

    /// Reads the two built-in documents (InfoDocs).
    void LoadInfoDocs();
    /// Adds the rows of a "PlayerLevelInfo" text: {"<level>": {"ExpRequirement", "BaseEnergy",
    /// "LevelUpRewards"}}. A row that does not read is logged with its key and skipped; its
    /// level still raises maxLevel when the key is a number. O(rows).
    void ReadLevelInfos(std::string_view json);
    /// Appends the unlocks of a "PlayerLevelUpDisplay" text (an array of objects; an element
    /// that is not an object reads as all defaults). A text that is not an array is logged
    /// and adds nothing.
    void ReadLevelUpDisplay(std::string_view json);

    /// The level's requirement; a level missing from the table is logged and gives
    /// MISSING_REQUIREMENT.
    int GetRequiredXP(int level) const;
    /// The requirement while climbing: GetRequiredXP below maxLevel, 0 at or above it.
    int RequirementBelowMax(int level) const;
    /// (level, xp) after adding `addedXP` (not negative) to (`level`, `xp`): each requirement
    /// met levels up with the surplus carried over; xp is 0 at maxLevel, and a level at
    /// maxLevel does not move. O(levels gained).
    std::pair<int, int> LevelAndXpAfter(int level, int xp, int addedXP) const;
    /// The rewards of reaching `level`: the items of its reward dictionary, in display order;
    /// empty for a level missing from the table or without rewards.
    std::vector<Item> GetLevelUpRewards(int level) const;
    /// The rewards of every level from fromLevel + 1 to toLevel, in level order, with the
    /// combinable types summed into one item each at the end; empty unless toLevel is higher.
    std::vector<Item> GetLevelUpRewards(int fromLevel, int toLevel) const;
    /// The unlocks with oldLevel < level <= currentLevel, in list order, and the first
    /// lowest-level unlock above currentLevel that is not hidden (nothing when none).
    std::pair<std::vector<PlayerLevelUpInfo>, std::optional<PlayerLevelUpInfo>> GetPlayerLevelUpInfo(
        int oldLevel, int currentLevel) const;
};
