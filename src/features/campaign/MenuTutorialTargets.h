#pragma once
// The campaign's, the team selection's and the hero screens' targets of the menu tutorials
// (ui/TutorialTargets.h).

/// Installs the finders; called by the composition (RegisterGame).
void InstallMenuTutorialTargets();
