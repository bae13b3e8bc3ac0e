#include "engine/data/MemberTable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>

namespace engine {

namespace {

// Little-endian throughout:
//   "BFMT", version (u32), document size (u64), document digest (u64), member count (u32),
//   slot count (u32, a power of two),
//   per member in document order: key offset, key size, value offset, value size (u32 each),
//   per slot: 0 for an empty one, else the number of its member plus one (u32),
//   then the digest of every byte before it (u64).
constexpr char kMagic[4] = {'B', 'F', 'M', 'T'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 4 + 4 + 8 + 8 + 4 + 4;
constexpr size_t kMemberSize = 16;
constexpr size_t kTrailerSize = 8;

// FNV-1a: the same on every machine and build, as a table made by one and read by another needs.
uint64_t KeyHash(std::string_view key) {
    uint64_t hash = 0xCBF29CE484222325;
    for (unsigned char c : key) hash = (hash ^ c) * 0x100000001B3;
    return hash;
}

void Put(Bytes& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

uint64_t Get(const Bytes& bytes, size_t at, int count) {
    uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(&value, bytes.data() + at, size_t(count));
    else
        for (int i = 0; i < count; ++i) value |= uint64_t(bytes[at + size_t(i)]) << (8 * i);
    return value;
}

// Where the key of the member whose value starts at `value` lies in `document`, as written
// there: `"key"` then a colon, with blanks around it. Nothing when the key is not written as
// `key` spells it (escapes).
std::optional<size_t> KeyOffset(std::string_view document, const char* value, std::string_view key) {
    size_t at = size_t(value - document.data());
    auto skipBlanks = [&] {
        while (at > 0 && (document[at - 1] == ' ' || document[at - 1] == '\t' || document[at - 1] == '\n' ||
                          document[at - 1] == '\r'))
            --at;
    };
    skipBlanks();
    if (at == 0 || document[at - 1] != ':') return std::nullopt;
    --at;
    skipBlanks();
    if (at == 0 || document[at - 1] != '"') return std::nullopt;
    const size_t end = at - 1;
    if (end < key.size() + 1) return std::nullopt;
    const size_t start = end - key.size();
    if (document[start - 1] != '"' || document.substr(start, key.size()) != key ||
        key.find('\\') != std::string_view::npos)
        return std::nullopt;
    return start;
}

}  // namespace

Result<Bytes> MemberTable::Write(std::string_view document, const std::vector<IndexedMember>& members) {
    using Table = Result<Bytes>;
    if (document.size() > std::numeric_limits<uint32_t>::max()) return Table::Fail("the document is too large");
    const size_t slots = std::bit_ceil(std::max<size_t>(1, 2 * members.size()));
    Bytes out(kMagic, kMagic + sizeof kMagic);
    Put(out, kVersion, 4);
    Put(out, document.size(), 8);
    Put(out, MemberIndex::Digest(document), 8);
    Put(out, members.size(), 4);
    Put(out, slots, 4);
    std::vector<uint32_t> slotMembers(slots, 0);
    std::unordered_set<std::string_view> keys;
    for (size_t i = 0; i < members.size(); ++i) {
        const IndexedMember& member = members[i];
        const std::optional<size_t> keyOffset = KeyOffset(document, member.text.data(), member.key);
        if (!keyOffset) return Table::Fail("the key \"" + member.key + "\" is written with escapes");
        if (!keys.insert(member.key).second) return Table::Fail("the key \"" + member.key + "\" repeats");
        Put(out, *keyOffset, 4);
        Put(out, member.key.size(), 4);
        Put(out, uint64_t(member.text.data() - document.data()), 4);
        Put(out, member.text.size(), 4);
        size_t slot = KeyHash(member.key) & (slots - 1);
        while (slotMembers[slot] != 0) slot = (slot + 1) & (slots - 1);
        slotMembers[slot] = uint32_t(i + 1);
    }
    for (uint32_t slot : slotMembers) Put(out, slot, 4);
    Put(out, MemberIndex::Digest({reinterpret_cast<const char*>(out.data()), out.size()}), 8);
    return out;
}

Result<MemberTable> MemberTable::Open(Bytes table, std::string_view document) {
    using Opened = Result<MemberTable>;
    if (table.size() < kHeaderSize + kTrailerSize) return Opened::Fail("the table is too short");
    const size_t body = table.size() - kTrailerSize;
    if (MemberIndex::Digest({reinterpret_cast<const char*>(table.data()), body}) != Get(table, body, 8))
        return Opened::Fail("the table is damaged");
    if (std::memcmp(table.data(), kMagic, sizeof kMagic) != 0) return Opened::Fail("the table is of another kind");
    if (const uint64_t version = Get(table, 4, 4); version != kVersion)
        return Opened::Fail("the table is of version " + std::to_string(version));
    if (Get(table, 8, 8) != document.size() || Get(table, 16, 8) != MemberIndex::Digest(document))
        return Opened::Fail("the table was made from another text of the document");
    const uint64_t count = Get(table, 24, 4), slots = Get(table, 28, 4);
    if (!std::has_single_bit(slots) || slots <= count || kHeaderSize + count * kMemberSize + slots * 4 != body)
        return Opened::Fail("the table is damaged");
    MemberTable opened(std::move(table), document, size_t(count), size_t(slots));
    // Every place is checked once here, so that a lookup needs no check.
    for (size_t i = 0; i < opened.count_; ++i) {
        const size_t at = kHeaderSize + i * kMemberSize;
        for (size_t part = 0; part < 2; ++part) {
            const uint64_t offset = opened.Word(at + 8 * part), size = opened.Word(at + 8 * part + 4);
            if (offset > document.size() || size > document.size() - offset)
                return Opened::Fail("the table points outside the document");
        }
    }
    const size_t slotsAt = kHeaderSize + opened.count_ * kMemberSize;
    for (size_t slot = 0; slot < opened.slots_; ++slot)
        if (opened.Word(slotsAt + 4 * slot) > count) return Opened::Fail("the table is damaged");
    return opened;
}

uint32_t MemberTable::Word(size_t at) const { return uint32_t(Get(table_, at, 4)); }

MemberTable::Member MemberTable::operator[](size_t i) const {
    const size_t at = kHeaderSize + i * kMemberSize;
    return {document_.substr(Word(at), Word(at + 4)), document_.substr(Word(at + 8), Word(at + 12))};
}

std::optional<std::string_view> MemberTable::Find(std::string_view key) const {
    const size_t slotsAt = kHeaderSize + count_ * kMemberSize;
    // A table has more slots than members, so a probe always ends at an empty slot; a damaged
    // table whose slots are all full is still walked once at most.
    size_t slot = KeyHash(key) & (slots_ - 1);
    for (size_t probes = 0; probes < slots_; ++probes, slot = (slot + 1) & (slots_ - 1)) {
        const uint32_t member = Word(slotsAt + 4 * slot);
        if (member == 0) return std::nullopt;
        const Member found = (*this)[member - 1];
        if (found.key == key) return found.text;
    }
    return std::nullopt;
}

}  // namespace engine
