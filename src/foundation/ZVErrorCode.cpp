#include "src/foundation/ZVErrorCode.h"

#include "src/foundation/TextLocalization.h"
#include "src/foundation/DictionaryReaders.h"

namespace {
constexpr std::string_view kIdentifierKey = "identifier";
constexpr std::string_view kNameKey = "name";
constexpr std::string_view kLocalizationPrefix = "Error_";
}  // namespace

ZVErrorCode::ZVErrorCode(const engine::Dictionary* data)
    : errorVal(ZVTool::GetValueOrDefault<int>(kIdentifierKey, data, NoErrorValue)),
      errorName_(ZVTool::GetValueOrDefault<std::string>(kNameKey, data, std::string(DefaultString))) {}

ZVErrorCode::ZVErrorCode(int errorVal, std::string errorName) : errorVal(errorVal), errorName_(std::move(errorName)) {}

std::string ZVErrorCode::LocalizationId() const { return std::string(kLocalizationPrefix) + std::to_string(errorVal); }

std::string ZVErrorCode::ToString() const { return TextLocalization::Text(LocalizationId()); }
