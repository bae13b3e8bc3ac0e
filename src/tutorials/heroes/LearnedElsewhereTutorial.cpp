/*
 * Puts the top player bar back at its depth on clean-up, when the HUD has one.
 */
#include "src/tutorials/heroes/LearnedElsewhereTutorial.h"

#include "src/ui/TopPlayerBarScript.h"

const LearnedElsewhereTutorial::Row kLearnedElsewhere[2] = {
    {TutorialID::HeroTraining},
    {TutorialID::RuneEquip},
};

void LearnedElsewhereTutorial::CleanUp() {
    if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->RestoreZPosition();
}
