#pragma once
// A bundle's tile: the base tile's title, price and buy button, with the bundle's rewards, its
// purchase limit ("bought/limit", hidden for an unlimited bundle, in the limit colour once
// reached, with a greyed buy button), its value multiplier ("3x"), the expiry or refresh
// label over its timer, and the unseen badge, cleared once the tile has been on screen.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "src/features/store/ExtendedStoreTileListItem.h"

class BundleProduct;
class BundleRewardContainerManager;
class NotificationBadgeScript;
class RendererVisibilityListener;

class CashForBundleListItem : public ExtendedStoreTileListItem {
public:
    static constexpr const char* kTemplate = "Prefabs/Store/StoreBundleTile";
    /// The same tile showing a progressive bundle's featured item of each day.
    static constexpr const char* kProgressiveTemplate = "Prefabs/Store/StoreProgressiveBundleTile";
    static constexpr const char* MULTIPLIER_STRING = "x";
    static constexpr const char* kExpiresKey = "EXPIRES_IN_LABEL";
    static constexpr const char* kRefreshesKey = "REFRESHES_IN_LABEL";
    static constexpr engine::Color hitLimitTextColor{0.89f, 0.43f, 0.16f, 1};

    // ---- parts (set by the template; each optional) ----
    engine::Handle<RendererVisibilityListener> rendererVisibilityListener;
    engine::Handle<engine::GameObject> limitContainerGo;
    engine::Handle<ZVText> limitLabelText;
    engine::Handle<ZVText> limitText;
    engine::Handle<ZVText> expiresLabel;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;
    engine::Handle<BundleRewardContainerManager> rewardContainerManager;
    engine::Handle<engine::GameObject> valueMultiplierGO;
    engine::Handle<ZVText> multiplierText;
    /// The greyed buy button's sprite (collection, name); an empty name keeps the button's own.
    std::string disabledButtonCollection = "UI";
    std::string disabledButtonSprite;

    void Init(std::shared_ptr<StoreProduct> product) override;
    const BundleProduct* Bundle() const { return bundleStoreProduct.get(); }

protected:
    DateTimeOffset expireTime() const override;
    bool canPurchase() const override;
    engine::Color borderColor() const override;
    std::string imageUrl() const override;
    /// The bundle in its own panel.
    void InfoButtonHandler() override;
    void OnDestroy() override;

private:
    void ShowLimit();
    void ShowPurchaseState();
    void CheckIfViewed();

    std::shared_ptr<BundleProduct> bundleStoreProduct;
    engine::Subscription purchased;
    bool viewed = false;
};
