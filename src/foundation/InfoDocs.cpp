#include "src/foundation/InfoDocs.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/resources/Resources.h"

namespace {

// The document's name without any directory part and without its extension.
std::string_view DocumentName(std::string_view name) {
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

// The characters outside quotes that end a cell or start a quoted text.
constexpr std::array<bool, 256> kCellBreaks = [] {
    std::array<bool, 256> table{};
    for (char c : {'"', ',', '\r', '\n'}) table[uint8_t(c)] = true;
    return table;
}();

// A quoted cell without its enclosing quotes, with every doubled quote made single.
std::string CleanQuotes(std::string_view cell) {
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        out.push_back(cell[i]);
        if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') ++i;
    }
    return out;
}

}  // namespace

std::string InfoDocs::LoadAsText(std::string_view name) { return LoadAsText(INFO_DOC_PATH, name); }

std::string InfoDocs::LoadAsText(std::string_view folder, std::string_view name) {
    std::string_view document = DocumentName(name);
    if (document.empty()) return {};
    return engine::Resources::LoadText(std::string(folder) + std::string(document)).value_or(std::string());
}

InfoDoc InfoDocs::GetInfoDoc(std::string_view name) { return ParseInfoDoc(LoadAsText(name)); }

InfoDoc InfoDocs::ParseInfoDoc(std::string_view text) {
    std::vector<InfoDoc::Row> rows;
    InfoDoc::Row row;
    size_t cellStart = 0;
    bool insideQuotes = false;
    bool hadQuotes = false;
    auto addCell = [&](size_t end) {
        std::string_view cell = text.substr(cellStart, end - cellStart);
        row.push_back(hadQuotes ? CleanQuotes(cell) : std::string(cell));
    };

    for (size_t i = 0; i < text.size(); ++i) {
        // The characters between these change nothing: skipped at once.
        if (insideQuotes) {
            i = std::min(text.find('"', i), text.size());
        } else {
            while (i < text.size() && !kCellBreaks[uint8_t(text[i])]) ++i;
        }
        if (i == text.size()) break;
        const char c = text[i];
        if (c == '"') {
            if (!insideQuotes) {
                insideQuotes = hadQuotes = true;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                ++i;  // an escaped quote; the text stays quoted
            } else {
                insideQuotes = false;
            }
        } else if (c == ',') {
            addCell(i);
            cellStart = i + 1;
            hadQuotes = false;
        } else if (c == '\r' || c == '\n') {
            addCell(i);
            rows.push_back(std::move(row));
            row.clear();
            // Only the LF of a CR LF pair is skipped: a lone CR must not eat the next row's
            // first character.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            cellStart = i + 1;
            hadQuotes = false;
        }
    }
    if (cellStart < text.size()) addCell(text.size());
    if (!insideQuotes && !text.empty() && text.back() == ',') row.emplace_back();
    if (!row.empty()) rows.push_back(std::move(row));

    if (rows.empty()) return InfoDoc();
    InfoDoc::ColumnMap columns;
    for (size_t i = 0; i < rows.front().size(); ++i) columns[rows.front()[i]] = int(i);
    rows.erase(rows.begin());
    return InfoDoc(std::move(rows), std::move(columns));
}
