#pragma once
// The cards of a merchant's, tavern's or vault's panel, one per slot: a potion for gold or
// diamonds, a hero to recruit, a reward to take. A tavern's or vault's first slot is free, its
// second costs gold and its third diamonds; a merchant's potion costs the tier's base price
// times the potion's cost multiplier. A taken or closed slot disables its card.

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/Currency.h"

namespace engine {
class Clickable;
class SpriteRenderer;
}  // namespace engine
class CostContainerScript;
class GauntletMerchantItemSlotInfo;
class GauntletMerchantPerksInfo;
class GauntletMetaGameNodeInfo;
class GauntletNodeSlotInfo;
class GauntletTavernHeroSlotInfo;
class GauntletVaultItemSlotInfo;
class HeroListItem;
class ItemDisplayScript;
class StoreCard;
class ZVText;
struct GauntletTierInfo;

class GauntletMetaNodeDisplayCard : public engine::Component {
public:
    /// Keeps the node, the slot at `slotIndex` and the current tier's prices.
    virtual void SetCard(std::shared_ptr<GauntletMetaGameNodeInfo> node, int slotIndex);
    /// Re-reads the slot and redraws.
    virtual void Refresh() = 0;
    /// Enables or disables the card by its slot's lock.
    virtual void SetState() = 0;
    /// The slot's price in GetCurrency(); 0 for a free slot.
    virtual int GetCurrencyPrice() const;
    /// What the slot is paid in: gold, diamonds, or nothing (Unknown) for a free slot.
    Currency GetCurrency() const;
    /// The currency's icon sprite; empty for a free slot.
    std::string GetCurrencyIcon() const;
    /// Takes the slot when the player can pay for it.
    void BuyButtonClicked();
    /// The not-enough-diamonds panel when diamonds are short; false when the player cannot pay.
    bool CurrencyCheck(Currency currency, int price) const;
    int SlotIndex() const { return slotIndex; }
    bool IsSlotLocked() const;

protected:
    std::shared_ptr<GauntletMetaGameNodeInfo> gauntletMetaNodeInfo;
    std::shared_ptr<const GauntletNodeSlotInfo> gauntletNodeSlotInfo;
    int slotIndex = 0;
    int tierSlotGoldCost = 0;
    int tierSlotDiamondCost = 0;
    int tierMerchantGoldCost = 0;
    int tierMerchantDiamondCost = 0;
    /// The slot at the card's index as the node lists it now.
    void ReadSlot();
};

class GauntletMerchantDisplayCard : public GauntletMetaNodeDisplayCard {
public:
    engine::Handle<ZVText> titleText;
    engine::Handle<ItemDisplayScript> itemDisplayScript;
    engine::Handle<ZVText> descriptionText;
    engine::Handle<engine::Clickable> buyButton;
    engine::Handle<engine::SpriteRenderer> buyButtonSprite;
    engine::Handle<CostContainerScript> costContainerScript;

    void SetCard(std::shared_ptr<GauntletMetaGameNodeInfo> node, int slotIndex) override;
    void Refresh() override;
    void SetState() override;
    /// The tier's base price times the potion's cost multiplier, truncated.
    int GetCurrencyPrice() const override;
    /// The base price times the multiplier, truncated toward zero.
    static int MerchantPrice(int basePrice, float costMult);

private:
    const GauntletMerchantPerksInfo* gauntletMerchantPerkInfo = nullptr;
    engine::Subscription buyTapped;
};

class GauntletTavernDisplayCard : public GauntletMetaNodeDisplayCard {
public:
    engine::Handle<HeroListItem> heroListItem;
    engine::Handle<engine::Clickable> buyButton;
    engine::Handle<engine::SpriteRenderer> buyButtonSprite;
    engine::Handle<CostContainerScript> costContainerScript;
    engine::Handle<ZVText> donorText;
    engine::Handle<engine::SpriteRenderer> donorIconSprite;
    engine::Handle<engine::SpriteRenderer> mercenaryIconSprite;

    void SetCard(std::shared_ptr<GauntletMetaGameNodeInfo> node, int slotIndex) override;
    void Refresh() override;
    void SetState() override;

private:
    engine::Subscription buyTapped;
};

class GauntletVaultDisplayCard : public GauntletMetaNodeDisplayCard {
public:
    engine::Handle<StoreCard> storeCard;

    void SetCard(std::shared_ptr<GauntletMetaGameNodeInfo> node, int slotIndex) override;
    void Refresh() override;
    void SetState() override;

private:
    void ShowPrice();
};
