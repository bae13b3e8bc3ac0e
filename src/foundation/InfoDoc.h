#pragma once
// One design table read from a CSV document: the data rows in document order, each a list
// of cell texts (rows may differ in length), and the header's column names with their
// indices. Cells are read as text or converted with the invariant culture; a cell that
// cannot be read is logged and answered with the caller's default.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVEnum.h"

class InfoDoc {
public:
    using Row = std::vector<std::string>;
    using ColumnMap = std::map<std::string, int, std::less<>>;

    InfoDoc() = default;
    InfoDoc(std::vector<Row> rows, ColumnMap columns) : allRowData(std::move(rows)), allColumnIDs(std::move(columns)) {}

    /// Data rows in document order; the header row is not among them.
    std::vector<Row> allRowData;
    /// Column name (header cell text) to its 0-based index.
    ColumnMap allColumnIDs;

    /// The number of data rows.
    int GetRowCount() const { return int(allRowData.size()); }
    /// The row's cells, or nullptr when `row` is outside 0 to GetRowCount() - 1.
    const Row* GetRow(int row) const;
    bool ContainsColumn(std::string_view name) const { return allColumnIDs.find(name) != allColumnIDs.end(); }
    /// The cell text; empty when the row is outside the data rows, the column is unknown or
    /// the row has no cell at the column's index.
    const std::string& GetCellString(int row, std::string_view column) const;

    /// The cell converted to T (int and other integers, float, double, bool "True"/"False" in
    /// any case, std::string, or a ZV enumeration by member name or number) into `cell`.
    /// An empty cell gives false silently. A missing row, column or cell, or a text that does
    /// not convert, logs two errors (the column name followed by the row number, then what
    /// failed) and gives false; `cell` is `defaultVal` whenever false is returned.
    template <class T>
    bool TryGetCell(int row, std::string_view column, T& cell, T defaultVal) const;
    /// The same read, returning the cell (or `defaultVal`).
    template <class T>
    T TryGetCell(int row, std::string_view column, T defaultVal) const {
        T cell{};
        TryGetCell<T>(row, column, cell, defaultVal);
        return cell;
    }

private:
    /// The cell text, or nullptr with `failure` set to why there is none.
    const std::string* FindCell(int row, std::string_view column, std::string& failure) const;
    static void LogCellFailure(int row, std::string_view column, const std::string& failure);

    template <class T>
    static std::optional<T> Convert(const std::string& text);
};

template <class T>
std::optional<T> InfoDoc::Convert(const std::string& text) {
    namespace d = ZVTool::detail;
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (ZVEnumType<T>) {
        auto value = EnumTableOf<T>().Parse(text);
        return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
    } else if constexpr (std::is_same_v<T, bool>) {
        return d::ParseBool(text);
    } else if constexpr (std::is_integral_v<T>) {
        T value{};
        auto parsed = d::ParseInteger(text);
        return parsed && d::FitInteger(*parsed, value) ? std::optional<T>(value) : std::nullopt;
    } else if constexpr (std::is_floating_point_v<T>) {
        auto parsed = d::ParseDouble(text);
        return parsed ? std::optional<T>(static_cast<T>(*parsed)) : std::nullopt;
    } else {
        static_assert(sizeof(T) == 0, "InfoDoc::TryGetCell: unsupported cell type");
        return std::nullopt;
    }
}

template <class T>
bool InfoDoc::TryGetCell(int row, std::string_view column, T& cell, T defaultVal) const {
    cell = defaultVal;
    std::string failure;
    const std::string* text = FindCell(row, column, failure);
    if (!text) {
        LogCellFailure(row, column, failure);
        return false;
    }
    if (text->empty()) return false;
    std::optional<T> converted = Convert<T>(*text);
    if (!converted) {
        LogCellFailure(row, column, "Cannot convert '" + *text + "' to the cell's type");
        return false;
    }
    cell = std::move(*converted);
    return true;
}
