#pragma once
// The campaign's, the team selection's, the hero screens', the reward finder's and the
// tournament's targets of the menu tutorials (ui/TutorialTargets.h): a lesson walks across
// several features, so its finders are wired here, above them all.

/// Installs the finders; called by the composition (RegisterGame).
void InstallMenuTutorialTargets();
