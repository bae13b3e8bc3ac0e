#pragma once
// A chest's tile on a store card: the chest, its name and either its price in diamonds or,
// while the player holds enough of the chest's keys, the key with how many openings they give;
// a free chest shows "FREE" when it can be collected and a countdown to the next one
// otherwise. The buy button opens the chest: collects a free one, spends keys while they pay
// for an opening, or diamonds; the reply shows the reward screen or the "ERROR" alert. The ad
// chest's tile names its tier ("Level 2/3") and opens the ad chest panel.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/features/store/StoreListItem.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class AdChestInfoPanelScript;
class ChestProduct;
class NotificationBadgeScript;
class TimerDisplay;
class ZVText;

class ChestListItem : public StoreListItem {
public:
    static constexpr const char* kKeysAvailable = "HERO_UNLOCK_AVAILABLE";
    static constexpr const char* kFree = "FREE";
    /// The caption of a free chest that waits for its next free time.
    static constexpr const char* kFreeSoon = "STORE_FREE_CHEST_SOON";

    // ---- parts (set by the template) ----
    engine::Handle<engine::GameObject> freeInContainer;
    engine::Handle<TimerDisplay> freeInCountdown;
    engine::Handle<engine::GameObject> purchaseContainer;
    engine::Handle<engine::SpriteRenderer> buttonBackground;
    engine::Handle<engine::GameObject> freeCollectionContainer;
    engine::Handle<ZVText> collectionText;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;

    void Init(std::shared_ptr<ChestProduct> product);
    void RefreshUi() override;

    /// Openings the owned keys pay for: owned keys / key cost, 0 without a key or a key cost.
    static int KeyOpenings(const ChestProduct& chest);
    /// The key price text: the localized availability word, then " (n)" unless n is 1.
    static std::string KeyPriceText(int openings);

    const ChestProduct* Product() const { return chestProduct.get(); }
    /// The ad chest panel this tile opened, while it is open.
    AdChestInfoPanelScript* AdChestPanel() const { return adChestInfoPanel.Get(); }
    /// The ad chest's tier as its tile shows it: "t/N", t the next tier (at most N).
    static std::string AdChestTierText(int numCollected, int numTiers);

protected:
    void OnDestroy() override;

private:
    void Draw();
    void SetupChestKeys();
    void RefreshFreeChestDisplay();
    void SetBadge(bool on);
    void BuyButtonHandler();

    std::shared_ptr<ChestProduct> chestProduct;
    /// The blocker held while the opening request is out; -1 when none.
    int screenBlockerID = -1;
    engine::Handle<AdChestInfoPanelScript> adChestInfoPanel;
    engine::Subscription keysChanged;
    engine::Subscription purchased;
};
