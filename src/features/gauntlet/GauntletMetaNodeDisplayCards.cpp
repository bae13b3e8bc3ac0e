/*
 * Presents one slot of a merchant, tavern or vault node as a card and sends its purchase. SetCard
 * stores the node and slot index, copies the current tier's costs and reads the slot; the derived
 * cards then fill their own widgets. Refresh reads the slot again but not the tier's costs, which
 * stay as SetCard found them. Lock state, currency and price go through shared getters, which
 * serve both the display and the checks in BuyButtonClicked. A purchase ends in
 * GauntletActions::SelectNode.
 */
#include "src/features/gauntlet/GauntletMetaNodeDisplayCards.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/gauntlet/GauntletActions.h"
#include "src/features/gauntlet/GauntletPotionsInventory.h"
#include "src/features/store/StoreCard.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/BaseItem.h"
#include "src/model/GauntletModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/CostWidget.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/IconModel.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/ui/AlertPanels.h"

namespace {

// Slot indices that cost something in a tavern or vault. Any other index, such as 0, has price 0
// and an unknown currency, so it is shown as FREE and bought without a balance check.
constexpr int kGoldSlot = 1;
constexpr int kDiamondSlot = 2;

void SetBuyButton(const engine::Handle<engine::Clickable>& button, const engine::Handle<engine::SpriteRenderer>& sprite,
                  bool locked) {
    if (button) button->interactable = !locked;
    if (sprite) sprite->SetSprite(sprite->Collection(), locked ? "buttonDisabled" : "buttonGreen");
}

void ShowCost(CostContainerScript& cost, const GauntletMetaNodeDisplayCard& card) {
    const int price = card.GetCurrencyPrice();
    if (price == 0) {
        cost.SetCustomText("FREE");
        return;
    }
    cost.SetCurrencyIconSprite(card.GetCurrencyIcon(), std::nullopt);
    cost.SetCost(price);
}

}  // namespace

// ---- the base ----

void GauntletMetaNodeDisplayCard::SetCard(std::shared_ptr<GauntletMetaGameNodeInfo> node, int index) {
    gauntletMetaNodeInfo = std::move(node);
    slotIndex = index;
    const GauntletModel* gauntlet = GauntletModel::instance();
    if (gauntlet && gauntletMetaNodeInfo) {
        const GauntletTierInfo& tier = gauntlet->GetCurrentGauntletTierInfo();
        tierMerchantGoldCost = tier.MerchantGoldCostBase;
        tierMerchantDiamondCost = tier.MerchantDiamondCostBase;
        // Every node that isn't a vault takes the tavern's slot costs. Merchants do too, but
        // GetCurrencyPrice never reads these two for them.
        const bool vault = gauntletMetaNodeInfo->NodeType == GauntletNodeType::vault;
        tierSlotGoldCost = vault ? tier.VaultGoldSlotCost : tier.TavernGoldSlotCost;
        tierSlotDiamondCost = vault ? tier.VaultDiamondSlotCost : tier.TavernDiamondSlotCost;
    }
    ReadSlot();
}

void GauntletMetaNodeDisplayCard::ReadSlot() {
    // Cleared first, so that a missing node or an index outside the slots leaves null, which
    // IsSlotLocked treats as locked.
    gauntletNodeSlotInfo = nullptr;
    if (!gauntletMetaNodeInfo) return;
    const GauntletNodeSlots slots = gauntletMetaNodeInfo->GauntletItemSlots();
    if (slotIndex >= 0 && size_t(slotIndex) < slots.size()) gauntletNodeSlotInfo = slots[size_t(slotIndex)];
}

bool GauntletMetaNodeDisplayCard::IsSlotLocked() const { return !gauntletNodeSlotInfo || gauntletNodeSlotInfo->IsLocked; }

Currency GauntletMetaNodeDisplayCard::GetCurrency() const {
    if (!gauntletMetaNodeInfo) return Currency::Unknown;
    switch (gauntletMetaNodeInfo->NodeType) {
    case GauntletNodeType::soft_currency_merchant: return Currency::SoftCurrency;
    case GauntletNodeType::hard_currency_merchant: return Currency::HardCurrency;
    case GauntletNodeType::tavern:
    case GauntletNodeType::vault:
        if (slotIndex == kGoldSlot) return Currency::SoftCurrency;
        if (slotIndex == kDiamondSlot) return Currency::HardCurrency;
        return Currency::Unknown;
    default: return Currency::Unknown;
    }
}

