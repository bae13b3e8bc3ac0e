#pragma once
// The practice panel of the developer tools.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PracticeModePanelScript;

namespace PracticePanels {

/// The practice panel; `isPlayTestMode` logs every battle's end to "playtest.log".
PracticeModePanelScript* CreatePracticePanel(bool isPlayTestMode);

}  // namespace PracticePanels

/// Registers the practice panel that the player's profile opens by id; the composition calls it.
void RegisterPracticePanels();
