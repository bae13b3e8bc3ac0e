#pragma once
// One win or lose condition as the conditions panel edits it: its type and its parameter rows.
// The type button steps to the next type after the shown one; a row without a key is no
// parameter, so an untouched empty row adds nothing to the stage.

#include <string>
#include <vector>

#include "src/battle/board/GameConditionInfo.h"
#include "src/devtools/editor/BlockSettings.h"

namespace StageEditor {

class ConditionDraft {
public:
    using Row = BlockSettings::Row;

    ConditionDraft() = default;
    /// The condition's type and its parameters, one row each in the design's order.
    explicit ConditionDraft(const GameConditionInfo& condition);

    GameConditionType Type() const { return type_; }
    /// The next type in declared order, after Tournament None again.
    void SwapCondition();
    std::vector<Row>& Rows() { return rows_; }
    const std::vector<Row>& Rows() const { return rows_; }
    /// The condition with the rows that have a key, each value as text as the design holds it
    /// (a later equal key replaces the earlier).
    GameConditionInfo Export() const;

private:
    GameConditionType type_ = GameConditionType::None;
    std::vector<Row> rows_;
};

/// Every condition of a list as drafts, and back.
std::vector<ConditionDraft> DraftsOf(const GameConditionInfos& conditions);
GameConditionInfos ExportDrafts(const std::vector<ConditionDraft>& drafts);

}  // namespace StageEditor
