/*
 * Builds a table of the members of a JSON document, opens it against that document and looks the
 * members up by key. The helpers chain the steps: the JSON reader lists the members, Write turns
 * them into bytes, and Open joins these bytes with the document again. The texts found are views
 * into the document, so it must outlive the table. The later tests cover the documents that get no
 * table and the bytes or documents that Open refuses.
 */
#include "engine/data/MemberTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {
namespace {

// Keys that share their first letters and a blank-spread member, as a hand-edited document has.
const std::string kDocument =
    "{\"HELLO\": \"Hello\", \"HELLO_TWO\" :\n\t\"Hi \\\"there\\\"\", \"COUNT\": 3, \"LIST\": [1, 2], \"NONE\": null}";

// Expects a document that parses, as the result is used unchecked. The tag is 0 throughout,
// because no test here looks at tags.
std::vector<IndexedMember> MembersOf(std::string_view document) {
    std::vector<IndexedMember> members;
    Result<std::vector<Value::JsonMember>> found = Value::MembersOfJson(document);
    for (Value::JsonMember& member : found.Value()) members.push_back({std::move(member.key), member.text, 0});
    return members;
}

// Reports failures with EXPECT, since ASSERT can only be used in a function that returns void. The
// bytes given to Open are gone when this returns, so the opened table must not depend on them.
MemberTable Opened(std::string_view document) {
    Result<Bytes> table = MemberTable::Write(document, MembersOf(document));
    EXPECT_TRUE(table) << table.Error();
    // After a failed Write, Open gets empty bytes, so the table's missing value is not touched.
    Result<MemberTable> opened = MemberTable::Open(table ? table.Value() : Bytes(), document);
    EXPECT_TRUE(opened) << opened.Error();
    return std::move(opened).Value();
}

TEST(MemberTable, FindsEachMemberByItsKeyAndListsThemInDocumentOrder) {
    const MemberTable table = Opened(kDocument);
    // Listed in the order of the document, so that the same index checks both the lookup by key
    // and the listing.
    const struct {
        const char* key;
        const char* text;
    } cases[] = {{"HELLO", R"("Hello")"},
                 {"HELLO_TWO", R"("Hi \"there\"")"},
                 {"COUNT", "3"},
                 {"LIST", "[1, 2]"},
                 {"NONE", "null"}};
    ASSERT_EQ(table.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].key);
        const std::optional<std::string_view> text = table.Find(cases[i].key);
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, cases[i].text);
        EXPECT_TRUE(text->data() >= kDocument.data() && text->data() < kDocument.data() + kDocument.size())
            << "a view into the document";
        EXPECT_EQ(table[i].key, cases[i].key);
        EXPECT_EQ(table[i].text, cases[i].text);
    }
    // Near misses: the empty key, the beginnings "HELL" and "HELLO_" of real keys, another case,
    // and a real key with more after it. A lookup that compared only a prefix would find some of
    // them.
    for (const char* missing : {"", "HELL", "HELLO_", "hello", "HELLO_TWO_THREE"})
        EXPECT_FALSE(table.Find(missing)) << missing;

    const MemberTable empty = Opened("{}");
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_FALSE(empty.Find("HELLO"));
}

TEST(MemberTable, ManyKeysAreEachFound) {
    std::string document = "{";
    // Gives {"K0": 0, "K1": 1, ...}. Each value repeats the number in its key, so a lookup that
    // lands on the wrong member shows.
    for (int i = 0; i < 3000; ++i) document += (i ? ", \"K" : "\"K") + std::to_string(i) + "\": " + std::to_string(i);
    document += "}";
    const MemberTable table = Opened(document);
    ASSERT_EQ(table.size(), 3000u);
    for (int i = 0; i < 3000; ++i) {
        const std::optional<std::string_view> text = table.Find("K" + std::to_string(i));
        ASSERT_TRUE(text) << i;
        EXPECT_EQ(*text, std::to_string(i));
    }
    // One past the last key, and also the existing "K300" with a digit added.
    EXPECT_FALSE(table.Find("K3000"));
}

// A table finds a key as the document spells it: a repeated key or one written with escapes
// gets no table, and the reader of the document decides.
TEST(MemberTable, ARepeatedOrEscapedKeyGetsNoTable) {
    const struct {
        const char* document;
        const char* error;
    } cases[] = {{R"({"A": 1, "B": 2, "A": 3})", "the key \"A\" repeats"},
                 {R"({"A\u0042": 1})", "the key \"AB\" is written with escapes"},
                 {R"({"A\"B": 1})", "the key \"A\"B\" is written with escapes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        Result<Bytes> table = MemberTable::Write(c.document, MembersOf(c.document));
        ASSERT_FALSE(table);
        EXPECT_EQ(table.Error(), c.error);
    }
}

// Any changed byte of the table, a shorter one, or another text of the document is refused.
TEST(MemberTable, ADamagedTableOrAnotherDocumentIsRefused) {
    const Bytes table = MemberTable::Write(kDocument, MembersOf(kDocument)).Value();
    for (size_t at = 0; at < table.size(); ++at) {
        Bytes damaged = table;
        // Flipping a bit always changes the byte, so no turn of the loop tests an undamaged table
        // by accident.
        damaged[at] ^= 0x20;
        EXPECT_FALSE(MemberTable::Open(damaged, kDocument)) << "byte " << at;
    }
    for (size_t size : {size_t(0), size_t(3), size_t(39), table.size() - 1}) {
        const Bytes cut(table.begin(), table.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(MemberTable::Open(cut, kDocument)) << size << " bytes";
    }
    std::string edited = kDocument;
    // The first "3" is the value of COUNT. The edited document is still valid JSON of the same
    // length, so only its content can give it away.
    edited[edited.find('3')] = '4';
    Result<MemberTable> other = MemberTable::Open(table, edited);
    ASSERT_FALSE(other);
    EXPECT_EQ(other.Error(), "the table was made from another text of the document");
    // The index is made from this very document, so the refusal cannot come from a differing text.
    Result<MemberTable> index = MemberTable::Open(MemberIndex::Write(kDocument, MembersOf(kDocument)), kDocument);
    EXPECT_FALSE(index) << "a member index is no table";
}

}  // namespace
}  // namespace engine
