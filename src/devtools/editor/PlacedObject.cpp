/*
 * Holds a placed object's data and writes its id and parameters as document text; footprint and
 * position are not part of that text.
 */
#include "src/devtools/editor/PlacedObject.h"

namespace StageEditor {

PlacedObject::PlacedObject(std::string id, PlacableObjectType type, int width, int height,
                           engine::Dictionary additionalData)
    : id_(std::move(id)),
      type_(type),
      width_(width < 1 ? 1 : width),
      height_(height < 1 ? 1 : height),
      additionalData_(std::move(additionalData)) {}

std::string QuotedText(std::string_view text) { return engine::ToJson(engine::Value(std::string(text))); }

std::string DocumentValue(const engine::Value& value) {
    if (value.IsString()) return engine::ToJson(value);
    if (value.IsBool()) return value.AsBool() ? "\"True\"" : "\"False\"";
    // The number 2 is written as "2" with quotes, like any other scalar.
    if (value.IsNumber()) return "\"" + engine::ToJson(value) + "\"";
    return engine::ToJson(value);
}

std::string PlacedObject::GenerateJSON(std::string_view indent) const {
    std::string text = std::string(indent) + "\"ID\":" + QuotedText(id_);
    // Members are collected first, so that "Data" is left out when there are no parameters or all
    // are null. A "Level" of 2 with an empty indent gives "Data":{, then a tab and "Level":"2",
    // then }.
    std::string members;
    for (const auto& [key, value] : additionalData_) {
        if (value.IsNull()) continue;  // an unset parameter is left out
        if (!members.empty()) members += ",\n";
        members += std::string(indent) + "\t" + QuotedText(key) + ":" + DocumentValue(value);
    }
    if (!members.empty()) text += ",\n" + std::string(indent) + "\"Data\":{\n" + members + "\n" + std::string(indent) + "}";
    return text;
}

}  // namespace StageEditor
