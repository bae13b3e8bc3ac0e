/*
 * Draws a large store tile from its product and sends a buy tap to the matching purchase. Every
 * draw goes through Init, which stores the product, subscribes once through Bind and then fills in
 * the texts, price, border and banner. The price text and BuyHandler each choose by the product's
 * runtime type, testing for real money first, so a new kind of product needs a branch in both.
 * Replies to free and game-currency purchases arrive through a callback holding a Handle, because
 * the tile may be gone by then.
 */
#include "src/features/store/ExtendedStoreTileListItem.h"

#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/ImageDownloader.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/IAPController.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/features/store/StoreTileActions.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/BundleProduct.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/TimerDisplay.h"
#include "src/ui/AlertPanels.h"

namespace {

constexpr const char* kGoldKey = "ITEM_TYPE_Gold";

std::string CostText(Currency currency, int cost) {
    return StoreModel::GetCurrencyTextSprite(currency) + ZVTool::FormatLargeNumber(cost);
}

/// What the player holds of a bundle's currency (diamonds or gold).
int Owned(Currency currency) {
    const PlayerModel* player = PlayerModel::instance();
    // Without a player the holding counts as 0, so any bundle with a cost looks unaffordable.
    // Every currency other than SoftCurrency is answered with the diamonds.
    if (!player) return 0;
    return currency == Currency::SoftCurrency ? player->Gold() : player->Diamond();
}

}  // namespace

// Bound on the first Init: the template links the parts after the component is added.
void ExtendedStoreTileListItem::Bind() {
    // Init runs again on every refresh; the flag keeps those runs from subscribing a second time.
    if (bound) return;
    bound = true;
    // The tile may be drawn before the platform's store is ready. This rewrites the price once it
    // is, replacing the placeholder word SetPurchaseTextIAP shows until then.
    if (IAPController* iap = StorePurchaseController::InAppPurchases())
        iapInitialized = iap->IAPInitializedDelegate.Subscribe([this] { SetPurchaseText(); });
    if (engine::Clickable* button = buyButton.Get()) buyClicked = button->onClick.Subscribe([this] { BuyButtonHandler(); });
    if (engine::Clickable* info = infoPanelButton.Get()) infoClicked = info->onClick.Subscribe([this] { InfoButtonHandler(); });
}

void ExtendedStoreTileListItem::OnDestroy() {
    // The callbacks capture a plain pointer to the tile, so the subscriptions must end with it.
    iapInitialized.Reset();
    buyClicked.Reset();
    infoClicked.Reset();
    banner.Release();
}

void ExtendedStoreTileListItem::Init(std::shared_ptr<StoreProduct> product) {
    storeProduct = std::move(product);
    // A null product is stored, but the tile keeps its previous look; from then on SetPurchaseText
    // and BuyHandler return without doing anything.
    if (!storeProduct) return;
    Bind();
    if (TimerDisplay* timer = timerDisplay.Get())
        timer->Init([self = engine::Handle<ExtendedStoreTileListItem>(this)] {
            // The time left is worked out at each call from the current product, and is zero once
            // the tile is gone.
            const ExtendedStoreTileListItem* tile = self.Get();
            return tile ? tile->expireTime() - ZVTime::CurrentTimeUTC() : TimeSpan::zero();
        });
    if (ZVText* title = titleText.Get()) title->SetText(titleLocalizationString());
    if (ZVText* description = descriptionText.Get()) description->SetText(descLocalizationString());
    SetPurchaseText();
    if (engine::SpriteRenderer* border = borderSprite.Get()) border->color = borderColor();
    // A new address registers before the old one is given back (DownloadedSprite), so a
    // redraw keeps an unchanged banner loaded.
    if (bannerSpriteRenderer)
        banner.Show(ImageDownloader::OfSpine(), imageUrl(), bannerSpriteRenderer, defaultSpriteCollection, defaultSprite);
}

void ExtendedStoreTileListItem::RefreshUi() { Init(storeProduct); }

