#include "src/ui/PanelScript.h"

#include "engine/scene/World.h"
#include "src/ui/PanelModel.h"

void PanelScript::DestroyPanel() { engine::Destroy(&gameObject()); }

void PanelScript::Awake() {
    if (PanelModel* model = PanelModel::instance()) model->AddPanel(this);
}

void PanelScript::OnDestroy() {
    OnPanelDestroyed.Invoke(this);
    if (PanelModel* model = PanelModel::instance()) model->RemovePanel(this);
}
