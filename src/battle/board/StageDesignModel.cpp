/*
 * Keeps stage designs by id and turns them from text into records on demand. The first call that
 * needs the store indexes the built-in documents, giving entries that hold only a piece of text;
 * GetStageDesignInfo parses that piece the first time its id is asked for and keeps the result in
 * the entry. Designs added at run time take the other path: they are parsed and built at once and
 * enter the store finished. Both paths end in Store, where the latest entry for an id wins.
 */
#include "src/battle/board/StageDesignModel.h"

#include "engine/data/MemberIndex.h"
#include "engine/resources/Resources.h"
#include "src/battle/board/StageDocumentIndex.h"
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
    // The maps compare with std::less<>, so the string_view is looked up directly without building
    // a std::string.
    auto found = library.find(id);
    if (found == library.end()) {
        ZVDebug::LogError(std::string(missing) + std::string(id));
        return nullptr;
    }
    return &found->second;
}

// The stage entries of a built-in document: from the index the build made of it when that
// index is there and fits the document, else from a check of the whole document.
engine::Result<std::vector<engine::IndexedMember>> ReadEntries(std::string_view document, std::string_view documentPath,
                                                               std::string_view documentName) {
    const std::string indexPath = StageDocumentIndex::IndexPath(documentPath);
    const std::string fallback = "; the whole document is checked instead";
    if (std::optional<std::vector<uint8_t>> index = engine::Resources::LoadBytes(indexPath)) {
        // The document is passed along with the index bytes so that the two can be matched; an
        // index that is refused is logged and the scan below takes over.
        engine::Result<std::vector<engine::IndexedMember>> read = engine::MemberIndex::Read(*index, document);
        if (read) return read;
        ZVDebug::LogError("The index " + indexPath + " of stage document " + std::string(documentName) +
                          " cannot be used: " + read.Error() + fallback);
    } else {
        ZVDebug::LogError("Stage document " + std::string(documentName) + " has no index at " + indexPath + fallback);
    }
    return StageDocumentIndex::Scan(document);
}

}  // namespace

StageDesignModel::Designs& StageDesignModel::Stored() const {
    if (designs_) return *designs_;
    // Set before any document is read, so a document that fails does not cause another attempt:
    // later calls return whatever could be stored.
    Designs& designs = designs_.emplace();
    const std::string stagesPath = std::string(InfoDocs::INFO_DOC_PATH) + std::string(StagesDocument);
    IndexStagesFromJSON(designs, InfoDocs::LoadAsText(StagesDocument), stagesPath, StagesDocument);
    // The order matters: these documents come after "Stages", and of two that define the same id,
    // the one listed later wins.
    for (const std::string& name : engine::Resources::ListFolder(ZVConst::STAGES_PATH)) {
        const std::string path = std::string(ZVConst::STAGES_PATH) + name;
        IndexStagesFromJSON(designs, InfoDocs::LoadAsText(ZVConst::STAGES_PATH, name), path, path);
    }
    return designs;
}

void StageDesignModel::IndexStagesFromJSON(Designs& designs, std::string document, std::string_view documentPath,
                                           std::string_view documentName) {
    const std::string where = "Failed to read stage document " + std::string(documentName) + ": ";
    if (document.empty()) {
        ZVDebug::LogError(where + "the document is empty or missing");
        return;
    }
    // Moved into shared storage before it is indexed, because the entries keep views into this
    // very string. Moving the string afterwards could leave those views dangling.
    auto held = std::make_shared<const std::string>(std::move(document));
    engine::Result<std::vector<engine::IndexedMember>> stages = ReadEntries(*held, documentPath, documentName);
    if (!stages) {
        ZVDebug::LogError(where + stages.Error());
        return;
    }
    for (const engine::IndexedMember& stage : stages.Value()) {
        if (stage.tag != StageDocumentIndex::Playable) {
            ZVDebug::LogError("Stage design " + stage.key + " has no waves and cannot be played; it was skipped");
            // Skipping happens before Store, so an entry without waves does not remove a design
            // that an earlier document stored under the same id.
            continue;
        }
        // Each entry shares ownership of the whole document text, which therefore lives as long as
        // some entry still points into it.
        Store(designs, stage.key, {nullptr, held, stage.text});
    }
}

void StageDesignModel::Store(Designs& designs, const std::string& id, Entry entry) {
    // Must be tested before the insert, which would make every id look known. Storing A, B and
    // then A again leaves the order A, B, with A's entry replaced as a whole.
    if (!designs.stages.count(id)) designs.order.push_back(id);
    designs.stages.insert_or_assign(id, std::move(entry));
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
        // Entries that are not objects were passed over silently above; a stage whose waves are
        // missing or empty is logged and leaves any stored design of that id in place.
        const engine::Dictionary waves = ZVTool::GetValueOrEmpty<engine::Dictionary>(StageDesignInfo::WavesKey, *stage);
        if (waves.Empty()) {
            ZVDebug::LogError("Stage design " + id + " has no waves and cannot be played; it was skipped");
            continue;
        }
        auto design = std::make_shared<const StageDesignInfo>(id, *stage, *this);
        // Stored() reads the built-in documents first if nothing has yet, so they cannot later
        // overwrite the design added here. The pointer is copied into the store before the next
        // line moves it into the result.
        if (addToDict) Store(Stored(), id, {design, nullptr, {}});
        added.push_back(std::move(design));
    }
    return added;
}

StageDesignModel::DesignPtr StageDesignModel::GetStageDesignInfo(std::string_view id) const {
    const Entry* entry = FindLogged(Stored().stages, id, "This level does not exist: ");
    if (!entry) return nullptr;
    // Only the first request builds; later ones return the same shared object. The field is
    // mutable, so it can be filled through the const entry. A failure is not remembered: the next
    // request parses and logs again.
    if (!entry->design) {
        // Checked when the document was, at load or when the build indexed it; read as data all
        // the same, since an index can only vouch for the text it was made from.
        engine::Result<engine::Value> stage = engine::Value::FromJson(entry->text);
        // Points into the parsed value, so `stage` has to stay alive until the design has been
        // built from it.
        const engine::Dictionary* fields = stage ? stage.Value().TryGet<engine::Dictionary>() : nullptr;
        if (!fields) {
            ZVDebug::LogError("Stage design " + std::string(id) + " cannot be read: " +
                              (stage ? std::string("it is not an object") : stage.Error()));
            return nullptr;
        }
        entry->design = std::make_shared<const StageDesignInfo>(std::string(id), *fields, *this);
    }
    return entry->design;
}

const ChunkInfo* StageDesignModel::GetChunkInfo(std::string_view chunkID) const {
    return FindLogged(allChunkInfo_, chunkID, "This chunk does not exist: ");
}
