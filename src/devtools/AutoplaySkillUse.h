#pragma once
// The autoplay's use of the heroes' active skills: before a shot, when a skill button of the
// HUD is ready, the autoplay presses a seeded one of them as a player would, with injected
// touches, so that unattended battles exercise skills too. A skill that asks for a pick gets
// a seeded one of its open boxes by the drag the cell selector answers, a pick of the whole
// team its team's box, a pick of the whole board (whose cells take no tap) a release over the
// board's middle, a pick of heroes a seeded open hero box; when no box is open, or the
// pick is not over in time, the autoplay presses the button again, which cancels it.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

class HeroActiveSkillButtonScript;

namespace AutoplaySkillUse {

/// Seconds the autoplay gives a pick before it cancels the skill, and a use before it gives
/// up waiting for its end.
inline constexpr double kPickTimeout = 5;
inline constexpr double kUseTimeout = 30;

/// The HUD's skill buttons that a press would use now, in bar order. O(buttons).
std::vector<HeroActiveSkillButtonScript*> UsableButtons();
/// Presses `button`, answers its pick as above and ends once the button has left its use
/// (or after kUseTimeout). `aim` draws the pick; the caller owns it for the routine's life.
/// With `strongest`, a pick of board boxes takes the box of the enemy with the most health
/// left (the first such in the boxes' order), as a player aims a skill at a boss.
engine::Routine Use(engine::Handle<HeroActiveSkillButtonScript> button, engine::Random* aim, bool strongest = false);
/// Answers the open pick with the box at the world point `at`, by the same drag.
engine::Routine PickAt(engine::Vec2 at);

}  // namespace AutoplaySkillUse
