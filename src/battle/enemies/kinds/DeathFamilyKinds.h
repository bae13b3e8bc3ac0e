#pragma once
// The thief, bomber, charge, satchel, status-death and splitter kinds, registered together.

/// Registers them; the enemy factory's kind list calls it once at start-up.
void RegisterDeathFamilyKinds();
