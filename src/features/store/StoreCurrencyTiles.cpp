/*
 * Binds three kinds of currency offer to store cards and starts their purchases. Each tile keeps
 * its product in Init, hands the card an Item and a buy handler, and then calls Draw for the
 * price, name and any special picture, which the card's own refresh does not know. A tap on the
 * cash tile starts the purchase at once, while the two exchanges open an item panel whose button
 * runs what ChooseBuyAction returned. An exchange request holds a screen blocker, and its reply
 * passes the blocker's id to FinishPurchase.
 */
#include "src/features/store/StoreCurrencyTiles.h"

#include <optional>
#include <utility>

#include "src/app/LocalizationModel.h"
#include "src/features/store/IAPController.h"
#include "src/features/store/StoreCard.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/features/store/StoreTileActions.h"
#include "src/foundation/ServerResponse.h"
#include "src/model/BaseItem.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreCurrencyProducts.h"
#include "src/model/StoreModel.h"
#include "src/ui/CostWidget.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/features/heroes/ItemInfoPanelScript.h"
#include "src/ui/AlertPanels.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

constexpr const char* kDiamondIcon = "iconDiamond";
constexpr const char* kTimeStoneIcon = "iconTimeStone";
constexpr const char* kPicturePrefix = "iconStore";
constexpr const char* kNamePrefix = "STORE_PRODUCT_NAME_";
constexpr const char* kGoldDescription = "SHOP_GOLD_DESC";
constexpr const char* kTimeStoneKey = "ITEM_TYPE_TimeStone";

// Does nothing without a panel or its cost widget. Both numbers are set before Refresh, and equal
// ones show a plain price with nothing struck through.
void SetPanelCost(ItemInfoPanelScript* panel, const char* icon, int cost, int baseCost) {
    if (!panel || !panel->buyButtonCostContainer) return;
    CostContainerScript& widget = *panel->buyButtonCostContainer;
    widget.SetCurrencyIconSprite(icon, std::nullopt);
    widget.SetCost(cost, false);
    widget.SetBaseCost(baseCost);
    widget.Refresh();
}

}  // namespace

// ---- diamonds for real money --------------------------------------------------------------------

void CashForHardCurrencyListItem::Init(std::shared_ptr<CashForHardCurrencyStoreProduct> product) {
    cashForHardCurrencyStoreProduct = std::move(product);
    // The empty product is kept, and the null checks in RefreshUi rely on that to leave the tile
    // alone.
    if (!cashForHardCurrencyStoreProduct) return;
    const CashForHardCurrencyStoreProduct& pack = *cashForHardCurrencyStoreProduct;
    if (StoreCard* card = storeCardScript())
        card->Init([this] { BuyButtonHandler(); }, Item(pack.itemType, pack.Amount, pack.ProductId), pack.BannerFlags);
    // Has to follow the card's Init, which fills the reward tile from the Item; drawn earlier, the
    // pack's own picture would be replaced.
    Draw();
    // Ends the subscription of an earlier Init first, so none is left over when there is no store
    // model.
    purchased.Reset();
    if (StoreModel* store = StoreModel::instance())
        purchased = store->StoreProductPurchasedDelegate.Subscribe([this](const StoreProduct& bought, int) {
            // Compared with SameProduct instead of by address, and purchases of other products are
            // ignored. The refresh reads the pack's banner flags again.
            if (SameProduct(&bought, cashForHardCurrencyStoreProduct.get())) RefreshUi();
        });
    iapInitialized.Reset();
    // Until the purchasing service is ready the tile shows a fallback text; this event redraws it
    // with the real price.
    if (IAPController* iap = StorePurchaseController::InAppPurchases())
        iapInitialized = iap->IAPInitializedDelegate.Subscribe([this] { Draw(); });
}

void CashForHardCurrencyListItem::RefreshUi() {
    StoreCard* card = storeCardScript();
    if (!card || !cashForHardCurrencyStoreProduct) return;
    // The card's refresh fills the reward tile again, so Draw must run after it here as well.
    card->RefreshUi(cashForHardCurrencyStoreProduct->BannerFlags);
    Draw();
}

void CashForHardCurrencyListItem::OnDestroy() {
    purchased.Reset();
    iapInitialized.Reset();
}

