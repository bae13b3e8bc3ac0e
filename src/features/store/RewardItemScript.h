#pragma once
// The reward tile: every list of rewards, costs or contents shows its items through it. It
// draws the item (through its ItemDisplayScript), a plain decimal amount, the name on the big
// centre tile of a reward panel, the owned-against-required count of hero shards and of a
// searched rune, a glow that lights when that count is reached, a white flash when it is
// filled and, when asked, a particle effect whose colour follows the item's kind and whose
// tier (plain, epic, legendary) follows its rarity.
//
// A tile is reused: every Init rewrites its texts, colours and visibility. The three effect
// objects are made once, the first time an effect is asked for, and then only shown and
// hidden. Kinds that say nothing of the tier (time stones, perks, chests ...) keep the tier
// and colours of the item shown before, as the tile always has.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/Item.h"
#include "src/model/ItemType.h"

namespace engine {
class Clickable;
class GameObject;
class LayoutElement;
class SpriteRenderer;
}  // namespace engine
class BaseItem;
class ItemDisplayScript;
class PulseFadeScript;
class ZVText;

ZV_ENUM(RewardTier, int, Tier1 = 0, Tier2 = 1, Tier3 = 2)

/// How a tile shows: `useRewardPs` asks for the effect, `isCenterItem` marks a reward
/// panel's centre tile, `showAmountRange` shows the amount as a range.
struct RewardTileLook {
    bool useRewardPs = false;
    bool isCenterItem = false;
    bool showAmountRange = false;
};

class RewardItemScript : public engine::Component {
public:
    /// The data key naming the reward finder's target count.
    static constexpr const char* kItemCountFind = "ItemCountFind";
    static constexpr const char* kLimitedReward = "limited_reward";
    static constexpr const char* kChestBonus = "chest_bonus";
    static constexpr const char* rewardParticleString = "RewardPS";
    static constexpr engine::Color LimitedRewardMinColour{1.0f, 0.51f, 0.87f, 1.0f};
    static constexpr engine::Color LimitedRewardMaxColour{1.0f, 0.25f, 0.89f, 1.0f};
    static constexpr float TRANSFORM_SCALE_INITIAL_CENTER = 2.0f;
    static constexpr float TRANSFORM_SCALE_SECOND_CENTER = 1.5f;
    static constexpr float TRANSFORM_SCALE_INITIAL_NON_CENTER = 1.0f;
    static constexpr float TRANSFORM_SCALE_SECOND_NON_CENTER = 1.5f;
    /// The pop-in's step length.
    static constexpr float kPopStepSeconds = 0.1f;
    static constexpr float kFlashSeconds = 0.7f;
    static constexpr engine::Vec3 AMOUNT_TEXT_POS_PLAYER_LEVEL_UP{0.429f, -0.341f, -0.3f};

    struct RewardItemTags {
        static constexpr const char* ID = "ID";
    };

    /// The two ends of an effect's colour.
    struct ColourPair {
        engine::Color max, min;
    };

    // ---- set by the template ----
    engine::Handle<engine::LayoutElement> layoutElement;
    engine::Handle<ItemDisplayScript> displayScript;
    engine::Handle<engine::SpriteRenderer> rewardSprite;
    engine::Handle<engine::SpriteRenderer> bgGlowSprite;
    engine::Handle<PulseFadeScript> bgGlowPulseFadeScript;
    engine::Handle<ZVText> itemNameText;
    engine::Handle<ZVText> amountText;
    engine::Handle<engine::GameObject> inventoryDisplayContainerGO;
    engine::Handle<ZVText> inventoryText;
    engine::Handle<ZVText> collectedText;
    engine::Handle<engine::GameObject> limitedRewardRingPs;
    /// The tile treated as a reward panel's centre tile: set to itself with its first effect.
    engine::Handle<engine::GameObject> centerRewardItem;
    /// The click item of the tile itself.
    engine::Handle<engine::Clickable> clickItem;
    ColourPair goldColour{}, diamondColour{}, playerXpColour{}, guildPointsColour{}, energyColour{}, potionColour{},
        runeColour{}, scrollColour{}, shardColour{};

