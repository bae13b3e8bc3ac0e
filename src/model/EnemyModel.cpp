/*
 * Loads the enemy kinds and the growth rows on first demand, looks them up by id or level, and
 * parses placement restrictions. The lookups and both public parse methods go through Tables, so
 * text added by a caller is merged into data that has already been read from the documents. A
 * repeated kind id replaces the earlier record, while a repeated level keeps its first row. A bad
 * entry or row is logged and skipped, and the rest still load.
 */
#include "src/model/EnemyModel.h"

#include "engine/core/Log.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr std::string_view kLevel = "Level";
constexpr std::string_view kEnemyHP = "EnemyHP";
constexpr std::string_view kEnemyDMG = "EnemyDMG";

}  // namespace

// The tables are created before the documents are read, so a document that fails leaves its table
// empty. Later calls return that table as it is, without reading or reporting again.
EnemyModel::ReadTables& EnemyModel::Tables() const {
    if (tables_) return *tables_;
    ReadTables& tables = tables_.emplace();
    AddGrowthRows(tables.growth, InfoDocs::LoadAsText(ENEMY_GROWTH_FILENAME));
    if (auto loaded = AddKinds(tables.kinds, InfoDocs::LoadAsText(EnemyJSONFilename)); !loaded)
        engine::Log::Exception(loaded.Error(), "EnemyModel");
    return tables;
}

// Unlike the first read in Tables, which logs the failure itself, this hands the failure to the
// caller.
engine::Result<void> EnemyModel::ParseEnemies(std::string_view text) { return AddKinds(Tables().kinds, text); }

void EnemyModel::ParseEnemyGrowth(std::string_view csvText) { AddGrowthRows(Tables().growth, csvText); }

engine::Result<void> EnemyModel::AddKinds(KindTable& kinds, std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    if (!parsed || !parsed.Value().IsDictionary())
        return engine::Result<void>::Fail("parsedDict is null; check Enemies for errors");
    for (const auto& [id, record] : parsed.Value().AsDictionary()) {
        const engine::Dictionary* fields = record.TryGet<engine::Dictionary>();
        if (!fields) {
            ZVDebug::LogError("Enemies: the entry of " + id + " is not an object; skipped");
            continue;
        }
        // Assigning overwrites the record inside its map node. A pointer from GetEnemyBaseInfo
        // therefore stays valid, but shows the new values afterwards.
        kinds.insert_or_assign(id, EnemyBaseInfo::FromDocument(id, *fields));
    }
    return {};
}

void EnemyModel::AddGrowthRows(GrowthTable& growth, std::string_view csvText) {
    if (csvText.empty()) {
        ZVDebug::LogError("Could not load EnemyGrowth infodoc.");
        return;
    }
    InfoDoc table = InfoDocs::ParseInfoDoc(csvText);
    for (int row = 0; row < table.GetRowCount(); ++row) {
        int level = 0;
        if (!table.TryGetCell(row, kLevel, level, 0)) {
            // Messages count rows from 1, so row index 0 is reported as row 1.
            ZVDebug::LogError(ZVTool::Format("EnemyGrowth: row {0} has no whole-number level; skipped", row + 1));
            continue;
        }
        const EnemyGrowthInfo rowGrowth{table.TryGetCell<float>(row, kEnemyHP, 0), table.TryGetCell<float>(row, kEnemyDMG, 0)};
        if (!growth.emplace(level, rowGrowth).second)
            ZVDebug::LogError(ZVTool::Format("EnemyGrowth: level {0} is given twice; its first row stays", level));
    }
}

// The pointer leads into the model's own table and lives as long as that table does. The map's
// transparent comparison lets the id be searched without building a string.
const EnemyBaseInfo* EnemyModel::GetEnemyBaseInfo(std::string_view enemyID) const {
    const KindTable& kinds = Tables().kinds;
    auto found = kinds.find(enemyID);
    if (found != kinds.end()) return &found->second;
    engine::Log::Error("Enemy Info is null: " + std::string(enemyID), "EnemyModel");
    return nullptr;
}

const EnemyGrowthInfo* EnemyModel::GetEnemyGrowthInfo(int level) const {
    const GrowthTable& growth = Tables().growth;
    auto found = growth.find(level);
    if (found != growth.end()) return &found->second;
    ZVDebug::LogError(ZVTool::Format("No EnemyGrowth row for level {0}", level));
    return nullptr;
}

std::optional<EnemyPositionRestrictions> EnemyModel::ParseRestrictedPositions(const engine::List& allPositions) {
    EnemyPositionRestrictions restrictions;
    for (const engine::Value& value : allPositions) {
        std::string text = ZVTool::detail::TextForm(value);
        if (text.empty()) {
            ZVDebug::LogError("One of the restrictions was empty");
            continue;
        }
        // A text of one character cannot pass both tests, so the length is at least 2 here and the
        // subtraction below cannot wrap.
        if (text.front() == '[' && text.back() == ']') {
            std::string_view inside = std::string_view(text).substr(1, text.size() - 2);
            // For "[0,5]" the pieces are "0" and "5". "[]" adds nothing, and "[3,]" adds just
            // column 3, because nothing is left after the comma. A bad piece is logged and the
            // remaining ones are still read.
            while (!inside.empty()) {
                size_t comma = inside.find(',');
                std::string_view piece = inside.substr(0, comma);
                auto number = ZVTool::detail::ParseInteger(piece);
                int column = 0;
                if (number && ZVTool::detail::FitInteger(*number, column))
                    restrictions.columnPositionsHash.insert(column);
                else
                    ZVDebug::LogError("Restricted position column is not a number: " + std::string(piece));
                if (comma == std::string_view::npos) break;
                inside.remove_prefix(comma + 1);
            }
            continue;
        }
        restrictions.restrictionList.push_back(ZVTool::GetEnum<EnemyRestrictedPositionTypes>(text));
    }
    // A list whose texts yielded nothing, such as one holding only "[]", counts as no restriction
    // at all.
    if (restrictions.columnPositionsHash.empty() && restrictions.restrictionList.empty()) return std::nullopt;
    return restrictions;
}
