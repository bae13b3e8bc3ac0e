#pragma once
// The built-in design documents: text documents under the resource folder "Documents/",
// looked up by name without extension, read whole as text (JSON documents) or parsed as a
// CSV table with a header row (InfoDoc). Every model that owns design data reads it here,
// usually once when it is created. Documents downloaded by the updater are not consulted.

#include <string>
#include <string_view>

#include "src/foundation/InfoDoc.h"

class InfoDocs {
public:
    /// The built-in documents' folder (the value of ZVConst.INFO_DOC_PATH).
    static constexpr std::string_view INFO_DOC_PATH = "Documents/";

    /// LoadAsText(INFO_DOC_PATH, name).
    static std::string LoadAsText(std::string_view name);
    /// The text of the built-in document `folder` + `name` without its directory part and
    /// extension ("RankInfo.json" reads "RankInfo"); empty when there is no such document.
    /// Not logged: each reader decides what a missing document means. Reads the file.
    static std::string LoadAsText(std::string_view folder, std::string_view name);
    /// The document parsed as a table (ParseInfoDoc); an empty or missing one gives an empty table.
    static InfoDoc GetInfoDoc(std::string_view name);

    /// A CSV text as a table: the first row names the columns (a repeated name keeps its
    /// last index), the others are the data rows. Cells are split at commas outside double
    /// quotes; a quoted cell loses its enclosing quotes and "" inside reads as one quote;
    /// commas and line breaks inside quotes stay in the cell. LF, CR LF and a lone CR end a
    /// row; a trailing line break adds no row, an empty line adds a row of one empty cell, and
    /// a trailing comma adds an empty cell. O(length).
    static InfoDoc ParseInfoDoc(std::string_view text);
};
