#include "engine/text/PluralRules.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

namespace {

constexpr std::array<std::string_view, 6> kKeywords = {"zero", "one", "two", "few", "many", "other"};
constexpr std::string_view kOther = "other";

// Rules are loaded once per language and kept for the process: loading parses ICU's rule
// data, selecting is cheap. A language whose rules fail to load is remembered as null.
struct RuleCache {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>> byLanguage;
};

RuleCache& Cache() {
    static RuleCache cache;
    return cache;
}

const icu::PluralRules* RulesFor(std::string_view languageCode) {
    RuleCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    auto found = cache.byLanguage.find(languageCode);
    if (found != cache.byLanguage.end()) return found->second.get();

    // ICU's own locale ids use '_' between the parts; BCP 47 tags use '-'.
    std::string id(languageCode);
    std::replace(id.begin(), id.end(), '-', '_');
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(icu::Locale(id.c_str()), status));
    if (U_FAILURE(status)) rules.reset();
    return cache.byLanguage.emplace(std::string(languageCode), std::move(rules)).first->second.get();
}

}  // namespace

std::string_view PluralRules::Select(std::string_view languageCode, double number) {
    const icu::PluralRules* rules = RulesFor(languageCode);
    if (!rules) return kOther;
    std::string keyword;
    rules->select(number).toUTF8String(keyword);
    auto known = std::find(kKeywords.begin(), kKeywords.end(), keyword);
    return known != kKeywords.end() ? *known : kOther;
}

}  // namespace engine
