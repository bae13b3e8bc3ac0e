#include "src/ui/PanelScript.h"

#include "engine/scene/World.h"
#include "src/app/GameController.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/ui/PanelModel.h"

namespace {
/// A panel opened during a battle is the battle's: it closes with it.
void ToggleRegisterInBattle(PanelScript* panel, bool opened) {
    if (GameController::gameState != GameState::CoreGame) return;
    if (CoreGameController* battle = CoreGameController::instance()) battle->ToggleRegisterCoreGamePanel(panel, opened);
}
}  // namespace

void PanelScript::DestroyPanel() { engine::Destroy(&gameObject()); }

void PanelScript::Awake() {
    if (PanelModel* model = PanelModel::instance()) model->AddPanel(this);
    ToggleRegisterInBattle(this, true);
}

void PanelScript::OnDestroy() {
    OnPanelDestroyed.Invoke(this);
    if (PanelModel* model = PanelModel::instance()) model->RemovePanel(this);
    ToggleRegisterInBattle(this, false);
}
