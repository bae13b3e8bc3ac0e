/*
 * Ties the practice panel's id to its factory, passing the request's isPlayTestMode on to
 * CreatePracticePanel.
 */
#include "src/devtools/PracticePanels.h"

#include "src/devtools/PracticeModePanelScript.h"
#include "src/features/heroes/HeroPanels.h"

void RegisterPracticePanels() {
    PanelRegistry::OfRun().Register(HeroPanels::kPracticePanel, [](const HeroPanels::PracticePanelRequest& request) -> PanelScript* {
        return PracticePanels::CreatePracticePanel(request.isPlayTestMode);
    });
}
