#include "engine/data/MemberIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {
namespace {

const std::string kDocument = R"({"First": {"A": 1}, "Second": [1, 2], "Third": "x"})";

// The members of kDocument as MembersOfJson finds them, with a tag from their position.
std::vector<IndexedMember> MembersOf(const std::string& document) {
    std::vector<IndexedMember> members;
    uint8_t tag = 10;
    Result<std::vector<Value::JsonMember>> found = Value::MembersOfJson(document);
    for (Value::JsonMember& member : found.Value())
        members.push_back({std::move(member.key), member.text, tag++});
    return members;
}

TEST(MemberIndex, ReadsBackEveryMemberWithItsTextAndTag) {
    const Bytes index = MemberIndex::Write(kDocument, MembersOf(kDocument));
    Result<std::vector<IndexedMember>> read = MemberIndex::Read(index, kDocument);
    ASSERT_TRUE(read) << read.Error();
    ASSERT_EQ(read.Value().size(), 3u);
    const char* keys[] = {"First", "Second", "Third"};
    const char* texts[] = {R"({"A": 1})", "[1, 2]", R"("x")"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.Value()[i].key, keys[i]);
        EXPECT_EQ(read.Value()[i].text, texts[i]);
        EXPECT_EQ(read.Value()[i].tag, 10 + i);
        EXPECT_GE(read.Value()[i].text.data(), kDocument.data()) << "a view into the document, not a copy";
    }
    const Bytes empty = MemberIndex::Write("{}", {});
    ASSERT_TRUE(MemberIndex::Read(empty, "{}"));
    EXPECT_TRUE(MemberIndex::Read(empty, "{}").Value().empty());
}

// Any changed byte of the index, a shorter one, or another text of the document is refused.
TEST(MemberIndex, ADamagedIndexOrAnotherDocumentIsRefused) {
    const Bytes index = MemberIndex::Write(kDocument, MembersOf(kDocument));
    for (size_t at = 0; at < index.size(); ++at) {
        Bytes damaged = index;
        damaged[at] ^= 0x20;
        EXPECT_FALSE(MemberIndex::Read(damaged, kDocument)) << "byte " << at;
    }
    for (size_t size : {size_t(0), size_t(3), size_t(27), index.size() - 1}) {
        const Bytes cut(index.begin(), index.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(MemberIndex::Read(cut, kDocument)) << size << " bytes";
    }
    std::string edited = kDocument;
    edited[edited.find('1')] = '2';
    Result<std::vector<IndexedMember>> other = MemberIndex::Read(index, edited);
    ASSERT_FALSE(other);
    EXPECT_NE(other.Error().find("another text"), std::string::npos) << other.Error();
    EXPECT_FALSE(MemberIndex::Read(index, kDocument + " ")) << "a longer text";
}

// An edit of the document anywhere, in a whole word or in the few bytes past the last one, and
// two words that trade places, make another text.
TEST(MemberIndex, EveryEditOfTheDocumentIsAnotherText) {
    const Bytes index = MemberIndex::Write(kDocument, MembersOf(kDocument));
    for (size_t at = 0; at < kDocument.size(); ++at)
        for (char flip : {'\x01', '\x80'}) {
            std::string edited = kDocument;
            edited[at] = char(edited[at] ^ flip);
            EXPECT_FALSE(MemberIndex::Read(index, edited)) << "byte " << at;
        }
    std::string swapped = kDocument;
    std::swap_ranges(swapped.begin(), swapped.begin() + 8, swapped.begin() + 8);
    ASSERT_NE(swapped, kDocument);
    EXPECT_FALSE(MemberIndex::Read(index, swapped)) << "the first two words swapped";
}

}  // namespace
}  // namespace engine
