#include "src/tutorials/heroes/LearnedElsewhereTutorial.h"

#include "src/ui/TopPlayerBarScript.h"

const LearnedElsewhereTutorial::Row kLearnedElsewhere[3] = {
    {TutorialID::HeroTraining, false},
    {TutorialID::RuneEquip, false},
    {TutorialID::FindingRunes, true},
};

void LearnedElsewhereTutorial::Init() {
    if (row_.initialized) Tutorial::Init();
}

void LearnedElsewhereTutorial::CleanUp() {
    if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->RestoreZPosition();
}
