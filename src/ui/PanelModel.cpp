#include "src/ui/PanelModel.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "src/ui/PanelScript.h"

std::vector<PanelScript*> PanelModel::GetAllPanels(bool isActive) const {
    std::vector<PanelScript*> out;
    for (const auto& handle : panels_) {
        PanelScript* panel = handle.Get();
        if (!panel || panel->IsDestroyRequested()) continue;
        if (isActive && !panel->gameObject().ActiveInHierarchy()) continue;
        out.push_back(panel);
    }
    return out;
}

PanelScript* PanelModel::CreateRestartGamePanel(const std::string&, const std::string&, bool) { return nullptr; }

PanelScript* PanelModel::CreateUnrecoverableErrorPanel(const std::string&, const std::string&, float, float) {
    return nullptr;
}

void PanelModel::AddPanel(PanelScript* panel) { panels_.push_back(engine::Handle<PanelScript>(panel)); }

void PanelModel::RemovePanel(PanelScript* panel) {
    std::erase_if(panels_, [panel](const auto& h) { return !h || h.Get() == panel; });
}
