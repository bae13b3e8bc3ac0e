#pragma once
// The templates of the objectives, the inbox and the story dialogs (their panels, rows and
// the dialogue box), and the main menu buttons of the first two.

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

/// Once at start-up.
void RegisterObjectiveInboxDialogTemplates();
/// The objectives and inbox buttons on the main page of `size`, left of the stage list.
void BuildObjectiveInboxButtons(engine::GameObject& page, engine::Vec2 size);
