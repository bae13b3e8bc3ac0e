// The hero row's target boxes.
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/CellSelector.h"
#include "src/battle/presentation/TargetingListItems.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

}  // namespace

// Taps reach this item only through the selector's touch event, so without battle machinery or a
// selector the box gets none from here.
void HeroTargetingListItem::Init(HeroScript* hero, int position) {
    UpdateScript(hero, position);
    IsAllHeroTarget = false;
    const BattleMachinery* parts = BattleMachinery::Of(*this);
    if (CellSelector* selector = parts ? parts->Cells() : nullptr)
        selectorTouch_ = selector->CellSelectTouch.Subscribe(
            [this](engine::Vec2 at, engine::Transform* touched, BoardPosition cell) {
                HandleSelectorTouch(at, touched, cell);
            });
}

// Swaps the hero and slot alone; the touch subscription stays, and later callbacks receive the new
// hero.
void HeroTargetingListItem::UpdateScript(HeroScript* hero, int position) {
    heroScript = hero;
    heroPosition = position;
}

void HeroTargetingListItem::EnableTargetBox(Callback onSelected, Callback onCancelled, float width, float height) {
    // The lambda reads the cancel callback when the skill is cancelled, not now, so it finds the
    // one stored further down.
    OpenBox([this](HeroScript* hero, ActiveSkill* skill) { OnSkillCancelled(hero, skill); });
    SetPulse(true);
    SetPulseDimensions(width, height);
    SetMaskDimensions(width, height);
    onHeroTargetSelected = std::move(onSelected);
    onHeroTargetCancelled = std::move(onCancelled);
}

// Both callbacks go first, so a late tap or skill cancel finds nothing to call.
void HeroTargetingListItem::DisableTargetBox() {
    onHeroTargetSelected = nullptr;
    onHeroTargetCancelled = nullptr;
    SetButton(false);
    Show(selectableTarget, false);
}

void HeroTargetingListItem::SetPulseDimensions(float width, float height) {
    for (const auto* part : {&pulsateFadeSprite, &pulsateBorderSprite})
        if (engine::SpriteRenderer* sprite = part->Get()) sprite->size = {width, height};
    if (engine::SpriteRenderer* box = targetBoxSprite.Get()) box->size = {width, height};
    if (engine::BoxCollider2D* collider = button.Get()) collider->SetSize({width, height});
}

void HeroTargetingListItem::SetMaskDimensions(float width, float height) {
    // The mask is sized by scale, while the sprites and the collider take a size: a width of 2
    // becomes an x-scale of 2 here.
    if (engine::GameObject* cut = mask.Get()) cut->transform().SetLocalScale({width, height, 1});
}

// The event carries whichever transform was touched, so each item compares it with its own box and
// ignores the rest.
void HeroTargetingListItem::HandleSelectorTouch(engine::Vec2, engine::Transform* touched, BoardPosition) {
    const engine::GameObject* box = targetSprite.Get();
    if (touched && box && touched == &box->transform()) OnTargetBoxClicked();
}

void HeroTargetingListItem::OnTargetBoxClicked() {
    const bool wasSelected = isTargetSelected;
    // Flipped before a callback runs, so a callback that looks at the box sees the new state.
    isTargetSelected = !isTargetSelected;
    if (!wasSelected) {
        if (!onHeroTargetSelected) return;
        ShowPulse(false);
        // A copy: the callback may close this very box.
        Callback chosen = onHeroTargetSelected;
        chosen(heroScript.Get());
        Show(selectableTarget, false);
    } else {
        if (!onHeroTargetCancelled) return;
        ShowPulse(true);
        // Shown before the callback, so a callback that calls DisableTargetBox has the last word
        // and the target stays hidden.
        Show(selectableTarget, true);
        Callback unchosen = onHeroTargetCancelled;
        unchosen(heroScript.Get());
    }
}

void HeroTargetingListItem::OnSkillCancelled(HeroScript* hero, ActiveSkill*) {
    // The test is made on a copy, which stays alive even if the call clears the stored callback.
    if (Callback unchosen = onHeroTargetCancelled) unchosen(hero);
}

// Keeps the box's own z, so moving it over a hero does not change its depth.
void HeroTargetingListItem::SetTargetBoxPosition(engine::Vec3 position) {
    if (engine::GameObject* box = targetSprite.Get())
        box->transform().SetPosition({position.x, position.y, box->transform().Position().z});
}

// Reads the transform of the box's sprite, not of the object SetTargetBoxPosition moves; without a
// sprite it returns the origin.
engine::Vec3 HeroTargetingListItem::GetTargetBoxPosition() const {
    const engine::SpriteRenderer* box = targetBoxSprite.Get();
    return box ? box->transform().Position() : engine::Vec3{};
}
