// The JSON document reader (Value::FromJson), which every document, save and reply goes through.
// A text it accepts is written back by ToJson and must read back as the same value.

#include "engine/core/Value.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzzsupport::Text(data, size);
    auto parsed = engine::Value::FromJson(text);
    if (!parsed) {
        fuzzsupport::Promise(!parsed.Error().empty(), "a refused document says why");
        return 0;
    }
    fuzzsupport::Promise(text.find('\0') == std::string_view::npos, "a text with a NUL byte is refused");
    auto again = engine::Value::FromJson(engine::ToJson(parsed.Value()));
    fuzzsupport::Promise(again.Ok() && again.Value() == parsed.Value(), "what ToJson writes reads back the same");
    return 0;
}
