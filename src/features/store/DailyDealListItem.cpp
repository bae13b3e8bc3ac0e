/*
 * Binds one daily deal to a store card and carries its purchase. Init and RefreshUi fill the card
 * from dailyDealStoreProduct, and a tap goes through BuyButtonHandler to an item panel that is
 * handed the action ChooseBuyAction picked. That action is a shortage alert or Buy, which sends
 * the deal to StorePurchaseController and raises OnDealBought when the purchase succeeds.
 * Separately, the store's purchase delegate hides the card once this deal is bought. Currencies
 * are handled in several switches, so a new one has to be considered in each.
 */
#include "src/features/store/DailyDealListItem.h"

#include <string>

#include "src/features/store/StoreCard.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/features/store/StoreTileActions.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/BaseItem.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/CostWidget.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/features/heroes/ItemInfoPanelScript.h"
#include "src/ui/AlertPanels.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

void LogUnhandled(Currency currency) {
    ZVDebug::LogError(ZVTool::Format("Unhandled currency provided {0}", ZVTool::GetEnumString(currency)));
}

// The currencies a deal checks before it buys, with the alert's currency key; diamonds open
// the not-enough panel instead and gold does nothing.
const char* InsufficientCurrencyKey(Currency currency) {
    // The key doubles as the test in IsChecked: a currency added here is also compared with what
    // the player owns. HardCurrency falls to the default and gets no key, so IsChecked names it
    // separately.
    switch (currency) {
        case Currency::GuildToken: return "ITEM_TYPE_GuildToken";
        case Currency::CampaignToken: return "ITEM_TYPE_CampaignToken";
        case Currency::DungeonToken: return "ITEM_TYPE_DungeonToken";
        case Currency::TournamentToken: return "ITEM_TYPE_TournamentToken";
        case Currency::GauntletToken: return "ITEM_TYPE_GauntletToken";
        case Currency::ShardDust: return "ITEM_TYPE_ShardDust";
        case Currency::SoftCurrency: return "ITEM_TYPE_Gold";
        default: return nullptr;
    }
}

/// Whether a deal in `currency` is checked against what the player owns: every currency with an
/// alert, and diamonds, which open their own panel.
bool IsChecked(Currency currency) { return currency == Currency::HardCurrency || InsufficientCurrencyKey(currency); }

}  // namespace

void DailyDealListItem::Init(std::shared_ptr<DailyDealStoreProduct> product) {
    dailyDealStoreProduct = std::move(product);
    // A null product clears the tile's deal but leaves the card and the old subscription in place,
    // which is why the purchase callback tests the product again.
    if (!dailyDealStoreProduct) return;
    const DailyDealStoreProduct& deal = *dailyDealStoreProduct;
    if (StoreCard* card = storeCardScript()) {
        card->Init([this] { BuyButtonHandler(); }, Item(deal.itemType, deal.Amount, deal.ProductId), {});
        card->SetProductNameText(BaseItem::GetLocalizedDisplayName(deal.itemType, deal.ProductId));
        SetPrice();
        if (deal.IsSold) card->SetActive(false);
    }
    // Init may run again on the same tile, so the earlier subscription goes first, even when there
    // is no StoreModel to replace it.
    purchased.Reset();
    if (StoreModel* store = StoreModel::instance())
        purchased = store->StoreProductPurchasedDelegate.Subscribe([this](const StoreProduct& bought, int) {
            // The delegate also reports other products, so the tile compares before it hides its
            // card.
            if (dailyDealStoreProduct && SameProduct(&bought, dailyDealStoreProduct.get()))
                if (StoreCard* card = storeCardScript()) card->SetActive(false);
        });
}

void DailyDealListItem::RefreshUi() {
    StoreCard* card = storeCardScript();
    if (!card || !dailyDealStoreProduct) return;
    const DailyDealStoreProduct& deal = *dailyDealStoreProduct;
    card->RefreshUi(Item(deal.itemType, deal.Amount, deal.ProductId), {});
    card->SetProductNameText(BaseItem::GetLocalizedDisplayName(deal.itemType, deal.ProductId));
    SetPrice();
    card->SetActive(!deal.IsSold);
}

void DailyDealListItem::OnDestroy() { purchased.Reset(); }

void DailyDealListItem::SetPrice() {
    StoreCard* card = storeCardScript();
    // Card and product are used unchecked: Init and RefreshUi have tested both before they call
    // this.
    const DailyDealStoreProduct& deal = *dailyDealStoreProduct;
    const std::string icon = StoreModel::GetCurrencyIconName(deal.currency);
    card->SetCost(icon, deal.Cost(), deal.BaseCost);
    if (!showCurrentCurrency) return;
    card->SetCustomPriceText(icon, ZVTool::FormatLargeNumber(GetCurrencyAmount(deal.currency)) + " / " +
                                       ZVTool::FormatLargeNumber(deal.Cost()));
}

