#pragma once
// Whether the battle can play the stage being edited, asked before the editor tests or writes
// it: the document is written, read back by the battle's own loader and put through the
// battle's design check (conditions, kinds, rows, cells on the board); a stage without a
// single enemy the battle would bring (in the random mode, one in a chunk) is refused too, as a
// battle of it would be won before it starts.

#include <string>
#include <vector>

#include "src/battle/board/StageDesignModel.h"
#include "src/devtools/editor/Stage.h"

namespace StageEditor {

struct StagePlayability {
    /// The design the battle would play; null when the document does not read as one.
    StageDesignModel::DesignPtr design;
    /// One message per problem; empty when the battle can play it.
    std::vector<std::string> problems;
};

/// Reads `document` (the stage's written text) with `designs`' loader without storing it
/// and checks it. O(document).
StagePlayability CheckStagePlayable(const std::string& document, StageDesignModel& designs);

}  // namespace StageEditor
