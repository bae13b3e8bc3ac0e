/*
 * Turns the parsed store layout into sections and display settings, and reads the colour texts
 * they use. ParseStoreSection tests one section dictionary step by step and returns null at the
 * first required part that is missing or wrong; only then does it build the display info and the
 * section. Such a section knows its category names but holds no products until SetStoreProducts is
 * called. Lesser errors do not reject a section: a bad colour is logged and zeroed, a bad category
 * logged and skipped. StoreList, StoreTab and StoreTabList keep arrival order and gather their
 * contents by walking it.
 */
#include "src/model/StoreSection.h"

#include <array>
#include <cctype>
#include <utility>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/StoreModel.h"

namespace {

constexpr std::string_view kBannerImage = StoreServerTags::BannerImageTag;
constexpr std::string_view kSectionTitle = StoreServerTags::SectionTitleTag;
constexpr std::string_view kSectionDescription = StoreServerTags::SectionDescriptionTag;
constexpr std::string_view kShowCurrencyInBanner = StoreServerTags::ShowCurrencyInBanner;
constexpr std::string_view kCurrencyType = StoreServerTags::CurrencyType;
constexpr std::string_view kRefreshButtonInitializer = StoreServerTags::RefreshButtonInitializer;
constexpr std::string_view kBackgroundColour = StoreServerTags::SectionBackgroundColourTag;
constexpr std::string_view kTitleColour = StoreServerTags::SectionTitleColor;
// Both defaults go through ParseHtmlColour like any server text. Alpha comes last, so they mean
// fully transparent black and opaque white.
constexpr std::string_view kDefaultBackground = "#00000000";
constexpr std::string_view kDefaultTitle = "#ffffffff";
constexpr std::string_view kTabTitle = StoreServerTags::TabTitleTag;
constexpr std::string_view kTabIcon = StoreServerTags::TabIconTag;
constexpr std::string_view kShowStoreResetTimer = StoreServerTags::ShowStoreResetTimerTag;
constexpr std::string_view kCurrencyTypes = StoreServerTags::TabCurrencyTypesTag;
constexpr std::string_view kElement = StoreServerTags::SectionElementTag;
constexpr std::string_view kDisplayInfo = StoreServerTags::DisplayInfoTag;
constexpr std::string_view kProducts = StoreServerTags::SectionProductsTag;
// Shared by the three required-key checks in ParseStoreSection; {0} takes the key's name.
constexpr std::string_view kMissingKey = "{0} key not found in store element dictionary";

struct NamedColour {
    std::string_view name;
    engine::Color colour;
};
/// A colour of 0..255 components.
constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// The size is written out and must grow with the table: an extra entry would not compile, and a
// size too large would add entries with empty names. Names are matched exactly, so they stay in
// lower case. Two pairs are synonyms: cyan and aqua, fuchsia and magenta.
constexpr std::array<NamedColour, 22> kNamedColours{{
    {"red", Rgb(255, 0, 0)}, {"cyan", Rgb(0, 255, 255)}, {"blue", Rgb(0, 0, 255)}, {"darkblue", Rgb(0, 0, 160)},
    {"lightblue", Rgb(173, 216, 230)}, {"purple", Rgb(128, 0, 128)}, {"yellow", Rgb(255, 255, 0)},
    {"lime", Rgb(0, 255, 0)}, {"fuchsia", Rgb(255, 0, 255)}, {"white", Rgb(255, 255, 255)}, {"silver", Rgb(192, 192, 192)},
    {"grey", Rgb(128, 128, 128)}, {"black", Rgb(0, 0, 0)}, {"orange", Rgb(255, 165, 0)},
    {"brown", Rgb(165, 42, 42)}, {"maroon", Rgb(128, 0, 0)}, {"green", Rgb(0, 128, 0)},
    {"olive", Rgb(128, 128, 0)}, {"navy", Rgb(0, 0, 128)}, {"teal", Rgb(0, 128, 128)},
    {"aqua", Rgb(0, 255, 255)}, {"magenta", Rgb(255, 0, 255)},
}};

// Gives 0 to 15, or -1 for a character that is not a hex digit; callers must test for the negative
// value before doing arithmetic with it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII text, hence the cast.
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Text(const engine::Dictionary& d, std::string_view key) { return ZVTool::GetValueOrEmpty<std::string>(key, d); }

}  // namespace

