#pragma once
// The campaign's, the team selection's, the hero screens' and the tournament's targets of the
// menu tutorials (ui/TutorialTargets.h).

/// Installs the finders; called by the composition (RegisterGame).
void InstallMenuTutorialTargets();
