#pragma once
// Every stage design by stage id: the built-in "Stages" document, then each document of the
// built-in folder "Documents/AdditionalStages/" in the folder's order, read when the model is
// first asked for a design or its stages (the menus never ask, so a start to the menu reads
// none). A design added later replaces one of the same id, so an additional document
// overrides "Stages" and the stage editor's design overrides both for the rest of the run.
//
// A document that cannot be read as a JSON object is logged and adds nothing; a stage entry
// that is not an object is skipped; a stage without waves cannot be played and is logged and
// skipped, so a battle asking for it is refused like one asking for an unknown id.
//
// Each design is built from its text when first asked for: a run plays a few of the hundreds
// of stages. Where the stage entries of a built-in document lie comes from the index the build
// made of it (StageDocumentIndex); without a usable index, which is logged, the document is
// checked whole at load.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/battle/board/ChunkInfo.h"
#include "src/battle/board/StageDesignInfo.h"
#include "src/foundation/Singleton.h"

class StageDesignModel : public Singleton<StageDesignModel> {
public:
    using DesignPtr = std::shared_ptr<const StageDesignInfo>;

    /// The info document of the built-in designs.
    static constexpr std::string_view StagesDocument = "Stages";

    /// Reads nothing yet: the built-in documents are read by the first call below.
    StageDesignModel() = default;

    /// Parses `jsonString` and adds its stages (AddStagesFromJSON with addToDict true); text that
    /// is not a JSON object logs "Failed to read stage document <documentName>: ..." and gives
    /// no design. O(document).
    std::vector<DesignPtr> LoadStagesFromJSON(std::string_view jsonString,
                                              std::string_view documentName = StagesDocument);
    /// A design for every playable stage entry, in document order; with `addToDict` each is
    /// stored under its id, replacing a design stored earlier under that id.
    std::vector<DesignPtr> AddStagesFromJSON(const engine::Dictionary& parsedDict, bool addToDict);

    /// The stored stage ids, in the order in which each was first stored.
    std::vector<std::string> GetAllStages() const { return Stored().order; }
    /// The stored design; logs "ID Passed in was null" for an empty id and "This level does not
    /// exist: <id>" for an unknown one, and gives null. O(log stages), plus building the
    /// design the first time a built-in one is asked for.
    DesignPtr GetStageDesignInfo(std::string_view id) const;
    /// The shared chunk of that id; logs as GetStageDesignInfo ("This chunk does not exist: ")
    /// and gives null. Nothing fills the library, so every lookup fails.
    const ChunkInfo* GetChunkInfo(std::string_view chunkID) const;

private:
    // A stored design, or the text of a built-in one not asked for yet.
    struct Entry {
        mutable DesignPtr design;
        std::shared_ptr<const std::string> document;  // holds `text`
        std::string_view text;
    };
    struct Designs {
        std::map<std::string, Entry, std::less<>> stages;
        std::vector<std::string> order;
    };
    /// The stored designs; the first call adds "Stages", then every document of
    /// ZVConst::STAGES_PATH, as text, reading the files.
    Designs& Stored() const;
    /// Stores the stages of the built-in document at resource path `documentPath` as text.
    static void IndexStagesFromJSON(Designs& designs, std::string document, std::string_view documentPath,
                                    std::string_view documentName);
    static void Store(Designs& designs, const std::string& id, Entry entry);

    // Filled on first use (see Stored): reading the built-in documents is not a change a caller sees.
    mutable std::optional<Designs> designs_;
    std::map<std::string, ChunkInfo, std::less<>> allChunkInfo_;
};
