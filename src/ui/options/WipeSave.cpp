/*
 * Asks before wiping: the wipe hangs on the request's yes callback alone, so opening the question
 * by itself deletes nothing.
 */
#include "src/ui/options/WipeSave.h"

#include "src/app/SaveModel.h"
#include "src/ui/AlertPanels.h"

namespace WipeSave {

AlertPanelScript* WipeSaveAndRestart() {
    DialogRequest request;
    request.title = kTitle;
    request.description = kDescription;
    request.maxFontSize = 3;
    request.yes = [](PanelScript*) { SaveModel::WipeSaveConfirmed(); };
    return AlertPanels::CreateConfirmationPanel(request);
}

}  // namespace WipeSave
