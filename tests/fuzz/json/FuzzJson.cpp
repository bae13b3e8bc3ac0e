// The JSON document reader (Value::FromJson), which every document, save and reply goes through.
// A text it accepts is written back by ToJson and must read back as the same value; an object's
// members left as text (Value::MembersOfJson) read as the members of the whole, and so do the
// walks of an accepted text that skip the check (MembersOfCheckedJson, ElementsOfCheckedJson,
// UniqueJsonMembers).

#include "engine/core/JsonMembers.h"
#include "engine/core/Value.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The text after a leading byte order mark, which the reader skips and the unchecked walks do not.
std::string_view WithoutMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzzsupport::Text(data, size);
    auto parsed = engine::Value::FromJson(text);
    auto members = engine::Value::MembersOfJson(text);
    if (!parsed) {
        fuzzsupport::Promise(!parsed.Error().empty(), "a refused document says why");
        fuzzsupport::Promise(!members, "what is no document has no members");
        return 0;
    }
    const engine::Dictionary* object = parsed.Value().TryGet<engine::Dictionary>();
    fuzzsupport::Promise(members.Ok() == (object != nullptr), "an object, and only an object, has members");
    if (object) {
        engine::Dictionary read;
        for (const engine::Value::JsonMember& member : members.Value()) {
            auto value = engine::Value::FromJson(member.text);
            fuzzsupport::Promise(value.Ok(), "a member's text reads as a document");
            read[member.key] = value.Value();
        }
        fuzzsupport::Promise(read == *object, "the members read one by one are the object read whole");
        const std::vector<engine::Value::JsonMember> checked = engine::MembersOfCheckedJson(WithoutMark(text));
        bool same = checked.size() == members.Value().size();
        for (size_t i = 0; same && i < checked.size(); ++i)
            same = checked[i].key == members.Value()[i].key && checked[i].text == members.Value()[i].text;
        fuzzsupport::Promise(same, "the unchecked walk finds the reader's members");
        const std::vector<engine::Value::JsonMember> unique = engine::UniqueJsonMembers(checked);
        bool inOrder = unique.size() == object->Size();
        size_t at = 0;
        for (const auto& [key, value] : *object) {
            if (!inOrder) break;
            auto element = engine::Value::FromJson(unique[at].text);
            inOrder = unique[at].key == key && element.Ok() && element.Value() == value;
            ++at;
        }
        fuzzsupport::Promise(inOrder, "the unique members are the object's, in its order");
    }
    if (const engine::List* list = parsed.Value().TryGet<engine::List>()) {
        const std::vector<std::string_view> elements = engine::ElementsOfCheckedJson(WithoutMark(text));
        bool same = elements.size() == list->size();
        for (size_t i = 0; same && i < elements.size(); ++i) {
            auto element = engine::Value::FromJson(elements[i]);
            same = element.Ok() && element.Value() == (*list)[i];
        }
        fuzzsupport::Promise(same, "the unchecked walk finds the list's elements");
    }
    fuzzsupport::Promise(text.find('\0') == std::string_view::npos, "a text with a NUL byte is refused");
    auto again = engine::Value::FromJson(engine::ToJson(parsed.Value()));
    fuzzsupport::Promise(again.Ok() && again.Value() == parsed.Value(), "what ToJson writes reads back the same");
    return 0;
}
