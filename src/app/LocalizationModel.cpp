#include "src/app/LocalizationModel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/core/RunState.h"
#include "engine/data/MemberTable.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/text/PluralRules.h"
#include "src/app/GameController.h"
#include "src/foundation/InfoDocs.h"
#include "src/app/SaveModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVText.h"
#include "src/app/AppRegistrations.h"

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

}  // namespace

void RegisterTextLocalization() {
    TextLocalization::Install(&kTextLocalization);
}

// ---------------------------------------------------------------------------------------
// Texts

// A language's document: its text and the build's table of it, each text converted when first
// asked for and kept; without a table that fits, every text converted when it is read.
struct LocalizationModel::LanguageDocument {
    std::string text;
    std::optional<engine::MemberTable> table;
    TextMap read;                  // the texts converted so far
    std::vector<std::string> ids;  // without a table: the ids in document order
    const std::string* Find(std::string_view id);
    /// Calls `visit` with each id of the document in document order.
    template <class Visit>
    void ForEachId(Visit visit) const;
};

// The texts of the tables read for every language, taken for a language when it is first asked
// for: a start shows one language.
struct LocalizationModel::TableTexts {
    struct Table {
        InfoDoc doc;
        std::vector<std::pair<int, std::string>> ids;  // each row's id, where it has one
    };
    std::vector<Table> tables;  // every table read, in reading order: later ones replace texts
    std::map<Language, std::pair<size_t, TextMap>> languages;  // each language's texts, of how many tables
    /// The language's texts; null before any table was read.
    const TextMap* Of(Language language);
    const std::string* Find(Language language, std::string_view id);
};

// The language, its texts and fonts last the engine's run: a new engine reads the documents
// and fonts of its own data, and starts in English. A language's text comes from the update
// table, else its own document (once Init read it), else the system table, else (for a
// language Init read) the English document.
struct LocalizationModel::LanguageState {
    Language language = Language::English;
    bool isInit = false;
    TableTexts systemTexts;   // LocalizationSystem.csv
    TableTexts updatedTexts;  // LocalizationUpdate.csv
    std::map<Language, LanguageDocument> documents;
    std::set<Language> documented;  // the languages whose Init read their document
    std::map<ZVFont, std::optional<engine::FontAsset>> fonts;  // a missing font stays missing
    std::map<std::string, std::string, std::less<>> fontMaterialPresets;
};

LocalizationModel::LanguageState& LocalizationModel::State() {
    return engine::RunState::CurrentOrProcess().Get<LanguageState>();
}

Language& LocalizationModel::currentLanguage() { return State().language; }
bool LocalizationModel::IsInit() { return State().isInit; }
void LocalizationModel::Awake() { State().isInit = false; }

namespace {

// The text a document's value `literal` gives: a plain string as it stands, a string with
// escapes decoded, another value as its text form, null as empty.
std::string TextOfValue(std::string_view literal) {
    std::string converted;
    if (literal.size() >= 2 && literal.front() == '"' && literal.find('\\') == std::string_view::npos)
        converted = literal.substr(1, literal.size() - 2);
    else if (auto value = engine::Value::FromJson(literal))
        ZVTool::TryConvert(value.Value(), converted);
    return converted;
}

}  // namespace

const LocalizationModel::TextMap* LocalizationModel::TableTexts::Of(Language language) {
    if (tables.empty()) return nullptr;
    auto& [applied, texts] = languages[language];
    for (; applied < tables.size(); ++applied) {
        const Table& table = tables[applied];
        // A table without the language's column gives its ids an empty text in that language.
        const std::string& column = NameOf(language);
        const bool hasColumn = table.doc.ContainsColumn(column);
        for (const auto& [row, id] : table.ids)
            texts[id] = hasColumn ? WithLineFeeds(table.doc.GetCellString(row, column)) : std::string();
    }
    return &texts;
}

const std::string* LocalizationModel::TableTexts::Find(Language language, std::string_view id) {
    const TextMap* texts = Of(language);
    if (!texts) return nullptr;
    auto text = texts->find(id);
    return text != texts->end() ? &text->second : nullptr;
}

const std::string* LocalizationModel::LanguageDocument::Find(std::string_view id) {
    if (auto text = read.find(id); text != read.end()) return &text->second;
    if (!table) return nullptr;
    const std::optional<std::string_view> literal = table->Find(id);
    if (!literal) return nullptr;
    return &read.emplace(std::string(id), TextOfValue(*literal)).first->second;
}

