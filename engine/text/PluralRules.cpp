#include "engine/text/PluralRules.h"

#include <unicode/upluralrules.h>
#include <unicode/uvernum.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 6> kKeywords = {"zero", "one", "two", "few", "many", "other"};
constexpr std::string_view kOther = "other";
constexpr const char* kLogContext = "PluralRules";

// ICU's entry points carry its major version (uplrules_open is a macro for uplrules_open_72):
// the names to look up are the ones the headers compile to.
#define BRACKENFALL_ICU_NAME_OF(name) #name
#define BRACKENFALL_ICU_NAME(name) BRACKENFALL_ICU_NAME_OF(name)

// ICU's plural rules, loaded when a text first needs a plural form of a language that has
// several (English never asks): libicui18n brings libicuuc and its data, some 35 MB of code
// and tables that a start would otherwise map and relocate before main.
struct LoadedIcu {
    SharedLibrary library{"libicui18n.so." BRACKENFALL_ICU_NAME(U_ICU_VERSION_MAJOR_NUM)};
    decltype(&uplrules_open) open = nullptr;
    decltype(&uplrules_select) select = nullptr;
    decltype(&uplrules_close) close = nullptr;

    LoadedIcu() {
        library.Bind(open, BRACKENFALL_ICU_NAME(uplrules_open));
        library.Bind(select, BRACKENFALL_ICU_NAME(uplrules_select));
        library.Bind(close, BRACKENFALL_ICU_NAME(uplrules_close));
        if (!library.Complete())
            Log::Error("Plural rules cannot be loaded, every count takes its \"other\" form: " + library.Error(),
                       kLogContext);
    }
};

struct RulesCloser {
    const LoadedIcu* icu = nullptr;
    void operator()(UPluralRules* rules) const { icu->close(rules); }
};
using Rules = std::unique_ptr<UPluralRules, RulesCloser>;

// Rules are loaded once per language and kept for the process: loading parses ICU's rule
// data, selecting is cheap. A language whose rules fail to load is remembered as null.
struct RuleCache {
    std::mutex mutex;
    std::map<std::string, Rules, std::less<>> byLanguage;
};

RuleCache& Cache() {
    static RuleCache cache;
    return cache;
}

const LoadedIcu* Icu() {
    static const LoadedIcu icu;  // the process's one ICU
    return icu.library.Complete() ? &icu : nullptr;
}

const UPluralRules* RulesFor(const LoadedIcu& icu, std::string_view languageCode) {
    RuleCache& cache = Cache();
    auto found = cache.byLanguage.find(languageCode);
    if (found != cache.byLanguage.end()) return found->second.get();

    // ICU's own locale ids use '_' between the parts; BCP 47 tags use '-'.
    std::string id(languageCode);
    std::replace(id.begin(), id.end(), '-', '_');
    UErrorCode status = U_ZERO_ERROR;
    Rules rules(icu.open(id.c_str(), &status), RulesCloser{&icu});
    if (U_FAILURE(status)) rules.reset();
    return cache.byLanguage.emplace(std::string(languageCode), std::move(rules)).first->second.get();
}

}  // namespace

std::string_view PluralRules::Select(std::string_view languageCode, double number) {
    std::lock_guard lock(Cache().mutex);
    const LoadedIcu* icu = Icu();
    if (!icu) return kOther;
    const UPluralRules* rules = RulesFor(*icu, languageCode);
    if (!rules) return kOther;
    std::array<UChar, 16> keyword{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = icu->select(rules, number, keyword.data(), int32_t(keyword.size()), &status);
    if (U_FAILURE(status) || length <= 0 || length > int32_t(keyword.size())) return kOther;
    // The keywords are ASCII.
    std::string text(size_t(length), '\0');
    std::transform(keyword.begin(), keyword.begin() + length, text.begin(), [](UChar c) { return char(c); });
    auto known = std::find(kKeywords.begin(), kKeywords.end(), text);
    return known != kKeywords.end() ? *known : kOther;
}

}  // namespace engine
