// The hero screens' factories of the item, inventory and rune panels, and the registration of
// their templates. Each creates its panel through CreatePanel and initializes it, and returns
// it, or null when it could not be made.

#include "engine/scene/GameObject.h"
#include "src/model/Item.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/features/heroes/HeroItemTemplates.h"
#include "src/features/heroes/InventoryPanel.h"
#include "src/features/heroes/ItemInfoPanelScript.h"
#include "src/features/heroes/RuneInfoPanel.h"
#include "src/features/heroes/HeroPanels.h"

// Gathers the registrations of the three panel kinds that the factories below open by their
// kTemplate names. A further panel kind in this group needs its own call here.
void RegisterHeroItemTemplates() {
    RegisterRuneInfoPanelTemplates();
    RegisterItemInfoPanelTemplates();
    RegisterInventoryPanelTemplates();
}

InventoryPanel* HeroPanels::CreateInventoryPanel() {
    // Only the title is named, so the other options keep their defaults. The factories below pass
    // no options at all.
    auto* panel = PanelModel::Open<InventoryPanel>(InventoryPanel::kTemplate, {.title = "INVENTORY"});
    if (panel) panel->Init();
    return panel;
}

// The three item panel factories open the same template. They differ only in the Init call that
// follows, which decides how the panel treats the item.
ItemInfoPanelScript* HeroPanels::CreateItemPanelScriptWithInventory(
    const Item& item, const std::optional<TopPlayerBarDisplayOptions>& topPlayerBarDisplayOptions) {
    auto* panel = PanelModel::Open<ItemInfoPanelScript>(ItemInfoPanelScript::kTemplate);
    if (panel) panel->InitInventoryItem(item, topPlayerBarDisplayOptions);
    return panel;
}

// The same steps as for an inventory item, with InitBundleItem as the set-up call.
ItemInfoPanelScript* HeroPanels::CreateItemPanelScriptWithBundle(
    const Item& item, const std::optional<TopPlayerBarDisplayOptions>& topPlayerBarDisplayOptions) {
    auto* panel = PanelModel::Open<ItemInfoPanelScript>(ItemInfoPanelScript::kTemplate);
    if (panel) panel->InitBundleItem(item, topPlayerBarDisplayOptions);
    return panel;
}

ItemInfoPanelScript* HeroPanels::CreateItemPanelScriptWithDailyDeal(
    const Item& item, const std::string& productName, const std::string& productDescription,
    std::function<void()> buyHandler, const std::string& productId,
    const std::optional<TopPlayerBarDisplayOptions>& topPlayerBarDisplayOptions) {
    auto* panel = PanelModel::Open<ItemInfoPanelScript>(ItemInfoPanelScript::kTemplate);
    // The handler is moved because this function has no further use for it. When the panel could
    // not be opened it is dropped here without being called.
    if (panel)
        panel->InitDailyDeal(item, productName, productDescription, std::move(buyHandler), productId,
                             topPlayerBarDisplayOptions);
    return panel;
}

// This overload works on a hero's slot and hands the panel an equip callback. The slot index is
// passed on as given, with no range check here.
RuneInfoPanel* HeroPanels::CreateRuneInfoPanel(HeroData& heroData, int slotIndex,
                                               std::function<void(const RuneBaseInfo&, int)> equipCallback,
                                               RuneInfoPanelOptions options) {
    auto* panel = PanelModel::Open<RuneInfoPanel>(RuneInfoPanel::kTemplate);
    if (panel) panel->InitPanel(heroData, slotIndex, std::move(equipCallback), options);
    return panel;
}

// Selected by a rune id instead of a hero: the panel gets no hero, slot or equip callback.
RuneInfoPanel* HeroPanels::CreateRuneInfoPanel(const std::string& runeID, RuneInfoPanelOptions options) {
    auto* panel = PanelModel::Open<RuneInfoPanel>(RuneInfoPanel::kTemplate);
    if (panel) panel->InitPanel(runeID, options);
    return panel;
}
