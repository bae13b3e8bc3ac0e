#pragma once
// Draws one item: its icon, its name and its amount. Reward tiles, the inventory, chest
// contents and reward lists show their items through it, so every kind of item looks the
// same everywhere. Runes show their rune badge (made once, on the first rune, under
// itemParent); the other kinds show a plain icon from their sprite collection.
//
// Hero shards show their hero's shard visuals (made once, like the badge); chests show their
// store picture (the reward screen's plain chest when the reply names none); kinds with
// nothing to draw log and leave the picture and name as they were.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/ItemType.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class BaseItem;
class ChestBaseUISetter;
class ChestInfo;
class HeroData;
class HeroShardVisualsScript;
class RuneBaseUISetter;
class ZVText;

class ItemDisplayScript : public engine::Component {
public:
    // The sprite collections by kind; the generated art keeps them all in the UI collection.
    std::string hud2Collection = "UI";
    std::string hud3Collection = "UI";
    std::string heroIconCollection = "UI";
    std::string scrollCollection = "UI";
    std::string chestCollection = "UI";
    std::string gauntletCollection = "UI";

    engine::Handle<engine::SpriteRenderer> rewardSprite;
    engine::Handle<engine::GameObject> itemParent;
    engine::Handle<ZVText> itemNameText;  ///< optional
    engine::Handle<ZVText> amountText;    ///< optional
    /// The size of the rune badge and the shard visuals made on the first rune or shard.
    float runeBadgeSize = 1.6f;

    /// Shows the item's picture, name and (for an Item) amount; `showAmountRange` changes nothing.
    void Init(const BaseItem& item, bool showAmountRange);
    /// The amount: plain decimal for diamonds, nothing for infinity stones, else the compact
    /// large-number form.
    void SetItemAmount(int32_t amount);
    /// "min-max" in the same forms.
    void SetItemAmountRange(int32_t minAmount, int32_t maxAmount);
    void SetRewardSprite(const std::string& spriteCollection, const std::string& spriteID);
    /// From hud3Collection.
    void SetRewardSprite(const std::string& spriteID) { SetRewardSprite(hud3Collection, spriteID); }

    ItemType Type() const { return itemType; }
    /// The localization id of the name last shown.
    const std::string& LocalizedItemName() const { return localizedItemName; }
    RuneBaseUISetter* RuneBadge() const { return newRuneGO.Get(); }
    /// The chest picture, made on the first chest.
    ChestBaseUISetter* ChestBaseUI() const { return chestBaseUI.Get(); }

    /// The display's parts (icon, name above, amount below) as a child of `parent` named
    /// `name`, `size` wide and tall at (x, y).
    static ItemDisplayScript* Build(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y);
    /// Writes the amount in ink, for a display on a light tile: it is white, for dark ones.
    void InkAmount();

private:
    void ShowRune(const std::string& runeId);
    void ShowShard(const HeroData& hero);
    void ShowChest(std::shared_ptr<const ChestInfo> chest);
    void ShowPlainIcon(const std::string& collection, const std::string& spriteName);
    void SetName(std::string name);
    std::string FormatAmount(int32_t amount) const;

    ItemType itemType = ItemType::None;
    std::string localizedItemName;
    engine::Handle<RuneBaseUISetter> newRuneGO;
    engine::Handle<HeroShardVisualsScript> newShardGO;
    engine::Handle<ChestBaseUISetter> chestBaseUI;
};
