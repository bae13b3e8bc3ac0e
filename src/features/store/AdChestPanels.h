#pragma once
// The ad chest: a free chest of three tiers that an advertisement pays for, one tier per
// collection, its next tier open again after its wait. Its panel shows the three tiers
// (collected, the one collectable now, the ones to come), what the next tier gives as a
// generic reward icon with its least count, the countdown and the watch button.
//
// This build has no advertisement provider: the watch request answers at once that no video
// is available, and the panel shows that error and stays open. The button is enabled exactly
// while the chest can be collected, so a player always learns why it gave nothing.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class ChestInfo;
class ChestItem;
class ChestProduct;
class FreeChestProduct;
class Item;
class ItemDisplayScript;
class ServerResponse;
class TimerDisplay;
class ZVText;

enum class AdChestInfoPanelState { Collected = 0, Current = 1, Future = 2 };

/// The generic picture of what a chest gives: its best shard rarity, or a rune, and the least
/// number of rewards ("x3").
class GenericChestItemIcon : public engine::Component {
public:
    std::string shardCollection = "UI";
    std::string runeCollection = "UI";
    engine::Handle<engine::SpriteRenderer> itemIcon;
    engine::Handle<ZVText> amountText;

    /// Draws the chest's icon and count; nothing without a chest or its catalogue entry.
    void Init(const ChestItem* chestItem);
    /// The shard picture of the best rarity in the chest (5 legendary .. 1 common); empty
    /// without one of those.
    static std::string ShardSpriteFor(const ChestInfo& chest);
    void SetShardDisplay();
    void SetRuneDisplay();
    void SetAmount();
    /// Sets the alpha of the icon and the count, keeping their colours.
    void SetSpriteAlpha(float alpha);

private:
    std::shared_ptr<const ChestInfo> chestInfo;
};

/// One tier of the ad chest panel, drawn in one of its three states.
class AdChestInfoPanelDisplay : public engine::Component {
public:
    static constexpr float collectedItemAlpha = 0.3f;
    static constexpr float currentItemAlpha = 1.0f;
    static constexpr float futureItemAlpha = 0.7f;
    static constexpr const char* kLevel = "LEVEL";

    engine::Handle<engine::GameObject> collectedTitleGO, currentTitleGO, futureTitleGO;
    engine::Handle<ZVText> collectedTitleText, currentTitleText, futureTitleText;
    engine::Handle<ItemDisplayScript> collectedItemDisplay, currentItemDisplay, futureItemDisplay;
    engine::Handle<engine::GameObject> collectedAdChestDisplayGO, currentAdChestDisplayGO, futureAdChestDisplayGO;

    /// Shows the tier's chest in the state's look, titled with its level.
    void Init(AdChestInfoPanelState adChestState, const ChestItem& chestItem, int chestLevel);
    /// Hides every state's title and picture.
    void SetInactiveAll();
    /// The shown state's title.
    void SetTitle(const std::string& text);

    int ChestLevel() const { return chestLevel; }
    AdChestInfoPanelState State() const { return state; }

private:
    AdChestInfoPanelState state = AdChestInfoPanelState::Future;
    int chestLevel = 0;
};

class AdChestInfoPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/AdChestInfoPanel";
    static constexpr const char* kTitle = "STORE_PRODUCT_NAME_AdChest";
    static constexpr const char* kNotAnAdChest = "ChestProduct fed to AdChestInfoPanel is not an ad chest";
    static constexpr const char* kReadySprite = "buttonLighterBlue";
    static constexpr const char* kWaitingSprite = "buttonDisabled";

    /// The first three show tiers 1, 2 and 3.
    std::vector<engine::Handle<AdChestInfoPanelDisplay>> adChestDisplays;
    engine::Handle<GenericChestItemIcon> genericRewardItemIcon;
    engine::Handle<ZVText> rewardTitle;
    engine::Handle<ZVText> rewardDescription;
    engine::Handle<engine::GameObject> timerContainer;
    engine::Handle<TimerDisplay> timerDisplay;
    engine::Handle<engine::Clickable> watchAdButton;
    engine::Handle<ZVText> watchAdButtonText;
    engine::Handle<engine::SpriteRenderer> watchAdButtonSprite;

    /// Fills the panel for the ad chest; any other chest logs kNotAnAdChest and leaves it empty.
    void Init(std::shared_ptr<ChestProduct> chestProduct);

    /// The states of the tiers for `numCollected` tiers collected; none for a count outside
    /// 0 .. the number of tiers.
    static std::vector<AdChestInfoPanelState> TierStates(int numCollected, int tiers);
    /// "RUNE" or "SHARD" by the kind met first in the chest's pools; empty otherwise.
    static std::string RewardTitleKey(const ChestInfo& chest);
    /// The description's key by the best rarity of the chest's pools; empty above epic or without one.
    static std::string RewardDescriptionKey(const ChestInfo& chest);

    const FreeChestProduct* Product() const { return nextAdChestProduct.get(); }

protected:
    void OnDestroy() override;

private:
    void RefreshAdChestFreeCollect();
    void WatchAd();
    void WatchDone(const ServerResponse& reply, const std::vector<Item>& items);

    std::shared_ptr<FreeChestProduct> nextAdChestProduct;
    std::shared_ptr<const ChestInfo> lastTierAdChestInfo;
    int refreshDisplayCallbackId = -1;
    int screenBlockerId = -1;
    engine::Subscription watchClick_;
};

/// Registers the ad chest panel's template. Once at start-up.
void RegisterAdChestPanelTemplate();
