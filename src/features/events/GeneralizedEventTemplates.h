#pragma once
// The timed events' templates: the Event-tab entry, the map's sub-menu and the stage row.

/// The sprite collection of the events' generated pictures.
inline constexpr const char* kEventSpriteCollection = "Events";

/// Registers them. Once at start-up.
void RegisterGeneralizedEventTemplates();
