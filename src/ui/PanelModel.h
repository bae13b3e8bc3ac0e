#pragma once
// Keeps the ordered list of open panels. The panel factories (alerts, confirmations, the
// restart and error panels, native dialogs) come with the panel framework and its
// templates; until then they open nothing and return null.

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "src/foundation/Singleton.h"

class PanelScript;

class PanelModel : public Singleton<PanelModel> {
public:
    /// The open panels in opening order (the last is the top one); with `isActive` only
    /// those whose scene object is active.
    std::vector<PanelScript*> GetAllPanels(bool isActive) const;
    /// The number of open panels whose scene object is active.
    int ActivePanelCount() const { return int(GetAllPanels(true).size()); }

    /// The restart panel (a native dialog when `useSystemPanel`); opens nothing yet.
    PanelScript* CreateRestartGamePanel(const std::string& title, const std::string& description, bool useSystemPanel);
    /// The unrecoverable error panel; opens nothing yet.
    PanelScript* CreateUnrecoverableErrorPanel(const std::string& title, const std::string& description,
                                               float minFontSize, float maxFontSize);

    void AddPanel(PanelScript* panel);
    void RemovePanel(PanelScript* panel);

private:
    std::vector<engine::Handle<PanelScript>> panels_;
};