// Expects a product: it uses the pointer unchecked, and both Init and RefreshUi test it before
// they get here.
void CashForHardCurrencyListItem::Draw() {
    StoreCard* card = storeCardScript();
    if (!card) return;
    const std::string& id = cashForHardCurrencyStoreProduct->ProductId;
    const IAPController* iap = StorePurchaseController::InAppPurchases();
    // The platform's formatted price is used only once the service is initialized; before that, or
    // without a service, the localized purchase text stands in.
    card->SetCustomPriceText(iap && iap->IsInitialized() ? iap->GetFormattedPrice(cashForHardCurrencyStoreProduct->SkuID())
                                                         : LocalizationModel::GetLocalizedString(kPurchaseText));
    card->SetImage(kPicturePrefix + id);
    card->InitProductName(kNamePrefix + id);
}

void CashForHardCurrencyListItem::BuyButtonHandler() {
    storetiles::PlayTap();
    // No blocker is taken here: StoreDisplay listens to the purchase events and handles the
    // waiting, the reward and the failure.
    if (StorePurchaseController* purchases = StorePurchaseController::instance())
        purchases->BuyProductWithCash(cashForHardCurrencyStoreProduct);
}

// ---- gold for diamonds --------------------------------------------------------------------------

void HardCurrencyForSoftCurrencyListItem::Init(std::shared_ptr<HardCurrencyForSoftCurrencyStoreProduct> product,
                                               std::string collection) {
    hardCurrencyForSoftCurrencyStoreProduct = std::move(product);
    // Kept because both the card and the item panel take the offer's picture from this collection.
    hudCollection = std::move(collection);
    if (!hardCurrencyForSoftCurrencyStoreProduct) return;
    const HardCurrencyForSoftCurrencyStoreProduct& offer = *hardCurrencyForSoftCurrencyStoreProduct;
    if (StoreCard* card = storeCardScript())
        card->Init([this] { BuyButtonHandler(); }, Item(offer.itemType, offer.SoftCurrencyReward, offer.ProductId), {});
    Draw();
}

void HardCurrencyForSoftCurrencyListItem::RefreshUi() {
    StoreCard* card = storeCardScript();
    if (!card || !hardCurrencyForSoftCurrencyStoreProduct) return;
    // Gold offers carry no banner tags, so the empty set keeps every banner hidden.
    card->RefreshUi({});
    Draw();
}

void HardCurrencyForSoftCurrencyListItem::Draw() {
    StoreCard* card = storeCardScript();
    if (!card) return;
    const HardCurrencyForSoftCurrencyStoreProduct& offer = *hardCurrencyForSoftCurrencyStoreProduct;
    // The base cost goes along with the cost, so a discounted offer can show its old price struck
    // through.
    card->SetCost(kDiamondIcon, offer.Cost(), offer.BaseCost);
    card->SetImage(hudCollection, kPicturePrefix + offer.ProductId);
    card->SetProductNameText(kNamePrefix + offer.ProductId);
}

// The choice is made once, from the balance at the time of the call, and the returned action does
// not look at the balance again. With a cost of 100 and 70 diamonds owned, the action opens the
// panel for the missing 30; exactly 100 owned is enough to buy. A missing player counts as 0
// diamonds.
std::function<void()> HardCurrencyForSoftCurrencyListItem::ChooseBuyAction() {
    const int cost = hardCurrencyForSoftCurrencyStoreProduct->Cost();
    const PlayerModel* player = PlayerModel::instance();
    const int owned = player ? player->Diamond() : 0;
    if (owned < cost)
        return [missing = cost - owned] {
            AlertPanels::CreateNotEnoughHCPanel(missing);
        };
    return [this] {
        StorePurchaseController* purchases = StorePurchaseController::instance();
        // Checked again because this runs on a later tap, when the product or the controller may
        // no longer be there.
        if (!hardCurrencyForSoftCurrencyStoreProduct || !purchases) return;
        screenBlockerID = storetiles::HoldBlocker();
        purchases->BuySoftCurrency(hardCurrencyForSoftCurrencyStoreProduct->ProductId,
                                   [self = engine::Handle<HardCurrencyForSoftCurrencyListItem>(this),
                                    blocker = screenBlockerID](const ServerResponse& reply,
                                                               const std::vector<Item>& items) mutable {
                                       HardCurrencyForSoftCurrencyListItem* tile = self.Get();
                                       storetiles::FinishPurchase(tile ? tile->screenBlockerID : blocker, reply, items);
                                   });
    };
}

