#include "src/tutorials/TutorialRegistrations.h"

#include <memory>

#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/CoreGameTutorial.h"
#include "src/tutorials/menus/Battle2Tutorial.h"
#include "src/tutorials/menus/HeroSwapTutorial.h"
#include "src/tutorials/menus/InitialBattleTutorial.h"
#include "src/tutorials/skills/ChainLightningTutorial.h"
#include "src/tutorials/skills/HealTutorial.h"

void RegisterTutorials(TutorialModel& registry) {
    for (const CoreGameTutorial::Row& row : kOpeningBattles)
        registry.RegisterTutorial(row.id, [&row] { return std::make_unique<CoreGameTutorial>(row); });
    // The first real battles.
    registry.RegisterTutorial(TutorialID::InitialBattle, [] { return std::make_unique<InitialBattleTutorial>(); });
    registry.RegisterTutorial(TutorialID::Battle2, [] { return std::make_unique<Battle2Tutorial>(); });
    // The team.
    registry.RegisterTutorial(TutorialID::HeroSwap, [] { return std::make_unique<HeroSwapTutorial>(); });
    // The skill lessons inside regular battles.
    registry.RegisterTutorial(TutorialID::ChainLightning, [] { return std::make_unique<ChainLightningTutorial>(); });
    registry.RegisterTutorial(TutorialID::Heal, [] { return std::make_unique<HealTutorial>(); });
}
