/*
 * Builds a hero portrait tile from code and keeps it in step with the hero model. The template
 * function creates the child objects and stores them in the component's handles; Display records
 * the hero's id and draws from the data it is given. Later work finds the hero again through that
 * stored id, so it sees the model's present state. A tap travels from the Clickable, through the
 * subscription made in Start, to OnClick, which runs whatever action was last handed in.
 */
#include "src/features/heroes/BottomHeroListItem.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PanelScript.h"
#include "src/features/heroes/BottomHeroList.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUISetters.h"

namespace {

constexpr float kSize = BottomHeroList::kPortraitSize;

// A part of the portrait covering it, in front of what was made before.
engine::Handle<engine::GameObject> Cover(engine::GameObject& parent, const char* name, std::string_view sprite,
                                         engine::Color colour) {
    engine::Handle<engine::SpriteRenderer> cover = heroparts::Sprite(parent, name, sprite, {kSize, kSize}, 0, 0);
    cover->color = colour;
    return cover->gameObject().handle();
}

engine::GameObject* BuildBottomHeroListItem(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("BottomHeroListItem", parent);
    engine::RectTransform::On(*root).SetSizeDelta({kSize, kSize});
    auto* item = root->AddComponent<BottomHeroListItem>();
    item->portrait = engine::Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    // Made before the portrait, so the portrait lies in front of it. The glow is full size and the
    // portrait 0.88 of that, which leaves a rim of 6% of the tile visible on each side.
    item->activeGlow = Cover(*root, "ActiveGlow", "frameWhite", {1, 0.85f, 0.3f, 1});
    engine::RectTransform& portrait = panelparts::Element("Portrait", *root, {kSize * 0.88f, kSize * 0.88f});
    auto* sprite = portrait.gameObject().AddComponent<engine::SpriteRenderer>(heroparts::kHeroIconCollection,
                                                                              BottomHeroListItem::ICON_DEFAULT);
    sprite->size = portrait.SizeDelta();
    item->portraitSprite = engine::Handle<engine::SpriteRenderer>(sprite);
    // Both overlays are children of the portrait but keep the full tile size, so they darken or
    // mark the rim as well.
    item->inactiveOverlay = Cover(portrait.gameObject(), "InactiveOverlay", "blockerDim", {0, 0, 0, 0.45f});
    item->lockedOverlay = Cover(portrait.gameObject(), "LockedOverlay", "iconLock", {1, 1, 1, 0.9f});
    engine::RectTransform& level = panelparts::Element("LevelContainer", *root, {kSize, 0.45f}, 0, -kSize / 2 + 0.2f);
    item->levelContainer = level.gameObject().handle();
    item->levelText = heroparts::Label(level.gameObject(), "LevelText", {kSize, 0.45f}, 0, 0, 3);
    return root;
}

}  // namespace

void RegisterBottomHeroListItemTemplate() {
    engine::Templates::Register(BottomHeroListItem::kTemplate, BuildBottomHeroListItem);
}

void BottomHeroListItem::Start() {
    // The subscription is kept in a member because the handler captures this.
    if (portrait) click_ = portrait->onClick.Subscribe([this] { OnClick(); });
    if (starsGO) starsGO->SetActive(false);
}

// Null when there is no hero model or when Display has not yet stored an id. Callers must test the
// result.
const HeroData* BottomHeroListItem::Hero() const {
    const HeroModel* heroes = HeroModel::instance();
    return heroes && !heroID_.empty() ? heroes->GetHeroData(heroID_) : nullptr;
}

void BottomHeroListItem::Display(const HeroData& heroData) {
    // Stored first because InitOptionalInfo, at the end, finds the hero through this id.
    heroID_ = heroData.id();
    if (levelContainer) levelContainer->SetActive(showLevelContainer);
    // Goes by ownership alone and ignores the glow, so displaying a locked hero again brings the
    // lock back over a glowing tile. Call ToggleActiveGlow after Display to settle glow and
    // overlays together.
    if (lockedOverlay) lockedOverlay->SetActive(!heroData.IsUnlocked());
    if (portraitSprite)
        heroparts::ShowPortrait(*portraitSprite, ICON_PREFIX + heroData.SkinID(), heroparts::kHeroIconCollection,
                                ICON_DEFAULT);
    if (levelText) HeroUISetters::ShowPlain(*levelText, std::to_string(heroData.level()));
    std::vector<engine::GameObject*> stars;
    // Every highlight is passed on in its original order, so a position in this list matches the
    // one in starHighlights.
    for (const auto& star : starHighlights) stars.push_back(star.Get());
    HeroUISetters::DisplayStar(&heroData, stars);
    SetRarity(int(heroData.Rarity()));
    InitOptionalInfo();
}

void BottomHeroListItem::ToggleActiveGlow(bool toggle) {
    if (!activeGlow) return;
    const HeroData* hero = Hero();
    // A hero that cannot be found counts as not owned, so with the glow off it gets the lock and
    // not the dimming.
    const bool owned = hero && hero->IsUnlocked();
    activeGlow->SetActive(toggle);
    if (inactiveOverlay) inactiveOverlay->SetActive(!toggle && owned);
    if (lockedOverlay) lockedOverlay->SetActive(!toggle && !owned);
}

void BottomHeroListItem::SetRarity(int rarity) {
    const auto tint = HeroUISetters::RarityTintColors.find(HeroData::RarityEnum(rarity));
    // A rarity without a tint leaves the frames in the colour they had.
    if (tint == HeroUISetters::RarityTintColors.end()) return;
    for (const auto& frame : raritySpriteTints)
        if (frame) frame->color = tint->second;
}

void BottomHeroListItem::InitOptionalInfo() {
    const HeroData* hero = Hero();
    if (!hero) return;
    if (notificationBadgeScript) HeroUISetters::SetNotificationBadgeInfo(notificationBadgeScript.Get(), hero, nullptr);
    if (heroName) HeroUISetters::ShowPlain(*heroName, HeroUISetters::GetHeroLocalizedName(*hero));
    if (heroStat) HeroUISetters::DisplayPowerLevel(hero, heroStat.Get());
}

// OnClick reads the action at the time of the tap, so it can be replaced before or after Start
// without subscribing again.
void BottomHeroListItem::UpdateHeroInfoPanelActionParams(Retarget retarget) { retarget_ = std::move(retarget); }

void BottomHeroListItem::OnClick() {
    // Checked before the sound, so a tap that leads nowhere is also silent.
    if (!retarget_ || !Hero()) return;
    PanelScript::PlayTapSound();
    // The action may re-display this strip; it runs on a copy so that it outlives that.
    const Retarget retarget = retarget_;
    // Copied for the same reason: Display overwrites heroID_, which would change the id under an
    // action that holds it by reference.
    const std::string heroID = heroID_;
    retarget(heroID);
}
