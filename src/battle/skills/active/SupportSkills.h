#pragma once
// The support skills that draw the attacks and restore the heroes: the taunts (TauntSkills.h) and the
// healing skills (HealingSkills.h), with the effects only they create.

/// Registers the support skill classes and their effects; start-up calls it once (the class
/// registries are the process's).
void RegisterSupportSkillClasses();
/// Registers the placeholder templates of their visuals; each run calls it (the template
/// registry is the run's).
void RegisterSupportSkillTemplates();
