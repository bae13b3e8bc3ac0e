#pragma once
// The campaign's and the team selection's targets of the menu tutorials (ui/TutorialTargets.h).

/// Installs the finders; called by the composition (RegisterGame).
void InstallMenuTutorialTargets();
