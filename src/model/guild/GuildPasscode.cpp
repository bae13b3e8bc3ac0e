/*
 * Makes four-digit passcodes as text and sorts a stored text into keep, store or redraw by parsing
 * it whole as an integer.
 */
#include "src/model/guild/GuildPasscode.h"

#include <charconv>

namespace GuildPasscode {

std::string Format(int value) {
    std::string digits = std::to_string(value);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return digits;
}

std::string Draw(std::mt19937& random) { return Format(std::uniform_int_distribution<int>(0, 9999)(random)); }

InitAction ReadInitValue(std::string_view value) {
    long long number = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    // Trailing characters mean the text is no integer, so "12a" keeps, but a digit run too large
    // for long long redraws.
    if (value.empty() || stop != end) return error == std::errc::result_out_of_range ? InitAction::Redraw : InitAction::Keep;
    if (error == std::errc::result_out_of_range) return InitAction::Redraw;
    return number >= 0 && number <= 9999 ? InitAction::Store : InitAction::Redraw;
}

}  // namespace GuildPasscode
