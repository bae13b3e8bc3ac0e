/*
 * Keeps one table of function pointers and forwards each question to its entry. No answer is
 * cached: every query runs the finder again, so the result reflects the screens at that moment and
 * may be null the next time. Before Install has run, all entries are null, and the queries answer
 * null or false.
 */
#include "src/ui/TutorialTargets.h"

namespace TutorialTargets {

namespace {

// Installed once at start-up, like every other hook the upper layers install.
Finders installed;

// The two overloads differ in the finder's return type and serve the finders without arguments.
// Null can mean either that no finder is installed or that the finder found nothing; callers
// cannot tell which.
engine::Clickable* Ask(ButtonFinder finder) { return finder ? finder() : nullptr; }
PanelScript* Ask(PanelScript* (*finder)()) { return finder ? finder() : nullptr; }

}  // namespace

// Replaces the whole table. An entry left unset in `finders` becomes null even if an earlier call
// had filled it, so all finders must be gathered into one struct before installing.
void Install(const Finders& finders) { installed = finders; }
engine::Clickable* FirstStageBattleButton() { return Ask(installed.firstStageBattleButton); }
engine::Clickable* TeamSelectButton() { return Ask(installed.teamSelectButton); }
engine::Clickable* TeamSelectAvailableHeroCard() { return Ask(installed.teamSelectAvailableHeroCard); }
engine::Clickable* TeamSelectUpgradeButton() { return Ask(installed.teamSelectUpgradeButton); }
engine::Clickable* HeroCardButton(std::string_view heroID) {
    // This finder takes an id, so it cannot go through Ask and repeats the null check itself.
    return installed.heroCardButton ? installed.heroCardButton(heroID) : nullptr;
}
engine::Clickable* HeroRevealContinueButton() { return Ask(installed.heroRevealContinueButton); }
engine::Clickable* TournamentEntryButton() { return Ask(installed.tournamentEntryButton); }
engine::Clickable* TournamentBattleButton() { return Ask(installed.tournamentBattleButton); }
engine::Clickable* AssignableSkillSlot() { return Ask(installed.assignableSkillSlot); }
engine::Clickable* AssignableTraitSlot() { return Ask(installed.assignableTraitSlot); }
engine::Clickable* FirstAssignableChoice() { return Ask(installed.firstAssignableChoice); }
// Without a finder the answer is false, the same as for a panel of another kind. `panel` is passed
// on unchecked, so the finder must cope with any pointer its callers may hold, null included.
bool IsTeamSelection(const PanelScript* panel) { return installed.isTeamSelection && installed.isTeamSelection(panel); }
PanelScript* HeroInfoPanel() { return Ask(installed.heroInfoPanel); }
engine::Clickable* HeroRuneFindSlot(std::string_view runeID) {
    return installed.heroRuneFindSlot ? installed.heroRuneFindSlot(runeID) : nullptr;
}
PanelScript* RuneInfoPanel() { return Ask(installed.runeInfoPanel); }
engine::Clickable* RuneFindButton() { return Ask(installed.runeFindButton); }
PanelScript* RewardFindPanel() { return Ask(installed.rewardFindPanel); }
engine::Clickable* RewardFindFirstBattleButton() { return Ask(installed.rewardFindFirstBattleButton); }
PanelScript* AutoBattlePanel() { return Ask(installed.autoBattlePanel); }
engine::Clickable* AutoBattleButton() { return Ask(installed.autoBattleButton); }

}  // namespace TutorialTargets
