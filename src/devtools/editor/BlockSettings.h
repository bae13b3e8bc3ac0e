#pragma once
// The block settings of the stage editor: key and value rows, one list per object type, that
// become the data of the next object picked for painting once a developer changed them. An
// enemy's list starts with "Level" 0 and "Size" 0 (0 keeps the kind's own footprint).

#include <map>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "src/devtools/editor/PlacedObject.h"

namespace StageEditor {

class BlockSettings {
public:
    struct Row {
        std::string key;
        std::string value;
    };

    /// The enemy rows every pick starts from.
    static engine::Dictionary DefaultBlockParams();
    /// One row per entry, its value as text.
    static std::vector<Row> RowsOf(const engine::Dictionary& entries);
    /// Key to value text over `rows` in order; rows without a key are left out and a later
    /// row with the same key replaces the earlier value.
    static engine::Dictionary ExportRows(const std::vector<Row>& rows);

    /// Every list emptied; the modified marks stay, as a developer's change holds for the run.
    void Reset();
    /// Appends RowsOf(entries) to the type's rows.
    void AddDefaults(PlacableObjectType type, const engine::Dictionary& entries);
    const std::vector<Row>& Rows(PlacableObjectType type) const;
    /// Sets row `index` of the type's list (rows up to it are added empty) and marks the type
    /// modified when the text changed.
    void SetRow(PlacableObjectType type, size_t index, std::string key, std::string value);
    bool WasModified(PlacableObjectType type) const;
    /// ExportRows of the type's rows.
    engine::Dictionary Export(PlacableObjectType type) const { return ExportRows(Rows(type)); }

private:
    std::map<PlacableObjectType, std::vector<Row>> rows_;
    std::map<PlacableObjectType, bool> modified_;
};

}  // namespace StageEditor
