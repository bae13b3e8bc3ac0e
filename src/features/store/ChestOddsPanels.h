#pragma once
// What a chest can give, as the chest panel and its odds panels show it: one row per reward
// pool (its kind, how many, a guarantee when the pool never repeats an item); behind the
// row's detail button, the pool's items each with its chance, weight / total weight in
// single precision shown as "25.00 %"; behind an item's row, the chance of each amount of it;
// and the list of a chest's bonus pools. The server draws the contents; these screens only
// show the odds the catalogue gives.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/ChestInfo.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class RectTransform;
class SpriteRenderer;
}  // namespace engine
class ItemDisplayScript;
class ZVText;

/// One reward pool of a chest: its kind, its range of rewards and its guarantee.
class RewardPoolDisplayScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/RewardPoolDisplay";

    engine::Handle<ZVText> typeText;
    engine::Handle<ZVText> rangeText;
    engine::Handle<ZVText> guaranteeText;
    engine::Handle<engine::SpriteRenderer> iconSprite;
    engine::Handle<engine::GameObject> detailContainer;
    engine::Handle<engine::Clickable> detailButton;
    /// Set in templates that show no detail button (the pool's own odds panel).
    bool alwaysHideFindButton = false;

    /// Fills the row for the pool; the detail button opens the pool's odds.
    void Init(const std::string& productKey, const RewardPool& pool, bool isBonusPool);

    /// "ITEM_TYPE_" + the pool's one kind, "ITEM_TYPE_Shard_or_Rune" for runes and shards
    /// only, else "ITEM_TYPE_Generic".
    static std::string TypeKey(const RewardPool& pool);
    /// The pool's count of rewards: "3", or "2-5" when it varies.
    static std::string RangeText(const RewardPool& pool);
    /// The picture of the pool's kind; the generic reward picture for a mixed pool.
    static std::string IconName(const RewardPool& pool);

private:
    std::string productKey;
    RewardPool rewardPool;
    bool isBonusPool = false;
    engine::Subscription detailClick_;
};

/// One possible item of a pool with its chance; its open button shows the chances of its amounts.
class ChestContentsItemDisplayScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/ChestContentsItemDisplay";

    engine::Handle<ItemDisplayScript> itemDisplayScript;
    engine::Handle<engine::Clickable> openPanel;  ///< optional
    engine::Handle<ZVText> probabilityText;

    void Init(const ChestContentsItem& item, int totalWeight);
    /// The chance again for another total; a total of 0 shows no chance ("-").
    void SetTotalWeight(int totalWeight);
    /// The chance of `weight` in `totalWeight` as the screens show it; "-" for a total of 0.
    static std::string ChanceText(int weight, int totalWeight);

private:
    std::optional<ChestContentsItem> chestContentsItem;
    int weight = 0;
    engine::Subscription openClick_;
};

/// One possible amount of an item with its chance.
class WeightedAmountDistributionDisplayItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/WeightedAmountDistributionDisplayItem";

    engine::Handle<engine::RectTransform> iconContainer;
    engine::Handle<ItemDisplayScript> icon;  ///< the item's picture, filling the icon container
    engine::Handle<ZVText> countText;
    engine::Handle<ZVText> probabilityText;

    /// The item's picture, the amount and its chance.
    void Init(const ChestContentsItem& item, const WeightedAmountDistribution& distribution, int totalWeight);
    void SetTotalWeight(int totalWeight);

private:
    WeightedAmountDistribution weightedAmountDistribution;
};

/// The amounts an item of a pool can come in, each with its chance.
class ChestContentsItemDisplayPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/ChestContentsItemDisplayPanel";

    engine::Handle<ItemDisplayScript> itemDisplayScript;
    engine::Handle<engine::RectTransform> distributionContainer;

    void Init(const ChestContentsItem& chestContentsItem);

    /// The amounts shown, in ascending order (ties in document order): for an unlocked hero's
    /// shards only those still possible.
    static std::vector<WeightedAmountDistribution> ShownAmounts(const ChestContentsItem& item);
};

/// A list of reward pools: a chest's bonus pools behind its bonus info button.
class RewardPoolsInfoPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/RewardPoolsInfoPanel";
    static constexpr const char* BONUS_REWARDS_LOCALIZATION_KEY = "BONUS_REWARDS_TITLE";

    engine::Handle<engine::RectTransform> rewardPoolContainer;

    void Init(const std::string& productLocalizationKey, const std::vector<RewardPool>& rewardPools, bool isBonusPool);
};

/// The odds of one pool: its header row and one row per item with its chance.
class RewardPoolInfoPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/RewardPoolInfoPanel";
    static constexpr const char* BONUS_REWARDS_LOCALIZATION_KEY = "BONUS_REWARDS_TITLE";

    engine::Handle<engine::RectTransform> rewardItemContainer;
    engine::Handle<RewardPoolDisplayScript> rewardPoolDisplayScript;

    void Init(const std::string& productKey, const RewardPool& pool, bool isBonusPool);
};

/// Registers the row and panel templates of the chest odds. Once at start-up.
void RegisterChestOddsTemplates();
