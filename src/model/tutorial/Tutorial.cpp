/*
 * Gives tutorials their shared start-up, in which a disabled one is skipped through the registry
 * that holds it.
 */
#include "src/model/tutorial/Tutorial.h"

#include <cassert>

#include "src/model/tutorial/TutorialModel.h"

void Tutorial::Init() {
    WasInit = true;
    if (!IsEnabled()) Registry().SkipTutorial(ID());
}

TutorialModel& Tutorial::Registry() const {
    assert(registry_ && "a tutorial used before its registry made it");
    return *registry_;
}
