/*
 * Turns a reply's error object into a code and a name, and a code into words for the player.
 * ToString tries the code's own text, then the general one, then the built-in English. A lookup
 * that returns the id it was given counts as a missing text.
 */
#include "src/foundation/ZVErrorCode.h"

#include "src/foundation/Formatting.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/DictionaryReaders.h"

namespace {
constexpr std::string_view kIdentifierKey = "identifier";
constexpr std::string_view kNameKey = "name";
constexpr std::string_view kLocalizationPrefix = "Error_";
/// The words of a code the documents have none for, with the code as {0}.
constexpr std::string_view kUnknownId = "Error_Unknown";
constexpr std::string_view kUnknownEnglish = "Something went wrong (error {0}). Please try again in a moment.";
}  // namespace

ZVErrorCode::ZVErrorCode(const engine::Dictionary* data)
    : errorVal(ZVTool::GetValueOrDefault<int>(kIdentifierKey, data, NoErrorValue)),
      errorName_(ZVTool::GetValueOrDefault<std::string>(kNameKey, data, std::string(DefaultString))) {}

ZVErrorCode::ZVErrorCode(int errorVal, std::string errorName) : errorVal(errorVal), errorName_(std::move(errorName)) {}

std::string ZVErrorCode::LocalizationId() const { return std::string(kLocalizationPrefix) + std::to_string(errorVal); }

std::string ZVErrorCode::ToString() const {
    const std::string id = LocalizationId();
    // Code 8808 looks up "Error_8808"; any answer other than that id is shown as it is.
    if (std::string text = TextLocalization::Text(id); text != id) return text;
    // A player reads what happened in words, never an id.
    const std::string general = TextLocalization::Text(kUnknownId, true);
    // With neither text present, code 6001 reads "Something went wrong (error 6001)." and so on.
    return ZVTool::Format(general != kUnknownId ? general : std::string(kUnknownEnglish), errorVal);
}
