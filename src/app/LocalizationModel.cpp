#include "src/app/LocalizationModel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/data/MemberIndex.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/text/PluralRules.h"
#include "src/app/GameController.h"
#include "src/foundation/InfoDocs.h"
#include "src/app/SaveModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVText.h"

namespace {

// Every CR LF, and then every remaining CR, as LF.
std::string WithLineFeeds(std::string_view text) {
    if (text.find('\r') == std::string_view::npos) return std::string(text);  // nearly every cell
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out.push_back(text[i]);
            continue;
        }
        out.push_back('\n');
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

const std::string& NameOf(Language language) { return ZVTool::GetEnumString(language); }

// The index the build makes of a language's document: where each text lies in it.
constexpr std::string_view kLocalizationInfoIndex = "DocumentIndex/LocalizationInfo_{0}";

// The layers below the app (labels, formatting, error texts, the request headers) read the texts through this.
constexpr TextLocalization kTextLocalization{
    [](std::string_view id, bool hideError) { return LocalizationModel::GetLocalizedString(id, hideError); },
    [] { return LocalizationModel::IsInit(); },
    [](engine::TextRenderer* text, FontMaterialType fontMaterial, std::string_view fontMaterialPreset) {
        LocalizationModel::SetFont(text, fontMaterial, fontMaterialPreset);
    },
    []() -> engine::Event<Language>* {
        LocalizationModel* localization = LocalizationModel::instance();
        return localization ? &localization->LanguageChangedDelegate : nullptr;
    },
    [] { return LocalizationModel::currentLanguage(); },
};
[[maybe_unused]] const bool kTextLocalizationInstalled = (TextLocalization::Install(&kTextLocalization), true);

}  // namespace

// ---------------------------------------------------------------------------------------
// Texts

std::map<Language, LocalizationModel::TextMap>& LocalizationModel::AllLocalizations() { return State().texts; }

LocalizationModel::TextMap& LocalizationModel::LanguageMap(Language language) {
    return AllLocalizations()[language];
}

std::string LocalizationModel::GetLocalizedString(std::string_view id, bool hideError) {
    return GetLocalizedString(id, currentLanguage(), hideError);
}

std::string LocalizationModel::GetLocalizedString(std::string_view id, Language language, bool hideError) {
    if (id.empty()) return {};
    if (!hideError && !State().isInit) ZVDebug::LogError("Localization Model not initialized: " + std::string(id));
    const auto& all = AllLocalizations();
    auto texts = all.find(language);
    if (texts == all.end()) return std::string(id);
    auto text = texts->second.find(id);
    return text != texts->second.end() ? text->second : std::string(id);
}

std::string LocalizationModel::GetPluralizedString(std::string_view key, int count, std::optional<Language> language) {
    const Language lang = language.value_or(currentLanguage());
    const std::string given = language ? NameOf(*language) : std::string();
    const auto& all = AllLocalizations();
    auto found = all.find(lang);
    if (found == all.end()) {
        ZVDebug::LogError(ZVTool::Format("No language found for language {0}", given));
        return std::string(key);
    }
    const TextMap& texts = found->second;
    auto base = texts.find(key);
    if (base == texts.end()) {
        ZVDebug::LogError("Tried to pluralize key " + std::string(key) + " but no value was found for it in " + given);
        return std::string(key);
    }
    auto nonEmpty = [&](const std::string& id) -> const std::string* {
        auto text = texts.find(id);
        return text != texts.end() && !text->second.empty() ? &text->second : nullptr;
    };

    const std::string digits = std::to_string(count);
    if (const std::string* exact = nonEmpty(std::string(key) + "+" + digits)) return *exact;

    auto endings = PluralizationEndsWithValues.find(lang);
    if (endings != PluralizationEndsWithValues.end()) {
        auto ending = std::find_if(endings->second.begin(), endings->second.end(),
                                   [&](const std::string& e) { return digits.ends_with(e); });
        // The last digit alone would give 11 to 14 the form of 1 to 4; the language's plural
        // rules know that those take the key's own ("many") form.
        std::string_view category = engine::PluralRules::Select(GetPluralLanguageCode(lang), double(count));
        if (ending != endings->second.end() && category != "many" && category != "other")
            if (const std::string* form = nonEmpty(std::string(key) + "+*" + *ending)) return *form;
    }
    return base->second;
}

