#pragma once
// Two small widgets built on the reward tiles:
// - LimitedRewardDisplay, an event stage's limited reward: the item with the amount still to
//   be had ("AMOUNT_LEFT"), or "COMPLETE" under an overlay once none is left;
// - ProgressiveBundleRewardItemScript, one day's item of a progressive bundle under its day
//   label, with the marks that only the first day (today) carries.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class BaseItem;
class DayIndexDisplay;
class Item;
class ItemDisplayScript;
class RewardItemScript;
class ZVText;

class LimitedRewardDisplay : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/LimitedRewardDisplay";
    static constexpr float SHARD_TOP_OFFSET = -0.125f;
    static constexpr float NORMAL_TOP_OFFSET = 0.1f;
    static constexpr engine::Color innerBackgroundIncompleteColour{0.54f, 0.25f, 0.43f, 1};
    static constexpr engine::Color innerBackgroundCompleteColour{0.46f, 0.42f, 0.38f, 1};

    engine::Handle<engine::GameObject> overlay;
    engine::Handle<engine::SpriteRenderer> innerBgSprite;
    engine::Handle<RewardItemScript> rewardItem;
    engine::Handle<ZVText> amountText;

    /// `item`'s Amount is what is still to be had.
    void Display(const Item& item);
};

class ProgressiveBundleRewardItemScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Store/ProgressiveBundleRewardItem";

    engine::Handle<ItemDisplayScript> rewardItem;
    /// Shown only on day 0.
    std::vector<engine::Handle<engine::GameObject>> dayZeroObjects;
    engine::Handle<DayIndexDisplay> dayText;

    /// `day` is the 0-based day of the reward.
    void Init(const BaseItem& item, int day);
};

/// Registers the widgets' templates. Once at start-up.
void RegisterRewardTileWidgetTemplates();
