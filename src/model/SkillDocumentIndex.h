#pragma once
// What the skills document holds, as the hero model needs it at load: each skill entry in
// document order, where its text lies and whether it is an object. The build writes it for
// the built-in "Skills" (tools/stageindex) into "DocumentIndex/Skills" of the resource folder,
// so a start reads the index instead of checking the whole document; a document without a
// usable index is scanned here instead, to the same entries.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/data/MemberIndex.h"

class SkillDocumentIndex {
public:
    /// The tags of the entries.
    static constexpr uint8_t Skill = 0;        ///< an entry that is an object
    static constexpr uint8_t NotAnObject = 1;  ///< one that is not, skipped with an error

    /// The resource path of the built-in document's index.
    static constexpr std::string_view IndexPath = "DocumentIndex/Skills";

    /// The entries of `document`, a repeated server skill id keeping its first place and its
    /// last entry, as when the document is read whole. Checks the whole document: fails with
    /// the parser's message on one that is not a JSON object. O(document).
    static engine::Result<std::vector<engine::IndexedMember>> Scan(std::string_view document);
};
