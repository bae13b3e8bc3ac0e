#pragma once
// The abilities of the supporting enemies and the totems: phase and time-out, auras, links,
// the totems' landing and attacks, the ninja's counter and smoke bombs, the chained ogre's
// enrage. One start-up call registers them all with the ability registry.

/// Registers every ability class of the supporting family.
void RegisterSupportAbilityClasses();
/// Registers the placeholder looks of the family's effects (auras, heals, puffs, smoke, the
/// ogre's break-out); the template registry is the run's, so each run calls it.
void RegisterSupportAbilityTemplates();
