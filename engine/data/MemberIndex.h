#pragma once
// The compact form of a large JSON object document, made when the game is built: where each
// member's value lies in the text, with one byte the maker found in it. A start that reads the
// index skips checking the whole document, which a build already did, and reads each member
// only when it is asked for.
//
// The index holds the size and a 64-bit digest of the document it was made from, and a CRC-32
// of its own bytes: an index of another text, or a damaged one, is refused, and the caller reads
// the document itself instead.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"

namespace engine {

/// One member of an indexed document.
struct IndexedMember {
    std::string key;
    std::string_view text;  ///< the member's value, a view into the document
    uint8_t tag = 0;        ///< what the index's maker recorded of the value
};

class MemberIndex {
public:
    /// The index of `document`, whose members are `members` (their texts views into it). O(size).
    static Bytes Write(std::string_view document, const std::vector<IndexedMember>& members);
    /// The members `index` records, their texts viewing `document`; fails, saying why, on an
    /// index that is damaged, of another version, or made from a text other than `document`.
    /// O(document) for its checksum, O(members) besides.
    static Result<std::vector<IndexedMember>> Read(ByteView index, std::string_view document);
    /// The 64-bit digest an index keeps of its document. O(size), eight bytes a step.
    static uint64_t Digest(std::string_view text);
};

}  // namespace engine
