#include "src/devtools/editor/StageExport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/core/Random.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/devtools/editor/StageFromDesign.h"
#include "src/devtools/editor/StagePlayability.h"
#include "src/model/EnemyModel.h"
#include "src/model/ServerVarsModel.h"

namespace StageEditor {

StageExport ExportStageDocument(std::string_view stageId) {
    StageExport exported;
    StageDesignModel* designs = StageDesignModel::instance();
    StageDesignModel::DesignPtr design = designs ? designs->GetStageDesignInfo(stageId) : nullptr;
    if (!design) {
        exported.status = ExitStatus::BattleRefused;
        exported.message = "no stage design \"" + std::string(stageId) + "\"";
        return exported;
    }
    // The wave names are not written: any seed gives the same document.
    engine::Random names;
    Stage stage(names);
    const std::string problem = LoadStageFromDesign(*design, EnemyModel::instance(), ServerVarsModel::StageWidth,
                                                    ServerVarsModel::StageHeight, stage);
    if (!problem.empty()) {
        exported.status = ExitStatus::StageNotEditable;
        exported.message = "the editor cannot hold it: " + problem;
        return exported;
    }
    std::string document = stage.GenerateJSON();
    const StagePlayability playable = CheckStagePlayable(document, *designs);
    if (!playable.problems.empty()) {
        exported.status = ExitStatus::StageNotEditable;
        exported.message = "the battle cannot play it: " + playable.problems.front();
        return exported;
    }
    exported.document = std::move(document);
    return exported;
}

ExitStatus ExportStageToFile(std::string_view stageId, const std::filesystem::path& file) {
    const StageExport exported = ExportStageDocument(stageId);
    if (exported.status != ExitStatus::Done) {
        std::fprintf(stderr, "brackenfall: --export-stage %.*s: %s\n", int(stageId.size()), stageId.data(),
                     exported.message.c_str());
        return exported.status;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << exported.document;
    if (out) out.close();
    if (!out) {
        std::fprintf(stderr, "brackenfall: --export-stage: cannot write %s: %s\n", file.string().c_str(),
                     std::strerror(errno));
        return ExitStatus::DataFolderUnusable;
    }
    return ExitStatus::Done;
}

}  // namespace StageEditor
