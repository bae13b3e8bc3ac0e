#pragma once
// The store's layout: tabs hold sections, sections hold products. The layout comes from
// "StoreSectionsDisplay" and never changes after it is read; products are placed into the
// sections from product listings (StoreModel::ParseServerStoreList).

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/Currency.h"
#include "src/model/StoreProduct.h"

/// The tabs of the store menu, then those of the special offers panel.
ZV_ENUM(StoreTabId, int32_t,
        MainTab0 = 0, MainTab1, MainTab2, MainTab3, MainTab4, MainTab5,
        SpecialOffersPanel0, SpecialOffersPanel1, SpecialOffersPanel2, SpecialOffersPanel3,
        SpecialOffersPanel4, SpecialOffersPanel5)

/// What kind of products a section sells; selects the product class.
ZV_ENUM(StoreElement, int32_t,
        None = 0, CashForBundles, SequentialBundles, CashForHardCurrency, HardCurrencyForSoftCurrency,
        TimeStonesForSoftCurrency, Chests, DailyDeals, AdReward, Event, BattlePass, MilestoneBundles,
        RotatingBundles)

struct StoreSectionDisplayInfo {
    std::string BannerImage;
    std::string SectionTitle;
    std::string SectionDescription;
    bool ShowCurrencyAmount = false;
    /// A server currency word.
    std::string CurrencyType;
    std::string RefreshButtonInitializer;
    engine::Color SectionBackgroundColour{0, 0, 0, 0};
    engine::Color SectionTitleColor{1, 1, 1, 1};
    bool ParsedSectionTitleColor = true;

    /// From the section's "DisplayInfo"; a colour text that does not parse is logged and
    /// leaves its colour at all components 0.
    static StoreSectionDisplayInfo FromDictionary(const engine::Dictionary& displayInfo);
};

class StoreSection {
public:
    StoreSection(StoreElement element, std::vector<std::string> categories, StoreSectionDisplayInfo displayInfo,
                 std::vector<StoreProductPtr> products = {});

    StoreElement storeElement = StoreElement::None;
    std::vector<std::string> ProductCategories;
    StoreSectionDisplayInfo storeSectionDisplayInfo;

    const std::vector<StoreProductPtr>& StoreProducts() const { return storeProducts_; }
    float SectionDiscount() const { return sectionDiscount_; }
    void SetStoreProducts(std::vector<StoreProductPtr> products) { storeProducts_ = std::move(products); }
    void SetSectionDiscount(float value) { sectionDiscount_ = value; }

    /// A section object of "StoreSectionsDisplay"; null after one logged error.
    static std::shared_ptr<StoreSection> ParseStoreSection(const engine::Value& section);

private:
    std::vector<StoreProductPtr> storeProducts_;
    float sectionDiscount_ = 1;
};

using StoreSectionPtr = std::shared_ptr<StoreSection>;

class StoreList {
public:
    std::vector<StoreSectionPtr> Sections;

    void Add(StoreElement element, std::vector<std::string> categories, StoreSectionDisplayInfo displayInfo,
             std::vector<StoreProductPtr> products);
    /// The products of every section, in order.
    std::vector<StoreProductPtr> AllProducts() const;
};

struct StoreTabDisplayInfo {
    std::string TabTitle;
    std::string TabIcon;
    bool ShowStoreResetTimer = false;
    std::vector<Currency> Currencies;

    /// From the tab's "DisplayInfo"; a value that is not an object gives the defaults.
    static StoreTabDisplayInfo FromValue(const engine::Value* displayInfo);
};

struct StoreTab {
    StoreTabDisplayInfo storeTabDisplayInfo;
    StoreList StoreTabContents;

    /// The categories of its sections, in section order (duplicates kept).
    std::vector<std::string> AllProductCategories() const;
};

/// The tabs in the order of "StoreSectionsDisplay".
class StoreTabList {
public:
    std::vector<std::pair<StoreTabId, StoreTab>> Tabs;

    const StoreTab* Find(StoreTabId id) const;
    void Add(StoreTabId id, StoreTab tab) { Tabs.emplace_back(id, std::move(tab)); }
    bool Empty() const { return Tabs.empty(); }
    /// Every section of every tab, tab by tab.
    std::vector<StoreSectionPtr> AllSections() const;
};

/// An HTML colour text: "#RGB", "#RRGGBB", "#RRGGBBAA" or a plain colour name; none otherwise.
std::optional<engine::Color> ParseHtmlColour(std::string_view text);
