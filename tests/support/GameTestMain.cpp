// The main of the game's test programs: the hooks the layers below call up through are in
// place before the first test, as the game's start-up puts them (RegisterGameHooks). The run's
// tables (classes, templates, offline answers) are each test's: GameRun registers the whole
// game, a fixture that builds a part registers that part.
#include <gtest/gtest.h>

#include "src/composition/GameRegistrations.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    RegisterGameHooks();
    return RUN_ALL_TESTS();
}
