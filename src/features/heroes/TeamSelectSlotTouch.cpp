// TeamSelectSlotItem's touches and the placing of the row's figures (TeamSelectSlotItem.h).
// A touch is followed from Began to Ended by finger id: it is a tap when it ends quickly
// without moving, a long press when it holds still for HOLD_TIME, and a drag as soon as the
// finger moves past CLICK_THRESHOLD; the drag carries the figure with the finger, and the
// slot under the figure's collider is the drop target.

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/TweenHelpers.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/SelectedHeroOrigin.h"
#include "src/features/heroes/TeamSelectSlot.h"
#include "src/features/heroes/TeamSelectSlotItem.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

float Now() { return float(engine::Engine::Current().time().GameTime()); }

}  // namespace

// ---- the touch protocol -------------------------------------------------------------------

void TeamSelectSlotItem::HandleTouch(int touchIndex, TouchType touchType, engine::Vec2 position) {
    if (IsDestroyRequested() || gameObject().IsDestroyRequested() || IsEmpty()) return;
    if (touchType == TouchType::Began) BeginTouch(touchIndex, position);
    // A finger counts only after its Began was seen here. Once a long press has erased it, its
    // later moves and its release stop at this line.
    if (!validTouches.contains(touchIndex)) return;
    // CheckLongPress may itself switch to dragging, so isDragging is tested again below and the
    // figure moves in the same event that crossed the threshold.
    if (!isDragging && CheckLongPress(touchIndex, position)) return;
    if (isDragging) FollowFinger(position);
    // Taken after the figure has been moved, because the target is found from the figure's
    // collider and not from the finger.
    TeamSelectSlot* target = DropTarget();
    // Acting only on a change keeps a running slide from being restarted by every touch event.
    if (target != previewSlot.Get()) Preview(target);
    if (touchType == TouchType::Ended) EndTouch(touchIndex, position, target);
}

void TeamSelectSlotItem::BeginTouch(int touchIndex, engine::Vec2 position) {
    startingTouchPos = position;
    startingWorldPos = transform().Position();
    // Starting from the home slot means no preview runs while DropTarget still reports home.
    previewSlot = currentSlot;
    touchStartTime = Now();
    isDragging = false;
    validTouches.insert(touchIndex);
}

float TeamSelectSlotItem::SquaredMove(engine::Vec2 position) const {
    // Compared with CLICK_THRESHOLD without a root: a move of 0.3 units gives 0.09 and counts as
    // rest, one of 0.32 gives 0.1024 and starts a drag.
    return (position - startingTouchPos).LengthSquared();
}

bool TeamSelectSlotItem::CheckLongPress(int touchIndex, engine::Vec2 position) {
    if (SquaredMove(position) >= CLICK_THRESHOLD) {
        // Moving back towards the start does not clear this, so a drag cannot turn into a long
        // press.
        isDragging = true;
        return false;
    }
    // With upgrades disabled the hold never fires and the finger stays valid, so it can still
    // begin a drag later.
    if (Now() - touchStartTime < HOLD_TIME || UpgradesDisabled()) return false;
    HeroData* hero = Hero();
    if (hero && PanelModel::instance()) HeroPanels::CreateHeroInfoPanel(heroID, {hero}, SelectedHeroOrigin::Team);
    validTouches.erase(touchIndex);
    ResetSlots(false);
    return true;
}

void TeamSelectSlotItem::FollowFinger(engine::Vec2 position) {
    const engine::Vec2 moved = position - startingTouchPos;
    // Computed from the stored start and not added to the current position, so DRAG_OFFSET is
    // applied once and repeated events at the same point change nothing.
    transform().SetPosition(startingWorldPos + engine::Vec3{moved.x, moved.y, 0} + DRAG_OFFSET);
}

