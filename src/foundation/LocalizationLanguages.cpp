/*
 * Answers every question about a language from one constant table. Font, spacing and plural code
 * are read by using the language's number as the index, while a device locale is lowercased, cut
 * into subtags and compared with the table's codes. Chinese is decided apart, since its language
 * code alone does not tell the two scripts apart. Numbers and locales that match nothing end at
 * English.
 */
#include "src/foundation/LocalizationLanguages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

struct LanguageInfo {
    Language language;
    std::string_view pluralCode;
    std::string_view localeLanguage;     ///< the ISO 639 code of device locales; empty for Chinese
    std::optional<ZVFont> font;          ///< nothing: Baloo or Montserrat by the label's material
    std::optional<float> lineSpacing;    ///< nothing: the label's own spacing
};

// In member order, so that a language's entry is at its own number.
constexpr std::array<LanguageInfo, NUM_OF_LANGUAGES> kLanguages = {{
    {Language::English, "en", "en", std::nullopt, -5.0f},
    {Language::ChineseTrad, "zh_Hant", "", ZVFont::Yuanti, std::nullopt},
    {Language::ChineseSimp, "zh_Hans", "", ZVFont::Yuanti, std::nullopt},
    {Language::Japanese, "ja", "ja", ZVFont::ShipporiMincho, -10.0f},
    {Language::Korean, "ko", "ko", ZVFont::KoreanAdobeGothic, -22.0f},
    {Language::Danish, "da", "da", std::nullopt, -13.0f},
    {Language::Dutch, "nl", "nl", std::nullopt, -13.0f},
    {Language::French, "fr", "fr", std::nullopt, -13.0f},
    {Language::German, "de", "de", std::nullopt, -13.0f},
    {Language::Italian, "it", "it", std::nullopt, -13.0f},
    {Language::Norwegian, "nb", "nb", std::nullopt, -13.0f},
    {Language::Russian, "ru", "ru", ZVFont::RoWArialBlack, -5.0f},
    {Language::Spanish, "es", "es", std::nullopt, -13.0f},
    {Language::Swedish, "sv", "sv", std::nullopt, -13.0f},
    {Language::Turkish, "tr", "tr", ZVFont::RoWArialBlack, -5.0f},
    {Language::Portuguese, "pt", "pt", std::nullopt, -13.0f},
}};

// Relies on the table following the enum's order. A number outside it, such as -1 or 16, reads
// entry 0, English, instead of memory beyond the array.
const LanguageInfo& InfoOf(Language language) {
    int index = static_cast<int>(language);
    return kLanguages[size_t(index >= 0 && index < NUM_OF_LANGUAGES ? index : 0)];
}

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char may hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

LanguageFont GetLanguageFont(Language language, FontMaterialType fontMaterial) {
    const LanguageInfo& info = InfoOf(language);
    // Matters only to languages without a font of their own: Japanese ignores the material, while
    // French gets Baloo or, for any other material, Montserrat.
    ZVFont latin = fontMaterial == FontMaterialType::Baloo ? ZVFont::Baloo : ZVFont::Montserrat;
    return {info.font.value_or(latin), info.lineSpacing};
}

std::string_view GetPluralLanguageCode(Language language) { return InfoOf(language).pluralCode; }

Language GetLanguageForLocale(std::string_view localeName) {
    // "ll[_-]Script|REGION...[.charset][@modifier]": the language, then the other subtags.
    std::string locale = Lower(localeName.substr(0, localeName.find_first_of(".@")));
    // With no separator the whole text is taken: "de_DE.UTF-8" and "de" both give "de".
    std::string language = locale.substr(0, locale.find_first_of("_-"));
    if (language == "zh") {
        // Underscores at both ends let whole subtags be matched: "zh-Hant-TW" becomes "_hant_tw_".
        // For plain "zh" the min keeps the start at the text's end, where substr gives an empty
        // string instead of throwing.
        std::string rest = "_" + locale.substr(std::min(language.size() + 1, locale.size())) + "_";
        std::replace(rest.begin(), rest.end(), '-', '_');
        for (std::string_view tag : {"_hant_", "_tw_", "_hk_", "_mo_"})
            if (rest.find(tag) != std::string::npos) return Language::ChineseTrad;
        for (std::string_view tag : {"_hans_", "_cn_", "_sg_"})
            if (rest.find(tag) != std::string::npos) return Language::ChineseSimp;
        return Language::English;
    }
    // The table lists Norwegian only as "nb", so its other two codes are caught here.
    if (language == "nn" || language == "no") return Language::Norwegian;
    for (const LanguageInfo& info : kLanguages)
        if (!info.localeLanguage.empty() && info.localeLanguage == language) return info.language;
    return Language::English;
}
