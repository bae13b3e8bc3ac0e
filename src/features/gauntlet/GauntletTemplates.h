#pragma once
// The gauntlet's templates: its Event-tab entry and sub-menu with the map screen, the map's
// objects, the info section's parts, the node and potion panels and their cards.

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

/// Registers every one of them. Once at start-up.
void RegisterGauntletTemplates();
/// The panels' and cards' templates (GauntletPanelTemplates.cpp).
void RegisterGauntletPanelTemplates();