std::string LocalizationModel::GetPluralizedString(std::string_view key, double count, std::optional<Language> language) {
    double whole = std::nearbyint(count);
    if (!(whole >= double(INT_MIN) && whole <= double(INT_MAX))) whole = std::nearbyint(std::fmod(count, 1000.0));
    if (!std::isfinite(whole)) whole = 0;
    return GetPluralizedString(key, int(whole), language);
}

// ---------------------------------------------------------------------------------------
// Documents

void LocalizationModel::ParseLocalizationInfoDocFromCSV(std::string_view name) {
    const InfoDoc doc = InfoDocs::GetInfoDoc(name);
    // The ids first, one read per row, so that a table without "StringID" logs once per row.
    std::vector<std::pair<int, std::string>> ids;
    for (int row = 0; row < doc.GetRowCount(); ++row) {
        std::string id;
        if (doc.TryGetCell<std::string>(row, STRING_ID_COLUMN, id, std::string())) ids.emplace_back(row, std::move(id));
    }
    for (const auto& member : EnumTableOf<Language>().Members()) {
        const Language language = static_cast<Language>(member.value);
        TextMap& texts = LanguageMap(language);
        // A table without the language's column gives its ids an empty text in that language.
        const bool hasColumn = doc.ContainsColumn(member.name);
        for (const auto& [row, id] : ids)
            texts[id] = hasColumn ? WithLineFeeds(doc.GetCellString(row, member.name)) : std::string();
    }
}

namespace {

// The members of the language's document `text`: from the index the build made of it when there
// is one that fits the text, else from a check of the whole text; nothing, logged, for a text
// that is no JSON object.
std::optional<std::vector<engine::IndexedMember>> MembersOf(Language language, std::string_view text) {
    const std::string name = ZVTool::Format(LocalizationModel::LOCALIZATION_INFO_JSON, NameOf(language));
    const std::string indexPath = ZVTool::Format(kLocalizationInfoIndex, NameOf(language));
    // A document the build did not index (one added to the data folder later) is checked
    // silently; an index that does not fit is a fault of the build's data.
    if (std::optional<std::vector<uint8_t>> index = engine::Resources::LoadBytes(indexPath)) {
        auto read = engine::MemberIndex::Read(*index, text);
        if (read) return std::move(read.Value());
        ZVDebug::LogError("The index " + indexPath + " of " + name + " cannot be used: " + read.Error() +
                          "; the whole document is checked instead");
    }
    auto members = engine::Value::MembersOfJson(text);
    if (!members) {
        auto parsed = engine::Value::FromJson(text);
        if (!parsed) ZVDebug::LogError("Could not parse " + name + ": " + parsed.Error());
        return std::nullopt;  // else valid JSON that is not an object: nothing to take
    }
    std::vector<engine::IndexedMember> indexed;
    indexed.reserve(members.Value().size());
    for (engine::Value::JsonMember& member : members.Value()) indexed.push_back({std::move(member.key), member.text, 0});
    return indexed;
}

// Reads the language's document into `texts`: every text of it, or with `onlyMissing` just the
// ids `texts` lacks. Gives the ids it added to a `texts` that lacked them.
std::vector<std::string> ReadLanguageDocument(Language language, LocalizationModel::TextMap& texts, bool onlyMissing) {
    std::vector<std::string> added;
    const std::string name = ZVTool::Format(LocalizationModel::LOCALIZATION_INFO_JSON, NameOf(language));
    const std::string text = InfoDocs::LoadAsText(name);
    if (text.empty()) {
        ZVDebug::LogError("Could not parse " + name);
        return added;
    }
    // A thousand texts, nearly all plain strings: each is taken from the document's text as it
    // stands, with no tree of values built and copied.
    auto members = MembersOf(language, text);
    if (!members) return added;
    // Room for the document's texts at once; the other languages hold only the few texts of
    // the system table, and a table of thousands for each would be hundreds of kilobytes.
    texts.reserve(texts.size() + members->size());
    for (engine::IndexedMember& member : *members) {
        if (onlyMissing && texts.contains(member.key)) continue;
        const std::string_view literal = member.text;
        std::string converted;
        if (literal.size() >= 2 && literal.front() == '"' && literal.find('\\') == std::string_view::npos) {
            converted = literal.substr(1, literal.size() - 2);
        } else if (auto value = engine::Value::FromJson(literal)) {
            // a value that is not a string is taken as its text form, null as empty
            ZVTool::TryConvert(value.Value(), converted);
        }
        if (onlyMissing) added.push_back(member.key);
        texts.insert_or_assign(std::move(member.key), std::move(converted));
    }
    return added;
}

// One line per load for the ids a language shows in English, so that a missing translation
// is found without a line per lookup; a language without a document would list thousands.
void LogEnglishFallbacks(Language language, const std::vector<std::string>& ids) {
    if (ids.empty()) return;
    constexpr size_t kNamed = 10;
    std::string named;
    for (size_t i = 0; i < ids.size() && i < kNamed; ++i) named += (i ? ", " : "") + ids[i];
    if (ids.size() > kNamed) named += ZVTool::Format(" and {0} more", ids.size() - kNamed);
    ZVDebug::LogWarning(ZVTool::Format("{0} lacks {1} texts, shown in English: {2}",
                                       ZVTool::Format(LocalizationModel::LOCALIZATION_INFO_JSON, NameOf(language)),
                                       ids.size(), named));
}

}  // namespace

