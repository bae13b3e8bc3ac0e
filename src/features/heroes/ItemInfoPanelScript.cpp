/*
 * Shows one item in detail: its name, description and picture, with the amount owned, bonuses,
 * skills or a buy button where they apply. The three openings differ in where the texts, the
 * product id and the buy handler come from, and all end in Fill. Fill stores heroData first,
 * because the shard and skill steps read it. Awake connects the buttons, whose handlers use the
 * state Fill stored, so a tap acts on the item then on show.
 */
#include "src/features/heroes/ItemInfoPanelScript.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/Item.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/features/heroes/BottomHeroList.h"
#include "src/features/heroes/HeroItemLayout.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/features/heroes/RuneWidgets.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

constexpr float kStatRowStep = 0.75f;
constexpr const char* kSkillIconCollection = "SkillIcons";

// Skips an unset handle, so callers need not check for parts a template leaves out.
void Show(const engine::Handle<engine::GameObject>& part, bool show) {
    if (part) part->SetActive(show);
}

}  // namespace

void ItemInfoPanelScript::Awake() {
    PanelScript::Awake();
    if (buyButton) clicks_.push_back(buyButton->onClick.Subscribe([this] { BuyButtonHandler(); }));
    // The lambda reads the skill pointer at the tap, not now: Fill may set or change it after this
    // subscription is made.
    if (activeSkill.button)
        clicks_.push_back(activeSkill.button->onClick.Subscribe([this] { SkillButtonHandler(activeSkillData1); }));
    if (passiveSkill.button)
        clicks_.push_back(passiveSkill.button->onClick.Subscribe([this] { SkillButtonHandler(activeSkillData2); }));
}

void ItemInfoPanelScript::OnDestroy() {
    // Gives back the top bar option that Fill registered; the id stored there is the only link to
    // it.
    TopPlayerBarScript::RemoveHUDDisplayOption(topBarDisplayOptionsId);
    // The subscriptions capture `this`, so they are dropped before the base class finishes the
    // teardown.
    clicks_.clear();
    PanelScript::OnDestroy();
}

// ---- the three openings ----------------------------------------------------------------------

void ItemInfoPanelScript::InitInventoryItem(const Item& item, const std::optional<TopPlayerBarDisplayOptions>& topBar) {
    // Must be set before the call below, since FillAmountOwned reads it while the panel is being
    // filled.
    hideAmountOwned = true;
    InitBundleItem(item, topBar);
}

// Passes no buy handler, which is what keeps the buy button hidden for this opening and for the
// inventory's.
void ItemInfoPanelScript::InitBundleItem(const Item& item, const std::optional<TopPlayerBarDisplayOptions>& topBar) {
    Fill(item,
         {.name = BaseItem::GetLocalizedDisplayName(item.itemType, item.itemId),
          .description = BaseItem::GetItemDescription(item.itemType, item.itemId),
          .productId = item.itemId},
         topBar);
}

// The caller's texts replace the item's own. `productId` drives the model lookups, while `item`
// still decides the kind and the picture.
void ItemInfoPanelScript::InitDailyDeal(const Item& item, const std::string& productName,
                                        const std::string& productDescription, std::function<void()> buyHandler,
                                        const std::string& productId,
                                        const std::optional<TopPlayerBarDisplayOptions>& topBar) {
    Fill(item,
         {.name = productName,
          .description = productDescription,
          .buyHandler = std::move(buyHandler),
          .productId = productId},
         topBar);
}

// ---- filling ---------------------------------------------------------------------------------

