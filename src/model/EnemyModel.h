#pragma once
// The design data of the enemy kinds: "Enemies" (JSON, id -> kind) and the per-level growth
// table "EnemyGrowth" (CSV: Level, EnemyHP, EnemyDMG), read once, growth table first, when a
// table is first asked for, and unchanged afterwards. The menus never ask, so a start to the
// menu reads neither. The battle creates enemies from copies of these records; the formulas
// read the growth table.
//
// An "Enemies" document that is not a JSON object is fatal to the run: it is reported as an
// exception to the engine log (which opens the unrecoverable error panel) when it is read,
// and the model stays without kinds.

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

    using KindTable = std::map<std::string, EnemyBaseInfo, std::less<>>;
    using GrowthTable = std::map<int, EnemyGrowthInfo>;

    /// Reads nothing yet: the documents are read by the first call below.
    EnemyModel() = default;

    /// Adds the kinds of an "Enemies" text in document order, after the documents' own;
    /// fails with "parsedDict is null; check Enemies for errors" when the text is not a JSON
    /// object.
    engine::Result<void> ParseEnemies(std::string_view text);
    /// Adds the rows of an "EnemyGrowth" text after the document's own. Empty text logs
    /// "Could not load EnemyGrowth infodoc."; a row without a whole-number level is logged and
    /// skipped, and a level given twice is logged and keeps its first row.
    void ParseEnemyGrowth(std::string_view csvText);

    const KindTable& AllEnemyBaseInfo() const { return Tables().kinds; }
    const GrowthTable& AllLevelEnemyGrowthInfo() const { return Tables().growth; }

    /// The kind's record, or null with the error "Enemy Info is null: <id>" on the engine log.
    const EnemyBaseInfo* GetEnemyBaseInfo(std::string_view enemyID) const;
    /// The level's row, or null with an error naming the level.
    const EnemyGrowthInfo* GetEnemyGrowthInfo(int level) const;

    /// The restrictions named by `allPositions`: "[0,5]" texts add columns, other texts name
    /// an EnemyRestrictedPositionTypes; nothing when neither is given. An empty text is logged.
    static std::optional<EnemyPositionRestrictions> ParseRestrictedPositions(const engine::List& allPositions);

private:
    struct ReadTables {
        KindTable kinds;
        GrowthTable growth;
    };
    /// The tables, read from "EnemyGrowth", then "Enemies", by the first call.
    ReadTables& Tables() const;
    static engine::Result<void> AddKinds(KindTable& kinds, std::string_view text);
    static void AddGrowthRows(GrowthTable& growth, std::string_view csvText);

    // Filled on first use (see Tables): reading is not a change a caller sees.
    mutable std::optional<ReadTables> tables_;
};