void LocalizationModel::ParseLocalizationInfoDocFromJSON(Language language) {
    TextMap& texts = LanguageMap(language);
    ReadLanguageDocument(language, texts, false);
    // Our translations are not all whole: an id a language's document lacks shows in English
    // rather than as the bare id.
    if (language != Language::English)
        LogEnglishFallbacks(language, ReadLanguageDocument(Language::English, texts, true));
}

std::vector<Language> LocalizationModel::AvailableLanguages() {
    std::vector<Language> languages;
    for (const auto& member : EnumTableOf<Language>().Members()) {
        const Language language = static_cast<Language>(member.value);
        // A broken document would restart the game into a language of bare ids.
        const std::string text = InfoDocs::LoadAsText(ZVTool::Format(LOCALIZATION_INFO_JSON, member.name));
        if (!text.empty() && engine::Value::MembersOfJson(text)) languages.push_back(language);
    }
    return languages;
}

void LocalizationModel::LoadSystemLocalizations() {
    ParseLocalizationInfoDocFromCSV(LOCALIZATION_SYSTEM_INFO_DOC);
    currentLanguage() = GetDefaultLanguage();
}

void LocalizationModel::Init() {
    ParseLocalizationInfoDocFromJSON(currentLanguage());
    ParseLocalizationInfoDocFromCSV(LOCALIZATION_UPDATE_INFO_DOC);
    State().isInit = true;
}

// ---------------------------------------------------------------------------------------
// Language choice and the settings save

Language LocalizationModel::GetDefaultLanguage() {
    // The desktop's language is its locale, as the C library would pick it.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* locale = std::getenv(variable); locale && *locale) return GetLanguageForLocale(locale);
    return Language::English;
}

void LocalizationModel::SetLanguage(Language language) {
    if (language == currentLanguage()) return;
    currentLanguage() = language;
    SaveModel::Save();
    GameController::RestartGame();
}

void LocalizationModel::Save(SaveDict<ISavableSettings>& saveDict) {
    saveDict.Set(LANGUAGE_SAVE_KEY, static_cast<int32_t>(currentLanguage()));
}

void LocalizationModel::Load(const SaveDict<ISavableSettings>& saveDict) {
    const Language fallback = GetDefaultLanguage();
    const Language saved = saveDict.GetValueOrDefault<Language>(LANGUAGE_SAVE_KEY, fallback);
    // A number that names no language (a damaged or newer file) falls back to the device's.
    currentLanguage() = EnumTableOf<Language>().NameOf(static_cast<int64_t>(saved)) ? saved : fallback;
    Init();
}

std::string LocalizationModel::GetLocalizationJSON(Language language) {
    engine::Dictionary object;
    auto found = AllLocalizations().find(language);
    if (found != AllLocalizations().end()) {
        std::vector<const TextMap::value_type*> entries;
        for (const auto& entry : found->second) entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        for (const auto* entry : entries) object.Set(entry->first, entry->second);
    }
    return engine::ToJson(engine::Value(std::move(object)));
}

void LocalizationModel::CycleLanguage() {
    currentLanguage() = ZVTool::GetNextEnumValue(currentLanguage());
    ZVDebug::Log("New Language:" + NameOf(currentLanguage()));
    SaveModel::RequestSave();
}

// ---------------------------------------------------------------------------------------
// Font material presets

std::string LocalizationModel::GetFontMaterialPresetDictHash(std::string_view font, std::string_view presetSubstring) {
    return std::string(font) + std::string(presetSubstring);
}

