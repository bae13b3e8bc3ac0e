#pragma once
// The start-up calls of the trick shot and the tidal wave, and of the pictures they and the
// marking and cursing skills show: the trick shot's arrow, the wave's splash, the hunter's
// mark over an enemy and the death curse's glyph wheel.

/// Registers the two skill classes; the skill catalogue calls it once.
void RegisterArrowAndWaveSkillClasses();
/// Registers those templates; start-up calls it with the other skill templates, in each run.
void RegisterArrowAndWaveSkillTemplates();