// Besides the forms listed at the declaration, four digits are accepted as "#RGBA". Hex digits may
// be in either case, but "Red" is not found as a name while "red" is.
std::optional<engine::Color> ParseHtmlColour(std::string_view text) {
    // Must come first, because the next test reads text[0].
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        for (const NamedColour& named : kNamedColours)
            if (named.name == text) return named.colour;
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    // Starting at 1 leaves alpha opaque when the text has only three or six digits.
    std::array<float, 4> components{1, 1, 1, 1};
    const size_t n = digits.size();
    // Rejecting other lengths here keeps each index in the loop within the text; an odd length
    // such as 5 would otherwise leave half a pair.
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    // Number of components given: 3 or 4. Eight digits make 8 / 2 = 4, so alpha is read too.
    const size_t count = shortForm ? n : n / 2;
    for (size_t i = 0; i < count; ++i) {
        int value = 0;
        if (shortForm) {
            const int d = HexDigit(digits[i]);
            if (d < 0) return std::nullopt;
            // Multiplying by 17 repeats the digit, as the short form requires: "a" is 10, and 10 *
            // 17 = 170, the same as "aa".
            value = d * 17;
        } else {
            const int hi = HexDigit(digits[2 * i]);
            const int lo = HexDigit(digits[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // For the pair "80" this is 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
            value = hi * 16 + lo;
        }
        components[i] = float(value) / 255.0f;
    }
    return engine::Color{components[0], components[1], components[2], components[3]};
}

// ---- display infos ----

StoreSectionDisplayInfo StoreSectionDisplayInfo::FromDictionary(const engine::Dictionary& d) {
    StoreSectionDisplayInfo info;
    info.BannerImage = Text(d, kBannerImage);
    info.SectionTitle = Text(d, kSectionTitle);
    info.SectionDescription = Text(d, kSectionDescription);
    info.ShowCurrencyAmount = ZVTool::GetValueOrDefault<bool>(kShowCurrencyInBanner, d, false);
    info.CurrencyType = Text(d, kCurrencyType);
    info.RefreshButtonInitializer = Text(d, kRefreshButtonInitializer);
    const std::string background = ZVTool::GetValueOrDefault<std::string>(kBackgroundColour, d, std::string(kDefaultBackground));
    // The default text parses, so the error branch is reached only by a text from the dictionary,
    // for example "#12345" with its five digits or an empty one.
    if (auto colour = ParseHtmlColour(background)) info.SectionBackgroundColour = *colour;
    else {
        ZVDebug::LogError(ZVTool::Format("Background colour: \"{0}\" is not a valid colour", background));
        info.SectionBackgroundColour = {0, 0, 0, 0};
    }
    const std::string title = ZVTool::GetValueOrDefault<std::string>(kTitleColour, d, std::string(kDefaultTitle));
    if (auto colour = ParseHtmlColour(title)) info.SectionTitleColor = *colour;
    else {
        ZVDebug::LogError(ZVTool::Format("Text colour: \"{0}\" is not a valid colour", title));
        // A failed title and a valid "#00000000" both end with all components 0; this flag is what
        // tells them apart. The background has no such flag.
        info.ParsedSectionTitleColor = false;
        info.SectionTitleColor = {0, 0, 0, 0};
    }
    return info;
}

StoreTabDisplayInfo StoreTabDisplayInfo::FromValue(const engine::Value* displayInfo) {
    StoreTabDisplayInfo info;
    // A null pointer and a value of another type both become a null dictionary, so one test covers
    // them.
    const engine::Dictionary* d = displayInfo ? displayInfo->TryGet<engine::Dictionary>() : nullptr;
    if (!d) return info;
    info.TabTitle = Text(*d, kTabTitle);
    info.TabIcon = Text(*d, kTabIcon);
    info.ShowStoreResetTimer = ZVTool::GetValueOrDefault<bool>(kShowStoreResetTimer, *d, false);
    // A value that is not a list leaves Currencies empty, and entries that are not texts are
    // skipped without a log. The rest keep their order, duplicates included.
    if (const engine::Value* words = d->Find(kCurrencyTypes))
        if (const auto* list = words->TryGet<engine::List>())
            for (const engine::Value& word : *list)
                if (const auto* text = word.TryGet<std::string>())
                    info.Currencies.push_back(StoreModel::ServerStringToCurrency(*text));
    return info;
}

// ---- sections ----

StoreSection::StoreSection(StoreElement element, std::vector<std::string> categories, StoreSectionDisplayInfo displayInfo,
                           std::vector<StoreProductPtr> products)
    : storeElement(element),
      ProductCategories(std::move(categories)),
      storeSectionDisplayInfo(std::move(displayInfo)),
      storeProducts_(std::move(products)) {}

std::shared_ptr<StoreSection> StoreSection::ParseStoreSection(const engine::Value& value) {
    const auto* section = value.TryGet<engine::Dictionary>();
    if (!section) {
        ZVDebug::LogError("Object in store list is not a dictionary!");
        return nullptr;
    }
    const engine::Value* element = section->Find(kElement);
    if (!element) {
        ZVDebug::LogError(ZVTool::Format(kMissingKey, std::string(kElement)));
        return nullptr;
    }
    const auto* elementText = element->TryGet<std::string>();
    // An element that is not a text is treated as None, and None is refused below, so a section
    // returned from here has a real kind.
    const StoreElement storeElement = elementText ? ZVTool::GetEnum<StoreElement>(*elementText) : StoreElement::None;
    if (storeElement == StoreElement::None) {
        // A value that is not a text is logged as JSON, so the log still shows what arrived.
        ZVDebug::LogError(ZVTool::Format("Unrecognized store element: {0}", elementText ? *elementText : engine::ToJson(*element)));
        return nullptr;
    }
    const engine::Value* display = section->Find(kDisplayInfo);
    if (!display) {
        ZVDebug::LogError(ZVTool::Format(kMissingKey, std::string(kDisplayInfo)));
        return nullptr;
    }
    const auto* displayInfo = display->TryGet<engine::Dictionary>();
    if (!displayInfo) {
        ZVDebug::LogError(ZVTool::Format("{0} in store section data is not a dictionary!", std::string(kDisplayInfo)));
        return nullptr;
    }
    const engine::Value* products = section->Find(kProducts);
    if (!products) {
        ZVDebug::LogError(ZVTool::Format(kMissingKey, std::string(kProducts)));
        return nullptr;
    }
    std::vector<std::string> categories;
    // Unlike the checks above, a bad value here does not reject the section: it is built with
    // whatever categories were readable, possibly none. The first else belongs to the test of a
    // single category, the second to the list test; adding or removing an if here can silently
    // rebind them.
    if (const auto* list = products->TryGet<engine::List>())
        for (const engine::Value& category : *list)
            if (const auto* text = category.TryGet<std::string>()) categories.push_back(*text);
            else ZVDebug::LogError("A product category of a store section is not a text: " + engine::ToJson(category));
    else ZVDebug::LogError("The products of a store section are not a list; the section sells nothing");
    // The products argument is left at its empty default, and the discount starts at 1, which
    // leaves costs unchanged.
    return std::make_shared<StoreSection>(storeElement, std::move(categories),
                                          StoreSectionDisplayInfo::FromDictionary(*displayInfo));
}

// Takes ready values without the checks of ParseStoreSection. Storing products in a section does
// not set their parent; until SetParentSection is called on them, DiscountedCost returns the base
// cost.
void StoreList::Add(StoreElement element, std::vector<std::string> categories, StoreSectionDisplayInfo displayInfo,
                    std::vector<StoreProductPtr> products) {
    Sections.push_back(
        std::make_shared<StoreSection>(element, std::move(categories), std::move(displayInfo), std::move(products)));
}

// Copies the shared pointers, not the products, so changes made through the result show in the
// sections. A product held by two sections appears twice.
std::vector<StoreProductPtr> StoreList::AllProducts() const {
    std::vector<StoreProductPtr> products;
    for (const StoreSectionPtr& section : Sections)
        products.insert(products.end(), section->StoreProducts().begin(), section->StoreProducts().end());
    return products;
}

// ---- tabs ----

std::vector<std::string> StoreTab::AllProductCategories() const {
    std::vector<std::string> categories;
    for (const StoreSectionPtr& section : StoreTabContents.Sections)
        categories.insert(categories.end(), section->ProductCategories.begin(), section->ProductCategories.end());
    return categories;
}

// Add does not test for a repeated id, so the first matching tab wins. The pointer leads into the
// Tabs vector and must not be kept across an Add, which may move the tabs.
const StoreTab* StoreTabList::Find(StoreTabId id) const {
    for (const auto& [tabId, tab] : Tabs)
        if (tabId == id) return &tab;
    return nullptr;
}

// The returned vector is separate, but its sections are shared: setting a discount through it
// changes the section inside the tab.
std::vector<StoreSectionPtr> StoreTabList::AllSections() const {
    std::vector<StoreSectionPtr> sections;
    for (const auto& entry : Tabs)
        sections.insert(sections.end(), entry.second.StoreTabContents.Sections.begin(),
                        entry.second.StoreTabContents.Sections.end());
    return sections;
}
