/*
 * Looks cells up with bounds checks: FindCell resolves row, column and index in turn and returns
 * the text or the reason for failing, which GetCellString drops and TryGetCell passes to
 * LogCellFailure.
 */
#include "src/foundation/InfoDoc.h"

#include "src/foundation/ZVDebug.h"

const InfoDoc::Row* InfoDoc::GetRow(int row) const {
    return row >= 0 && row < GetRowCount() ? &allRowData[size_t(row)] : nullptr;
}

const std::string& InfoDoc::GetCellString(int row, std::string_view column) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string empty;
    std::string failure;
    const std::string* text = FindCell(row, column, failure);
    return text ? *text : empty;
}

const std::string* InfoDoc::FindCell(int row, std::string_view column, std::string& failure) const {
    const Row* cells = GetRow(row);
    if (!cells) {
        failure = "Row " + std::to_string(row) + " is outside the " + std::to_string(GetRowCount()) + " data rows";
        return nullptr;
    }
    auto index = allColumnIDs.find(column);
    if (index == allColumnIDs.end()) {
        failure = "No column named '" + std::string(column) + "'";
        return nullptr;
    }
    // Rows may be shorter than the header: with column index 2, a row of two cells fails here.
    if (index->second < 0 || size_t(index->second) >= cells->size()) {
        failure = "Row " + std::to_string(row) + " has no cell at index " + std::to_string(index->second);
        return nullptr;
    }
    // Points into allRowData, so it holds only until the rows change.
    return &(*cells)[size_t(index->second)];
}

void InfoDoc::LogCellFailure(int row, std::string_view column, const std::string& failure) {
    // The column name immediately followed by the row number, then what went wrong.
    ZVDebug::LogError(std::string(column) + std::to_string(row));
    ZVDebug::LogError(failure);
}