void ItemInfoPanelScript::Fill(const Item& item, const Contents& contents,
                               const std::optional<TopPlayerBarDisplayOptions>& topBar) {
    if (itemNameText) itemNameText->SetText(contents.name);
    if (buyButtonText) buyButtonText->SetText("BUY");
    buyButtonClickHandler = contents.buyHandler;
    // An empty handler converts to false, so the button shows only when there is something to run.
    if (buyButton) buyButton->gameObject().SetActive(bool(buyButtonClickHandler));
    Show(shardInventoryGO, false);
    if (BottomHeroList* strip = bottomHeroList.Get()) strip->gameObject().SetActive(false);

    const bool shard = item.itemType == ItemType::Shard;
    HeroModel* heroes = HeroModel::instance();
    // Reset to null for any other kind, so that FillSkills does not show the skills of a hero from
    // an earlier fill.
    heroData = shard && heroes ? heroes->GetHeroData(contents.productId) : nullptr;

    // Shards have the owned-against-required bar in place of a description.
    Show(descriptionTextContainer, !shard);
    if (itemDescText)
        itemDescText->SetText(item.itemType == ItemType::Rune ? "RUNE_DESC_" + contents.productId : contents.description);
    if (shard) FillShard();
    FillAmountOwned(item, contents.productId);
    // Potions get a single row, the xp they give; a potion the model does not know reads 0.
    if (item.itemType == ItemType::Potion) {
        const PotionModel* potions = PotionModel::instance();
        const PotionData* potion = potions ? potions->GetPotionData(contents.productId) : nullptr;
        const std::string xp = std::to_string(potion ? potion->XpAmount() : 0);
        // The cast is not checked at run time: it relies on the row template carrying a
        // DailyDealStatItem.
        AddStatRow([&](RuneStatItem& row) { static_cast<DailyDealStatItem&>(row).Init("SHOP_EXP_RECEIVED", xp); }, 0);
    }
    if (item.itemType == ItemType::Rune) FillRuneBonuses(contents.productId);
    FillSkills();
    if (rewardItem) rewardItem->Init(item, false);
    // The id is kept so that OnDestroy can remove the option again.
    if (topBar) topBarDisplayOptionsId = TopPlayerBarScript::AddHUDDisplayOption(*topBar);
}

// Writes owned and required shards and sets the bar to their ratio, held between 0 and 1. With 15
// of 50 shards the bar's x scale is 0.3; with 60 of 50 it is 1.
void ItemInfoPanelScript::FillShard() {
    Show(shardInventoryGO, true);
    const HeroModel* heroes = HeroModel::instance();
    if (!heroData || !heroes) return;
    const int required = heroes->GetShardsRequirementForHero(*heroData);
    const int shards = heroData->shards();
    if (shardAmountText)
        shardAmountText->SetText(LocalizationModel::GetFormattedString("HERO_SHARDS_YOU_OWN", shards, required));
    // A requirement of 0 (beyond the star cap) counts as reached, never as a division.
    const float fill = shards >= required ? 1 : std::clamp(float(shards) / float(required), 0.f, 1.f);
    if (inventoryFillBar) {
        // Only x carries the ratio; y and z keep the template's scale.
        engine::Vec3 scale = inventoryFillBar->transform().LocalScale();
        inventoryFillBar->transform().SetLocalScale({fill, scale.y, scale.z});
    }
}

// Only potions, runes and scrolls have a count. For other kinds, or when the model is missing, the
// label is hidden rather than showing a misleading 0. An owned amount that really is 0 is still
// shown.
void ItemInfoPanelScript::FillAmountOwned(const Item& item, const std::string& productId) {
    int32_t owned = 0;
    bool counted = !hideAmountOwned;
    if (item.itemType == ItemType::Potion && PotionModel::instance())
        owned = PotionModel::instance()->GetPotionAmount(productId);
    else if (item.itemType == ItemType::Rune && RuneModel::instance())
        owned = RuneModel::instance()->GetRuneCount(productId);
    else if (item.itemType == ItemType::Scroll && ScrollModel::instance())
        owned = ScrollModel::instance()->GetScrollAmount(productId);
    else
        counted = false;
    if (!amountOwnedText) return;
    amountOwnedText->gameObject().SetActive(counted);
    if (counted) amountOwnedText->SetText(LocalizationModel::GetFormattedString("SHOP_YOU_OWN", owned));
}

