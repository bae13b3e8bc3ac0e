#pragma once
// One store display: the catalogue of StoreModel as a tab strip over one vertical scroll
// list. Each catalogue tab the display shows (shownIds: a position there is a tab index) has
// its sections, each a section object holding a divider, an optional description and rows of
// product tiles, one tile class per section element. The Store tab's page carries one display
// and the special offers panel another.
//
// A rebuild (every StoreListLoadedDelegate, and game load when the catalogue is there) reuses
// the tile of every product still listed (equal product, object alive): the tile redraws and
// is moved under its new section or row; the objects of the last build that are no longer
// listed are destroyed. The display also keeps the tabs' badges, the header (title, shop reset
// timer, daily-deal refresh button) and the top bar's currencies while the store tab shows,
// and the scroll targets other screens jump to.
//
// The display never buys: the tiles call the store's purchase operations. It shows what a
// real-money purchase does to the screen when it owns the purchase (it lists the product the
// player is paying for): a dimming blocker, 30 s at most while the platform takes the payment
// and then for as long as the server verifies it; the reward screen with what the server
// granted; or, when the purchase failed while the platform still holds paid purchases, the
// retry strip over the diamond packs and one error alert.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/Currency.h"
#include "src/model/Item.h"
#include "src/model/StoreProduct.h"
#include "src/model/StoreSection.h"
#include "src/ui/TabNavigator.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine
class AlertPanelScript;
class FreeChestProduct;
class IStoreProductDisplay;
class StoreRetryBlocker;
class StoreRefreshButton;
class TimerDisplay;
class ZVText;

class StoreDisplay : public engine::Component {
public:
    static constexpr const char* kSectionTemplate = "Prefabs/Store/StoreSection";
    static constexpr const char* kDividerTemplate = "Prefabs/Store/StoreDivider";
    static constexpr const char* kDescriptionTemplate = "Prefabs/Store/StoreElementDescription";
    static constexpr const char* kRowTemplate = "Prefabs/Store/StoreRow";
    static constexpr const char* kCardTemplate = "Prefabs/Store/StoreCard";
    static constexpr const char* kChestCardTemplate = "Prefabs/Store/StoreCardChest";
    /// The battle pass's tile: src/features/battle_pass registers the template, its tile
    /// (an ExtendedStoreTileListItem) on it.
    static constexpr const char* kBattlePassCardTemplate = "Prefabs/Store/BattlePassListItem";
    static constexpr const char* kInfinityStoneTemplate = "Prefabs/Store/StoreInfinityStoneDisplay";
    static constexpr const char* kWatchAdTemplate = "Prefabs/Store/StoreWatchAd";
    /// What the watch-ad banner says: no advertisement can be shown in this build.
    static constexpr const char* kWatchAdUnavailable = "STORE_WATCH_AD_UNAVAILABLE";
    static constexpr const char* kRetryBlockerTemplate = "Prefabs/Store/StoreRetryBlocker";
    /// The longest the screen stays blocked while the platform takes a payment, in seconds.
    static constexpr float kIapBlockerSeconds = 30;
    static constexpr const char* kIapRetryDescription = "IAP_ERROR_PANEL_RETRY_DESC";
    /// The retry strip under its section, in front of the tiles and their banners.
    static constexpr engine::Vec3 kRetryBlockerPosition{0, 0, -1.0f};
    static constexpr const char* kSelectedTabSprite = "bgTabStoreSelected";
    static constexpr const char* kTabSprite = "bgTabStore";
    /// The header's places of the reset timer and the refresh button.
    static constexpr engine::Vec3 kLeftPosition{-2, 0, -0.1f};
    static constexpr engine::Vec3 kCentrePosition{0, 0, -0.1f};
    static constexpr engine::Vec3 kRightPosition{1.415f, 0, -0.1f};

    /// A built tile and its object; the tile is usable while the object lives.
    struct CreatedDisplayInfo {
        IStoreProductDisplay* StoreProductDisplay = nullptr;
        engine::Handle<engine::GameObject> object;
        bool IsActive() const { return object.Get() != nullptr; }
    };

    // ---- parts (set by the template) ----
    engine::Handle<engine::GameObject> scrollListContent;
    engine::Handle<engine::ScrollRect> scrollRect;
    /// The sprite collection of the gold offers' pictures.
    std::string hudCollection = "UI";
    engine::Handle<engine::GameObject> loadingSpinner;
    std::vector<engine::Handle<engine::GameObject>> Content;
    engine::Handle<TabNavigator> tabNavigator;
    std::vector<StoreTabId> shownIds;
    /// One tab icon per tab index.
    std::vector<engine::Handle<engine::SpriteRenderer>> tabSprites;
    engine::Handle<StoreRefreshButton> refreshButton;
    engine::Handle<TimerDisplay> refreshTimerDisplay;
    engine::Handle<ZVText> shopTitleText;

