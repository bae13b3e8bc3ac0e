/*
 * Keeps editable text rows for each object type and turns them back into a dictionary on export.
 * Values become text on the way in and stay text on the way out, so a default of 0 is exported as
 * the string "0". The modified marks are kept apart from the rows, so defaults can be added
 * without counting as a change.
 */
#include "src/devtools/editor/BlockSettings.h"

namespace StageEditor {

engine::Dictionary BlockSettings::DefaultBlockParams() {
    engine::Dictionary params;
    params.Set("Level", engine::Value(0));
    params.Set("Size", engine::Value(0));
    return params;
}

void BlockSettings::Reset() { rows_.clear(); }

std::vector<BlockSettings::Row> BlockSettings::RowsOf(const engine::Dictionary& entries) {
    std::vector<Row> rows;
    for (const auto& [key, value] : entries)
        rows.push_back({std::string(key), value.IsString() ? value.AsString() : engine::ToJson(value)});
    return rows;
}

engine::Dictionary BlockSettings::ExportRows(const std::vector<Row>& rows) {
    engine::Dictionary data;
    for (const Row& row : rows)
        if (!row.key.empty()) data.Set(row.key, engine::Value(row.value));
    return data;
}

void BlockSettings::AddDefaults(PlacableObjectType type, const engine::Dictionary& entries) {
    std::vector<Row>& rows = rows_[type];
    for (Row& row : RowsOf(entries)) rows.push_back(std::move(row));
}

const std::vector<BlockSettings::Row>& BlockSettings::Rows(PlacableObjectType type) const {
    // One shared empty list gives the returned reference something lasting to point to, without
    // adding an entry for the type.
    static const std::vector<Row> none;
    auto found = rows_.find(type);
    return found == rows_.end() ? none : found->second;
}

void BlockSettings::SetRow(PlacableObjectType type, size_t index, std::string key, std::string value) {
    std::vector<Row>& rows = rows_[type];
    if (rows.size() <= index) rows.resize(index + 1);
    Row& row = rows[index];
    // Setting the same text again leaves the mark alone, though the list may already have grown to
    // hold the index.
    if (row.key == key && row.value == value) return;
    row = {std::move(key), std::move(value)};
    modified_[type] = true;
}

bool BlockSettings::WasModified(PlacableObjectType type) const {
    auto found = modified_.find(type);
    return found != modified_.end() && found->second;
}


}  // namespace StageEditor
