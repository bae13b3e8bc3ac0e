#pragma once
// Every user-visible text is a localization id in upper snake case; LocalizationModel turns
// ids into the current language's text, formats and pluralizes them, and keeps the chosen
// language in the settings save file (it is that category's only member).
//
// The texts are static and survive restarts: "LocalizationSystem.csv" (all languages) is read
// when the spine starts, so the first panels can be shown before this component exists; the
// saved language's "LocalizationInfo_<Language>.json" and then "LocalizationUpdate.csv" are
// read when the save is loaded, each text of the document converted when first asked for
// through the build's table of it. Later documents replace earlier texts. An id without a text
// shows as itself. A language change saves and restarts the game rather than refreshing
// labels in place, so LanguageChangedDelegate is never raised.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/TextStyle.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/LocalizationLanguages.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/Singleton.h"

namespace engine {
class TextRenderer;
}
class ZVText;

class LocalizationModel : public MonoSingleton<LocalizationModel>, public ISavableSettings {
public:
    static constexpr std::string_view LOCALIZATION_SYSTEM_INFO_DOC = "LocalizationSystem.csv";
    static constexpr std::string_view LOCALIZATION_INFO_JSON = "LocalizationInfo_{0}.json";
    static constexpr std::string_view LOCALIZATION_UPDATE_INFO_DOC = "LocalizationUpdate.csv";
    static constexpr std::string_view STRING_ID_COLUMN = "StringID";
    static constexpr std::string_view LANGUAGE_SAVE_KEY = "language";
    static constexpr std::string_view FONT_PATH = ::FONT_PATH;
    static constexpr std::string_view UNDERLAY_DARK_FONT_PRESET_SUBSTRING = "_UnderlayDark";
    static constexpr std::string_view UNDERLAY_FONT_PRESET_SUBSTRING = "_Underlay";
    static constexpr std::string_view INNERSHADOW_FONT_PRESET_SUBSTRING = "_InnerShadow";
    static constexpr std::string_view ANIM_TEXT = "_AnimText";
    static constexpr std::string_view COMBINED_SCORE = "_CombinedScore";
    static constexpr std::string_view HP_DISPLAY = "_HPDisplay";
    static constexpr std::string_view SCORE_MULTIPLIER = "_ScoreMultiplier";
    static constexpr std::string_view SCORE_TEMP = "_ScoreTemp";

    /// Id to text, looked up by string_view without a copy.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using TextMap = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

    /// The language of the engine's run (English until the save or the device chooses).
    static Language& currentLanguage();
    /// The count endings that choose a "+*" plural entry, per language, in test order.
    static inline const std::map<Language, std::vector<std::string>> PluralizationEndsWithValues = {
        {Language::Russian, {"1", "2", "3", "4"}}};

    /// True once the current language's documents are in (Init).
    static bool IsInit();

    /// The text of `id` in the current language: empty for an empty id, the id itself when
    /// the language or the id has no text (an empty text stays empty). Before Init, logs
    /// "Localization Model not initialized: <id>" unless `hideError`. One hash lookup.
    static std::string GetLocalizedString(std::string_view id, bool hideError = false);
    static std::string GetLocalizedString(std::string_view id, Language language, bool hideError = false);
    /// ZVTool::Format of the localized text with `args`.
    template <class... Args>
    static std::string GetFormattedString(std::string_view id, const Args&... args) {
        return ZVTool::Format(GetLocalizedString(id), args...);
    }
    /// The form of `key` for `count` in `language` (default: the current one): the entry
    /// key + "+" + count when it has a text; else, for a language with count endings, key +
    /// "+*" + the first ending the count's digits end with, when the count takes that form by
    /// the language's CLDR plural rules (a Russian 11 to 14 does not) and the entry has a
    /// text; else the text of key. A language or key without a text logs and gives the key.
    static std::string GetPluralizedString(std::string_view key, int count, std::optional<Language> language = std::nullopt);
    /// The same for the nearest whole count (an exact half to the even one); a count beyond
    /// the integer range counts modulo 1000, one that is not a number as 0.
    static std::string GetPluralizedString(std::string_view key, double count,
                                           std::optional<Language> language = std::nullopt);

