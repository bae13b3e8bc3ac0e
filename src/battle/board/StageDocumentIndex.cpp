/*
 * Finds the stage entries of a JSON document without building values for them, and names the place
 * where a document's index is kept. Scan checks the document once, then walks each stage's text to
 * tag it. The entries hold views into the document, so the caller must keep that text alive and
 * unmoved.
 */
#include "src/battle/board/StageDocumentIndex.h"

#include "engine/core/JsonMembers.h"
#include "engine/core/Value.h"
#include "src/battle/board/StageDesignInfo.h"

namespace {

constexpr std::string_view kDocumentsFolder = "Documents/";
constexpr std::string_view kIndexFolder = "DocumentIndex/";

}  // namespace

engine::Result<std::vector<engine::IndexedMember>> StageDocumentIndex::Scan(std::string_view document) {
    using Entries = engine::Result<std::vector<engine::IndexedMember>>;
    engine::Result<std::vector<engine::Value::JsonMember>> stages = engine::Value::MembersOfJson(document);
    if (!stages) return Entries::Fail(stages.Error());
    std::vector<engine::IndexedMember> entries;
    for (engine::Value::JsonMember& stage : stages.Value()) {
        if (!stage.text.starts_with('{')) continue;  // not an object
        // The last "Waves" counts, as when the stage is read whole. Checked with the whole
        // document above: walked, not parsed again.
        std::string_view waves;
        for (const engine::Value::JsonMember& field : engine::MembersOfCheckedJson(stage.text))
            if (field.key == StageDesignInfo::WavesKey) waves = field.text;
        // Compares the first non-blank character after the brace with the first closing brace. In
        // "{ }" both are at 2, so there is no wave; in {"1":{}} they are at 1 and 6, so there is
        // one. A stage without the key leaves the view empty and gets NoWaves.
        const bool someWave = waves.starts_with('{') && waves.find_first_not_of(" \t\r\n", 1) != waves.find('}');
        entries.push_back({std::move(stage.key), stage.text, someWave ? Playable : NoWaves});
    }
    return entries;
}

std::string StageDocumentIndex::IndexPath(std::string_view documentPath) {
    // A path outside that folder is kept whole behind the index folder.
    if (documentPath.starts_with(kDocumentsFolder)) documentPath.remove_prefix(kDocumentsFolder.size());
    return std::string(kIndexFolder) + std::string(documentPath);
}
