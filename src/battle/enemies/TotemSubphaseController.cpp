/*
 * Steps the registered totem effects through their groups by counting completions. The battle's
 * event enters at TriggerAllEffects, RunGroup activates one group and returns, and the effects'
 * own reports to IndividualEffectComplete move the phase on. `runningGroup_` and
 * `activeTotemEffectsCount` carry the progress between those calls, so they must be set before the
 * first effect is activated.
 */
#include "src/battle/enemies/TotemSubphaseController.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "src/battle/controller/CoreGameController.h"

TotemSubphaseController* TotemSubphaseController::Of(CoreGameController* battle) {
    if (!battle) return nullptr;
    engine::GameObject* root = battle->State().CoreGameGO.Get();
    if (!root || root->IsDestroyRequested()) return nullptr;
    if (auto* existing = root->GetComponent<TotemSubphaseController>()) return existing;
    auto* made = root->AddComponent<TotemSubphaseController>();
    // Reached only when the root has no controller yet, so repeated calls to Of add no second
    // subscription that would run the phase twice per event.
    made->objectAction_ = battle->Events().OnObjectAction.Subscribe([made] { made->TriggerAllEffects(); });
    return made;
}

void TotemSubphaseController::SubscribeToController(ControlledTotemEffect* effect) {
    if (!effect) return;
    auto& list = effectsDict[size_t(effect->TotemEffectType())];
    if (std::find(list.begin(), list.end(), effect) == list.end()) list.emplace_back(effect);
}

void TotemSubphaseController::UnsubscribeFromController(ControlledTotemEffect* effect) {
    if (!effect) return;
    auto& list = effectsDict[size_t(effect->TotemEffectType())];
    // Entries whose object is gone are swept out along with `effect`.
    std::erase_if(list, [effect](const engine::Handle<ControlledTotemEffect>& entry) {
        return entry == effect || !entry;
    });
}

// Returns a separate list, so an effect that registers or leaves during Activate cannot disturb
// the loop in RunGroup.
std::vector<ControlledTotemEffect*> TotemSubphaseController::EffectsOf(TotemEffectType type) const {
    std::vector<ControlledTotemEffect*> living;
    for (const auto& entry : effectsDict[size_t(type)])
        if (ControlledTotemEffect* effect = entry.Get(); effect && !effect->IsDestroyRequested())
            living.push_back(effect);
    return living;
}

void TotemSubphaseController::TriggerAllEffects() { RunGroup(int(TotemEffectType::Stomp)); }

void TotemSubphaseController::RunGroup(int first) {
    for (int group = first; group < GroupCount; ++group) {
        const std::vector<ControlledTotemEffect*> effects = EffectsOf(TotemEffectType(group));
        if (effects.empty()) continue;
        runningGroup_ = TotemEffectType(group);
        activeTotemEffectsCount = int(effects.size());
        // All at once; each decides whether it acts. A completion inside Activate may already
        // have started the next group, which then owns the count.
        const engine::Handle<TotemSubphaseController> self(this);
        for (ControlledTotemEffect* effect : effects) {
            // Activate may run code that destroys this controller, after which no member may be
            // touched.
            if (!self) return;
            const engine::Handle<ControlledTotemEffect> alive(effect);
            if (alive) effect->Activate();
        }
        return;
    }
    // Reached only when no group from `first` on has a living effect.
    runningGroup_.reset();
    activeTotemEffectsCount = 0;
}

void TotemSubphaseController::IndividualEffectComplete(ControlledTotemEffect* effect) {
    // A completion from outside the running group (a late one) changes nothing.
    if (!effect || !runningGroup_ || effect->TotemEffectType() != *runningGroup_) return;
    if (--activeTotemEffectsCount > 0) return;
    // After the last group, index 3, `next` is 4, which equals GroupCount: RunGroup's loop is
    // skipped and the phase ends.
    const int next = int(*runningGroup_) + 1;
    runningGroup_.reset();
    RunGroup(next);
}
