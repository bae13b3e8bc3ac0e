#pragma once
// The support skills that draw the attacks and restore the heroes: the taunts (TauntSkills.h) and the
// healing skills (HealingSkills.h), with the effects only they create.

/// Registers the support skill classes and their effects; start-up calls it once.
void RegisterSupportSkillClasses();