void HardCurrencyForSoftCurrencyListItem::BuyButtonHandler() {
    if (!hardCurrencyForSoftCurrencyStoreProduct) return;
    storetiles::PlayTap();
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    const HardCurrencyForSoftCurrencyStoreProduct& offer = *hardCurrencyForSoftCurrencyStoreProduct;
    TopPlayerBarDisplayOptions options;
    // The top bar shows both sides of the trade while the panel is open: what is paid and what is
    // gained.
    options.Gold = options.Diamond = true;
    ItemInfoPanelScript* panel = HeroPanels::CreateItemPanelScriptWithDailyDeal(
        Item(offer.itemType, offer.SoftCurrencyReward, offer.ProductId), kNamePrefix + offer.ProductId,
        kGoldDescription, ChooseBuyAction(), "", options);
    SetPanelCost(panel, kDiamondIcon, offer.Cost(), offer.BaseCost);
    // Gives the panel the picture the tile has, in place of the one it would take from the Item.
    if (panel) panel->SetRewardSprite(hudCollection, kPicturePrefix + offer.ProductId);
}

// ---- an item for time stones --------------------------------------------------------------------

void TimeStoneExchangeListItem::Init(std::shared_ptr<TimeStoneExchangeProduct> product) {
    timeStoneExchangeProduct = std::move(product);
    if (!timeStoneExchangeProduct) return;
    const TimeStoneExchangeProduct& offer = *timeStoneExchangeProduct;
    if (StoreCard* card = storeCardScript())
        card->Init([this] { BuyButtonHandler(); }, Item(offer.itemType, offer.Amount, offer.ProductId), {});
    Draw();
}

void TimeStoneExchangeListItem::RefreshUi() {
    StoreCard* card = storeCardScript();
    if (!card || !timeStoneExchangeProduct) return;
    card->RefreshUi({});
    Draw();
}

void TimeStoneExchangeListItem::Draw() {
    StoreCard* card = storeCardScript();
    if (!card) return;
    const TimeStoneExchangeProduct& offer = *timeStoneExchangeProduct;
    // No base cost is given, so the price is plain. No picture is set either: the card keeps the
    // one its reward tile made from the Item.
    card->SetCost(kTimeStoneIcon, offer.TimeStoneCost);
    // Named as the offer, not as the item: every trade gives gold, and the names tell them apart.
    card->SetProductNameText(kNamePrefix + offer.ProductId);
}

std::function<void()> TimeStoneExchangeListItem::ChooseBuyAction() {
    const PlayerModel* player = PlayerModel::instance();
    // A missing player is treated as too poor. Owning exactly the cost is enough: 50 stones buy an
    // offer of 50.
    if (!player || player->TimeStones() < timeStoneExchangeProduct->TimeStoneCost)
        return [] { storetiles::ShowInsufficientCurrencyAlert(kTimeStoneKey); };
    return [this] {
        StorePurchaseController* purchases = StorePurchaseController::instance();
        if (!timeStoneExchangeProduct || !purchases) return;
        screenBlockerID = storetiles::HoldBlocker();
        purchases->BuyTimeStoneExchange(timeStoneExchangeProduct,
                                        [self = engine::Handle<TimeStoneExchangeListItem>(this),
                                         blocker = screenBlockerID](const ServerResponse& reply,
                                                                    const std::vector<Item>& items) mutable {
                                            TimeStoneExchangeListItem* tile = self.Get();
                                            storetiles::FinishPurchase(tile ? tile->screenBlockerID : blocker, reply,
                                                                       items);
                                        });
    };
}

void TimeStoneExchangeListItem::BuyButtonHandler() {
    if (!timeStoneExchangeProduct) return;
    storetiles::PlayTap();
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    const TimeStoneExchangeProduct& offer = *timeStoneExchangeProduct;
    TopPlayerBarDisplayOptions options;
    options.TimeStones = true;
    ItemInfoPanelScript* panel = HeroPanels::CreateItemPanelScriptWithDailyDeal(
        Item(offer.itemType, offer.Amount, offer.ProductId), kNamePrefix + offer.ProductId,
        BaseItem::GetItemDescription(offer.itemType, offer.ProductId), ChooseBuyAction(), offer.ProductId, options);
    // The same number serves as cost and base cost, so the shared helper shows no struck-through
    // price.
    SetPanelCost(panel, kTimeStoneIcon, offer.TimeStoneCost, offer.TimeStoneCost);
}
