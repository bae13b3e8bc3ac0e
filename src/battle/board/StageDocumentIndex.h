#pragma once
// What a stage document holds, as the stage model needs it at load: each stage entry that is
// an object, where its text lies and whether it has a wave to play. The build writes it for
// the built-in stage documents (tools/stageindex) into "DocumentIndex/" of the resource folder,
// so a start reads the index instead of checking hundreds of kilobytes of designs; a document
// without a usable index is scanned here instead, to the same entries.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/data/MemberIndex.h"

class StageDocumentIndex {
public:
    /// The tags of the entries.
    static constexpr uint8_t NoWaves = 0;
    static constexpr uint8_t Playable = 1;

    /// The stage entries of `document` in document order, the entries that are no object left
    /// out, each tagged Playable when its last "Waves" is an object with a member. Checks the
    /// whole document: fails with the parser's message on one that is not a JSON object.
    /// O(document).
    static engine::Result<std::vector<engine::IndexedMember>> Scan(std::string_view document);

    /// The resource path of the index of the document at resource path `documentPath`:
    /// "Documents/Stages" has "DocumentIndex/Stages", "Documents/AdditionalStages/Event"
    /// has "DocumentIndex/AdditionalStages/Event".
    static std::string IndexPath(std::string_view documentPath);
    /// The file extension of an index in the resource folder.
    static constexpr std::string_view IndexExtension = ".bytes";
};
