#pragma once
// Plural categories of the Unicode CLDR, by language: which grammatical form a count takes
// ("one" for 21 in Russian, "few" for 22, "many" for 25). Backed by ICU's rule data, which
// stays inside the engine; the game sees only the category keyword.

#include <string_view>

namespace engine {

class PluralRules {
public:
    /// The CLDR category keyword of `number` in `languageCode` ("ru", "pt_BR", "zh-Hant"):
    /// one of "zero", "one", "two", "few", "many", "other". A fraction counts with its visible
    /// digits (1.5 is not 1); a language without rules of its own answers "other". The
    /// first call per language loads its rules, later calls are a cached lookup. Thread-safe.
    static std::string_view Select(std::string_view languageCode, double number);
};

}  // namespace engine
