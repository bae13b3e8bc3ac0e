/*
 * Builds a potion row and keeps its look in step with the models. Init stores the hero's id and a
 * copy of the holding, then subscribes to potion and hero changes. Both handlers filter out events
 * for other potions or heroes and end in RefreshData, which redraws from the stored copy and a
 * fresh look at the hero. The amount to spend is separate: UpdateAmountToLevelUpText sets its
 * text, while RefreshData decides whether it is visible.
 */
#include "src/features/heroes/PotionsPanelItem.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUISetters.h"

namespace {

constexpr engine::Vec2 kRowSize{8.6f, 1.1f};
constexpr float kSpriteSize = 0.95f;

engine::GameObject* BuildPotionsPanelItem(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("PotionsPanelItem", parent);
    engine::RectTransform& rect = engine::RectTransform::On(*root);
    rect.SetSizeDelta(kRowSize);
    auto* item = root->AddComponent<PotionsPanelItem>();
    item->PotionBackground = heroparts::Sprite(*root, "Background", "frameBlack", kRowSize, 0, 0);
    item->PotionSprite = heroparts::Sprite(*root, "PotionSprite", "iconPotion1", {kSpriteSize, kSpriteSize}, -3.5f, 0);
    item->PotionCountText = heroparts::Label(*root, "PotionCount", {1, 0.45f}, -2.9f, -0.35f, 3);
    item->ExperienceGainText = heroparts::Label(*root, "ExperienceGain", {3.6f, 0.8f}, -0.6f, 0);
    item->AmountToLevelUpText = heroparts::Label(*root, "AmountToLevelUp", {2, 0.8f}, 3, 0, 4.5f);
    return root;
}

constexpr engine::Color kUsableLift{0.12f, 0.12f, 0.12f, 1};

// Asked again at each redraw and not cached, so a changed cap shows at the next refresh.
int CurrentLevelCap() { return FormulasModel::GetCurrentMaxHeroLevelPossible(); }

}  // namespace

void RegisterPotionsPanelItemTemplate() {
    engine::Templates::Register(PotionsPanelItem::kTemplate, BuildPotionsPanelItem);
}

void PotionsPanelItem::Init(const HeroData& heroData, const PotionData& potionData) {
    heroID_ = heroData.id();
    // Must be stored before RefreshData, which returns early while there is no holding.
    potionData_ = potionData;
    UpdateAmountToLevelUpText(0);
    if (PotionModel* potions = PotionModel::instance())
        potionChanged_ = potions->PotionAmountChangedDelegate.Subscribe([this](const PotionData& changed) {
            // The delegate reports changes of other potion kinds too. Only the amount is taken
            // over, so a holding of 3 that drops to 2 keeps its sprite and xp text and redraws
            // with "2".
            if (!potionData_ || changed.PotionID() != potionData_->PotionID()) return;
            potionData_->Amount = changed.Amount;
            RefreshData();
        });
    if (HeroModel* heroes = HeroModel::instance())
        heroChanged_ = heroes->HeroXPLevelChangedDelegate.Subscribe([this](HeroData& hero) {
            // A level gained or a cap reached changes whether the potion is usable, even with the
            // amount unchanged.
            if (hero.id() == heroID_) RefreshData();
        });
    RefreshData();
}

void PotionsPanelItem::RefreshData() {
    if (!potionData_) return;
    const int amount = potionData_->Amount;
    if (PotionSprite) PotionSprite->SetSprite(kPotionCollection, potionData_->SkinID());
    if (ExperienceGainText)
        HeroUISetters::ShowPlain(*ExperienceGainText, ZVTool::Format("{0} {1}", potionData_->XpAmount(),
                                                                     LocalizationModel::GetLocalizedString("EXP")));
    if (PotionCountText) {
        HeroUISetters::ShowPlain(*PotionCountText, std::to_string(amount));
        PotionCountText->gameObject().SetActive(amount > 0);
    }
    // The hero is looked up by id at each redraw, so the row holds no pointer to it. If it isn't
    // found, the row is drawn as unusable.
    const HeroModel* heroes = HeroModel::instance();
    const HeroData* hero = heroes ? heroes->GetHeroData(heroID_) : nullptr;
    // Three potions with a hero one level below the cap give the bright look; the same three at
    // the cap give the faded one.
    const bool usable = amount > 0 && hero && hero->level() < CurrentLevelCap();
    if (PotionSprite) PotionSprite->color = usable ? engine::Color::White() : fadedColour;
    // The engine's additive colour ignores alpha: the usable look lifts the background a
    // little instead of adding fadedColour's full white.
    if (PotionBackground) PotionBackground->addColor = usable ? kUsableLift : engine::Color{0, 0, 0, 1};
    // Only the visibility changes here, so the text last set comes back when the row is usable
    // again.
    if (AmountToLevelUpText) AmountToLevelUpText->gameObject().SetActive(usable);
}

void PotionsPanelItem::UpdateAmountToLevelUpText(int count) {
    // The char joins a std::string, so this is concatenation and not arithmetic: 3 gives "-3",
    // while 0 or less gives an empty text.
    if (AmountToLevelUpText)
        HeroUISetters::ShowPlain(*AmountToLevelUpText, count >= 1 ? '-' + std::to_string(count) : std::string());
}

void PotionsPanelItem::PlayPotionUsePS() {
    if (PotionSprite) heroparts::PlayEffect(usePotionPS_, kUsePotionEffect, PotionSprite->transform());
}
