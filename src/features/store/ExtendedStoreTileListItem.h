#pragma once
// The base of the large store tiles (bundles): title and description, the expiry timer, the
// border colour and the three price layouts -- the platform's price for real money, the cost
// in a game currency, or free -- and the buy flow that sends each kind to its purchase.
// Subclasses say what the product's expiry, purchase state, border and banner address are; the
// banner shows the picture at that address, and the template's default sprite while it loads,
// when it fails or without an address.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/app/DownloadedSprite.h"
#include "src/features/store/StoreListItem.h"
#include "src/foundation/DateTimeOffset.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class GameCurrencyBundleProduct;
class StoreProduct;
class TimerDisplay;
class ZVText;

class ExtendedStoreTileListItem : public engine::Component, public IStoreProductDisplay {
public:
    static constexpr const char* PURCHASE_LOCALIZATION_KEY = "PURCHASE";
    static constexpr const char* PURCHASED_LOCALIZATION_KEY = "PURCHASED";
    static constexpr const char* FREE_LOCALIZATION_KEY = "FREE";
    static constexpr float FULL_ALPHA = 1.0f;
    static constexpr float FADED_ALPHA = 0.7f;

    // ---- parts (set by the template) ----
    engine::Handle<ZVText> titleText;
    engine::Handle<ZVText> descriptionText;  ///< optional
    engine::Handle<engine::Clickable> buyButton;
    engine::Handle<engine::SpriteRenderer> buyButtonSprite;
    engine::Handle<engine::Clickable> infoPanelButton;  ///< optional
    engine::Handle<TimerDisplay> timerDisplay;         ///< optional
    engine::Handle<engine::SpriteRenderer> borderSprite;  ///< optional
    /// The banner picture; optional.
    engine::Handle<engine::SpriteRenderer> bannerSpriteRenderer;
    /// The banner's sprite (collection, name) without a downloaded picture.
    std::string defaultSpriteCollection, defaultSprite;
    /// Shown only while the product is on sale.
    std::vector<engine::Handle<engine::GameObject>> saleOnlyObjects;
    engine::Handle<ZVText> priceText;
    engine::Handle<ZVText> salePriceText;
    bool changePriceColor = false;
    engine::Color normalPriceColor{1, 1, 1, 1};
    engine::Color fadedPriceColor{0.5f, 0.5f, 0.5f, 1};

    /// Keeps the product and draws the tile from it.
    virtual void Init(std::shared_ptr<StoreProduct> product);
    /// Init again with the same product.
    void RefreshUi() override;
    const std::shared_ptr<StoreProduct>& Product() const { return storeProduct; }

    /// The price layout of the product's kind; nothing without a product.
    void SetPurchaseText();
    /// The tap sound, then the purchase of the product's kind.
    void BuyButtonHandler();

protected:
    virtual DateTimeOffset expireTime() const = 0;
    virtual bool canPurchase() const { return true; }
    virtual engine::Color borderColor() const { return engine::Color::White(); }
    virtual std::string titleLocalizationString() const;
    virtual std::string descLocalizationString() const;
    /// The banner picture's address; none by default.
    virtual std::string imageUrl() const { return {}; }
    virtual void InfoButtonHandler();
    /// Sends the purchase: real money through the purchase controller (refused without a
    /// server), a free bundle collected, a diamond bundle bought when the diamonds suffice.
    void BuyHandler();

    void OnDestroy() override;

    std::shared_ptr<StoreProduct> storeProduct;

private:
    void SetPurchaseTextIAP();
    void SetPurchaseTextHardCurrency(const GameCurrencyBundleProduct& bundle);
    void SetPurchaseTextFree();
    void ShowSaleObjects(bool shown);
    void Bind();

    /// The blocker held while a purchase request is out; -1 when none.
    int screenBlockerID = -1;
    engine::Subscription iapInitialized;
    engine::Subscription buyClicked;
    engine::Subscription infoClicked;
    bool bound = false;
    DownloadedSprite banner;
};