    /// Chooses a new language: saves and restarts the game (GameController::RestartGame),
    /// which reads the language's texts; the current language does nothing.
    static void SetLanguage(Language language);
    /// Reads "LocalizationSystem.csv" for every language and takes the device's language.
    /// The spine calls it first thing, before any text is needed.
    static void LoadSystemLocalizations();
    /// Reads the current language's "LocalizationInfo_<Language>.json", then
    /// "LocalizationUpdate.csv" for every language, and sets IsInit.
    static void Init();
    /// The languages, in value order, whose own "LocalizationInfo_<Language>.json" is a JSON
    /// object: those the language picker offers. Reads each document. O(languages x document size).
    static std::vector<Language> AvailableLanguages();
    /// The language of the device's locale (LC_ALL, LC_MESSAGES, LANG; GetLanguageForLocale).
    static Language GetDefaultLanguage();

    /// Developer helpers: one language's texts as a JSON object (keys sorted); moving to the
    /// next language (after Portuguese, English), logged "New Language:<name>" and saved,
    /// shown from the next restart.
    static std::string GetLocalizationJSON(Language language);
    static void CycleLanguage();

    /// SetFont in the current language.
    static void SetFont(engine::TextRenderer* text, FontMaterialType fontMaterial, std::string_view fontMaterialPreset);
    /// Gives `text` the language's font (GetLanguageFont; "Font/" + font name, looked up once
    /// and remembered even when missing) when it differs, the font's material for the preset
    /// suffix that `fontMaterialPreset` contains ("Font/" + font name + suffix, remembered when
    /// found; none found keeps the font's own), and the language's line spacing when it has one.
    static void SetFont(engine::TextRenderer* text, Language language, FontMaterialType fontMaterial,
                        std::string_view fontMaterialPreset);
    /// Gives `text` the current language's plain font and the text of `id`. A null text does nothing.
    static void SetLocalizedText(std::string_view id, engine::TextRenderer* text);
    /// The same with the text of `id` formatted with the texts of the replacement ids. With
    /// `append`, the result is added to the current text followed by a line feed
    /// (`appendToNewLine`) or a tab.
    static void SetLocalizedText(std::string_view id, std::string_view replacement, engine::TextRenderer* text,
                                 bool append = false, bool appendToNewLine = false);
    static void SetLocalizedText(std::string_view id, std::string_view replacement1, std::string_view replacement2,
                                 engine::TextRenderer* text);
    static void SetLocalizedText(std::string_view id, std::string_view replacement1, std::string_view replacement2,
                                 std::string_view replacement3, engine::TextRenderer* text);
    /// Sets the label to the text of the first id, ": " and the text of the second.
    static void SetLocalizedTextWithColon(std::string_view wordBeforeColon, std::string_view wordAfterColon,
                                          ZVText* zvText);

    /// The key of a font material preset: font name + preset suffix.
    static std::string GetFontMaterialPresetDictHash(std::string_view font, std::string_view presetSubstring);
    /// The first preset suffix ("_UnderlayDark" before "_Underlay" ...) that `fontMaterialPreset`
    /// contains; empty when none does.
    static std::string_view GetFontPresetSuffix(std::string_view fontMaterialPreset);

    /// Settings save section: "language", the current language's number.
    void Save(SaveDict<ISavableSettings>& saveDict) override;
    /// Takes the saved language (else the device's) and runs Init.
    void Load(const SaveDict<ISavableSettings>& saveDict) override;
    std::string_view SaveName() const override { return "LocalizationModel"; }
    bool SavedInEveryFile() const override { return true; }

    /// Text components would subscribe here to refresh; a language change restarts the game
    /// instead, so it is never raised.
    engine::Event<Language> LanguageChangedDelegate;

protected:
    void Awake() override;

private:
    // The language, its texts and fonts: they last the engine's run.
    struct LanguageDocument;
    struct TableTexts;
    struct LanguageState;
    static LanguageState& State();
    /// The text of `id` in `language`, or null. Reads it from the document on first ask.
    static const std::string* FindText(Language language, std::string_view id);
    static void ParseLocalizationInfoDocFromCSV(std::string_view name, TableTexts& into);
    static void ParseLocalizationInfoDocFromJSON(Language language);
    /// Reads the language's document afresh into State().documents.
    static LanguageDocument& ReadDocument(Language language);
};