template <class Visit>
void LocalizationModel::LanguageDocument::ForEachId(Visit visit) const {
    if (table)
        for (size_t i = 0; i < table->size(); ++i) visit((*table)[i].key);
    else
        for (const std::string& id : ids) visit(std::string_view(id));
}

const std::string* LocalizationModel::FindText(Language language, std::string_view id) {
    LanguageState& state = State();
    if (const std::string* text = state.updatedTexts.Find(language, id)) return text;
    const bool documented = state.documented.contains(language);
    if (documented)
        if (const std::string* text = state.documents[language].Find(id)) return text;
    if (const std::string* text = state.systemTexts.Find(language, id)) return text;
    // Our translations are not all whole: an id a language's document lacks shows in English
    // rather than as the bare id.
    if (documented && language != Language::English) return state.documents[Language::English].Find(id);
    return nullptr;
}

std::string LocalizationModel::GetLocalizedString(std::string_view id, bool hideError) {
    return GetLocalizedString(id, currentLanguage(), hideError);
}

std::string LocalizationModel::GetLocalizedString(std::string_view id, Language language, bool hideError) {
    if (id.empty()) return {};
    if (!hideError && !State().isInit) ZVDebug::LogError("Localization Model not initialized: " + std::string(id));
    const std::string* text = FindText(language, id);
    return text ? *text : std::string(id);
}

