#pragma once
// The potions bought in the current gauntlet run: a strip of at most six icons on the map (a
// potion bought while fewer show joins at once) whose info button opens the inventory panel,
// which lists every potion bought with its name and effect.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/GauntletEnums.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class Item;
class ItemDisplayScript;
class ZVText;

/// The item a potion is shown as: a GauntletPotion whose id is the potion's name.
Item GauntletPotionItem(GauntletMerchantPerk perk);

class GauntletPotionsInventory : public engine::Component {
public:
    static constexpr int POTION_MAX_DISPLAY_COUNT = 6;
    static constexpr const char* kPotionIconTemplate = "Prefabs/Gauntlet/PotionIcon";

    engine::Handle<engine::GameObject> potionDisplaySection;
    engine::Handle<engine::Clickable> potionInfoButton;

    /// Shows the potions bought so far and follows new purchases (one subscription however
    /// often it is called).
    void Init();
    void CreatePotionDisplay(GauntletMerchantPerk perk);
    size_t DisplayedPotionCount() const;

protected:
    void Awake() override;

private:
    std::vector<engine::Handle<ItemDisplayScript>> displayedPotions;
    engine::Subscription perkObtained;
    engine::Subscription infoTapped;
};

class GauntletPotionInventoryItem : public engine::Component {
public:
    engine::Handle<ItemDisplayScript> itemDisplayScript;
    engine::Handle<ZVText> potionNameText;
    engine::Handle<ZVText> potionDescriptionText;

    void Init(GauntletMerchantPerk perk);
};

class GauntletPotionsInventoryPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/GauntletPotionsInventoryPanel";
    static constexpr const char* kRowTemplate = "Prefabs/Gauntlet/PotionInventoryRow";

    engine::Handle<engine::GameObject> potionDisplaySection;

    /// One row per potion bought, with no limit.
    void Init();
    const std::vector<engine::Handle<GauntletPotionInventoryItem>>& Rows() const { return rows; }

private:
    std::vector<engine::Handle<GauntletPotionInventoryItem>> rows;
};
