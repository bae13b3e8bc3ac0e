#pragma once
// The error value of a server reply: the identifier and name of the reply's "_error" object,
// or 200 "NoError" when it has none. Callers compare it with the plain ints of ZVConst.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Value.h"

class ZVErrorCode {
public:
    static constexpr int NoErrorValue = 200;
    static constexpr std::string_view DefaultString = "NoError";

    /// 200 "NoError".
    ZVErrorCode() = default;
    /// "identifier" and "name" of a reply's "_error" object, read with the dictionary readers
    /// (so "8808" as text reads as 8808); a null dictionary or a missing key gives the default.
    explicit ZVErrorCode(const engine::Dictionary* data);
    ZVErrorCode(int errorVal, std::string errorName);

    /// True when errorVal lies outside 200..299.
    bool IsError() const { return errorVal < 200 || errorVal > 299; }

    const std::string& ErrorName() const { return errorName_; }
    void SetErrorName(std::string name) { errorName_ = std::move(name); }

    /// The localization id of the error's text: "Error_" and errorVal in decimal.
    std::string LocalizationId() const;
    /// The error's text in the current language; a code without a text of its own gives the
    /// general "Error_Unknown" with the code (English without a localization), never the id.
    std::string ToString() const;

    operator int() const { return errorVal; }
    /// Codes are equal when their values are; the name does not take part, nor in the hash.
    friend bool operator==(const ZVErrorCode& a, const ZVErrorCode& b) { return a.errorVal == b.errorVal; }
    friend bool operator==(const ZVErrorCode& a, int value) { return a.errorVal == value; }

    int errorVal = NoErrorValue;

private:
    std::string errorName_{DefaultString};
};

/// Hashes errorVal, so that codes equal under == land in the same bucket.
template <>
struct std::hash<ZVErrorCode> {
    size_t operator()(const ZVErrorCode& code) const noexcept { return std::hash<int>{}(code.errorVal); }
};
