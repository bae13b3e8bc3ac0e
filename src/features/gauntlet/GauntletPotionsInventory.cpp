/*
 * Shows the perks obtained in the current run in two forms: a capped strip of icons and a panel
 * with one row per copy. Both read perk counts from GauntletModel and turn each perk into an Item
 * through GauntletPotionItem. The strip also subscribes to the model's purchase event, so it can
 * grow after Init, whereas the panel's rows come from the counts at the time of its Init.
 */
#include "src/features/gauntlet/GauntletPotionsInventory.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/GauntletModel.h"
#include "src/model/Item.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/features/gauntlet/GauntletPanels.h"

Item GauntletPotionItem(GauntletMerchantPerk perk) {
    return Item(ItemType::GauntletPotion, 1, ZVTool::GetEnumString(perk));
}

namespace {

// The new object and its children take the parent's layer. The result is null when the template
// gives no object, so callers check it.
engine::GameObject* MakeUnder(const char* templatePath, engine::GameObject& parent) {
    engine::GameObject* made = engine::Templates::Instantiate(templatePath, &parent.transform());
    if (made) made->SetLayerRecursively(parent.Layer());
    return made;
}

}  // namespace

// ---- the strip ----

void GauntletPotionsInventory::Awake() {
    if (potionInfoButton) infoTapped = potionInfoButton->onClick.Subscribe([] {
        PanelScript::PlayTapSound();
        GauntletPanels::CreateGauntletPotionsInventoryPanel();
    });
}

void GauntletPotionsInventory::Init() {
    GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet) return;
    // The old subscription is let go before the new one is made, so after a repeated Init a
    // purchase still adds one icon, not two.
    perkObtained = {};
    perkObtained = gauntlet->OnGauntletMerchantPerkObtained.Subscribe([this](GauntletMerchantPerk perk) { CreatePotionDisplay(perk); });
    for (const auto& shown : displayedPotions)
        if (shown) engine::Destroy(&shown->gameObject());
    displayedPotions.clear();
    // Counts become single icons until the cap: with counts of 4 and 5, four icons of the first
    // perk and two of the second are made.
    for (const auto& [perk, count] : gauntlet->GetGauntletMerchantPerksObtained())
        for (int i = 0; i < count && int(displayedPotions.size()) < POTION_MAX_DISPLAY_COUNT; ++i) CreatePotionDisplay(perk);
}

void GauntletPotionsInventory::CreatePotionDisplay(GauntletMerchantPerk perk) {
    if (int(displayedPotions.size()) >= POTION_MAX_DISPLAY_COUNT || !potionDisplaySection) return;
    engine::GameObject* made = MakeUnder(kPotionIconTemplate, *potionDisplaySection);
    auto* display = made ? made->GetComponentInChildren<ItemDisplayScript>(true) : nullptr;
    if (!display) return;
    display->Init(GauntletPotionItem(perk), false);
    made->SetActive(true);
    displayedPotions.emplace_back(display);
}

size_t GauntletPotionsInventory::DisplayedPotionCount() const {
    size_t count = 0;
    // Only handles that still resolve are counted, so the result can be lower than the list size
    // that the cap in CreatePotionDisplay tests.
    for (const auto& shown : displayedPotions) count += shown ? 1 : 0;
    return count;
}

// ---- the panel ----

void GauntletPotionInventoryItem::Init(GauntletMerchantPerk perk) {
    if (itemDisplayScript) itemDisplayScript->Init(GauntletPotionItem(perk), false);
    if (potionNameText) {
        potionNameText->skipLocalization = true;  // already localized
        potionNameText->SetText(GauntletMerchantPerksInfo::GetLocalizedPotionName(perk));
    }
    const GauntletModel* gauntlet = GauntletModel::instance();
    const GauntletMerchantPerksInfo* info = gauntlet ? gauntlet->GetMerchantPerkInfo(perk) : nullptr;
    if (potionDescriptionText) {
        potionDescriptionText->skipLocalization = true;
        // The effect value is put into the localized description; a perk without info shows "0"
        // there.
        potionDescriptionText->SetText(ZVTool::Format(GauntletMerchantPerksInfo::GetLocalizedPotionDescription(perk),
                                                      info ? info->GetLocalizedEffectValue() : std::string("0")));
    }
}

void GauntletPotionsInventoryPanel::Init() {
    SetTitle("GAUNTLET_POTIONS_TITLE");
    const GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet || !potionDisplaySection) return;
    // A perk with a count of 3 gets three separate rows, not one row with a number.
    for (const auto& [perk, count] : gauntlet->GetGauntletMerchantPerksObtained())
        for (int i = 0; i < count; ++i) {
            engine::GameObject* made = MakeUnder(kRowTemplate, *potionDisplaySection);
            auto* row = made ? made->GetComponent<GauntletPotionInventoryItem>() : nullptr;
            if (!row) continue;
            row->Init(perk);
            rows.emplace_back(row);
        }
    // A run without potions says so, rather than showing an empty list.
    SetDescription(rows.empty() ? "GAUNTLET_POTIONS_NONE" : "");
}
