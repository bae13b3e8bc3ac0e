/*
 * Turns stage conditions into editable drafts and back, so that edits touch only the copies until
 * ExportDrafts builds a new list in the same order.
 */
#include "src/devtools/editor/ConditionDraft.h"

namespace StageEditor {

ConditionDraft::ConditionDraft(const GameConditionInfo& condition)
    : type_(condition.Type()), rows_(BlockSettings::RowsOf(condition.GameConditionData())) {}

void ConditionDraft::SwapCondition() {
    // The remainder makes the step past Tournament, the highest value used here, wrap to value 0,
    // so type_ stays within the declared range.
    const int next = (int(type_) + 1) % (int(GameConditionType::Tournament) + 1);
    type_ = GameConditionType(next);
}

GameConditionInfo ConditionDraft::Export() const { return GameConditionInfo(type_, BlockSettings::ExportRows(rows_)); }

std::vector<ConditionDraft> DraftsOf(const GameConditionInfos& conditions) {
    std::vector<ConditionDraft> drafts;
    for (const GameConditionInfo& condition : conditions) drafts.emplace_back(condition);
    return drafts;
}

GameConditionInfos ExportDrafts(const std::vector<ConditionDraft>& drafts) {
    GameConditionInfos conditions;
    for (const ConditionDraft& draft : drafts) conditions.push_back(draft.Export());
    return conditions;
}

}  // namespace StageEditor
