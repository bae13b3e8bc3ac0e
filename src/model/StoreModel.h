#pragma once
// The store: its catalogue (tabs, sections and the products on offer in them), the lookups
// other features make on it, when it counts as unlocked, the currency vocabulary, the
// daily-deal clock, the discount window, unseen-product badges and what it saves.
//
// The layout comes from "StoreSectionsDisplay" at game load; products are placed into it from
// product listings: the whole listing of the server's store reply ("store_offers", offline
// answered from the document "StoreProductsOffline"), or the partial listings of purchase and
// refresh replies. A freshly read product equal to one already held is merged into the held
// object, so screens keep valid references across rebuilds. Purchases themselves are the
// purchase controller's; it raises StoreProductPurchasedDelegate here after a confirmed grant.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/model/ChestProduct.h"
#include "src/model/Currency.h"
#include "src/model/ItemType.h"
#include "src/model/StoreSection.h"

class BundleProduct;
class CashForBundleProduct;
class SequentialBundle;

class StoreModel : public MonoSingleton<StoreModel>, public ISavableGame {
public:
    static constexpr std::string_view CURRENCY_CONVERSION_INFODOC = "CurrencyConversion";
    static constexpr std::string_view DAILY_DEAL_REFRESH_COST_INFODOC = "DailyDealRefreshCost";
    static constexpr std::string_view STORE_SECTIONS_DISPLAY_INFODOC = "StoreSectionsDisplay";
    static constexpr std::string_view STORE_PURCHASE_BONUS_INFODOC = "StorePurchaseBonus";
    /// The key of the full listing in the server's store reply.
    static constexpr std::string_view STORE_OFFERS_KEY = StoreServerTags::StoreListTag;
    static constexpr std::string_view VIEWED_BUNDLES_KEY = "viewed-bundles";
    static constexpr std::string_view LAST_BUNDLE_INFO_PANEL_SHOWN_KEY = "last-bundle-info-panel-shown";
    static constexpr std::string_view PROGRESSIVE_BUNDLE_PURCHASE_RECORD_KEY = "progressive-bundle-purchase-record";
    static constexpr std::string_view PROGRESSIVE_BUNDLE_NAME_PREFIX = "STORE_PRODUCT_NAME_";
    static constexpr std::string_view notificationTitle = "LOCAL_NOTIFICATION_PROGRESSIVE_BUNDLE_TITLE";
    static constexpr std::string_view progressiveNotificationBody = "LOCAL_NOTIFICATION_PROGRESSIVE_BUNDLE_BODY";
    static constexpr std::string_view progressiveNotificaltionFinalDayBody =
        "LOCAL_NOTIFICATION_FINAL_PROGRESSIVE_BUNDLE_BODY";

    /// Key of the chest lookup: an item kind and id.
    struct ItemInfo {
        ItemType itemType = ItemType::None;
        std::string ItemId;
        bool operator==(const ItemInfo&) const = default;
        auto operator<=>(const ItemInfo&) const = default;
    };

    /// The last progressive bundle bought.
    struct ProgressiveBundlePurchaseRecord {
        DateTimeOffset PurchaseTime;
        int NumRewardDays = 0;
        std::string BundleNameLocalizationKey;
    };

    // ---- events ----
    engine::Event<> OnStoreListLoading;
    /// After a placement of a non-empty listing, while the store is unlocked.
    engine::Event<const StoreTabList&> StoreListLoadedDelegate;
    engine::Event<> OnStoreUnlock;
    engine::Event<> OnSpecialOffersUnlock;
    /// After a confirmed purchase: the product and the number bought (the bulk amount of a
    /// bulk purchase, else 1). Raised by the purchase controller only.
    engine::Event<const StoreProduct&, int> StoreProductPurchasedDelegate;
    engine::Event<const FreeChestProduct&> OnChestAvailable;
    engine::Event<const INotifyProduct&> OnNotifyProductViewed;

