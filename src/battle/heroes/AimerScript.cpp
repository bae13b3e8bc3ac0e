#include "src/battle/heroes/AimerScript.h"

#include "engine/scene/GameObject.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/FiringScript.h"

int AimerScript::AimerStyle() {
    const CoreGameController* controller = CoreGameController::instance();
    return controller ? controller->aimerStyle : AimerStyleDefault;
}

void AimerScript::Init(FiringScript* firing) {
    statusSubscription.Reset();
    if (!firing) return;
    statusSubscription = firing->FiringAimerStatusDelegate.Subscribe(
        [this](FiringScript::FiringStatus to, FiringScript::FiringStatus) {
            prevAimerState = currAimerState;
            currAimerState = int(to);
        });
}

void AimerScript::ActivateObjects(bool active) {
    if (view) view->SetActive(active);
}

void AimerScript::UpdateAimer(engine::Vec2 aim, engine::Vec2 finger, float distance, bool draggedUp) {
    aimVector = aim;
    fingerPosition = finger;
    dragDistance = distance;
    isDraggedUp = draggedUp;
}

engine::Vec2 AimerScript::AimerDirection() const {
    const float length = aimVector.Length();
    return length > 1e-5f ? aimVector * (-1.0f / length) : engine::Vec2{};
}
