#include "src/tutorials/TutorialRegistrations.h"

#include <memory>

#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/CoreGameTutorial.h"
#include "src/tutorials/heroes/LearnedElsewhereTutorial.h"
#include "src/tutorials/modes/HeroicTutorial.h"
#include "src/tutorials/modes/TabIntroTutorial.h"

void RegisterTutorials(TutorialModel& registry) {
    for (const CoreGameTutorial::Row& row : kOpeningBattles)
        registry.RegisterTutorial(row.id, [&row] { return std::make_unique<CoreGameTutorial>(row); });
    // The hero tutorials whose lessons their own flows teach.
    for (const LearnedElsewhereTutorial::Row& row : kLearnedElsewhere)
        registry.RegisterTutorial(row.id, [&row] { return std::make_unique<LearnedElsewhereTutorial>(row); });
    // The game modes' introductions.
    registry.RegisterTutorial(TutorialID::HeroicModeUnlock, [] { return std::make_unique<HeroicTutorial>(); });
    for (const TabIntroTutorial::Row& row : kTabIntros)
        registry.RegisterTutorial(row.id, [&row] { return std::make_unique<TabIntroTutorial>(row); });
}
