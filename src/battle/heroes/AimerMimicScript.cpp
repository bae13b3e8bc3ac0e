/*
 * Drives a second AimerScript from the battle's one. Init binds it to the same firing input, so
 * both views get the same status changes, and then subscribes to the battle aimer's OnUpdateAimer.
 * Each event goes through Mimic into the second view's own UpdateAimer, which keeps its own status
 * and scales.
 */
#include "src/battle/heroes/AimerMimicScript.h"

#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/Player.h"

void AimerMimicScript::Init() {
    aimerScript = gameObject().GetComponent<AimerScript>();
    FiringScript* firing = FiringScript::Of(*this);
    AimerScript* own = aimerScript.Get();
    if (!own || !firing) return;
    own->Init(firing);
    aimerScriptToMimic = firing->Aimer;
    if (AimerScript* main = aimerScriptToMimic.Get()) {
        updateSubscription_ = main->OnUpdateAimer.Subscribe(
            [this](engine::Vec2 aim, engine::Vec2, float dragDistance, bool isDraggedUp) {
                Mimic(aim, dragDistance, isDraggedUp);
            });
        mimicAimerPosX = main->transform().Position().x;
    }
    if (const CoreGameController* controller = BattleLink::Of(*this); controller && controller->State().Player)
        own->UpdateAimerLength(controller->State().Player->GetAimerLength(ServerVarsModel::MinAimerLength));
    own->SetDefaultAimerPathMaterial();
    if (engine::GameObject* origin = fingerPositionOrigin.Get()) origin->SetActive(false);
}

void AimerMimicScript::Mimic(engine::Vec2 aim, float dragDistance, bool isDraggedUp) {
    AimerScript* own = aimerScript.Get();
    const CoreGameController* controller = BattleLink::Of(*this);
    if (!own || !controller) return;
    const engine::Rect bounds = controller->State().CurrentStageBounds;
    const engine::Vec2 from{mimicAimerPosX, -TopOffset - (bounds.y + bounds.height)};
    // Reversing y reverses the vertical part of the shot as well: an aim of (0.6, -0.8) fires the
    // battle's aimer along (-0.6, 0.8), while the mimic gets (0.6, 0.8) and points along (-0.6,
    // -0.8).
    own->UpdateAimer({aim.x, -aim.y}, from, dragDistance, isDraggedUp);
}

void AimerMimicScript::ShowMimicAimer(bool show) {
    if (AimerScript* own = aimerScript.Get()) own->ActivateObjects(show);
}

void AimerMimicScript::SetMimicAimerGlow(bool on) {
    if (engine::GameObject* glow = mimicAimerGlow.Get()) glow->SetActive(on);
}
