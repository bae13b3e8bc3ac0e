/*
 * Draws one chest product as a store tile and opens the matching panel when it is tapped; nothing
 * is bought here. Init hands the card its chest and tap handler, then Draw sets the name, the key
 * or diamond price and the free-chest state. Key changes, a purchase of this product and the
 * arrival of the next free time lead back through RefreshUi to the same Draw. Draw starts from the
 * paid layout each time, so its steps must keep their order: the free-chest step overrides what
 * the price step has set.
 */
#include "src/features/store/ChestListItem.h"

#include <algorithm>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/AdChestPanels.h"
#include "src/features/store/StoreCard.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/features/store/StoreTileActions.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/ChestInfo.h"
#include "src/model/ChestProduct.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/store/StorePanels.h"

namespace {

constexpr const char* kNamePrefix = "STORE_PRODUCT_NAME_";
constexpr const char* kKeyButton = "buttonLighterBlue";
constexpr const char* kPriceButton = "buttonGreen";
constexpr const char* kDiamondIcon = "iconDiamond";

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Whole openings only: 7 keys at a cost of 3 give 2. A chest without a key or with a cost of 0 or
// less gives 0, which also keeps the division valid.
int ChestListItem::KeyOpenings(const ChestProduct& chest) {
    const PlayerModel* player = PlayerModel::instance();
    const int cost = chest.ChestKeyCost();
    if (!player || chest.ChestKeyId.empty() || cost <= 0) return 0;
    const auto owned = player->ChestKeys().find(chest.ChestKeyId);
    return owned == player->ChestKeys().end() ? 0 : owned->second / cost;
}

std::string ChestListItem::KeyPriceText(int openings) {
    std::string text = LocalizationModel::GetLocalizedString(kKeysAvailable);
    // Three openings add " (3)" to the label; a single opening shows the label alone.
    if (openings != 1) text += ZVTool::Format(" ({0:0})", openings);
    return text;
}

void ChestListItem::Init(std::shared_ptr<ChestProduct> product) {
    chestProduct = std::move(product);
    if (!chestProduct) return;
    if (StoreCard* card = storeCardScript()) {
        const auto* free = dynamic_cast<const FreeChestProduct*>(chestProduct.get());
        card->Init([this] { BuyButtonHandler(); },
                   ChestItem(chestProduct->Amount, chestProduct->chestInfo, free && free->IsAdChest), {});
    }
    Draw();
    // Released before subscribing again, so a tile given another product keeps no old subscription
    // even when a model is absent.
    keysChanged.Reset();
    purchased.Reset();
    if (PlayerModel* player = PlayerModel::instance())
        keysChanged = player->ChestKeyChangedDelegate.Subscribe([this](const ItemManifest&) { RefreshUi(); });
    if (StoreModel* store = StoreModel::instance())
        purchased = store->StoreProductPurchasedDelegate.Subscribe([this](const StoreProduct& bought, int) {
            // Key changes can affect any key-priced tile, but a purchase redraws only the tile of
            // the product bought.
            if (SameProduct(&bought, chestProduct.get())) RefreshUi();
        });
}

void ChestListItem::RefreshUi() {
    StoreCard* card = storeCardScript();
    if (!card || !chestProduct) return;
    // The card refreshes first, so the name, price and badge written by Draw are the ones that
    // remain.
    card->RefreshUi({});
    Draw();
}

void ChestListItem::OnDestroy() {
    keysChanged.Reset();
    purchased.Reset();
}

// Shows the tier being worked on, not the number finished: 0 collected of 5 reads "1/5". The
// minimum holds the text at "5/5" once all 5 are collected.
std::string ChestListItem::AdChestTierText(int numCollected, int numTiers) {
    return std::to_string(std::min(numTiers, numCollected + 1)) + "/" + std::to_string(numTiers);
}

// Init and RefreshUi both check chestProduct before calling this; it and SetupChestKeys
// dereference it unchecked.
void ChestListItem::Draw() {
    Show(purchaseContainer, true);
    Show(freeCollectionContainer, false);
    StoreCard* card = storeCardScript();
    const auto* free = dynamic_cast<const FreeChestProduct*>(chestProduct.get());
    if (card && free && free->IsAdChest && card->productNameText)
        HeroUISetters::ShowPlain(*card->productNameText,
                                 LocalizationModel::GetLocalizedString(kNamePrefix + chestProduct->ProductId) + "\n" +
                                     LocalizationModel::GetFormattedString(
                                         AdChestInfoPanelDisplay::kLevel,
                                         AdChestTierText(free->NumCollected, ServerVarsModel::AdChestNumTiers)));
    else if (card)
        card->SetProductNameText(kNamePrefix + chestProduct->ProductId);
    SetupChestKeys();
    RefreshFreeChestDisplay();
}

void ChestListItem::SetupChestKeys() {
    StoreCard* card = storeCardScript();
    if (!card) return;
    const int openings = KeyOpenings(*chestProduct);
    if (buttonBackground)
        buttonBackground->SetSprite(buttonBackground->Collection(), openings > 0 ? kKeyButton : kPriceButton);
    if (openings > 0) {
        // The key id doubles as the name of the icon shown beside the price text.
        card->SetCustomPriceText(chestProduct->ChestKeyId, KeyPriceText(openings));
        SetBadge(true);
        return;
    }
    card->SetCost(kDiamondIcon, chestProduct->Cost(), chestProduct->BaseCost);
    SetBadge(false);
}

void ChestListItem::RefreshFreeChestDisplay() {
    Show(freeInContainer, false);
    // A null result means an ordinary paid chest, which keeps the price and badge that
    // SetupChestKeys gave it.
    const auto* free = dynamic_cast<const FreeChestProduct*>(chestProduct.get());
    if (!free) return;
    if (free->CanCollect()) {
        Show(purchaseContainer, false);
        Show(freeCollectionContainer, true);
        if (collectionText) collectionText->SetText(kFree);
        SetBadge(true);
        return;
    }
    // Never sold, only collected: a free chest that waits shows its countdown and says it will be
    // free, in place of a price of nothing.
    if (!free->IsAdChest) {
        Show(purchaseContainer, false);
        Show(freeCollectionContainer, true);
        if (collectionText) collectionText->SetText(kFreeSoon);
    }
    Show(freeInContainer, true);
    const DateTimeOffset next = free->NextFreeTime;
    // The time is captured by value, so the countdown does not depend on the product staying
    // alive.
    if (freeInCountdown) freeInCountdown->Init([next] { return next - ZVTime::CurrentTimeUTC(); });
    // Clears the badge that SetupChestKeys may have set: a free chest draws attention only once it
    // can be collected.
    SetBadge(false);
    // Never cancelled: the callback checks that the tile still exists.
    if (SchedulerModel* scheduler = SchedulerModel::instance())
        scheduler->RegisterCallback(next, [self = engine::Handle<ChestListItem>(this)] {
            if (ChestListItem* tile = self.Get()) tile->RefreshUi();
        });
}

void ChestListItem::SetBadge(bool on) {
    if (notificationBadgeScript) notificationBadgeScript->SetHighPriorityNotification(on);
}

void ChestListItem::BuyButtonHandler() {
    storetiles::PlayTap();
    PanelModel* panels = PanelModel::instance();
    if (!panels || !chestProduct) return;
    // Ad chests have a panel of their own. Every other chest, including a free one ready to
    // collect, goes to the chest panel, where the purchase or collection is made.
    if (const auto* free = dynamic_cast<const FreeChestProduct*>(chestProduct.get()); free && free->IsAdChest) {
        adChestInfoPanel = engine::Handle<AdChestInfoPanelScript>(StorePanels::CreateAdChestInfoPanelScript(chestProduct));
        return;
    }
    StorePanels::CreateChestInfoPanelScript(chestProduct);
}
