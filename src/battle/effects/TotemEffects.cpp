#include "src/battle/effects/TotemEffects.h"

#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/TotemSubphaseController.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"

// ---- totem effect -----------------------------------------------------------------------------

void TotemEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                       bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    auto* totem = dynamic_cast<TotemEnemyScript*>(owner);
    totemOwner_ = engine::Handle<TotemEnemyScript>(totem);
    ownerIdentity_ = totem;
}

void TotemEffect::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& /*source*/) {
    if (enemy && enemy == ownerIdentity_) OnTotemOwnerDestroyed();
}

void TotemEffect::OnTotemOwnerDestroyed() { OnEffectRemoved(); }

// ---- controlled -------------------------------------------------------------------------------

void ControlledTotemEffect::Activate() {
    isTriggeringEffect = true;
    if (CoreGameController* battle = BattleLink::Of(*this)) battle->Events().OnTotemUsed.Invoke(this);
}

void ControlledTotemEffect::Complete() {
    isTriggeringEffect = false;
    CoreGameController* battle = BattleLink::Of(*this);
    if (TotemSubphaseController* subphase = TotemSubphaseController::Of(battle))
        subphase->IndividualEffectComplete(this);
    if (battle) battle->Events().OnTotemComplete.Invoke(this);
}

void ControlledTotemEffect::OnEffectAttached() {
    TotemEffect::OnEffectAttached();
    if (TotemSubphaseController* subphase = TotemSubphaseController::Of(BattleLink::Of(*this))) {
        subphase->SubscribeToController(this);
        registered_ = true;
    }
}

void ControlledTotemEffect::OnEffectRemoved() {
    TotemEffect::OnEffectRemoved();
    if (!registered_) return;
    registered_ = false;
    if (TotemSubphaseController* subphase = TotemSubphaseController::Of(BattleLink::Of(*this)))
        subphase->UnsubscribeFromController(this);
}

void ControlledTotemEffect::OnTotemOwnerDestroyed() {
    OnEffectRemoved();
    if (isTriggeringEffect) Complete();
}

void ControlledTotemEffect::OnDestroy() {
    // Gone with its totem mid-run: the group does not wait for it.
    if (isTriggeringEffect) Complete();
    if (registered_) {
        registered_ = false;
        if (TotemSubphaseController* subphase = TotemSubphaseController::Of(BattleLink::Of(*this)))
            subphase->UnsubscribeFromController(this);
    }
    TotemEffect::OnDestroy();
}
