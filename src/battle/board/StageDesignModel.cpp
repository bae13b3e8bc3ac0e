#include "src/battle/board/StageDesignModel.h"

#include "engine/resources/Resources.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

namespace {

// The entry of `id` in `library`, or null with the model's error for an empty or unknown id.
template <class Library>
auto FindLogged(const Library& library, std::string_view id, std::string_view missing)
    -> decltype(&library.begin()->second) {
    if (id.empty()) {
        ZVDebug::LogError("ID Passed in was null");
        return nullptr;
    }
    auto found = library.find(id);
    if (found == library.end()) {
        ZVDebug::LogError(std::string(missing) + std::string(id));
        return nullptr;
    }
    return &found->second;
}

}  // namespace

StageDesignModel::StageDesignModel() { LoadStages(); }

void StageDesignModel::LoadStages() {
    LoadStagesFromJSON(InfoDocs::LoadAsText(StagesDocument), StagesDocument);
    for (const std::string& name : engine::Resources::ListFolder(ZVConst::STAGES_PATH))
        LoadStagesFromJSON(InfoDocs::LoadAsText(ZVConst::STAGES_PATH, name), std::string(ZVConst::STAGES_PATH) + name);
}

std::vector<StageDesignModel::DesignPtr> StageDesignModel::LoadStagesFromJSON(std::string_view jsonString,
                                                                              std::string_view documentName) {
    const std::string where = "Failed to read stage document " + std::string(documentName) + ": ";
    if (jsonString.empty()) {
        ZVDebug::LogError(where + "the document is empty or missing");
        return {};
    }
    engine::Result<engine::Value> parsed = engine::Value::FromJson(jsonString);
    if (!parsed) {
        ZVDebug::LogError(where + parsed.Error());
        return {};
    }
    const engine::Dictionary* stages = parsed.Value().TryGet<engine::Dictionary>();
    if (!stages) {
        ZVDebug::LogError(where + "the document is not a JSON object of stages");
        return {};
    }
    return AddStagesFromJSON(*stages, true);
}

std::vector<StageDesignModel::DesignPtr> StageDesignModel::AddStagesFromJSON(const engine::Dictionary& parsedDict,
                                                                             bool addToDict) {
    std::vector<DesignPtr> added;
    for (const auto& [id, value] : parsedDict) {
        const engine::Dictionary* stage = value.TryGet<engine::Dictionary>();
        if (!stage) continue;
        const engine::Dictionary waves = ZVTool::GetValueOrEmpty<engine::Dictionary>(StageDesignInfo::WavesKey, *stage);
        if (waves.Empty()) {
            ZVDebug::LogError("Stage design " + id + " has no waves and cannot be played; it was skipped");
            continue;
        }
        auto design = std::make_shared<const StageDesignInfo>(id, *stage, *this);
        if (addToDict) {
            if (!allStageInfo_.count(id)) stageOrder_.push_back(id);
            allStageInfo_.insert_or_assign(id, design);
        }
        added.push_back(std::move(design));
    }
    return added;
}

StageDesignModel::DesignPtr StageDesignModel::GetStageDesignInfo(std::string_view id) const {
    const DesignPtr* design = FindLogged(allStageInfo_, id, "This level does not exist: ");
    return design ? *design : nullptr;
}

const ChunkInfo* StageDesignModel::GetChunkInfo(std::string_view chunkID) const {
    return FindLogged(allChunkInfo_, chunkID, "This chunk does not exist: ");
}