    /// The element has a scroll target here / the currency has a daily-deal scroll target.
    bool ContainsElement(StoreElement storeElement) const;
    bool ContainsDailyDealCurrency(Currency currency) const;
    /// Shows the first section of that kind (logged when none was built).
    void ScrollToElement(StoreElement storeElement);
    void ScrollToDailyDealCurrency(Currency currency);
    /// Switches to the target's tab and scrolls its section to the top of the view.
    bool TryScrollToNavigationInstruction(const NavigationInstruction& instruction);
    void SwitchStoreTab(int index);
    /// The catalogue tab shown now; null when the current tab index has none.
    const StoreTab* GetCurrentStoreTab() const;

    /// Builds the display from the catalogue (see the class note).
    void StoreListLoadedHandler(const StoreTabList& storeTabList);
    /// Title, refresh button, reset timer and, while the store tab shows, the top bar.
    void UpdateCurrency();
    /// The loading spinner instead of the content while true.
    void SetIsLoading(bool isLoading);

    /// The tab index a product was built under, when it was.
    std::optional<int> TabOf(const StoreProduct& product) const;
    /// The objects the last build produced, in build order.
    const std::vector<engine::Handle<engine::GameObject>>& BuiltObjects() const { return builtObjects; }

    // ---- real-money purchases (read by tests) ----
    /// The input blocker held for a purchase; -1 when none.
    int ScreenBlockerId() const { return screenBlockerID; }
    bool OwnsCurrentIap() const { return isCurrentIapMine; }
    /// The retry strip of the last built diamond-pack section; null when none.
    StoreRetryBlocker* RetryBlocker() const { return storeRetryBlockerScript.Get(); }
    /// The purchase-error alert while it is open.
    AlertPanelScript* IapAlertPanel() const { return iapAlertPanel.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Objects = std::vector<engine::GameObject*>;
    using CreateTile = std::function<engine::GameObject*(const StoreProductPtr&, engine::GameObject& parent)>;

    void GameLoadedHandler();
    void TabSwitched();
    void Subscribe();
    Objects BuildSection(const StoreSectionPtr& section);
    /// The section object (the element's scroll target), its divider and the watch-ad banner.
    Objects BuildWatchAdSection(const StoreSection& section);
    /// The section object under the list, registered as its element's scroll target and
    /// hidden, with its divider: the first objects of every built section. Empty without a list.
    Objects BuildSectionAndDivider(const StoreSection& section);
    Objects PopulateStoreSection(StoreSection& section, const CreateTile& create, int tilesPerRow);
    void SetupStoreCardRows(Objects& objects, engine::GameObject& section, const StoreSection& storeSection,
                            const CreateTile& create, int tilesPerRow);
    CreateTile CreateFunctionFor(StoreElement element);
    engine::GameObject* Instantiate(const char* templatePath, engine::GameObject& parent);
    template <class Tile, class Product>
    engine::GameObject* CreateCardTile(const StoreProductPtr& product, engine::GameObject& parent,
                                       const char* templatePath);
    void AdjustBadge(int tab, int change);
    void ChestAvailableHandler(const FreeChestProduct& chest);
    void ProductPurchasedHandler(const StoreProduct& product);
    void NotifyProductViewedHandler(const INotifyProduct& product);
    void SortBundles(StoreSection& section) const;
    void AddRetryBlocker(engine::GameObject& section);
    static engine::Routine SetupDimScreen(StoreDisplay* display, engine::Handle<engine::GameObject> section,
                                          engine::Handle<engine::GameObject> divider);
    void IapPurchaseInitiatedHandler();
    void IapSentToServerHandler();
    void ReleaseIapBlocker();
    void IapPurchasedHandler(bool success, const std::vector<Item>& rewards);
    void ShowRetryBlocker(bool shown);

    std::map<StoreElement, NavigationInstruction> storeElementNavigationInstructionMapping;
    std::map<Currency, NavigationInstruction> dailyDealCurrencyNavigationInstructionMapping;
    StoreProductSet notificationProducts;
    std::vector<std::pair<StoreProductPtr, int>> productToTab;
    std::vector<engine::Handle<engine::GameObject>> builtObjects;
    std::vector<std::pair<StoreProductPtr, CreatedDisplayInfo>> createdDisplayInfos;
    engine::Handle<engine::RectTransform> contentRect;
    std::vector<engine::Subscription> subscriptions;
    engine::Subscription gameLoaded;
    engine::Handle<StoreRetryBlocker> storeRetryBlockerScript;
    engine::Handle<AlertPanelScript> iapAlertPanel;
    int screenBlockerID = -1;
    bool isCurrentIapMine = false;
    int shownTab = -1;  // the tab the list was last scrolled for
};
