/*
 * Keeps one nested hero card in step with a hero id and animates the item while it is asked to
 * pulsate. Init stores the highlight tags and the select mode first, because the redraw at the end
 * of UpdateData reads both. Each frame Update either holds the parts at rest or pops them once and
 * hands over to Wobble. The hero is remembered by id only, and an empty id means an empty
 * position.
 */
#include "src/features/heroes/TeamListItem.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/TweenHelpers.h"
#include "src/model/HeroModel.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroUISetters.h"

namespace {

// Bounds of the random phase, which Wobble adds inside sine and cosine and which therefore counts
// as radians.
constexpr float kMinOffset = 1;
constexpr float kMaxOffset = 100;

}  // namespace

void TeamListItem::Awake() {
    if (button)
        clicked = button->onClick.Subscribe([this] {
            // OnClick is read at the tap, so an owner may set or replace it after Awake.
            if (OnClick) OnClick(*this);
        });
}

void TeamListItem::Init(const HeroData* heroData, int team, int position, HeroSortingType sortingType,
                        bool teamSelectMode, const std::set<std::string, std::less<>>& highlightTags) {
    highlightHeroes = highlightTags;
    // Without uiComponents there is no parent and no card, and UpdateView then returns early.
    if (!heroListItem && uiComponents) {
        engine::GameObject* card = engine::Templates::Instantiate(HeroListItem::kTemplate, &uiComponents->transform());
        if (card) {
            card->transform().SetLocalPosition({0, 0, 0});
            card->transform().SetLocalScale({CARD_SCALE_SIZE, CARD_SCALE_SIZE, 1});
            card->SetLayerRecursively(gameObject().Layer());
            heroListItem = engine::Handle<HeroListItem>(card->GetComponent<HeroListItem>());
            if (heroListItem) heroListItem->SetButtonActive(false);
        }
    }
    isTeamSelectMode = teamSelectMode;
    UpdateData(heroData, team, position, sortingType);
    pulsateIcons = false;
    dimOutIcon = false;
    offset = engine::Engine::Current().cosmeticRandom().Range(kMinOffset, kMaxOffset);
}

void TeamListItem::UpdateData(const HeroData* heroData, int team, int position, HeroSortingType sortingType) {
    heroID = heroData ? heroData->id() : std::string();
    teamIndex = team;
    teamPositionIndex = position;
    if (heroData) iconHeroName = HeroUISetters::GetHeroIconSpriteName(heroData->SkinID());
    UpdateView(sortingType);
}

void TeamListItem::UpdateView(HeroSortingType sortingType) {
    if (!heroListItem) return;
    // Looks the hero up again at each redraw, so the card shows the model's present data instead
    // of relying on a kept pointer.
    HeroModel* model = heroID.empty() ? nullptr : HeroModel::instance();
    heroListItem->Init(model ? model->GetHeroData(heroID) : nullptr, sortingType, highlightHeroes, {.hideUpgradeButtons = isTeamSelectMode});
}

void TeamListItem::SetHighlightActive(bool isActive) {
    if (heroListItem) heroListItem->SetHighlightActive(isActive);
}

// ---- the wobble ---------------------------------------------------------------------------

void TeamListItem::Update() {
    if (!pulsateIcons) {
        // Clearing the flag re-arms the pop for the next time pulsating starts. The rest pose
        // below is written every frame while pulsating is off, which undoes the pop's scale.
        isFirstInPulsate = false;
        if (uiComponents) {
            engine::Transform& parts = uiComponents->transform();
            parts.SetLocalScale({1, 1, 1});
            parts.SetLocalPosition({0, 0, 0});
            parts.SetLocalRotation(0);
        }
        return;
    }
    // An empty position neither pops nor wobbles.
    if (heroID.empty()) return;
    if (!isFirstInPulsate) {
        isFirstInPulsate = true;
        if (uiComponents)
            ZVTool::Scale(uiComponents.Get(), {1, 1, 1}, {kPopScale, kPopScale, 1}, kPopSeconds, engine::Ease::OutElastic);
    }
    Wobble();
}

void TeamListItem::Wobble() {
    const std::vector<engine::Transform*> children = transform().Children();
    // The second child is the one that sways, so the order of the children matters here.
    if (children.size() < 2) return;
    const float t = float(engine::Engine::Current().time().GameTime());
    engine::Transform& swaying = *children[1];
    // With the divider at 40 the drift stays within 1/40 = 0.025 of the centre on each axis, and
    // with the multiplier at 3 the rotation stays between -3 and 3.
    swaying.SetLocalPosition({std::sin(t * xTimePeriodMultiplier + offset) / oscillationDivider,
                              std::cos(t * yTimePeriodMultiplier + offset) / oscillationDivider, 0});
    swaying.SetLocalRotation(std::sin(t * zTimePeriodMultiplier + offset) * zForwardMultiplier);
}
