#include "src/battle/board/StageDesignModel.h"

#include "engine/core/JsonMembers.h"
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
    IndexStagesFromJSON(InfoDocs::LoadAsText(StagesDocument), StagesDocument);
    for (const std::string& name : engine::Resources::ListFolder(ZVConst::STAGES_PATH))
        IndexStagesFromJSON(InfoDocs::LoadAsText(ZVConst::STAGES_PATH, name), std::string(ZVConst::STAGES_PATH) + name);
}

void StageDesignModel::IndexStagesFromJSON(std::string document, std::string_view documentName) {
    const std::string where = "Failed to read stage document " + std::string(documentName) + ": ";
    if (document.empty()) {
        ZVDebug::LogError(where + "the document is empty or missing");
        return;
    }
    auto held = std::make_shared<const std::string>(std::move(document));
    engine::Result<std::vector<engine::Value::JsonMember>> stages = engine::Value::MembersOfJson(*held);
    if (!stages) {
        ZVDebug::LogError(where + stages.Error());
        return;
    }
    for (const engine::Value::JsonMember& stage : stages.Value()) {
        if (!stage.text.starts_with('{')) continue;  // not an object
        // The last "Waves" counts, as when the stage is read whole.
        std::string_view waves;
        // Checked with the whole document above: walked, not parsed again.
        for (const engine::Value::JsonMember& field : engine::MembersOfCheckedJson(stage.text))
            if (field.key == StageDesignInfo::WavesKey) waves = field.text;
        const bool someWave = waves.starts_with('{') && waves.find_first_not_of(" \t\r\n", 1) != waves.find('}');
        if (!someWave) {
            ZVDebug::LogError("Stage design " + stage.key + " has no waves and cannot be played; it was skipped");
            continue;
        }
        Store(stage.key, {nullptr, held, stage.text});
    }
}

void StageDesignModel::Store(const std::string& id, Entry entry) {
    if (!allStageInfo_.count(id)) stageOrder_.push_back(id);
    allStageInfo_.insert_or_assign(id, std::move(entry));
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
        if (addToDict) Store(id, {design, nullptr, {}});
        added.push_back(std::move(design));
    }
    return added;
}

StageDesignModel::DesignPtr StageDesignModel::GetStageDesignInfo(std::string_view id) const {
    const Entry* entry = FindLogged(allStageInfo_, id, "This level does not exist: ");
    if (!entry) return nullptr;
    if (!entry->design) {
        // The text was checked at load, so it reads as an object.
        engine::Result<engine::Value> stage = engine::Value::FromJson(entry->text);
        entry->design = std::make_shared<const StageDesignInfo>(std::string(id), stage.Value().AsDictionary(), *this);
    }
    return entry->design;
}

const ChunkInfo* StageDesignModel::GetChunkInfo(std::string_view chunkID) const {
    return FindLogged(allChunkInfo_, chunkID, "This chunk does not exist: ");
}
