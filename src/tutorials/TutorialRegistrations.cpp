/*
 * Gives the registry a factory for each tutorial id; no tutorial is built until its factory is
 * called. Tutorials that differ only in their data come from tables, one entry for each row, and
 * the others are registered one by one. The sequence of the calls is the order in which the
 * registry receives them, so moving a line or a table row changes that order.
 */
#include "src/tutorials/TutorialRegistrations.h"

#include <memory>

#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/CoreGameTutorial.h"
#include "src/tutorials/heroes/FindingRunesTutorial.h"
#include "src/tutorials/heroes/HeroUnlockTutorial.h"
#include "src/tutorials/heroes/LearnedElsewhereTutorial.h"
#include "src/tutorials/menus/AssignableSlotTutorial.h"
#include "src/tutorials/menus/Battle2Tutorial.h"
#include "src/tutorials/menus/HeroSwapTutorial.h"
#include "src/tutorials/menus/HeroUnlockTeamSelectTutorial.h"
#include "src/tutorials/menus/InitialBattleTutorial.h"
#include "src/tutorials/modes/HeroicTutorial.h"
#include "src/tutorials/modes/TabIntroTutorial.h"
#include "src/tutorials/modes/TournamentTutorials.h"
#include "src/tutorials/skills/ChainLightningTutorial.h"
#include "src/tutorials/skills/HealTutorial.h"

void RegisterTutorials(TutorialModel& registry) {
    // The factory captures `row` by reference, and since `row` is itself a reference, it refers to
    // the table's element and not to the loop's variable. It stays valid after the loop as long as
    // the table lives; iterating by value would leave it dangling. The other table loops rely on
    // the same thing.
    for (const CoreGameTutorial::Row& row : kOpeningBattles)
        registry.RegisterTutorial(row.id, [&row] { return std::make_unique<CoreGameTutorial>(row); });
    // The first real battles.
    registry.RegisterTutorial(TutorialID::InitialBattle, [] { return std::make_unique<InitialBattleTutorial>(); });
    // Each call of a factory makes a new object and passes its ownership to the caller.
    registry.RegisterTutorial(TutorialID::Battle2, [] { return std::make_unique<Battle2Tutorial>(); });
    // The team selection's assignable slots, the skill's lesson before the trait's.
    for (const AssignableSlotTutorial::Row& row : kAssignableSlotLessons)
        registry.RegisterTutorial(row.id, [&row] { return std::make_unique<AssignableSlotTutorial>(row); });
    // The team.
    registry.RegisterTutorial(TutorialID::HeroSwap, [] { return std::make_unique<HeroSwapTutorial>(); });
    // Started by nothing; the guided hero unlock skips it.
    registry.RegisterTutorial(TutorialID::HeroUnlockTeamSelect, [] { return std::make_unique<HeroUnlockTeamSelectTutorial>(); });
    // The skill lessons inside regular battles.
    registry.RegisterTutorial(TutorialID::ChainLightning, [] { return std::make_unique<ChainLightningTutorial>(); });
    registry.RegisterTutorial(TutorialID::Heal, [] { return std::make_unique<HealTutorial>(); });
    // The heroes' unlocks.
    for (const HeroUnlockTutorial::Row& row : kHeroUnlocks)
        registry.RegisterTutorial(row.id, [&row] { return std::make_unique<HeroUnlockTutorial>(row); });
    // The hero tutorials whose lessons their own flows teach.
    for (const LearnedElsewhereTutorial::Row& row : kLearnedElsewhere)
        registry.RegisterTutorial(row.id, [&row] { return std::make_unique<LearnedElsewhereTutorial>(row); });
    // Started by nothing; the rune finder skips it.
    registry.RegisterTutorial(TutorialID::FindingRunes, [] { return std::make_unique<Tutorials::FindingRunesTutorial>(); });
    // The game modes' introductions.
    registry.RegisterTutorial(TutorialID::HeroicModeUnlock, [] { return std::make_unique<HeroicTutorial>(); });
    // Adding a tab's introduction takes a new row with its own id in kTabIntros, and no change
    // here.
    for (const TabIntroTutorial::Row& row : kTabIntros)
        registry.RegisterTutorial(row.id, [&row] { return std::make_unique<TabIntroTutorial>(row); });
    registry.RegisterTutorial(TutorialID::TournamentPreGame, [] { return std::make_unique<TournamentPreGameTutorial>(); });
    registry.RegisterTutorial(TutorialID::TournamentPostGame, [] { return std::make_unique<TournamentPostGameTutorial>(); });
}
