#pragma once
// The start-up call of the trick shot and the tidal wave, and of the pictures they and the
// marking and cursing skills show: the trick shot's arrow, the wave's splash, the hunter's
// mark over an enemy and the death curse's glyph wheel.

/// Registers the two skill classes and those templates; the skill catalogue calls it once.
void RegisterArrowAndWaveSkillClasses();
