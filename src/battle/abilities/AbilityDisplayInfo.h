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

    /// A row whose cooldown text is empty for 0 and otherwise the turns of one whole cycle,
    /// the turn of use included (cooldown 2 shows "3").
    static AbilityDisplayInfo Make(std::string infoIcon, std::string description, bool isShortInfo, float cooldown,
                                   bool isShownInUi = true);
};