TeamSelectSlot* TeamSelectSlotItem::DropTarget() const {
    if (!thisCollider) return nullptr;
    engine::PhysicsWorld& physics = engine::Engine::Current().physics();
    const std::optional<engine::Rect> bounds = physics.Bounds(*thisCollider);
    if (!bounds) return nullptr;
    // A box half the figure's size: the figure must be well over a slot to drop there.
    const engine::Vec2 half{bounds->width / 2, bounds->height / 2};
    for (engine::Collider2D* hit : physics.OverlapBox(bounds->Center(), half, 0)) {
        if (hit == thisCollider.Get()) continue;
        // Hits without a TeamSelectSlot are passed over. If the box touches two slots, the first
        // in OverlapBox's order wins.
        if (auto* slot = hit->gameObject().GetComponent<TeamSelectSlot>()) return slot;
    }
    return nullptr;
}

void TeamSelectSlotItem::Preview(TeamSelectSlot* target) {
    // Over no slot, or over home again, the preview is undone: the other figures return and this
    // one stays under the finger.
    if (!target || target == currentSlot.Get()) {
        ResetSlots(true);
    } else {
        TeamSelectSlot* previous = previewSlot.Get();
        // The figure displaced by the last preview goes back first, or two would stand at home.
        // Home itself is left out because its item is this dragged figure, which would be pulled
        // from the finger.
        if (previous && previous != currentSlot.Get() && previous->Item())
            MoveSlotItem(*previous->Item(), previous->ItemPosition(), false);
        if (target->Item() && currentSlot) MoveSlotItem(*target->Item(), currentSlot->ItemPosition(), true);
    }
    previewSlot = engine::Handle<TeamSelectSlot>(target);
}

void TeamSelectSlotItem::EndTouch(int touchIndex, engine::Vec2 position, TeamSelectSlot* target) {
    if (Now() - touchStartTime < CLICK_TIME && SquaredMove(position) < CLICK_THRESHOLD) {
        HeroPanels::CreateHeroInfoPanel(heroID, {}, SelectedHeroOrigin::Team);
        OnClick.Invoke();
    } else if (target && target != currentSlot.Get()) {
        SwapWith(*target);
    }
    // SwapWith changes only the links, so this call does the placing. It also takes the figure
    // home after a tap or a drop outside the slots.
    ResetSlots(false);
    validTouches.erase(touchIndex);
    AudioManager::PlayOneSound(SoundEnum::TapButton1, AudioGroup::SFX, 1);
}

void TeamSelectSlotItem::SwapWith(TeamSelectSlot& target) {
    TeamSelectSlot* home = currentSlot.Get();
    // Read before target.SetSlotItem overwrites it. With A on slot 0 dropped on B's slot 2, slot 0
    // ends with B and slot 2 with A, and both figures' currentSlot agree.
    TeamSelectSlotItem* other = target.Item();
    if (home) home->SetSlotItem(other);
    if (other) other->currentSlot = engine::Handle<TeamSelectSlot>(home);
    target.SetSlotItem(this);
    currentSlot = engine::Handle<TeamSelectSlot>(&target);
}

// ---- placing the figures ------------------------------------------------------------------

void TeamSelectSlotItem::ResetSlots(bool skipSelf) {
    if (!teamSelectScript) return;
    for (TeamSelectSlot* slot : teamSelectScript->HeroSlots()) {
        TeamSelectSlotItem* item = slot->Item();
        if (!item || (skipSelf && item == this)) continue;
        MoveSlotItem(*item, slot->ItemPosition(), false);
    }
}

void TeamSelectSlotItem::MoveSlotItem(TeamSelectSlotItem& slotItem, engine::Vec3 targetPos, bool useAnimation) {
    // A slide still running would go on moving the figure away from the position set below.
    ZVTool::StopAnimation(&slotItem.gameObject());
    if (!useAnimation || slotItem.IsEmpty()) {
        slotItem.transform().SetPosition(targetPos);
        return;
    }
    // One slot spacing of 1.85 takes about 0.06 s; from 3 units on the limit of 0.1 s applies, so
    // longer slides run faster than ANIM_SPEED.
    const float seconds = std::min((targetPos - slotItem.transform().Position()).Length() / ANIM_SPEED, ANIM_MAX_TIME);
    ZVTool::MoveTo(&slotItem.gameObject(), targetPos, seconds, engine::Ease::Linear);
}