void ItemInfoPanelScript::FillRuneBonuses(const std::string& productId) {
    const RuneModel* runes = RuneModel::instance();
    if (!runes) return;
    // A fragment describes the bonuses of the rune it is named after.
    const RuneBaseInfo* rune = runes->GetRuneBaseInfo(productId);
    // Cuts MATERIAL_STRING's length off the end of the id, so a fragment's id must be the rune's
    // id followed by that string. The second lookup may also find nothing, hence the check after
    // it.
    if (rune && rune->IsMaterial())
        rune = runes->GetRuneBaseInfo(
            std::string_view(productId).substr(0, productId.size() - RuneModel::MATERIAL_STRING.size()));
    if (!rune) return;
    // One row per bonus, in the rune's own order.
    for (size_t i = 0; i < rune->bonuses.size(); ++i)
        AddStatRow([&](RuneStatItem& row) { row.Init(rune->bonuses[i]); }, int(i));
    // Gets the id as given: for a fragment that is the fragment's id, not the rune's found above.
    if (BottomHeroList* strip = bottomHeroList.Get()) strip->DisplayHeroesNeedingRune(productId);
}

// Rows hang downwards from the container, 0.75 apart: index 0 is at y 0, index 2 at -1.5. `init`
// runs before this returns, so the callers' lambdas may capture locals by reference.
void ItemInfoPanelScript::AddStatRow(const std::function<void(RuneStatItem&)>& init, int rowIndex) {
    if (!extraInfoGO) return;
    engine::GameObject* row = engine::Templates::Instantiate(RuneStatItem::kTemplate, &extraInfoGO->transform());
    heroitems::Place(*row, {0, -kStatRowStep * float(rowIndex)});
    init(*row->GetComponent<RuneStatItem>());
}

void ItemInfoPanelScript::FillSkills() {
    const bool show = heroData != nullptr;
    Show(skillsContainer, show);
    // The stored skill pointers stay untouched here; SkillButtonHandler checks heroData first, so
    // they go unused without a hero.
    if (!show) return;
    const std::vector<const HeroSkillData*> skills = heroData->GetAllActiveSkills();
    // Pairs each widget with the field its button reads, so what is drawn and what a tap opens
    // stay in step.
    const std::pair<SkillWidget*, const HeroSkillData**> widgets[] = {{&activeSkill, &activeSkillData1},
                                                                      {&passiveSkill, &activeSkillData2}};
    for (size_t i = 0; i < 2; ++i) {
        auto [widget, stored] = widgets[i];
        // The list may be shorter than the two widgets. With one skill the second slot stores null
        // and its button is hidden; a third skill would have no widget.
        const HeroSkillData* skill = i < skills.size() ? skills[i] : nullptr;
        *stored = skill;
        if (widget->button) widget->button->gameObject().SetActive(skill != nullptr);
        if (!skill) continue;
        if (widget->sprite) widget->sprite->SetSprite(kSkillIconCollection, "icon" + skill->SkillID());
        if (widget->nameText) widget->nameText->SetText("SKILL_NAME_" + skill->SkillID());
        if (widget->text) widget->text->SetText("ACTIVE");
    }
}

// Call it after an opening, because Fill draws the item again and chooses its picture anew. It has
// no visible effect while the display shows a rune badge or a hero's shard.
void ItemInfoPanelScript::SetRewardSprite(const std::string& spriteCollection, const std::string& spriteID) {
    if (rewardItem) rewardItem->SetRewardSprite(spriteCollection, spriteID);
}

// ---- buttons ---------------------------------------------------------------------------------

void ItemInfoPanelScript::BuyButtonHandler() {
    // The handler runs while the panel still exists; the panel closes afterwards, whatever the
    // handler did.
    if (buyButtonClickHandler) buyButtonClickHandler();
    DestroyPanel();
}

void ItemInfoPanelScript::SkillButtonHandler(const HeroSkillData* skill) {
    // Covers a tap before any fill has stored a skill, as well as an item without a hero; the call
    // below dereferences both pointers.
    if (!heroData || !skill) return;
    HeroPanels::CreateHeroSkillInfoPanel(*heroData, *skill);
}
