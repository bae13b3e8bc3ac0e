#include "src/tutorials/TutorialRegistrations.h"

#include <memory>

#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/CoreGameTutorial.h"

void RegisterTutorials(TutorialModel& registry) {
    for (const CoreGameTutorial::Row& row : kOpeningBattles)
        registry.RegisterTutorial(row.id, [&row] { return std::make_unique<CoreGameTutorial>(row); });
}
