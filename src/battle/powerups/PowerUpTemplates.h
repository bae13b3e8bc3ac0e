#pragma once
// The power-up kinds of the data set ("PowerUps"): the closed registry of their classes, the
// base template every power-up is made from, the objects some kinds carry and the
// placeholder looks of their effects.

/// Registers every power-up kind class; start-up calls it once a process.
void RegisterPowerUpClasses();
/// Registers the power-up templates with engine::Templates; start-up calls it once, before a
/// battle can start.
void RegisterPowerUpTemplates();
