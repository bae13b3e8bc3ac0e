#include "engine/data/MemberIndex.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Little-endian throughout:
//   "BFMI", version (u32), document size (u64), document digest (u64), member count (u32),
//   per member: key size (u32), key bytes, value offset (u32), value size (u32), tag (u8),
//   then the CRC-32 of every byte before it (u32).
constexpr char kMagic[4] = {'B', 'F', 'M', 'I'};
constexpr uint32_t kVersion = 2;
constexpr size_t kHeaderSize = 4 + 4 + 8 + 8 + 4;
constexpr size_t kTrailerSize = 4;

// The document's digest, eight bytes a step (a start checks half a megabyte with it, at a
// sixth of CRC-32's cost): each step is a bijection of the state for a given word and of the
// word for a given state, so a text that differs in one word always differs in its digest, and
// two texts that differ more collide by chance only.
uint64_t DocumentDigest(std::string_view text) {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15;  // odd: multiplying by it is a bijection
    auto step = [](uint64_t state, uint64_t word) { return (std::rotl(state, 23) ^ word) * kMultiplier; };
    uint64_t state = 0xCBF29CE484222325 ^ text.size();
    size_t at = 0;
    for (; text.size() - at >= 8; at += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        state = step(state, word);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, text.data() + at, text.size() - at);
    state = step(state, tail);
    return state ^ (state >> 29);
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes a uInt length: feed it in pieces.
    while (size > 0) {
        const uInt piece = uInt(std::min<size_t>(size, std::numeric_limits<uInt>::max()));
        crc = crc32(crc, data, piece);
        data += piece;
        size -= piece;
    }
    return uint32_t(crc);
}

void Put(Bytes& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// Reads little-endian numbers from the front of a byte view; a read past the end fails.
class Cursor {
public:
    explicit Cursor(ByteView bytes) : bytes_(bytes) {}
    bool Take(uint64_t& value, int count) {
        if (bytes_.size() - at_ < size_t(count)) return false;
        value = 0;
        // Thousands of numbers for a language's texts: a load each where the byte order allows.
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(&value, bytes_.data() + at_, size_t(count));
        else
            for (int i = 0; i < count; ++i) value |= uint64_t(bytes_[at_ + size_t(i)]) << (8 * i);
        at_ += size_t(count);
        return true;
    }
    bool TakeText(std::string& text, size_t count) {
        if (bytes_.size() - at_ < count) return false;
        text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), count);
        at_ += count;
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    ByteView bytes_;
    size_t at_ = 0;
};

}  // namespace

uint64_t MemberIndex::Digest(std::string_view text) { return DocumentDigest(text); }

Bytes MemberIndex::Write(std::string_view document, const std::vector<IndexedMember>& members) {
    assert(document.size() <= std::numeric_limits<uint32_t>::max() && "MemberIndex: offsets are 32 bits");
    Bytes out(kMagic, kMagic + sizeof kMagic);
    Put(out, kVersion, 4);
    Put(out, document.size(), 8);
    Put(out, DocumentDigest(document), 8);
    Put(out, members.size(), 4);
    for (const IndexedMember& member : members) {
        Put(out, member.key.size(), 4);
        out.insert(out.end(), member.key.begin(), member.key.end());
        Put(out, uint64_t(member.text.data() - document.data()), 4);
        Put(out, member.text.size(), 4);
        out.push_back(member.tag);
    }
    Put(out, Crc32(out.data(), out.size()), 4);
    return out;
}

Result<std::vector<IndexedMember>> MemberIndex::Read(ByteView index, std::string_view document) {
    using Members = Result<std::vector<IndexedMember>>;
    if (index.size() < kHeaderSize + kTrailerSize) return Members::Fail("the index is too short");
    const ByteView body = index.first(index.size() - kTrailerSize);
    uint64_t storedCrc = 0;
    Cursor(index.subspan(body.size())).Take(storedCrc, 4);
    if (Crc32(body.data(), body.size()) != storedCrc) return Members::Fail("the index is damaged");
    if (!std::equal(kMagic, kMagic + sizeof kMagic, body.begin())) return Members::Fail("the index is of another kind");

    Cursor cursor(body.subspan(sizeof kMagic));
    uint64_t version = 0, size = 0, digest = 0, count = 0;
    cursor.Take(version, 4);
    cursor.Take(size, 8);
    cursor.Take(digest, 8);
    cursor.Take(count, 4);
    if (version != kVersion) return Members::Fail("the index is of version " + std::to_string(version));
    if (size != document.size() || digest != DocumentDigest(document))
        return Members::Fail("the index was made from another text of the document");

    std::vector<IndexedMember> members;
    // Each member takes at least 13 bytes, so a count the index cannot hold is refused unread.
    if (count > body.size() / 13) return Members::Fail("the index is damaged");
    members.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t keySize = 0, offset = 0, length = 0, tag = 0;
        IndexedMember member;
        if (!cursor.Take(keySize, 4) || !cursor.TakeText(member.key, size_t(keySize)) || !cursor.Take(offset, 4) ||
            !cursor.Take(length, 4) || !cursor.Take(tag, 1))
            return Members::Fail("the index is damaged");
        if (offset > document.size() || length > document.size() - offset)
            return Members::Fail("the index points outside the document");
        member.text = document.substr(size_t(offset), size_t(length));
        member.tag = uint8_t(tag);
        members.push_back(std::move(member));
    }
    if (!cursor.AtEnd()) return Members::Fail("the index is damaged");
    return members;
}

}  // namespace engine
