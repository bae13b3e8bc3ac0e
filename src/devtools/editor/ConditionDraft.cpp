#include "src/devtools/editor/ConditionDraft.h"

namespace StageEditor {

ConditionDraft::ConditionDraft(const GameConditionInfo& condition) : type_(condition.Type()) {
    BlockSettings rows;
    rows.AddDefaults(PlacableObjectType::Block, condition.GameConditionData());
    rows_ = rows.Rows(PlacableObjectType::Block);
}

void ConditionDraft::SwapCondition() {
    const int next = (int(type_) + 1) % (int(GameConditionType::Tournament) + 1);
    type_ = GameConditionType(next);
}

GameConditionInfo ConditionDraft::Export() const {
    BlockSettings rows;
    for (size_t i = 0; i < rows_.size(); ++i) rows.SetRow(PlacableObjectType::Block, i, rows_[i].key, rows_[i].value);
    return GameConditionInfo(type_, rows.Export(PlacableObjectType::Block));
}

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
