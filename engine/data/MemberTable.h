#pragma once
// The build's table of a large JSON object document whose keys are unique (a language's texts):
// where each member's key and value lie in the document, in document order, and a hash table
// of the keys. A start that opens it finds a member by its key at once and reads no other,
// where a MemberIndex would have every key read and copied first.
//
// The table holds the size and digest of the document it was made from (MemberIndex::Digest)
// and a digest of its own bytes: a table of another text, or a damaged one, is refused, and
// the caller reads the document itself instead.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"
#include "engine/data/MemberIndex.h"

namespace engine {

class MemberTable {
public:
    /// One member: its key as the document spells it and its value's text, views into the document.
    struct Member {
        std::string_view key;
        std::string_view text;
    };

    /// The table of `document`, whose members are `members` in document order (their texts views
    /// into it). Fails, saying why, on a repeated key or on a key written with escapes: the
    /// table finds a key as the document spells it. O(size).
    static Result<Bytes> Write(std::string_view document, const std::vector<IndexedMember>& members);
    /// The table `table` of `document`, which must outlive it; fails, saying why, on a table that
    /// is damaged, of another version, or made from a text other than `document`. O(table +
    /// document) for the digests.
    static Result<MemberTable> Open(Bytes table, std::string_view document);

    /// The value's text of the member `key`, or nothing. O(key) on average.
    std::optional<std::string_view> Find(std::string_view key) const;
    /// The number of members, and the member `i` of them in document order.
    size_t size() const { return count_; }
    Member operator[](size_t i) const;

private:
    MemberTable(Bytes table, std::string_view document, size_t count, size_t slots)
        : table_(std::move(table)), document_(document), count_(count), slots_(slots) {}
    uint32_t Word(size_t at) const;

    Bytes table_;
    std::string_view document_;
    size_t count_ = 0;
    size_t slots_ = 0;  // a power of two
};

}  // namespace engine
