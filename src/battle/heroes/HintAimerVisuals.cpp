/*
 * Drives the ghost arrow with tweens: Spawn resets the visuals and grows the arrow, and the end of
 * that tween calls Activate, which settles it and switches on the burst and glow. Locking and
 * unlocking recolour the arrow together with its edges. Unset sprites and objects are skipped.
 */
#include "src/battle/heroes/HintAimerVisuals.h"

#include "engine/scene/GameObject.h"
#include "src/foundation/TweenHelpers.h"

namespace {
engine::GameObject* ObjectOf(engine::SpriteRenderer* sprite) { return sprite ? &sprite->gameObject() : nullptr; }
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void HintAimerVisuals::Clear() {
    engine::GameObject* arrowObject = ObjectOf(arrow);
    if (arrowObject) ZVTool::StopAnimation(arrowObject);
    SetActive(arrowObject, false);
    SetActive(lockedBurst, false);
    SetActive(glow, false);
}

void HintAimerVisuals::Spawn(float duration) {
    Clear();
    engine::GameObject* arrowObject = ObjectOf(arrow);
    if (!arrowObject) return;
    arrowObject->SetActive(true);
    arrow->color = UnlockedColor;
    SetEdgeColor(UnlockedColor);
    ZVTool::Scale(arrowObject, SpawnStartScale, SpawnEndScale, duration, engine::Ease::OutQuad, {},
                  [this] { Activate(); });
}

void HintAimerVisuals::Activate() {
    engine::GameObject* arrowObject = ObjectOf(arrow);
    if (!arrowObject) return;
    // Starts at the scale where Spawn's tween ended, so the arrow doesn't jump between the two.
    ZVTool::Scale(arrowObject, SpawnEndScale, {1, 1, 1}, REVEAL_DURATION, engine::Ease::OutBack);
    // Alpha leaps from Spawn's 0.2 to 0.6 and sinks back to 0.2, a short flash.
    ZVTool::Fade(arrowObject, GlowColor, UnlockedColor, REVEAL_DURATION);
    SetActive(lockedBurst, true);
    SetActive(glow, true);
}

void HintAimerVisuals::SetAsLocked() {
    engine::GameObject* arrowObject = ObjectOf(arrow);
    if (!arrowObject) return;
    // A scale or fade still running would overwrite the size and colour set below.
    ZVTool::StopAnimation(arrowObject);
    SetActive(lockedBurst, true);
    arrowObject->transform().SetLocalScale({1, 1, 1});
    arrow->color = LockedColor;
    SetEdgeColor(LockedColor);
}

void HintAimerVisuals::SetAsUnlocked() {
    if (arrow) arrow->color = UnlockedColor;
    SetEdgeColor(UnlockedColor);
}

void HintAimerVisuals::SetEdgeColor(engine::Color color) {
    for (engine::SpriteRenderer* effect : edgeEffects)
        if (effect) effect->color = color;
}
