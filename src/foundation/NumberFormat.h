#pragma once
// The numeric patterns of the game's texts, in the invariant culture, with an exact half
// rounded away from zero.
//
// Standard patterns: "F<n>" (fixed, n decimals), "N<n>" (fixed with "," every three integer
// digits), "P<n>" (the fraction times 100 with n decimals and "%" right after it: 25%,
// -12.5%), "D<n>" (integers only, at least n digits); n defaults to 2 (D: 1); the letter may
// be lower case. Custom patterns: "0" (a digit, always shown), "#" (a digit when there is
// one), "." (the decimal point), "," (grouping between digit placeholders, or a division by
// 1000 right before the point or the end), "%" (times 100), quotes and "\" for literal text,
// and up to three ";"-separated sections for positive, negative and zero values. Anything
// else is literal text. Scientific notation and the other standard letters are not supported.
//
// Doubles are rounded from their 15 significant digits (floats from 7), so a number rounds
// as the decimal it is written as: 0.125 and 1.005 are exact halves.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace ZVTool {

/// A number as patterns see it: sign and significant decimal digits, exact for integers.
class DecimalNumber {
public:
    explicit DecimalNumber(double value);
    /// 7 significant digits, the precision a float is shown with.
    explicit DecimalNumber(float value);
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    explicit DecimalNumber(T value) {
        if constexpr (std::is_signed_v<T>)
            SetInteger(value < 0, value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value));
        else
            SetInteger(false, uint64_t(value));
    }

    bool IsZero() const { return digits_.empty(); }
    bool IsFinite() const { return nonFiniteText_.empty(); }
    /// "NaN", "Infinity" or "-Infinity", the text of every pattern for such a value.
    const std::string& NonFiniteText() const { return nonFiniteText_; }
    bool IsInteger() const { return isInteger_; }

private:
    friend struct NumberFormatter;
    void SetInteger(bool negative, uint64_t magnitude);
    void SetSignificant(bool negative, double magnitude, int significantDigits);

    bool negative_ = false;
    bool isInteger_ = false;
    std::string digits_;  ///< significant digits without leading or trailing zeros; empty for 0
    int exponent_ = 0;    ///< the value is 0.digits x 10^exponent
    std::string nonFiniteText_;  ///< "NaN", "Infinity" or "-Infinity"; empty when finite
};

/// `number` written with `pattern`; nothing when the pattern is not supported (see above).
/// O(length of pattern + digits).
std::optional<std::string> TryFormatNumber(const DecimalNumber& number, std::string_view pattern);

/// The same for the patterns of the game's own code, which are always supported (asserted).
std::string FormatNumber(double value, std::string_view pattern);

}  // namespace ZVTool
