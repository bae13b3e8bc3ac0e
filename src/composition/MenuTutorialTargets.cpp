/*
 * Finds the button or panel that a menu tutorial wants to point at, each time it is asked, by
 * looking through what is on screen at that moment. Most finders start from OpenPanel, which picks
 * a panel by its type out of PanelModel's list; the others start from the tab menu's map or hero
 * menu, or from an object's name. From there each walks down to a button, and an absent link on
 * the way gives null, which means "not there now". No finder keeps what it found, so the table
 * installed at the bottom stays usable while panels come and go.
 */
#include "src/composition/MenuTutorialTargets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/ScrollRect.h"
#include "src/features/campaign/StageListItem.h"
#include "src/features/campaign/WorldMapPanel.h"
#include "src/features/heroes/AssignableSkillListItem.h"
#include "src/features/heroes/AutoBattlePanelScript.h"
#include "src/features/heroes/HeroAssignableSkillSection.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/HeroSkillInfoPanel.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroMenu.h"
#include "src/features/heroes/HeroUnlockedScreen.h"
#include "src/features/heroes/RuneDisplayForHeroInfoPanel.h"
#include "src/features/heroes/RuneInfoPanel.h"
#include "src/features/heroes/TeamSelectHeroItem.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/features/store/RewardFindPanel.h"
#include "src/features/tournament/TournamentLeaderboardPanel.h"
#include "src/features/tournament/TournamentMenuListItem.h"
#include "src/foundation/ZVToolScroll.h"
#include "src/model/HeroModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TutorialTargets.h"