std::string ExtendedStoreTileListItem::titleLocalizationString() const {
    // Builds a localization key, not the text itself: a LocalizationKey of Starter gives
    // STORE_PRODUCT_NAME_Starter.
    return "STORE_PRODUCT_NAME_" + (storeProduct ? storeProduct->LocalizationKey : std::string());
}

std::string ExtendedStoreTileListItem::descLocalizationString() const {
    return "STORE_PRODUCT_DESC_" + (storeProduct ? storeProduct->LocalizationKey : std::string());
}

void ExtendedStoreTileListItem::InfoButtonHandler() { storetiles::PlayTap(); }

void ExtendedStoreTileListItem::ShowSaleObjects(bool shown) {
    for (const engine::Handle<engine::GameObject>& object : saleOnlyObjects)
        if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

void ExtendedStoreTileListItem::SetPurchaseText() {
    // The store's initialisation event also leads here, not just Init, so the product is checked
    // again. A product of none of the three kinds leaves the price texts as they were.
    if (!storeProduct) return;
    if (dynamic_cast<const ICashProduct*>(storeProduct.get()))
        SetPurchaseTextIAP();
    else if (const auto* bundle = dynamic_cast<const GameCurrencyBundleProduct*>(storeProduct.get()))
        SetPurchaseTextHardCurrency(*bundle);
    else if (dynamic_cast<const FreeBundleProduct*>(storeProduct.get()))
        SetPurchaseTextFree();
}

void ExtendedStoreTileListItem::SetPurchaseTextIAP() {
    // A reference cast throws when the type does not match, so this may only be called after
    // SetPurchaseText has found an ICashProduct.
    const auto& cash = dynamic_cast<const ICashProduct&>(*storeProduct);
    const bool purchasable = canPurchase();
    // A base price SKU is what marks a sale. The main text then shows that base price and the sale
    // text the price of the product's own SKU. A product that can no longer be bought loses its
    // sale look.
    const bool onSale = purchasable && !cash.BasePriceSku().empty();
    ShowSaleObjects(onSale);
    ZVText* price = priceText.Get();
    ZVText* salePrice = salePriceText.Get();
    const IAPController* iap = StorePurchaseController::InAppPurchases();
    const bool priced = iap && iap->IsInitialized();
    // Gives the platform's formatted price, or the localized purchase word while the platform's
    // store is absent or not initialised.
    auto formatted = [iap, priced](const std::string& sku) {
        return priced ? iap->GetFormattedPrice(sku) : LocalizationModel::GetLocalizedString(PURCHASE_LOCALIZATION_KEY);
    };
    if (!purchasable) {
        const std::string purchased = LocalizationModel::GetLocalizedString(PURCHASED_LOCALIZATION_KEY);
        if (price) price->SetText(purchased);
        if (salePrice) salePrice->SetText(purchased);
    } else if (onSale) {
        if (price) price->SetText(formatted(cash.BasePriceSku()));
        if (salePrice) salePrice->SetText(formatted(cash.SkuID()));
    } else if (price) {
        price->SetText(formatted(cash.SkuID()));
    }
    if (changePriceColor && price) price->SetColour(onSale ? fadedPriceColor : normalPriceColor);
}

void ExtendedStoreTileListItem::SetPurchaseTextHardCurrency(const GameCurrencyBundleProduct& bundle) {
    ZVText* price = priceText.Get();
    ZVText* salePrice = salePriceText.Get();
    // This layout needs both texts and draws nothing if one is missing, unlike the real-money
    // layout, which fills whichever exists.
    if (!price || !salePrice) return;
    const std::string cost = CostText(bundle.currency, bundle.Cost());
    // Any difference between the two costs counts as a discount. A BaseCost of 500 with a Cost of
    // 300 shows 500 as the main price and 300 as the sale price; with 300 for both, only the main
    // price is written.
    const bool discounted = bundle.BaseCost != bundle.Cost();
    ShowSaleObjects(discounted);
    if (!canPurchase()) {
        price->SetText(LocalizationModel::GetLocalizedString(PURCHASED_LOCALIZATION_KEY));
    } else if (discounted) {
        price->SetText(CostText(bundle.currency, bundle.BaseCost));
        salePrice->SetText(cost);
    } else {
        price->SetText(cost);
    }
    engine::Color colour = price->GetColour();
    // Only the alpha changes, so the text keeps its own colour. With a cost of 300, holding 250
    // gives 0.7 and holding exactly 300 gives 1. The fade is only a hint: the button still works,
    // and BuyHandler answers the shortage.
    colour.a = Owned(bundle.currency) < bundle.Cost() ? FADED_ALPHA : FULL_ALPHA;
    price->SetColour(colour);
}

void ExtendedStoreTileListItem::SetPurchaseTextFree() {
    ZVText* price = priceText.Get();
    if (!price || !salePriceText.Get()) return;
    ShowSaleObjects(false);
    price->SetText(LocalizationModel::GetLocalizedString(FREE_LOCALIZATION_KEY));
}

void ExtendedStoreTileListItem::BuyButtonHandler() {
    storetiles::PlayTap();
    BuyHandler();
}

void ExtendedStoreTileListItem::BuyHandler() {
    StorePurchaseController* purchases = StorePurchaseController::instance();
    // canPurchase is asked again at the tap, because the purchase state may have changed since the
    // tile was drawn.
    if (!storeProduct || !purchases || !canPurchase()) return;
    // Makes the reply handler for one request. While the tile lives, its own screenBlockerID goes
    // to FinishPurchase; if it was destroyed in the meantime, the id copied here does, so the
    // blocker can still be identified.
    auto finish = [self = engine::Handle<ExtendedStoreTileListItem>(this)](int blocker) {
        return [self, blocker](const ServerResponse& reply, const std::vector<Item>& items) mutable {
            ExtendedStoreTileListItem* tile = self.Get();
            storetiles::FinishPurchase(tile ? tile->screenBlockerID : blocker, reply, items);
        };
    };
    if (dynamic_cast<const ICashProduct*>(storeProduct.get())) {
        // No blocker is held and no reply handler passed on this path; the tile takes no further
        // part in a real-money purchase.
        purchases->BuyProductWithCash(storeProduct);
    } else if (auto free = std::dynamic_pointer_cast<FreeBundleProduct>(storeProduct)) {
        // The id is stored before the request goes out, since both the reply handler and its
        // copied fallback depend on it.
        screenBlockerID = storetiles::HoldBlocker();
        purchases->CollectFreeBundle(free, finish(screenBlockerID));
    } else if (auto bundle = std::dynamic_pointer_cast<GameCurrencyBundleProduct>(storeProduct)) {
        // Any bundle for diamonds or gold, a tier of a tiered bundle or one of its own: the
        // backend sells both by id at the catalogue's price.
        const int owned = Owned(bundle->currency);
        if (bundle->currency == Currency::HardCurrency && owned < bundle->Cost()) {
            // The panel is told the shortfall, not the price: a cost of 300 with 250 held passes
            // 50.
            AlertPanels::CreateNotEnoughHCPanel(bundle->Cost() - owned);
            return;
        }
        if (bundle->currency == Currency::SoftCurrency && owned < bundle->Cost()) {
            storetiles::ShowInsufficientCurrencyAlert(kGoldKey);
            return;
        }
        // Taken only after both shortage checks, so a refused purchase does not leave the screen
        // blocked.
        screenBlockerID = storetiles::HoldBlocker();
        purchases->BuySequentialBundle(bundle, finish(screenBlockerID));
    } else {
        // Reached when none of the casts match; nothing is sent, and the log names the class.
        ZVDebug::LogError("Bundle was of a type that isn't supported on the server " +
                          ZVTool::Format("({0}).", std::string(storeProduct->ClassName())));
    }
}
