#pragma once
// The design data of the enemy kinds: "Enemies" (JSON, id -> kind) and the per-level growth
// table "EnemyGrowth" (CSV: Level, EnemyHP, EnemyDMG), read once when the singleton is
// created, growth table first, and unchanged afterwards. The battle creates enemies from
// copies of these records; the formulas read the growth table.
//
// An "Enemies" document that is not a JSON object is fatal to the run: it is reported as an
// exception to the engine log (which opens the unrecoverable error panel) and the model stays
// without kinds.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/EnemyBaseInfo.h"

ZV_ENUM(EnemyRestrictedPositionTypes, int, None = 0, Left = 1, Right = 2, LeftOnly = 3, RightOnly = 4, SidesOnly = 5,
        LeftOfEnemy = 6, LeftOfEnemyOnly = 7, RightOfEnemyOnly = 8, BehindEnemyOnly = 9)

/// Where an enemy may be placed: allowed columns and named restrictions.
struct EnemyPositionRestrictions {
    std::set<int> columnPositionsHash;
    std::vector<EnemyRestrictedPositionTypes> restrictionList;
};

class EnemyModel : public Singleton<EnemyModel> {
public:
    static constexpr std::string_view EnemyJSONFilename = "Enemies";
    static constexpr std::string_view ENEMY_GROWTH_FILENAME = "EnemyGrowth";

    /// Reads "EnemyGrowth", then "Enemies".
    EnemyModel();

    /// Adds the kinds of an "Enemies" text in document order; fails with "parsedDict is null;
    /// check Enemies for errors" when the text is not a JSON object.
    engine::Result<void> ParseEnemies(std::string_view text);
    /// Adds the rows of an "EnemyGrowth" text. Empty text logs "Could not load EnemyGrowth
    /// infodoc."; a row without a whole-number level is logged and skipped, and a level given
    /// twice is logged and keeps its first row.
    void ParseEnemyGrowth(std::string_view csvText);

    const std::map<std::string, EnemyBaseInfo, std::less<>>& AllEnemyBaseInfo() const { return allEnemyBaseInfo_; }
    const std::map<int, EnemyGrowthInfo>& AllLevelEnemyGrowthInfo() const { return allLevelEnemyGrowthInfo_; }

    /// The kind's record, or null with the error "Enemy Info is null: <id>" on the engine log.
    const EnemyBaseInfo* GetEnemyBaseInfo(std::string_view enemyID) const;
    /// The level's row, or null with an error naming the level.
    const EnemyGrowthInfo* GetEnemyGrowthInfo(int level) const;

    /// The restrictions named by `allPositions`: "[0,5]" texts add columns, other texts name
    /// an EnemyRestrictedPositionTypes; nothing when neither is given. An empty text is logged.
    static std::optional<EnemyPositionRestrictions> ParseRestrictedPositions(const engine::List& allPositions);

private:
    std::map<std::string, EnemyBaseInfo, std::less<>> allEnemyBaseInfo_;
    std::map<int, EnemyGrowthInfo> allLevelEnemyGrowthInfo_;
};