std::string_view LocalizationModel::GetFontPresetSuffix(std::string_view fontMaterialPreset) {
    // "_UnderlayDark" contains "_Underlay", so it is tested first.
    for (std::string_view suffix : {UNDERLAY_DARK_FONT_PRESET_SUBSTRING, UNDERLAY_FONT_PRESET_SUBSTRING,
                                    INNERSHADOW_FONT_PRESET_SUBSTRING, ANIM_TEXT, COMBINED_SCORE, HP_DISPLAY,
                                    SCORE_MULTIPLIER, SCORE_TEMP})
        if (fontMaterialPreset.find(suffix) != std::string_view::npos) return suffix;
    return {};
}

// ---------------------------------------------------------------------------------------
// Fonts and localized texts on text components

void LocalizationModel::SetFont(engine::TextRenderer* text, FontMaterialType fontMaterial,
                                std::string_view fontMaterialPreset) {
    SetFont(text, currentLanguage(), fontMaterial, fontMaterialPreset);
}

void LocalizationModel::SetFont(engine::TextRenderer* text, Language language, FontMaterialType fontMaterial,
                                std::string_view fontMaterialPreset) {
    if (!text) return;
    // Looked up once per run: a font that is not there stays missing, a material is looked
    // up again until found.
    auto& fontDict = State().fonts;
    auto& fontMaterialPresetDict = State().fontMaterialPresets;

    const LanguageFont choice = GetLanguageFont(language, fontMaterial);
    const std::string& fontName = ZVTool::GetEnumString(choice.font);
    // The preset is read first: it may name the text's own material, which a font change resets.
    const std::string key = GetFontMaterialPresetDictHash(fontName, GetFontPresetSuffix(fontMaterialPreset));
    auto [font, inserted] = fontDict.try_emplace(choice.font);
    if (inserted) font->second = engine::FontLibrary::FindFont(std::string(FONT_PATH) + fontName);
    if (font->second && text->Font() != *font->second) text->SetFont(*font->second);

    auto material = fontMaterialPresetDict.find(key);
    if (material == fontMaterialPresetDict.end())
        if (auto found = engine::FontLibrary::FindMaterial(std::string(FONT_PATH) + key))
            material = fontMaterialPresetDict.emplace(key, std::move(*found)).first;
    if (material != fontMaterialPresetDict.end()) text->fontMaterial = material->second;

    if (choice.lineSpacing) text->lineSpacing = *choice.lineSpacing;
}

void LocalizationModel::SetLocalizedText(std::string_view id, engine::TextRenderer* text) {
    if (!text) return;
    SetFont(text, currentLanguage(), FontMaterialType::None, {});
    text->text = GetLocalizedString(id);
}

void LocalizationModel::SetLocalizedText(std::string_view id, std::string_view replacement, engine::TextRenderer* text,
                                         bool append, bool appendToNewLine) {
    if (!text) return;
    SetFont(text, currentLanguage(), FontMaterialType::None, {});
    std::string formatted = ZVTool::Format(GetLocalizedString(id), GetLocalizedString(replacement));
    if (append)
        text->text += formatted + (appendToNewLine ? '\n' : '\t');
    else
        text->text = std::move(formatted);
}

void LocalizationModel::SetLocalizedText(std::string_view id, std::string_view replacement1,
                                         std::string_view replacement2, engine::TextRenderer* text) {
    if (!text) return;
    SetFont(text, currentLanguage(), FontMaterialType::None, {});
    text->text = ZVTool::Format(GetLocalizedString(id), GetLocalizedString(replacement1), GetLocalizedString(replacement2));
}

void LocalizationModel::SetLocalizedText(std::string_view id, std::string_view replacement1,
                                         std::string_view replacement2, std::string_view replacement3,
                                         engine::TextRenderer* text) {
    if (!text) return;
    SetFont(text, currentLanguage(), FontMaterialType::None, {});
    text->text = ZVTool::Format(GetLocalizedString(id), GetLocalizedString(replacement1),
                                GetLocalizedString(replacement2), GetLocalizedString(replacement3));
}

void LocalizationModel::SetLocalizedTextWithColon(std::string_view wordBeforeColon, std::string_view wordAfterColon,
                                                  ZVText* zvText) {
    if (!zvText) return;
    zvText->SetText(GetLocalizedString(wordBeforeColon) + ": " + GetLocalizedString(wordAfterColon));
}
