#pragma once
// The chest panel a store chest tile opens: the chest, its name, one row per reward pool, the
// price in diamonds (or in the chest's keys while the player holds enough, "HERO_UNLOCK_AVAILABLE"
// with the openings they pay for), the bulk price, the free chest's collect button or its
// countdown, and the progress towards the chest's purchase bonus. A purchase or collection goes
// to the store's purchase controller; the reward screen then opens above the panel, which stays.
//
// The panel holds three claims and returns them when it goes: its top-bar display options, its
// wall-clock callback (the free chest's next time) and its subscriptions (the currencies that
// redraw the prices, the bonus counters).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarScript.h"

namespace engine {
class Clickable;
class GameObject;
class RectTransform;
class SpriteRenderer;
}  // namespace engine
class ChestProduct;
class Item;
class ChestViewScript;
class ServerResponse;
class TimerDisplay;
class ZVText;

class ChestInfoPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/ChestInfoPanel";
    static constexpr const char* kKeysAvailable = "HERO_UNLOCK_AVAILABLE";
    static constexpr engine::Color kBonusFilled{0.96f, 0.76f, 0.29f, 1};
    static constexpr engine::Color kBonusUnfilled{0.25f, 0.2f, 0.27f, 1};
    /// A price the player cannot pay is drawn at this opacity.
    static constexpr float kUnaffordableAlpha = 0.4f;

    // ---- set by the template ----
    engine::Handle<ZVText> chestName;
    engine::Handle<ChestViewScript> chestView;
    engine::Handle<engine::RectTransform> possibleRewardsContents;
    engine::Handle<engine::GameObject> buyButtonContainer;
    engine::Handle<engine::Clickable> buyButtonClick;
    engine::Handle<engine::SpriteRenderer> buyButtonSprite;
    engine::Handle<engine::SpriteRenderer> singleCostIcon;
    engine::Handle<ZVText> singleCostText;
    engine::Handle<engine::GameObject> bulkBuyContainer;
    engine::Handle<engine::Clickable> bulkBuyButtonClick;
    engine::Handle<ZVText> bulkCostText;
    engine::Handle<engine::GameObject> freeButtonContainer;
    engine::Handle<engine::Clickable> collectButtonClick;
    engine::Handle<engine::GameObject> timerContainer;
    engine::Handle<TimerDisplay> timerDisplay;
    engine::Handle<ZVText> chestKeyUnlockText;
    engine::Handle<engine::GameObject> bonusContainer;
    engine::Handle<ZVText> bonusText;
    engine::Handle<engine::GameObject> bonusBarItemContainer;
    engine::Handle<engine::Clickable> bonusInfoButton;  ///< shows the bonus pools

    /// Fills the panel for the chest product (see the class note).
    void Init(std::shared_ptr<ChestProduct> product);

    // ---- read by tests ----
    const ChestProduct* Product() const { return chestProduct.get(); }
    /// The openings the held keys pay for (ChestListItem::KeyOpenings).
    int KeyOpenings() const;
    const std::vector<engine::Handle<engine::SpriteRenderer>>& BonusSegments() const { return bonusSegments; }

protected:
    void OnDestroy() override;

private:
    void DrawPrices();
    void DrawBonus();
    /// A free chest: the collection while it can be collected, else its countdown (no price).
    void RefreshFreeCollect();
    /// The store's new list holds the free chest as a new product: the panel shows that one.
    void FollowListedFreeChest();
    void Buy(bool isBulk);
    void PurchaseDone(const ServerResponse& reply, const std::vector<Item>& items);

    std::shared_ptr<ChestProduct> chestProduct;
    std::string productLocalizationKey;
    std::vector<engine::Handle<engine::SpriteRenderer>> bonusSegments;
    int topBarDisplayOptionsId = TopPlayerBarScript::kNoDisplayOptionId;
    int freeCallbackId = -1;
    int screenBlockerId = -1;
    std::vector<engine::Subscription> subscriptions_;
};

/// Registers the chest panel's template. Once at start-up.
void RegisterChestInfoPanelTemplate();
