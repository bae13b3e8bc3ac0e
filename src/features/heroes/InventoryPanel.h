#pragma once
// The inventory: what the player owns, as tiles in titled sections on two tabs. The misc tab
// holds the currencies (gold), the potions (every enabled potion, least xp first) and the
// collection items (campaign medals, quest points); the runes tab stays empty. Tapping a
// tile opens the item information panel.
//
// The tiles are made once when the panel opens and never added or removed; while it is open
// the currency, potion, scroll and chest-key events redraw the matching tile when there is
// one (an empty holding shows faded): of the tiles shown, gold and the potions follow their
// events. Medals and quest points have no such event here and keep their first value.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/Item.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
class ItemDisplayScript;
class ItemManifest;
class PotionData;
class TabNavigator;
class ZVText;

/// One tile: the item's display over a background that takes the tap, faded while empty.
class InventoryTile : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/InventoryTile";
    static constexpr engine::Vec2 kSize{2, 2.2f};

    engine::Handle<ItemDisplayScript> display;
    engine::Handle<engine::Clickable> button;
    engine::Handle<engine::SpriteRenderer> fadeOverlay;

    /// Draws `item` and runs `onClick` with it on a tap (the item the tile was made with).
    void Init(const Item& item, std::function<void(const Item&)> onClick);
    /// Draws `item`, faded with `fadeColour` while its amount is 0.
    void Draw(const Item& item, engine::Color fadeColour);
    bool IsFaded() const;
    const Item& ShownItem() const { return item_; }

private:
    Item item_{ItemType::None, 0};
    std::function<void(const Item&)> onClick_;
    engine::Subscription click_;
};

/// A titled grid of tiles.
class InventorySection : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/InventorySection";
    static constexpr int kColumns = 4;

    engine::Handle<ZVText> titleText;
    engine::Handle<engine::GameObject> itemGridTransform;

    void Init(const std::string& titleLocalizationKey);
    engine::GameObject* ItemGridTransform() const { return itemGridTransform.Get(); }
    /// The section's height with `tileCount` tiles, title included.
    static float Height(size_t tileCount);
};

class InventoryPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/InventoryPanel";
    static constexpr int RUNE_TAB = 0;
    static constexpr int MISC_TAB = 1;
    static constexpr const char* CURRENCY_LOCALIZATION_KEY = "CURRENCY";
    static constexpr const char* POTIONS_LOCALIZATION_KEY = "ITEM_TYPE_Potion";
    static constexpr const char* COLLECTION_LOCALIZATION_KEY = "COLLECTION";
    static constexpr const char* RUNES_LOCALIZATION_KEY = "RUNES";
    static constexpr const char* FRAGMENTS_LOCALIZATION_KEY = "FRAGMENTS";
    static constexpr const char* SCROLLS_LOCALIZATION_KEY = "ITEM_TYPE_Scroll";
    static constexpr engine::Color activeTabTextColour{0.37f, 0.2f, 0.12f, 1};
    static constexpr engine::Color inactiveTabTextColour{0.76f, 0.65f, 0.59f, 1};
    static constexpr engine::Color itemFadeColour{0.96f, 0.92f, 0.86f, 0.5f};

    // ---- set by the template ----
    engine::Handle<TabNavigator> tabNavigator;
    engine::Handle<engine::GameObject> scrollListContent;  ///< parent of the sections
    engine::Handle<engine::ScrollRect> scrollListScrollRect;

    /// Fills the misc tab, starts the tabs on it and follows the models' changes.
    void Init();

    /// The tile shown for a currency or collection kind, or for a potion, scroll or chest key
    /// by id; null when the panel shows none.
    InventoryTile* CurrencyTile(ItemType type) const;
    InventoryTile* PotionTile(const std::string& potionId) const;
    /// The sections in the order they were made.
    const std::vector<engine::Handle<InventorySection>>& Sections() const { return sections_; }

    // ---- change handlers ----
    void CurrencyChangedHandler(const ItemManifest& itemManifest);
    void PotionAmountChangedHandler(const PotionData& potionData);
    void ScrollChangeHandler(const std::string& scrollId, int scrollCount);
    void ChestKeyChangeHandler(const ItemManifest& itemManifest);
    /// Runes have no tiles: nothing.
    void RuneChangeHandler(const std::string& runeId);

protected:
    void OnDestroy() override;

private:
    using TileMap = std::map<std::string, engine::Handle<InventoryTile>, std::less<>>;

    void InitMiscTab();
    /// A section of `items` under the last one, assigned to `tab`; returns its tiles.
    std::vector<InventoryTile*> AddSection(int tab, const std::string& title, const std::vector<Item>& items);
    void Subscribe();
    static void Redraw(InventoryTile* tile, const Item& item);

    std::vector<engine::Handle<InventorySection>> sections_;
    float nextSectionY_ = 0;
    std::map<ItemType, engine::Handle<InventoryTile>> currencyItemMapping;
    TileMap potionItemMapping;
    TileMap scrollItemMapping;
    TileMap chestKeysItemMapping;
    std::vector<engine::Subscription> subscriptions_;
};

/// Registers "Moulds/InventoryPanel", its section and its tile. Once at start-up.
void RegisterInventoryPanelTemplates();
