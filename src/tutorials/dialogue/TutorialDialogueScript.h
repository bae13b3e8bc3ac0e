#pragma once
// One line of the guide's dialogue and the choices a tutorial makes about how it is shown.
// A tutorial lists its lines as constants and hands them to DialogSystemScript in order.

#include <string_view>

#include "src/foundation/ZVEnum.h"
#include "src/foundation/audio/SoundEnum.h"

namespace Tutorials {

/// How the dialogue waits once a line has been revealed: for a tap; for the tutorial's Resume
/// (taps do nothing); or for both (a tap hides the click area, Resume moves on).
ZV_ENUM(TutorialDialogPauseOption, int, PauseForClick = 0, PauseForUserInput = 1, PauseForClickAndUserInput = 2)

/// The guide's mood for a line.
ZV_ENUM(TutorialGrandpaState, int, Neutral = 0, Happy = 1, Annoyed = 2, Informative = 3, Juice = 4)

/// The layouts a tutorial may ask for; the three centre ones share one, the two bottom ones another.
ZV_ENUM(TutorialDialogComposition, int, GrandpaCenterMiddle = 0, GrandpaCenterLeft = 1, GrandpaCenterRight = 2,
        GrandpaBottomRight = 3, GrandpaBottomLeft = 4, GrandpaTopLeft = 5)

struct TutorialDialogueScript {
    TutorialGrandpaState GrandpaState = TutorialGrandpaState::Happy;
    /// A "TUTORIAL_" localization id; an id without a text shows as itself.
    std::string_view Text;
    Tutorials::TutorialDialogPauseOption TutorialDialogPauseOption = Tutorials::TutorialDialogPauseOption::PauseForClick;
    /// The guide's voice when the line starts; None for silence.
    SoundEnum SoundEffect = SoundEnum::None;
};

}  // namespace Tutorials