int DailyDealListItem::GetCurrencyAmount(Currency currency) {
    const PlayerModel* player = PlayerModel::instance();
    // With no player the amount is 0, so a checked deal costing 50 counts as 50 short.
    if (!player) return 0;
    switch (currency) {
        case Currency::SoftCurrency: return player->Gold();
        case Currency::HardCurrency: return player->Diamond();
        case Currency::GuildToken: return player->GuildTokens();
        case Currency::DungeonToken: return player->DungeonTokens();
        case Currency::CampaignToken: return player->CampaignTokens();
        case Currency::TournamentToken: return player->TournamentTokens();
        case Currency::ShardDust: return player->ShardDust();
        case Currency::GauntletToken: return player->GauntletTokens();
        default: LogUnhandled(currency); return 0;
    }
}

TopPlayerBarDisplayOptions DailyDealListItem::DisplayOptionsFor(Currency currency, bool itemIsTimeStone) {
    TopPlayerBarDisplayOptions options;
    switch (currency) {
        case Currency::SoftCurrency: options.Gold = true; break;
        case Currency::HardCurrency: options.Diamond = true; break;
        case Currency::GuildToken: options.GuildTokens = true; break;
        case Currency::DungeonToken: options.DungeonTokens = true; break;
        case Currency::TournamentToken: options.TournamentTokens = true; break;
        case Currency::ShardDust: options.ShardDust = true; break;
        case Currency::GauntletToken: options.GauntletTokens = true; break;
        // Listed so that campaign tokens do not reach the default and its error log; no option is
        // turned on for them.
        case Currency::CampaignToken: break;
        default: LogUnhandled(currency); break;
    }
    // Added on top of the currency's own option, so time stones sold for diamonds turn on both
    // Diamond and TimeStones.
    if (itemIsTimeStone) options.TimeStones = true;
    return options;
}

// Returns the action without running it. The balance is compared while the panel is being opened,
// so the choice does not follow a change in currency made while the panel is up.
std::function<void()> DailyDealListItem::ChooseBuyAction() {
    const DailyDealStoreProduct& deal = *dailyDealStoreProduct;
    const int cost = deal.Cost();
    if (IsChecked(deal.currency)) {
        const int owned = GetCurrencyAmount(deal.currency);
        // An exact balance is enough: owning 300 for a cost of 300 leads to Buy, while owning 120
        // in diamonds gives missing = 180.
        if (owned < cost) {
            if (deal.currency == Currency::HardCurrency)
                return [missing = cost - owned] {
                    AlertPanels::CreateNotEnoughHCPanel(missing);
                };
            // The key cannot be null here: IsChecked lets in currencies with a key and diamonds,
            // and diamonds have returned above.
            return [key = InsufficientCurrencyKey(deal.currency)] { storetiles::ShowInsufficientCurrencyAlert(key); };
        }
    }
    return [this] { Buy(); };
}

void DailyDealListItem::BuyButtonHandler() {
    if (!dailyDealStoreProduct) return;
    storetiles::PlayTap();
    PanelModel* panels = PanelModel::instance();
    // The model is only tested for; without it the tap ends after its sound.
    if (!panels) return;
    const DailyDealStoreProduct& deal = *dailyDealStoreProduct;
    const Item item(deal.itemType, deal.Amount, deal.ProductId);
    ItemInfoPanelScript* panel = HeroPanels::CreateItemPanelScriptWithDailyDeal(
        item, BaseItem::GetLocalizedDisplayName(deal.itemType, deal.ProductId),
        BaseItem::GetItemDescription(deal.itemType, deal.ProductId), ChooseBuyAction(), deal.ProductId,
        DisplayOptionsFor(deal.currency, deal.itemType == ItemType::TimeStone));
    // The price is put in once the panel exists; a null panel, or one with no cost container,
    // skips this step.
    if (panel && panel->buyButtonCostContainer) {
        CostContainerScript& cost = *panel->buyButtonCostContainer;
        cost.SetCurrencyIconSprite(StoreModel::GetCurrencyIconName(deal.currency), std::nullopt);
        cost.SetCost(deal.Cost(), false);
        cost.SetBaseCost(deal.BaseCost);
        cost.Refresh();
    }
}

void DailyDealListItem::Buy() {
    StorePurchaseController* purchases = StorePurchaseController::instance();
    if (!dailyDealStoreProduct || !purchases) return;
    // Taken after both checks above, because the reply callback is what passes the id on to
    // FinishPurchase. A return between this line and the purchase call would leave the id with
    // nothing to finish it.
    screenBlockerID = storetiles::HoldBlocker();
    purchases->BuyDailyDeal(dailyDealStoreProduct, 0,
                            [self = engine::Handle<DailyDealListItem>(this), blocker = screenBlockerID](
                                const ServerResponse& reply, const std::vector<Item>& items) mutable {
                                // The tile can be destroyed while the server answers. The callback
                                // then works on its own copy of the id, and is mutable because
                                // held refers to that copy as a plain int&.
                                DailyDealListItem* tile = self.Get();
                                int& held = tile ? tile->screenBlockerID : blocker;
                                // FinishPurchase stands first in the test so that it runs for a
                                // destroyed tile too; only the event needs a live one.
                                if (storetiles::FinishPurchase(held, reply, items) && tile) tile->OnDealBought.Invoke();
                            });
}
