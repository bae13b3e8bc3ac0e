#pragma once
// The templates of the heroes' attacks and of the skills' projectiles, trails, hits and lasting
// looks: the slash, bolt, thrown blade and hammer blow each hero view plays at its
// attack; the skill icon's reveal; the fire, lightning, poison, plague, heal and cooldown
// projectiles and their bursts; the explosive ball's and the split shot's looks; the aimer's
// radial buff; the poison's zones; the barrage's arrows; bad luck's mark; and the lasting looks
// of the taunted, burning, plagued and heightened-senses effects.
//
// Each is made of the generated particle sprites ("Particles") and the engine's particle systems
// (ParticleBurst.h): a burst plays once each time its object is enabled, a steady effect emits
// for as long as it lives, and a projectile carries a steady head that its flight moves and
// leaves a trail behind it in the world. Each effect's object is named after the last part of
// its path.

/// Registers them all under the paths their callers ask for; start-up calls it once (with the
/// battle's view templates).
void RegisterSkillEffectTemplates();
