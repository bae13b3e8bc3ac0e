#pragma once
// The player's options that the battle reads: the scenery-particle switch and the aiming
// gesture; the options panel, the other settings and their saving come with the menus.

#include "engine/core/Event.h"
#include "src/foundation/ZVEnum.h"

/// The player's aiming gesture: the finger drags the aim, or pulls back from it.
ZV_ENUM(AimerFiringStyle, int, Finger = 0, PullBoth = 1)

class OptionsController {
public:
    /// The player's option for scenery particles; on until the player switches it off.
    static bool IsStagePsEnabled() { return isStagePsEnabled_; }
    /// Switches the option and raises StagePsOptionChangedDelegate when it changed.
    static void SetStagePsEnabled(bool enabled);

    /// Raised when the player switches the scenery particles on or off.
    static engine::Event<>& StagePsOptionChangedDelegate();

    /// The player's aiming gesture ("AimerFiringStyleState"), Finger by default; the aimer
    /// reads it at every move.
    static AimerFiringStyle AimerFiringStyleState() { return aimerFiringStyle_; }
    static void SetAimerFiringStyle(AimerFiringStyle style) { aimerFiringStyle_ = style; }

private:
    static inline bool isStagePsEnabled_ = true;
    static inline AimerFiringStyle aimerFiringStyle_ = AimerFiringStyle::Finger;
};