std::string LocalizationModel::GetPluralizedString(std::string_view key, int count, std::optional<Language> language) {
    const Language lang = language.value_or(currentLanguage());
    const std::string given = language ? NameOf(*language) : std::string();
    const LanguageState& state = State();
    if (state.systemTexts.tables.empty() && state.updatedTexts.tables.empty() && !state.documented.contains(lang)) {
        ZVDebug::LogError(ZVTool::Format("No language found for language {0}", given));
        return std::string(key);
    }
    const std::string* base = FindText(lang, key);
    if (!base) {
        ZVDebug::LogError("Tried to pluralize key " + std::string(key) + " but no value was found for it in " + given);
        return std::string(key);
    }
    auto nonEmpty = [&](const std::string& id) -> const std::string* {
        const std::string* text = FindText(lang, id);
        return text && !text->empty() ? text : nullptr;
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
    return *base;
}

std::string LocalizationModel::GetPluralizedString(std::string_view key, double count, std::optional<Language> language) {
    double whole = std::nearbyint(count);
    if (!(whole >= double(INT_MIN) && whole <= double(INT_MAX))) whole = std::nearbyint(std::fmod(count, 1000.0));
    if (!std::isfinite(whole)) whole = 0;
    return GetPluralizedString(key, int(whole), language);
}

// ---------------------------------------------------------------------------------------
// Documents

void LocalizationModel::ParseLocalizationInfoDocFromCSV(std::string_view name, TableTexts& into) {
    TableTexts::Table& table = into.tables.emplace_back();
    table.doc = InfoDocs::GetInfoDoc(name);
    // The ids now, one read per row, so that a table without "StringID" logs once per row.
    for (int row = 0; row < table.doc.GetRowCount(); ++row) {
        std::string id;
        if (table.doc.TryGetCell<std::string>(row, STRING_ID_COLUMN, id, std::string()))
            table.ids.emplace_back(row, std::move(id));
    }
}

namespace {

// The build's table of the language's document `text` when there is one that fits the text;
// nothing for a document the build did not table (one added to the data folder later), or,
// logged, for a table that does not fit: a fault of the build's data.
std::optional<engine::MemberTable> TableOf(Language language, std::string_view text) {
    const std::string name = ZVTool::Format(LocalizationModel::LOCALIZATION_INFO_JSON, NameOf(language));
    const std::string indexPath = ZVTool::Format(kLocalizationInfoIndex, NameOf(language));
    std::optional<std::vector<uint8_t>> table = engine::Resources::LoadBytes(indexPath + ".table");
    if (!table) return std::nullopt;
    auto opened = engine::MemberTable::Open(std::move(*table), text);
    if (opened) return std::move(opened.Value());
    ZVDebug::LogError("The index " + indexPath + " of " + name + " cannot be used: " + opened.Error() +
                      "; the whole document is checked instead");
    return std::nullopt;
}

// Every text of the language's document `text`, checked whole, into `document`'s texts and
// ids; nothing, logged, for a text that is no JSON object. A repeated id takes its last text.
void ReadWholeDocument(std::string_view name, std::string_view text, LocalizationModel::TextMap& texts,
                       std::vector<std::string>& ids) {
    auto members = engine::Value::MembersOfJson(text);
    if (!members) {
        auto parsed = engine::Value::FromJson(text);
        if (!parsed) ZVDebug::LogError("Could not parse " + std::string(name) + ": " + parsed.Error());
        return;  // else valid JSON that is not an object: nothing to take
    }
    texts.reserve(members.Value().size());
    for (engine::Value::JsonMember& member : members.Value()) {
        auto [text, added] = texts.insert_or_assign(std::move(member.key), TextOfValue(member.text));
        if (added) ids.push_back(text->first);
    }
}

// One line per load for the ids a language shows in English, so that a missing translation
// is found without a line per lookup; a language without a document would list thousands.
void LogEnglishFallbacks(Language language, const std::vector<std::string_view>& ids) {
    if (ids.empty()) return;
    constexpr size_t kNamed = 10;
    std::string named;
    for (size_t i = 0; i < ids.size() && i < kNamed; ++i) named += (i ? ", " : "") + std::string(ids[i]);
    if (ids.size() > kNamed) named += ZVTool::Format(" and {0} more", ids.size() - kNamed);
    ZVDebug::LogWarning(ZVTool::Format("{0} lacks {1} texts, shown in English: {2}",
                                       ZVTool::Format(LocalizationModel::LOCALIZATION_INFO_JSON, NameOf(language)),
                                       ids.size(), named));
}

}  // namespace

LocalizationModel::LanguageDocument& LocalizationModel::ReadDocument(Language language) {
    // Made in place and never moved: the table views the text.
    auto& documents = State().documents;
    documents.erase(language);
    LanguageDocument& document = documents[language];
    const std::string name = ZVTool::Format(LOCALIZATION_INFO_JSON, NameOf(language));
    document.text = InfoDocs::LoadAsText(name);
    if (document.text.empty()) {
        ZVDebug::LogError("Could not parse " + name);
        return document;
    }
    // A thousand texts, nearly all plain strings: with the build's table each is converted from
    // the document's text when first asked for, and the start converts only those it shows.
    document.table = TableOf(language, document.text);
    if (!document.table) ReadWholeDocument(name, document.text, document.read, document.ids);
    return document;
}

void LocalizationModel::ParseLocalizationInfoDocFromJSON(Language language) {
    LanguageState& state = State();
    const LanguageDocument& own = ReadDocument(language);
    state.documented.insert(language);
    if (language == Language::English) return;
    // The ids that show in English: those of the English document that neither the language's
    // own document nor its tables have.
    const LanguageDocument& english = ReadDocument(Language::English);
    auto ownHas = [&](std::string_view id) {
        return own.table ? own.table->Find(id).has_value() : own.read.contains(id);
    };
    std::vector<std::string_view> fallbacks;
    english.ForEachId([&](std::string_view id) {
        if (!ownHas(id) && !state.systemTexts.Find(language, id) && !state.updatedTexts.Find(language, id))
            fallbacks.push_back(id);
    });
    LogEnglishFallbacks(language, fallbacks);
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
    ParseLocalizationInfoDocFromCSV(LOCALIZATION_SYSTEM_INFO_DOC, State().systemTexts);
    currentLanguage() = GetDefaultLanguage();
}

void LocalizationModel::Init() {
    ParseLocalizationInfoDocFromJSON(currentLanguage());
    ParseLocalizationInfoDocFromCSV(LOCALIZATION_UPDATE_INFO_DOC, State().updatedTexts);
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
    LanguageState& state = State();
    // Every id the language has a text for, each text as a lookup gives it.
    std::vector<std::string> ids;
    for (TableTexts* table : {&state.systemTexts, &state.updatedTexts})
        if (const TextMap* texts = table->Of(language))
            for (const auto& entry : *texts) ids.push_back(entry.first);
    if (state.documented.contains(language)) {
        auto addDocumentIds = [&](Language of) {
            state.documents[of].ForEachId([&](std::string_view id) { ids.emplace_back(id); });
        };
        addDocumentIds(language);
        if (language != Language::English) addDocumentIds(Language::English);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    engine::Dictionary object;
    for (const std::string& id : ids)
        if (const std::string* text = FindText(language, id)) object.Set(id, *text);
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
