#pragma once
// The editor's document and writer for scripts (--export-stage): a stage design, by id as a
// battle takes it, loaded into the editor's document and written back as a stage document.
// Reads and writes no save: only the built-in documents and the file it is given.

#include <filesystem>
#include <string>
#include <string_view>

#include "src/app/ExitStatus.h"

namespace StageEditor {

struct StageExport {
    ExitStatus status = ExitStatus::Done;
    /// The written document when the status is Done; else empty.
    std::string document;
    /// Why it was refused (one line); empty when the status is Done.
    std::string message;
};

/// The document of stage `stageId`: BattleRefused for an unknown id, StageNotEditable for a
/// design the editor cannot hold or the battle cannot play.
StageExport ExportStageDocument(std::string_view stageId);

/// Writes the document of `stageId` to `file`; a refusal or a write that fails is said on
/// stderr in one line, and a file that cannot be written gives DataFolderUnusable.
ExitStatus ExportStageToFile(std::string_view stageId, const std::filesystem::path& file);

}  // namespace StageEditor