namespace {

// The stage row's own visibility is tested, not the button's: item 0 may exist while its row is
// hidden, and a lesson must not point there.
engine::Clickable* FirstStageBattleButton() {
    WorldMapPanel* map = WorldMenu::MapOfTabMenu();
    StageListItem* first = map ? map->GetStageListItem(0) : nullptr;
    return first && first->gameObject().ActiveInHierarchy() ? first->GetBattleButton() : nullptr;
}

// The match is by dynamic_cast, so a class derived from T counts as T too. With two such panels
// open, the one earlier in PanelModel's list wins. This is the same list whose last entry the back
// key closes (SpinePanels.cpp).
template <class T>
T* OpenPanel() {
    const PanelModel* panels = PanelModel::instance();
    // Finders can be asked while no PanelModel exists; the answer is then the same as for a closed
    // panel.
    if (!panels) return nullptr;
    for (PanelScript* panel : panels->GetAllPanels(true))
        if (auto* found = dynamic_cast<T*>(panel)) return found;
    return nullptr;
}

TeamSelectPanel* OpenTeamSelection() { return OpenPanel<TeamSelectPanel>(); }

// Having the panel open is enough here: the button is returned without asking whether it is
// active, unlike the slot finders below.
engine::Clickable* TeamSelectButton() {
    TeamSelectPanel* teams = OpenTeamSelection();
    return teams ? teams->selectButton.Get() : nullptr;
}

// The panel decides which hero's card is offered. When it has none to offer, the null passes
// straight through.
engine::Clickable* TeamSelectAvailableHeroCard() {
    TeamSelectPanel* teams = OpenTeamSelection();
    TeamSelectHeroItem* card = teams ? teams->GetAvailableHeroItem() : nullptr;
    return card ? card->GetOnClickButton() : nullptr;
}

engine::Clickable* TeamSelectUpgradeButton() {
    TeamSelectPanel* teams = OpenTeamSelection();
    return teams ? teams->upgradeButton.Get() : nullptr;
}

// Not a pure lookup: when the card lies in a scroll list, each successful call also scrolls that
// list to the card. A caller that asks repeatedly scrolls repeatedly.
engine::Clickable* HeroCardButton(std::string_view heroID) {
    HeroMenu* menu = HeroMenu::OfTabMenu();
    HeroModel* heroes = HeroModel::instance();
    // An empty id ends the search here, before the hero model is asked for it.
    const HeroData* hero = heroes && !heroID.empty() ? heroes->GetHeroData(heroID) : nullptr;
    HeroListItem* card = menu && hero ? menu->GetHeroListItem(hero) : nullptr;
    // Everything that can fail is tested before the scroll, so a call that returns null leaves the
    // list where the player had it.
    if (!card || !card->button || !card->gameObject().ActiveInHierarchy()) return nullptr;
    // A card outside any scroll list is still a valid target; only the scrolling is left out.
    if (engine::ScrollRect* grid = card->gameObject().GetComponentInParent<engine::ScrollRect>())
        ZVTool::ScrollToObject(&card->gameObject(), grid, grid->content.Get(), nullptr, {.forceRebuild = true});
    return card->button.Get();
}

// Null until the reveal's waiting time has passed, even with the button already in place, so a
// lesson has to ask again rather than take the first null as final.
engine::Clickable* HeroRevealContinueButton() {
    HeroUnlockedScreen* reveal = OpenPanel<HeroUnlockedScreen>();
    engine::Clickable* next = reveal && reveal->IsContinueTimeElapsed() ? reveal->continueButton.Get() : nullptr;
    return next && next->gameObject().ActiveInHierarchy() ? next : nullptr;
}

// Returned as the base PanelScript, so those who use the table need not know the concrete panel
// class. The other finders of whole panels do the same.
PanelScript* OpenHeroInfoPanel() { return OpenPanel<HeroInfoPanel>(); }

// Takes a null slot, so both slot finders can hand over whatever the team selection gave them
// without a test of their own.
engine::Clickable* ShownSlotButton(AssignableSkillListItem* slot) {
    engine::Clickable* button = slot ? slot->SkillButton() : nullptr;
    return button && button->gameObject().ActiveInHierarchy() ? button : nullptr;
}

engine::Clickable* AssignableSkillSlot() {
    TeamSelectPanel* teams = OpenTeamSelection();
    return ShownSlotButton(teams ? teams->AssignableSkillSlot() : nullptr);
}

engine::Clickable* AssignableTraitSlot() {
    TeamSelectPanel* teams = OpenTeamSelection();
    return ShownSlotButton(teams ? teams->AssignableTraitSlot() : nullptr);
}

// Four links must hold: the open skill panel, its assignable section, a first choice in it and
// that choice's button. The button must also be active.
engine::Clickable* FirstAssignableChoice() {
    HeroSkillInfoPanel* panel = OpenPanel<HeroSkillInfoPanel>();
    HeroAssignableSkillSection* section = panel ? panel->AssignableSection() : nullptr;
    AssignableSkillChoiceListItem* choice = section ? section->GetFirstAssignableSkillItem() : nullptr;
    engine::Clickable* button = choice ? choice->SkillButton() : nullptr;
    return button && button->gameObject().ActiveInHierarchy() ? button : nullptr;
}

// A null panel gives false, since dynamic_cast of null is null.
bool IsTeamSelection(const PanelScript* panel) { return dynamic_cast<const TeamSelectPanel*>(panel) != nullptr; }

// The entry is looked up by its object's name, not by its class: renaming that object makes this
// finder return null with no other sign.
engine::Clickable* TournamentEntryButton() {
    engine::GameObject* entry = engine::GameObject::Find("TournamentMenuListItem");
    const TournamentMenuListItem* item = entry ? entry->GetComponent<TournamentMenuListItem>() : nullptr;
    engine::Clickable* button = item ? item->GetTournamentButton() : nullptr;
    return button && button->gameObject().ActiveInHierarchy() ? button : nullptr;
}

engine::Clickable* TournamentBattleButton() {
    TournamentLeaderboardPanel* board = OpenPanel<TournamentLeaderboardPanel>();
    // A leaderboard already asked to close counts as gone, even while the panel list still holds
    // it, so no lesson attaches to a button about to vanish.
    engine::Clickable* battle = board && !board->IsDestroyRequested() ? board->battleButton.Get() : nullptr;
    return battle && battle->gameObject().ActiveInHierarchy() ? battle : nullptr;
}

engine::Clickable* Shown(engine::Clickable* button) {
    return button && button->gameObject().ActiveInHierarchy() ? button : nullptr;
}

// The first slot that answers to the rune decides: if its button is hidden the result is null, and
// later slots are not tried.
engine::Clickable* HeroRuneFindSlot(std::string_view runeID) {
    HeroInfoPanel* panel = OpenPanel<HeroInfoPanel>();
    if (!panel) return nullptr;
    const std::string id(runeID);
    for (const engine::Handle<RuneDisplayForHeroInfoPanel>& slot : panel->runeDisplayItems)
        if (slot && slot->IsFindPanel(id)) return Shown(slot->equipButton.Get());
    return nullptr;
}

PanelScript* OpenRuneInfoPanel() { return OpenPanel<RuneInfoPanel>(); }

engine::Clickable* RuneFindButton() {
    RuneInfoPanel* panel = OpenPanel<RuneInfoPanel>();
    return panel ? Shown(panel->FindButton()) : nullptr;
}

PanelScript* OpenRewardFindPanel() { return OpenPanel<RewardFindPanel>(); }

engine::Clickable* RewardFindFirstBattleButton() {
    RewardFindPanel* panel = OpenPanel<RewardFindPanel>();
    if (!panel) return nullptr;
    // Rows that are empty or carry no StageListItem are passed over. The first that has one
    // decides the result, even if its button is null.
    for (const engine::Handle<engine::GameObject>& row : panel->CampaignRows())
        if (const StageListItem* stage = row ? row->GetComponent<StageListItem>() : nullptr) return stage->GetBattleButton();
    return nullptr;
}

PanelScript* OpenAutoBattlePanel() { return OpenPanel<AutoBattlePanelScript>(); }

engine::Clickable* AutoBattleButton() {
    AutoBattlePanelScript* panel = OpenPanel<AutoBattlePanelScript>();
    return panel ? Shown(panel->autoBattleButton.Get()) : nullptr;
}

}  // namespace

// Only function addresses are stored, so this can run before any menu exists. The designated
// initialisers must follow the order in which the table's fields are declared, or the call does
// not compile.
void InstallMenuTutorialTargets() {
    TutorialTargets::Install({.firstStageBattleButton = &FirstStageBattleButton,
                              .teamSelectButton = &TeamSelectButton,
                              .teamSelectAvailableHeroCard = &TeamSelectAvailableHeroCard,
                              .teamSelectUpgradeButton = &TeamSelectUpgradeButton,
                              .heroCardButton = &HeroCardButton,
                              .heroRevealContinueButton = &HeroRevealContinueButton,
                              .heroInfoPanel = &OpenHeroInfoPanel,
                              .tournamentEntryButton = &TournamentEntryButton,
                              .tournamentBattleButton = &TournamentBattleButton,
                              .assignableSkillSlot = &AssignableSkillSlot,
                              .assignableTraitSlot = &AssignableTraitSlot,
                              .firstAssignableChoice = &FirstAssignableChoice,
                              .isTeamSelection = &IsTeamSelection,
                              .heroRuneFindSlot = &HeroRuneFindSlot,
                              .runeInfoPanel = &OpenRuneInfoPanel,
                              .runeFindButton = &RuneFindButton,
                              .rewardFindPanel = &OpenRewardFindPanel,
                              .rewardFindFirstBattleButton = &RewardFindFirstBattleButton,
                              .autoBattlePanel = &OpenAutoBattlePanel,
                              .autoBattleButton = &AutoBattleButton});
}