    // ---- catalogue ----
    const StoreTabList& StoreTabs() const { return storeTabs_; }
    /// The products on offer, by element.
    const std::map<StoreElement, StoreProductSet>& AllSections() const { return allSections_; }
    const std::map<ItemInfo, StoreProductSet>& ItemChestLookup() const { return itemChestLookup_; }
    const std::shared_ptr<FreeChestProduct>& CurrentAdChest() const { return currentAdChest_; }
    bool IsLoading() const { return isLoading_; }
    float SoftCurrencyToHardCurrencyConversion() const { return softToHardConversion_; }
    /// Bonus tag -> reward multiplier, document order.
    const std::vector<std::pair<std::string, float>>& PurchaseBonusMultiplier() const { return purchaseBonus_; }
    /// Category id -> diamond cost of refreshing its deals.
    const std::map<std::string, int, std::less<>>& DailyDealRefreshCost() const { return dailyDealRefreshCost_; }

    /// Asks for the full listing and places it; `onComplete` gets whether the listing came.
    void GetStoreList(std::function<void(bool)> onComplete = {});
    /// Asks again because what the listing shows may have changed (a level, a new area, the
    /// battle pass, a discount window): once at the end of the frame, or once after the asks
    /// that are out, however many changes come meanwhile. Nothing before the game is loaded nor
    /// in the frame it loads: its load asks (with a server once the start's sync is in, the
    /// listing being the server's for the state it keeps).
    void RefreshStoreList();
    /// Places the products of a listing (category id -> list of product dictionaries) into the
    /// sections that name those categories; the other sections keep theirs.
    void ParseServerStoreList(const engine::Dictionary& serverProducts);
    /// GetStoreList, then the next daily rebuild (or a retry after a failure) scheduled.
    void TryDailyRefreshStore();
    /// The products of class T or a subclass, placement order.
    template <class T>
    std::vector<std::shared_ptr<T>> GetProductsOfType() const {
        std::vector<std::shared_ptr<T>> found;
        for (const StoreProductPtr& product : allProducts_)
            if (auto typed = std::dynamic_pointer_cast<T>(product)) found.push_back(std::move(typed));
        return found;
    }
    /// The chest products that can give the item; empty when none can.
    StoreProductSet GetChestsWithItemID(ItemType type, std::string_view id) const;
    /// The products selling the item (daily deals carry the sold item's id as ProductId).
    std::vector<StoreProductPtr> GetDealsWithXReward(ItemType type, std::string_view id) const;
    /// The product on offer with the id, or null (logged) for an id the catalogue does not
    /// offer: purchases look their product up here and never sell an unknown id.
    StoreProductPtr FindProductById(std::string_view productId) const;
    std::shared_ptr<SequentialBundle> CreateSequentialBundleProducts(const engine::Dictionary& productData) const;

    bool IsStoreUnlocked() const;
    bool IsSpecialOffersUnlocked() const;
    bool IsBundlePanelUnlocked() const;

    // ---- currencies ----
    /// By the exact, case-sensitive server word; Unknown for any other text.
    static Currency ServerStringToCurrency(std::string_view serverString);
    /// The currency's icon sprite; empty (logged) for a currency without one.
    static std::string GetCurrencyIconName(Currency currency);
    /// The inline text sprite ("<sprite=0>"); empty (logged) for a currency without one.
    static std::string GetCurrencyTextSprite(Currency currency);
    /// The currency of a daily-deal category; Unknown for any other text.
    static Currency DailyDealServerResponseToCurrency(std::string_view categoryId);

