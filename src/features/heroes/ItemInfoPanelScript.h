#pragma once
// The popup that tells what one item is and where the player stands with it: its picture,
// name and description, how many the player owns, a hero's shard progress and the hero's
// first two active skills, a potion's xp, a rune's bonuses. Opened from the inventory and
// reward lists (the owned count hidden), from a bundle's contents (shown), or for a store
// offer, which adds a buy button that runs the offer's action and closes the panel.
//
// The panel draws once when it opens; it holds no subscription to the models.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/ui/TopPlayerBarScript.h"

class BottomHeroList;

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class CostContainerScript;
class HeroData;
class HeroSkillData;
class Item;
class ItemDisplayScript;
class RuneStatItem;
class ZVText;

class ItemInfoPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/ItemInfoPanel";

    /// One of the two skill widgets.
    struct SkillWidget {
        engine::Handle<ZVText> text;
        engine::Handle<ZVText> nameText;
        engine::Handle<engine::SpriteRenderer> sprite;
        engine::Handle<engine::Clickable> button;
    };

    // ---- set by the template ----
    engine::Handle<engine::Clickable> buyButton;
    engine::Handle<CostContainerScript> buyButtonCostContainer;  ///< the store fills in the price
    engine::Handle<ZVText> buyButtonText;
    engine::Handle<ZVText> itemNameText;
    engine::Handle<ZVText> itemDescText;
    engine::Handle<engine::GameObject> descriptionTextContainer;
    engine::Handle<engine::GameObject> shardInventoryGO;
    engine::Handle<ZVText> shardAmountText;
    engine::Handle<engine::GameObject> inventoryFillBar;  ///< its x scale is the fill
    engine::Handle<ZVText> amountOwnedText;
    engine::Handle<engine::GameObject> extraInfoGO;  ///< parent of the stat rows
    engine::Handle<engine::GameObject> skillsContainer;
    SkillWidget activeSkill;
    SkillWidget passiveSkill;
    engine::Handle<ItemDisplayScript> rewardItem;  ///< optional
    /// The heroes that need a rune ("NEEDED_BY"), in the panel where a hero's skills sit;
    /// hidden for other items.
    engine::Handle<BottomHeroList> bottomHeroList;

    /// Inventory and reward lists: the model's name and description, no owned count, no buy.
    void InitInventoryItem(const Item& item, const std::optional<TopPlayerBarDisplayOptions>& topPlayerBarDisplayOptions);
    /// A bundle's contents: the same with the owned count.
    void InitBundleItem(const Item& item, const std::optional<TopPlayerBarDisplayOptions>& topPlayerBarDisplayOptions);
    /// A store offer: its own name and description ids and its buy action.
    void InitDailyDeal(const Item& item, const std::string& productName, const std::string& productDescription,
                       std::function<void()> buyHandler, const std::string& productId,
                       const std::optional<TopPlayerBarDisplayOptions>& topPlayerBarDisplayOptions);
    /// Forwards to the shown item's picture.
    void SetRewardSprite(const std::string& spriteCollection, const std::string& spriteID);
    CostContainerScript* BuyButtonCostContainer() const { return buyButtonCostContainer.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// What the three Inits share: the name and description, the buy action and the product.
    struct Contents {
        std::string name;
        std::string description;
        std::function<void()> buyHandler;
        std::string productId;
    };
    void Fill(const Item& item, const Contents& contents, const std::optional<TopPlayerBarDisplayOptions>& topBar);
    void FillShard();
    void FillAmountOwned(const Item& item, const std::string& productId);
    void FillRuneBonuses(const std::string& productId);
    void FillSkills();
    void AddStatRow(const std::function<void(RuneStatItem&)>& init, int rowIndex);
    void BuyButtonHandler();
    void SkillButtonHandler(const HeroSkillData* skill);

    const HeroSkillData* activeSkillData1 = nullptr;
    const HeroSkillData* activeSkillData2 = nullptr;
    std::function<void()> buyButtonClickHandler;
    int topBarDisplayOptionsId = TopPlayerBarScript::kNoDisplayOptionId;
    HeroData* heroData = nullptr;
    bool hideAmountOwned = false;
    std::vector<engine::Subscription> clicks_;
};

/// Registers "Moulds/ItemInfoPanel". Once at start-up.
void RegisterItemInfoPanelTemplates();
