// The CSV reader of the info documents (InfoDocs::ParseInfoDoc) and the cell readers the
// models use on its tables. Each cell is read through its column's name, as text and as the
// one type its column is read as (by the column's index), so the work stays linear in the
// size of the text.

#include <string>
#include <vector>

#include "src/foundation/InfoDocs.h"
#include "src/model/ItemType.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The column name of each index (a repeated name keeps its last index, so some have none).
std::vector<const std::string*> NamesByIndex(const InfoDoc& doc) {
    std::vector<const std::string*> names;
    for (const auto& [name, index] : doc.allColumnIDs) {
        fuzzsupport::Promise(index >= 0, "a column index is never negative");
        if (size_t(index) >= names.size()) names.resize(size_t(index) + 1, nullptr);
        names[size_t(index)] = &name;
    }
    return names;
}

void ReadCell(const InfoDoc& doc, int row, size_t index, const std::string& column) {
    const std::string& text = doc.GetCellString(row, column);
    std::string asText;
    bool read = doc.TryGetCell(row, column, asText, std::string("default"));
    fuzzsupport::Promise(read ? asText == text : text.empty(), "a text cell reads as the cell's text");
    switch (index % 4) {
        case 0: (void)doc.TryGetCell(row, column, -1); break;
        case 1: (void)doc.TryGetCell(row, column, -1.0); break;
        case 2: (void)doc.TryGetCell(row, column, false); break;
        case 3: (void)doc.TryGetCell(row, column, ItemType::None); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InfoDoc doc = InfoDocs::ParseInfoDoc(fuzzsupport::Text(data, size));
    const std::vector<const std::string*> names = NamesByIndex(doc);
    for (int row = 0; row < doc.GetRowCount(); ++row) {
        const InfoDoc::Row& cells = *doc.GetRow(row);
        for (size_t index = 0; index < cells.size() && index < names.size(); ++index)
            if (names[index]) ReadCell(doc, row, index, *names[index]);
    }
    // Reads outside the table give the defaults.
    const std::string anyColumn = doc.allColumnIDs.empty() ? "" : doc.allColumnIDs.begin()->first;
    fuzzsupport::Promise(doc.GetCellString(-1, anyColumn).empty() && doc.GetCellString(doc.GetRowCount(), anyColumn).empty(),
                         "a row outside the table has no cells");
    int outside = 7;
    fuzzsupport::Promise(!doc.TryGetCell(doc.GetRowCount(), anyColumn, outside, 3) && outside == 3,
                         "a read outside the table gives the default");
    return 0;
}
