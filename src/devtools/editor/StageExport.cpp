/*
 * Turns a stage id into a stage document by passing the design through the editor's own Stage.
 * ExportStageDocument works in memory and stops at the first refusal: the lookup, the load into
 * the Stage, then a check of the generated text. ExportStageToFile calls it first and looks at the
 * path only when the status is Done, so a refused stage leaves an existing file as it was.
 */
#include "src/devtools/editor/StageExport.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/devtools/editor/StageFromDesign.h"
#include "src/devtools/editor/StagePlayability.h"
#include "src/model/EnemyModel.h"
#include "src/model/ServerVarsModel.h"

namespace StageEditor {

StageExport ExportStageDocument(std::string_view stageId) {
    StageExport exported;
    StageDesignModel* designs = StageDesignModel::instance();
    // With no StageDesignModel the design is null too, so that case is refused like an unknown id.
    // Past the check below, designs is known to be set, which the later dereference needs.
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
    // The check reads the generated text, not the Stage, so it judges exactly what would be
    // written. Only the first problem is reported, to keep the message to one line.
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
        // The id is a string_view and need not end in a null, so its length is passed with it.
        std::fprintf(stderr, "brackenfall: --export-stage %.*s: %s\n", int(stageId.size()), stageId.data(),
                     exported.message.c_str());
        return exported.status;
    }
    // Only a regular file is replaced, never a FIFO (whose open would wait for a reader), a
    // device, a folder or a link; a missing file is made, owner-only.
    struct stat info {};
    std::string refused;
    // lstat describes a link itself, where stat would follow it and report the target. ENOENT is
    // the one failure let through.
    if (::lstat(file.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) refused = "a link, not a regular file";
        else if (!S_ISREG(info.st_mode)) refused = "not a regular file";
    } else if (errno != ENOENT) {
        refused = std::strerror(errno);
    }
    if (refused.empty())
        if (const engine::Result<void> written = engine::Files::WriteAtomic(file, exported.document); !written) {
            // The reason without the path the line names already.
            const std::string named = "Failed to write " + file.string() + ": ";
            // rfind from position 0 tests for a prefix: "Failed to write out.json: disk full" is
            // cut to "disk full", and any other text is kept whole.
            refused = written.Error().rfind(named, 0) == 0 ? written.Error().substr(named.size()) : written.Error();
        }
    if (!refused.empty()) {
        std::fprintf(stderr, "brackenfall: --export-stage: cannot write %s: %s\n", file.string().c_str(), refused.c_str());
        return ExitStatus::DataFolderUnusable;
    }
    return ExitStatus::Done;
}

}  // namespace StageEditor
