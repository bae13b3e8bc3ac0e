#pragma once
// The player's options that the battle reads. Only the scenery-particle switch exists so
// far; the options panel, its other settings and their saving come with the menus.

#include "engine/core/Event.h"

class OptionsController {
public:
    /// The player's option for scenery particles; on until the player switches it off.
    static bool IsStagePsEnabled() { return isStagePsEnabled_; }
    /// Switches the option and raises StagePsOptionChangedDelegate when it changed.
    static void SetStagePsEnabled(bool enabled);

    /// Raised when the player switches the scenery particles on or off.
    static engine::Event<>& StagePsOptionChangedDelegate();

private:
    static inline bool isStagePsEnabled_ = true;
};
