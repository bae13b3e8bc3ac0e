#pragma once
// The abilities of the thieves, the bombers, the charges, the satchels, the status-death
// enemies and the splitters, registered together.

/// Registers them; the central ability list calls it once at start-up.
void RegisterDeathFamilyAbilities();
/// Registers the placeholder looks of the effects they spawn (explosions, clouds, heals,
/// trails); the enemy attack templates' registration calls it.
void RegisterDeathFamilyEffectTemplates();