int GauntletMetaNodeDisplayCard::GetCurrencyPrice() const {
    if (!gauntletMetaNodeInfo) return 0;
    switch (gauntletMetaNodeInfo->NodeType) {
    case GauntletNodeType::soft_currency_merchant: return tierMerchantGoldCost;
    case GauntletNodeType::hard_currency_merchant: return tierMerchantDiamondCost;
    case GauntletNodeType::tavern:
    case GauntletNodeType::vault:
        if (slotIndex == kGoldSlot) return tierSlotGoldCost;
        if (slotIndex == kDiamondSlot) return tierSlotDiamondCost;
        return 0;
    default: return 0;
    }
}

std::string GauntletMetaNodeDisplayCard::GetCurrencyIcon() const {
    const Currency currency = GetCurrency();
    if (currency != Currency::SoftCurrency && currency != Currency::HardCurrency) return {};
    return StoreModel::GetCurrencyIconName(currency);
}

// A balance equal to the price passes. With 30 diamonds and a price of 50 the panel is opened for
// the missing 20 and the result is false. A currency other than gold or diamonds passes unchecked.
bool GauntletMetaNodeDisplayCard::CurrencyCheck(Currency currency, int price) const {
    const PlayerModel* player = PlayerModel::instance();
    if (!player) return false;
    if (currency == Currency::HardCurrency && player->Diamond() < price) {
        AlertPanels::CreateNotEnoughHCPanel(price - player->Diamond());
        return false;
    }
    // Too little gold sends nothing; the gold slot on the top bar shows what is missing.
    return !(currency == Currency::SoftCurrency && player->Gold() < price);
}

void GauntletMetaNodeDisplayCard::BuyButtonClicked() {
    // Checked here as well as on the button, so a tap on a locked or missing slot sends nothing
    // whatever the button shows.
    if (!gauntletMetaNodeInfo || IsSlotLocked()) return;
    const Currency currency = GetCurrency();
    const int price = GetCurrencyPrice();
    if (price > 0 && !CurrencyCheck(currency, price)) return;
    if (GauntletModel* gauntlet = GauntletModel::instance())
        GauntletActions::SelectNode(*gauntlet, gauntletMetaNodeInfo, slotIndex, 0);
}

// ---- the merchant ----

int GauntletMerchantDisplayCard::MerchantPrice(int basePrice, float costMult) {
    // Drops the fraction: 150 at 0.75 is 112.5 and costs 112. The multiplier is a float, so 100 at
    // 0.9f gives 89, because 0.9f is slightly below 0.9. Rounding here instead would change the
    // prices shown and checked.
    return int(std::trunc(double(basePrice) * double(costMult)));
}

int GauntletMerchantDisplayCard::GetCurrencyPrice() const {
    const int base = GauntletMetaNodeDisplayCard::GetCurrencyPrice();
    return gauntletMerchantPerkInfo ? MerchantPrice(base, gauntletMerchantPerkInfo->CostMult) : base;
}

void GauntletMerchantDisplayCard::SetCard(std::shared_ptr<GauntletMetaGameNodeInfo> node, int index) {
    GauntletMetaNodeDisplayCard::SetCard(std::move(node), index);
    // Assigning replaces the subscription of an earlier SetCard, so a card that is set again
    // doesn't buy twice on one tap.
    if (buyButton) buyTapped = buyButton->onClick.Subscribe([this] { BuyButtonClicked(); });
    Refresh();
}

void GauntletMerchantDisplayCard::Refresh() {
    ReadSlot();
    const auto* slot = dynamic_cast<const GauntletMerchantItemSlotInfo*>(gauntletNodeSlotInfo.get());
    const GauntletModel* gauntlet = GauntletModel::instance();
    // Has to be looked up before ShowCost below, since the price depends on the perk's multiplier;
    // without perk information the base price is used.
    gauntletMerchantPerkInfo = slot && gauntlet ? gauntlet->GetMerchantPerkInfo(slot->MerchantPerk) : nullptr;
    // Without a merchant slot the texts and the icon stay as they were, and SetState disables the
    // button.
    if (slot) {
        if (titleText) {
            titleText->skipLocalization = true;  // already localized
            titleText->SetText(GauntletMerchantPerksInfo::GetLocalizedPotionName(slot->MerchantPerk));
        }
        if (itemDisplayScript) itemDisplayScript->Init(GauntletPotionItem(slot->MerchantPerk), false);
        if (descriptionText) {
            descriptionText->skipLocalization = true;
            descriptionText->SetText(
                ZVTool::Format(GauntletMerchantPerksInfo::GetLocalizedPotionDescription(slot->MerchantPerk),
                               gauntletMerchantPerkInfo ? gauntletMerchantPerkInfo->GetLocalizedEffectValue() : "0"));
        }
    }
    SetState();
    if (costContainerScript) ShowCost(*costContainerScript, *this);
}

