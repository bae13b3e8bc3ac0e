#pragma once
// The kinds that protect, phase or work for the heroes: phasers and rotating shields, and
// the totems. One start-up call registers them all with the kind registry.

/// Registers the phaser, rotating shield and totem kinds.
void RegisterSupportKindClasses();
