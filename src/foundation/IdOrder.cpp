/*
 * Orders ids by text without locale or allocation, and reads the number out of a hero id.
 */
#include "src/foundation/IdOrder.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace IdOrder {

namespace {
constexpr size_t kHeroIdLetters = 4;  ///< "Hero" before a hero id's number
}  // namespace

int HeroNumber(std::string_view heroId) {
    if (heroId.size() <= kHeroIdLetters) return 0;
    const std::string_view digits = heroId.substr(kHeroIdLetters);
    int number = 0;
    // On text that starts with no number, or one too large for int, from_chars leaves number at 0;
    // trailing text is ignored, so "Hero12b" gives 12.
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

int CompareInvariant(std::string_view a, std::string_view b) {
    auto folded = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (folded(a[i]) != folded(b[i])) return folded(a[i]) < folded(b[i]) ? -1 : 1;
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Reached only when the texts differ at most in case, so "hero" comes before "Hero".
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    return 0;
}

}  // namespace IdOrder