    // ---- settings ----
    engine::Color collectedTextColor{244 / 255.0f, 235 / 255.0f, 221 / 255.0f, 1};
    /// The amount's ink on the tile's pale face; faded with the picture once collected.
    engine::Color amountColour{0.24f, 0.16f, 0.1f, 1};
    engine::Color inventoryReachedColor{77 / 255.0f, 212 / 255.0f, 1, 1};
    engine::Color inventoryNotReachedColor{220 / 255.0f, 139 / 255.0f, 65 / 255.0f, 1};
    int runeRarityTier3 = 5, runeRarityTier2 = 4;
    int heroRarityTier3 = 5, heroRarityTier2 = 4;
    int scrollRarityTier3 = 5, scrollRarityTier2 = 4;
    std::string potionRarityTier3 = "ExperiencePotionSupreme";
    std::string potionRarityTier2 = "ExperiencePotionHuge";
    engine::Color rewardPsColourMin = engine::Color::White();
    engine::Color rewardPsColourMax = engine::Color::White();

    using Look = RewardTileLook;
    /// Fills the tile (see the class note). `onClick` (may be empty, keeping the previous one)
    /// becomes the tile's click action. False only for hero shards of a hero the hero model
    /// does not know while the tile shows an inventory count.
    bool Init(const BaseItem& baseItem, std::function<void()> onClick = {}, Look look = {});
    /// Hides the name and the inventory block.
    void DisableNameAndCollectionText();
    /// Shows or hides the glow; a given start colour tints the glow and starts the pulse, a
    /// given end colour ends it, even while the glow is hidden.
    void SetBgGlowActive(bool isActive, std::optional<engine::Color> startColour, std::optional<engine::Color> endColour);
    void SetRewardSprite(const std::string& spriteCollection, const std::string& spriteID);
    void SetRewardSprite(const std::string& spriteID);
    /// An already collected reward: the picture at 40 % and the amount in collectedTextColor.
    void FadeRewardSprite();
    void UnfadeRewardSprite();
    /// The level-up panel's look: no name, a quarter-size picture, the amount moved aside.
    void InitPlayerLevelUp();
    /// The pop-in (three steps of kPopStepSeconds); the owner starts it on the tile.
    engine::Routine PlayGetItemAnimation();

    /// The item shown when it is an Item (an inventory reward); null before the first Init
    /// and for a chest table's potential item.
    const ::Item* GetItem() const { return item_ ? &*item_ : nullptr; }
    ItemType GetItemType() const { return itemType; }
    ItemDisplayScript* GetItemDisplayScript() const { return displayScript.Get(); }
    engine::LayoutElement* LayoutElement() const { return layoutElement.Get(); }
    RewardTier Tier() const { return rewardPSTier; }
    bool IsCenterItem() const { return rewardPanelCenterItem; }
    /// The effect object shown last; null while no effect shows.
    engine::GameObject* FinalReward() const { return finalReward.Get(); }

private:
    void ApplyKindLook(const BaseItem& baseItem);
    void SetEffect(const ColourPair& colours);
    /// The tier by a rarity and its two thresholds: at least tier3, exactly tier2, else 1.
    void SetTierByRarity(int rarity, int tier3, int tier2);
    void ApplyData(const BaseItem& baseItem);
    bool ShowShardInventory(const BaseItem& baseItem);
    void ColorText(ZVText& text, int current, int required);
    void SetRewardPs();
    void HideChestParts();
    /// Shows or hides the tile's card (its frame's background) behind the picture.
    void ShowCard(bool shown);

    std::optional<::Item> item_;
    ItemType itemType = ItemType::None;
    bool rewardPanelCenterItem = false;
    bool useRewardPs = false;
    bool addedRewardPs = false;
    RewardTier rewardPSTier = RewardTier::Tier1;
    engine::Handle<engine::GameObject> rewardPsTier1, rewardPsTier2, rewardPsTier3;
    engine::Handle<engine::GameObject> finalReward;
    std::function<void()> onClick_;
    engine::Subscription clickSubscription;
};
