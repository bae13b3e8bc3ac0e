#pragma once
// The panel of one rune: its badge, rarity, owned count, description, bonus rows and the
// hero level it needs, and what the player can do with it. Opened for a hero's rune slot it
// equips the rune the slot asks for (or, owning none, offers its recipe or where to find
// it); opened for a bare rune it offers the recipe or the find button, never the equip.
//
// Every action goes through the models: equipping through HeroModel (which takes the rune
// out of RuneModel and marks the slot), crafting through RuneModel.CraftItem (which spends
// the recipe and the gold and tells the server). The panel never changes its texts itself
// after an action: it follows the models' rune and hero events, so what it shows is what the
// models hold. A refused equip or craft leaves the models as they were and tells the player.
//
// The hero is a pointer to the hero model's record, which stays valid and current for the
// life of the model (HeroModel.h), which outlives every panel.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/features/heroes/RuneInfoPanelOptions.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarScript.h"

class BottomHeroList;

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class HeroData;
class RuneBaseInfo;
class RuneBaseUISetter;
class ZVText;

class RuneInfoPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/RuneInfoPanel";
    static constexpr engine::Color requiredLevelUnmetColour{0.59f, 0.22f, 0.11f, 1};
    static constexpr engine::Color requiredLevelMetColour{0.45f, 0.30f, 0.22f, 1};
    static constexpr engine::Color requiredLevelBackgroundUnmetColour{0.87f, 0.74f, 0.65f, 1};
    static constexpr engine::Color requiredLevelBackgroundMetColour{0.78f, 0.72f, 0.65f, 1};
    static constexpr engine::Color kCostTooHighColour{1, 0, 0, 1};

    // ---- set by the template ----
    engine::Handle<RuneBaseUISetter> runeBaseUISetter;
    engine::Handle<ZVText> ownedText;
    engine::Handle<engine::GameObject> statsContainer;
    engine::Handle<engine::SpriteRenderer> rarityBanner;
    engine::Handle<ZVText> rarityText;
    engine::Handle<ZVText> descriptionText;
    engine::Handle<engine::SpriteRenderer> levelRequirementBackground;
    engine::Handle<ZVText> levelRequirementText;
    engine::Handle<engine::GameObject> buttonSection;
    engine::Handle<engine::Clickable> findButton;
    engine::Handle<engine::Clickable> equipButton;
    engine::Handle<engine::SpriteRenderer> equipButtonSprite;
    engine::Handle<engine::Clickable> requestButton;
    engine::Handle<engine::SpriteRenderer> requestButtonSprite;
    engine::Handle<ZVText> requestCountText;
    engine::Handle<engine::GameObject> craftingSection;
    engine::Handle<engine::GameObject> ingredientContainer;
    engine::Handle<engine::Clickable> craftButton;
    engine::Handle<ZVText> craftCostText;
    engine::Handle<engine::SpriteRenderer> craftButtonSprite;
    engine::Handle<engine::SpriteRenderer> craftCoinIcon;
    /// The heroes that need the rune ("NEEDED_BY"), under the panel.
    engine::Handle<BottomHeroList> bottomHeroList;

    /// Raised with the rune and the slot after a successful equip, before the panel closes.
    engine::Event<const RuneBaseInfo&, int> EquipCallback;

    /// The rune `heroData`'s slot asks for at its rank, for that hero and slot; `equipCallback`
    /// joins EquipCallback. Then Init.
    void InitPanel(HeroData& heroData, int slotIndex, std::function<void(const RuneBaseInfo&, int)> equipCallback,
                   RuneInfoPanelOptions options = {});
    /// A bare rune, without a hero. Then Init.
    void InitPanel(const std::string& runeID, RuneInfoPanelOptions options = {});

    /// Redraws the counts, the level requirement and the offered actions from the models.
    void RefreshData();

    // ---- the buttons (public for tutorials, which point at them) ----
    engine::Clickable* EquipButton() const { return equipButton.Get(); }
    engine::Clickable* FindButton() const { return findButton.Get(); }
    void EquipRune();
    /// The accepted equip: the rune-equip tutorial is skipped, EquipCallback raised and the
    /// panel closed.
    void Equipped();
    /// The reward finder for one of this rune (farming on with the panel's flag).
    void FindRune();
    void RequestRune();
    void CraftButtonHandler();
    void CraftRune(int diamondsToSpend);

    const std::string& RuneId() const { return runeId; }
    bool CanCraft() const { return canCraft; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Init(RuneInfoPanelOptions options);
    void ShowCraftOrFind();
    void ShowEquip();
    void SetUpRecipe();
    bool HeroBelowLevel() const;
    void Subscribe();

    std::string runeId;
    HeroData* heroData = nullptr;
    int index = 0;
    const RuneBaseInfo* runeBaseInfo = nullptr;
    RuneInfoPanelOptions options_;
    std::vector<std::pair<std::string, int32_t>> recipeCraftingIngredients;
    bool canCraft = false;
    int topBarDisplayOptionsId = TopPlayerBarScript::kNoDisplayOptionId;
    std::vector<engine::Subscription> subscriptions_;
};

/// Registers "Moulds/RuneInfoPanel" and the rune rows it uses. Once at start-up.
void RegisterRuneInfoPanelTemplates();
