#pragma once
// The start-up calls of the gamble, the mining ray, the scream and the silence, the soul
// flare, the point-blank shot and the pop: their skill and effect classes, and the templates
// of what they show on the board.

/// Registers the skill classes and the effects only they create; the skill catalogue calls
/// it once.
void RegisterBoardStrikeSkillClasses();
/// Registers their templates (the slot machine, the beam, the souls, the arrows); start-up
/// calls it with the other skill templates.
void RegisterBoardStrikeSkillTemplates();
