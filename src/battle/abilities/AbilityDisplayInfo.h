#pragma once
// One row of an enemy's ability list in its info panel.

#include <string>

struct AbilityDisplayInfo {
    std::string InfoIcon;  ///< sprite name
    bool IsShownInUi = true;
    std::string Description;
    bool IsShortInfo = false;
    /// Empty when the row has no cooldown.
    std::string CooldownString;
};
