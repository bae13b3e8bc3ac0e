/*
 * Keeps the waves and settings of an edited stage and writes them as JSON text, assembled by hand
 * so that tabs and member order are fixed. GenerateJSON nests a win block, a lose block and then
 * the text of each wave in list order. A new stage starts with one wave. Waves are held by
 * pointer, so a Wave keeps its address while others are added, swapped or removed.
 */
#include "src/devtools/editor/Stage.h"

#include <algorithm>

#include "src/battle/board/StageDesignInfo.h"
#include "src/foundation/DictionaryReaders.h"

namespace StageEditor {

Stage::Stage(engine::Random& random) : random_(random) { AddWave(); }

Wave& Stage::AddWave() {
    waves_.push_back(std::make_unique<Wave>("W" + std::to_string(random_.Range(0, 1000))));
    return *waves_.back();
}

void Stage::DeleteWave(size_t index) {
    if (index < waves_.size()) waves_.erase(waves_.begin() + std::ptrdiff_t(index));
}

void Stage::NextSpawnMode() { spawnMode_ = ZVTool::GetNextEnumValue(spawnMode_); }

int Stage::GetInitialRowCountForSpawnMode(CoreGameSpawnMode mode, int rowCount, int stageHeight) {
    const int highest = mode == CoreGameSpawnMode::Random ? stageHeight - 1 : stageHeight;
    // The upper bound is raised to at least 1 because std::clamp needs a low bound no greater than
    // the high one. For a height of 9, a count of 12 becomes 9 in Default mode and 8 in Random
    // mode.
    return std::clamp(rowCount, 1, std::max(1, highest));
}

std::string GenerateConditionBlock(std::string_view key, const GameConditionInfos& conditions) {
    std::string text = "\t\t\t\"" + std::string(key) + "\":{\n";
    for (size_t i = 0; i < conditions.size(); ++i) {
        text += "\t\t\t\t\"" + ZVTool::GetEnumString(conditions[i].Type()) + "\":{\n";
        const engine::Dictionary data = conditions[i].GameConditionData();
        size_t written = 0;
        for (const auto& [name, value] : data)
            text += "\t\t\t\t\t" + QuotedText(name) + ":" + DocumentValue(value) + (++written < data.Size() ? ",\n" : "\n");
        text += "\t\t\t\t}" + std::string(i + 1 < conditions.size() ? ",\n" : "\n");
    }
    return text + "\t\t\t}";
}

std::string Stage::GenerateJSON(std::string_view baseIndent) const {
    const std::string one = std::string(baseIndent) + "\t";
    const std::string two = one + "\t";
    const std::string three = two + "\t";
    std::string text = "{\n";
    text += one + QuotedText(stageName_) + ":{\n";
    text += two + "\"SpawnMode\":\"" + ZVTool::GetEnumString(spawnMode_) + "\",\n";
    text += two + "\"NoRepeats\":\"" + (noRepeats_ ? "True" : "False") + "\",\n";
    text += two + "\"GameConditions\":{\n";
    text += GenerateConditionBlock(StageDesignInfo::WinConditionKey, winConditions_) + ",\n";
    text += GenerateConditionBlock(StageDesignInfo::LoseConditionKey, loseConditions_) + "\n";
    text += two + "},\n";
    text += two + "\"Waves\":{\n";
    for (size_t i = 0; i < waves_.size(); ++i) {
        // The name comes from the position, so after a swap or a deletion the names still run from
        // "Wave0" without a gap.
        text += three + "\"Wave" + std::to_string(i) + "\": {\n";
        text += waves_[i]->GenerateJSON();
        text += three + "}" + (i + 1 < waves_.size() ? ",\n" : "\n");
    }
    text += two + "}\n";
    text += one + "}\n";
    return text + "}";
}

}  // namespace StageEditor
