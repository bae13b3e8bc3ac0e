#pragma once
// The templates of the moving-line and flying-particle effects: the deflected arrow and its
// landing burst, the electric aimer, the death bolt and the exploding ball's burning bits.

/// Registers the arrow, its burst, the electric aimer and the burning bits under their paths;
/// start-up calls it once (with the battle's view templates).
void RegisterBoltEffectTemplates();
/// Registers the death bolt; the win-condition counters' templates, whose kills it draws, call it.
void RegisterDeathBoltTemplate();
