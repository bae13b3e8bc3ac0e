#pragma once
// What the menu tutorials point at on the features' screens. The tutorials and the features
// stay apart: the features install these finders by a call from the composition (RegisterGame)
// and the tutorials ask them. A finder not installed, or whose screen is not shown, answers null.

#include <string_view>

namespace engine {
class Clickable;
}  // namespace engine
class PanelScript;

namespace TutorialTargets {

using ButtonFinder = engine::Clickable* (*)();

struct Finders {
    /// The battle button of the world map's first stage row.
    ButtonFinder firstStageBattleButton = nullptr;
    /// The select (battle) button of the open team selection panel.
    ButtonFinder teamSelectButton = nullptr;
    /// The open team selection's first hero card not in the team, and its upgrade button.
    ButtonFinder teamSelectAvailableHeroCard = nullptr;
    ButtonFinder teamSelectUpgradeButton = nullptr;
    /// The hero tab's card button of the hero, its grid scrolled to show it, while the tab shows.
    engine::Clickable* (*heroCardButton)(std::string_view heroID) = nullptr;
    /// The hero reveal's continue button, once it takes a tap.
    ButtonFinder heroRevealContinueButton = nullptr;
    /// The open hero information panel.
    PanelScript* (*heroInfoPanel)() = nullptr;
    /// The tournament's entry in the Event tab's list, while shown.
    ButtonFinder tournamentEntryButton = nullptr;
    /// The battle button of the open tournament leaderboard.
    ButtonFinder tournamentBattleButton = nullptr;
    /// The open team selection's first assignable active-skill and trait slots, while shown.
    ButtonFinder assignableSkillSlot = nullptr;
    ButtonFinder assignableTraitSlot = nullptr;
    /// The first choice of the open hero skill panel's assignable section.
    ButtonFinder firstAssignableChoice = nullptr;
    /// The panel is a team selection.
    bool (*isTeamSelection)(const PanelScript* panel) = nullptr;
    /// The open hero information panel's rune slot that shows Find for the rune, while shown.
    engine::Clickable* (*heroRuneFindSlot)(std::string_view runeID) = nullptr;
    /// The open rune information panel, and its find button while shown.
    PanelScript* (*runeInfoPanel)() = nullptr;
    ButtonFinder runeFindButton = nullptr;
    /// The open reward finder, and its first stage row's battle button, shown or not (a row of
    /// a stage not unlocked hides it).
    PanelScript* (*rewardFindPanel)() = nullptr;
    ButtonFinder rewardFindFirstBattleButton = nullptr;
    /// The open auto-battle panel, and its auto-battle button while shown.
    PanelScript* (*autoBattlePanel)() = nullptr;
    ButtonFinder autoBattleButton = nullptr;
};

void Install(const Finders& finders);
engine::Clickable* FirstStageBattleButton();
engine::Clickable* TeamSelectButton();
engine::Clickable* TeamSelectAvailableHeroCard();
engine::Clickable* TeamSelectUpgradeButton();
engine::Clickable* HeroCardButton(std::string_view heroID);
engine::Clickable* HeroRevealContinueButton();
PanelScript* HeroInfoPanel();
engine::Clickable* TournamentEntryButton();
engine::Clickable* TournamentBattleButton();
engine::Clickable* AssignableSkillSlot();
engine::Clickable* AssignableTraitSlot();
engine::Clickable* FirstAssignableChoice();
bool IsTeamSelection(const PanelScript* panel);
engine::Clickable* HeroRuneFindSlot(std::string_view runeID);
PanelScript* RuneInfoPanel();
engine::Clickable* RuneFindButton();
PanelScript* RewardFindPanel();
engine::Clickable* RewardFindFirstBattleButton();
PanelScript* AutoBattlePanel();
engine::Clickable* AutoBattleButton();

}  // namespace TutorialTargets
