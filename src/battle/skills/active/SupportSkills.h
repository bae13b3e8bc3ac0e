#pragma once
// The support skills that draw the attacks and restore the heroes: the taunts (TauntSkills.h) and the
// healing skills (HealingSkills.h), with the effects only they create.

/// Registers the support skill classes, their effects and the placeholder templates of
/// their visuals; start-up calls it once (the template registry is the process's).
void RegisterSupportSkillClasses();
