#pragma once
// The one-step guidance to the second stage's battle button. It is switched off: the registry
// completes it as it is initialized, so it never runs and every run ends with it Completed.

#include "src/model/tutorial/Tutorial.h"

class Battle2Tutorial : public Tutorial {
public:
    TutorialID ID() const override { return TutorialID::Battle2; }
    bool IsEnabled() const override { return false; }
};
