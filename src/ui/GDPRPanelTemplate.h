#pragma once
// The consent panel's template (src/app/GDPRPanel): its body, the title, the privacy statement
// and the two buttons, built from the toolkit's panel parts.

/// Registers "Moulds/GDPRPanel" (a sprite the art lacks is drawn as a labelled placeholder).
/// Once at start-up, before the first scene loads.
void RegisterGDPRTemplates();
