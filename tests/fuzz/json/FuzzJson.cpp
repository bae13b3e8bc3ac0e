// The JSON document reader (Value::FromJson), which every document, save and reply goes through.
// A text it accepts is written back by ToJson and must read back as the same value; an object's
// members left as text (Value::MembersOfJson) read as the members of the whole.

#include "engine/core/Value.h"
#include "tests/fuzz/FuzzSupport.h"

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
    }
    fuzzsupport::Promise(text.find('\0') == std::string_view::npos, "a text with a NUL byte is refused");
    auto again = engine::Value::FromJson(engine::ToJson(parsed.Value()));
    fuzzsupport::Promise(again.Ok() && again.Value() == parsed.Value(), "what ToJson writes reads back the same");
    return 0;
}