    // ---- daily deals, discounts, badges ----
    /// The first daily-deal reset at or after `time`: resets fall every ShopResetDuration
    /// hours counted back from the next daily reset.
    static DateTimeOffset GetNextShopResetTime(const DateTimeOffset& time);
    static TimeSpan GetTimeUntilShopReset();
    /// Sets the listed sections' discount from the discount window and schedules its next edge.
    void ApplyCurrentDiscounts();
    std::set<std::string> UnviewedNotifyProducts() const;
    const std::set<std::string>& ViewedNotifyProducts() const { return viewedNotifyProducts_; }
    const std::set<std::string>& AvailableNotifyProducts() const { return availableNotifyProducts_; }
    void ViewNotifyProduct(const INotifyProduct& product);
    /// The products on those tabs needing the player's attention.
    int GetNotificationCount(const std::vector<StoreTabId>& tabIds) const;
    bool RequiresNotification(const StoreProduct* product) const;
    bool ShowBundlesOnStartup() const;
    void MarkBundleInfoPanelShown();
    TimeSpan TimeSinceLastBundlePanelShown() const;
    const DateTimeOffset& LastBundleInfoPanelShown() const { return lastBundleInfoPanelShown_; }
    void ScheduleChestAvailableNotification();
    void ScheduleProgressiveBundleNotifications(const CashForBundleProduct& bundle);
    const std::optional<ProgressiveBundlePurchaseRecord>& LatestProgressiveBundlePurchaseRecord() const {
        return latestProgressiveBundlePurchaseRecord_;
    }

    // ---- ISavableGame ----
    void Sync(const engine::Dictionary&) override {}
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "StoreModel"; }

    /// Reads the four documents again, as at game load (tests hand in fixtures this way).
    void ReadDocuments();
    /// What game load does: documents, discounts, the first rebuild, the daily rebuild.
    void OnGameLoaded();

protected:
    void Awake() override;

private:
    void ReadStoreSectionsDisplay();
    void ReadPurchaseBonus();
    void ReadDailyDealRefreshCost();
    void ReadCurrencyConversion();
    std::vector<StoreProductPtr> BuildProducts(const StoreSection& section, const std::string& categoryId,
                                               const engine::Value& listed) const;
    void ParseChestProduct(const std::shared_ptr<ChestProduct>& chest);
    void LevelUpHandler();
    void ScheduleDailyRefresh(const DateTimeOffset& time);
    /// Asks at the end of the frame, or after the asks that are out: every change of the frame
    /// (the load and what it brings) answered by one ask.
    void AskSoon();

    StoreTabList storeTabs_;
    StoreProductSet allProducts_;
    std::map<StoreElement, StoreProductSet> allSections_;
    std::map<ItemInfo, StoreProductSet> itemChestLookup_;
    std::set<std::string> availableNotifyProducts_;
    std::set<std::string> viewedNotifyProducts_;
    std::shared_ptr<FreeChestProduct> currentAdChest_;
    bool isLoading_ = true;
    float softToHardConversion_ = 0;
    std::vector<std::pair<std::string, float>> purchaseBonus_;
    std::map<std::string, int, std::less<>> dailyDealRefreshCost_;
    DateTimeOffset lastBundleInfoPanelShown_ = DateTimeOffset::MinValue();
    std::optional<ProgressiveBundlePurchaseRecord> latestProgressiveBundlePurchaseRecord_;
    /// The discount boundary already scheduled, so a repeated call schedules it once.
    std::optional<DateTimeOffset> discountBoundary_;
    /// Chest product id -> its pending "available" callback.
    std::map<std::string, int> chestCallbacks_;
    engine::Subscription levelUp_;
    engine::Subscription gameLoaded_;
    engine::Subscription stageUnlock_;
    /// The asks for the listing not yet answered, the number of the last one sent (only its
    /// reply is placed, so a late older reply never replaces a newer listing), and whether an
    /// ask is due (AskSoon).
    int asksOut_ = 0;
    int lastAsk_ = 0;
    bool askAgain_ = false;
    /// The frame the load asked in: what the load brings (the levels and areas it restores)
    /// is heard then, and that ask answers it.
    int64_t loadAskFrame_ = -1;
    /// The load's ask waits for the start's login and sync with a server: meanwhile that ask
    /// answers every change heard.
    bool loadAskWaiting_ = false;
    /// The player level of the last ask: a level the listing was already asked at changes nothing.
    int askedAtLevel_ = -1;
};