void GauntletMerchantDisplayCard::SetState() { SetBuyButton(buyButton, buyButtonSprite, IsSlotLocked()); }

// ---- the tavern ----

void GauntletTavernDisplayCard::SetCard(std::shared_ptr<GauntletMetaGameNodeInfo> node, int index) {
    GauntletMetaNodeDisplayCard::SetCard(std::move(node), index);
    if (buyButton) buyTapped = buyButton->onClick.Subscribe([this] { BuyButtonClicked(); });
    // Drawn here and not in Refresh, because a tavern price depends only on the node, the index
    // and the tier's costs, none of which Refresh changes.
    if (costContainerScript) ShowCost(*costContainerScript, *this);
    Refresh();
}

void GauntletTavernDisplayCard::Refresh() {
    ReadSlot();
    const auto* slot = dynamic_cast<const GauntletTavernHeroSlotInfo*>(gauntletNodeSlotInfo.get());
    if (heroListItem) heroListItem->Init(slot ? slot->HeroData.get() : nullptr, GauntletActions::TavernHeroSortingType(), {}, {.hideUpgradeButtons = true});
    // A missing slot counts as a mercenary too, so wherever this is false the slot can be read
    // without another null check.
    const bool mercenary = !slot || slot->DonorUserName.empty();
    if (mercenaryIconSprite) mercenaryIconSprite->gameObject().SetActive(mercenary);
    if (donorIconSprite) {
        donorIconSprite->gameObject().SetActive(!mercenary);
        if (!mercenary) donorIconSprite->SetSprite(IconModel::kPlayerIconCollection, slot->DonorAvatarID);
    }
    if (donorText) {
        // A donor's name is the player's own text: shown as written, never looked up.
        donorText->skipLocalization = !mercenary;
        donorText->SetText(mercenary ? std::string("Mercenary") : slot->DonorUserName);
    }
    SetState();
}

void GauntletTavernDisplayCard::SetState() { SetBuyButton(buyButton, buyButtonSprite, IsSlotLocked()); }

// ---- the vault ----

void GauntletVaultDisplayCard::SetCard(std::shared_ptr<GauntletMetaGameNodeInfo> node, int index) {
    GauntletMetaNodeDisplayCard::SetCard(std::move(node), index);
    const auto* slot = dynamic_cast<const GauntletVaultItemSlotInfo*>(gauntletNodeSlotInfo.get());
    if (!storeCard || !slot) return;
    // The buy callback is handed over only here; Refresh uses RefreshUi to redraw the item.
    storeCard->Init([this] { BuyButtonClicked(); }, slot->RewardItem, {});
    storeCard->SetProductNameText(BaseItem::GetLocalizedDisplayName(slot->RewardItem.itemType, slot->RewardItem.itemId));
    ShowPrice();
    SetState();
}

void GauntletVaultDisplayCard::ShowPrice() {
    if (!storeCard) return;
    const int price = GetCurrencyPrice();
    // Follows the same rule as ShowCost, but writes to the store card's own price field.
    if (price == 0)
        storeCard->SetCustomPriceText("FREE");
    else
        storeCard->SetCost(GetCurrencyIcon(), price);
}

void GauntletVaultDisplayCard::Refresh() {
    ReadSlot();
    const auto* slot = dynamic_cast<const GauntletVaultItemSlotInfo*>(gauntletNodeSlotInfo.get());
    if (storeCard && slot) {
        storeCard->RefreshUi(slot->RewardItem, {});
        storeCard->SetProductNameText(BaseItem::GetLocalizedDisplayName(slot->RewardItem.itemType, slot->RewardItem.itemId));
        ShowPrice();
    }
    // Runs even without a vault slot: the slot then counts as locked and the store card is set
    // inactive.
    SetState();
}

void GauntletVaultDisplayCard::SetState() {
    if (storeCard) storeCard->SetActive(!IsSlotLocked());
}
