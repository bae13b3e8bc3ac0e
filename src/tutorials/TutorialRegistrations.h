#pragma once
// The scripted tutorials' classes, added to the run's registry by the composition (RegisterGame).

class TutorialModel;

/// Adds every tutorial class to `registry`, in the registry's fixed order.
void RegisterTutorials(TutorialModel& registry);
