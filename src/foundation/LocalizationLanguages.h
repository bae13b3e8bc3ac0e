#pragma once
// The sixteen languages of the game and what each needs beside its texts: the font and line
// spacing of its labels, the CLDR code of its plural rules, and the device locales that
// choose it. The font assets themselves belong to the text component; here they are data.

#include <optional>
#include <string_view>

#include "src/foundation/ZVEnum.h"

/// The stored numbers of the languages (saved in the settings file).
ZV_ENUM(Language, int32_t, English = 0, ChineseTrad = 1, ChineseSimp = 2, Japanese = 3, Korean = 4, Danish = 5,
        Dutch = 6, French = 7, German = 8, Italian = 9, Norwegian = 10, Russian = 11, Spanish = 12, Swedish = 13,
        Turkish = 14, Portuguese = 15)
inline constexpr int NUM_OF_LANGUAGES = 16;
/// The folder of the fonts under the resources, each font by its ZVFont name.
inline constexpr std::string_view FONT_PATH = "Font/";

ZV_ENUM(ZVFont, int, Montserrat = 0, Baloo = 1, Yuanti = 2, KoreanAdobeGothic = 3, RoWArialBlack = 4, ShipporiMincho = 5)
ZV_ENUM(FontMaterialType, int, None = 0, Baloo = 1)

/// The font of a language's labels and their line spacing.
struct LanguageFont {
    ZVFont font;
    /// Nothing: the label keeps its own spacing.
    std::optional<float> lineSpacing;
};

/// The font and line spacing for `language`; Latin-script languages use Baloo when the
/// label's material is Baloo's, else Montserrat.
LanguageFont GetLanguageFont(Language language, FontMaterialType fontMaterial);

/// The CLDR code whose plural rules the language follows ("ru", "zh_Hant").
std::string_view GetPluralLanguageCode(Language language);

/// The language a device locale chooses ("de_DE.UTF-8", "zh-Hant-TW", "pt_BR"): the game's
/// languages by their ISO code (Norwegian by "nb", "nn" or "no"), Chinese by its script or
/// region (Hans, CN, SG simplified; Hant, TW, HK, MO traditional); every other locale,
/// plain "zh" included, is English.
Language GetLanguageForLocale(std::string_view localeName);
