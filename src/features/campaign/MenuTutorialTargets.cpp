/*
 * Finds the buttons and the hero card that menu tutorials point at, and hands the finders to
 * TutorialTargets as function pointers. Each finder searches afresh when it is called and answers
 * null while its panel is not there, so no pointer is kept from a panel that has since closed.
 */
#include "src/features/campaign/MenuTutorialTargets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/campaign/StageListItem.h"
#include "src/features/campaign/WorldMapPanel.h"
#include "src/features/heroes/TeamSelectHeroItem.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TutorialTargets.h"

namespace {

engine::Clickable* FirstStageBattleButton() {
    WorldMapPanel* map = WorldMenu::MapOfTabMenu();
    StageListItem* first = map ? map->GetStageListItem(0) : nullptr;
    // An item that is inactive, itself or through a parent, counts as absent, so a tutorial gets
    // no button from a hidden row.
    return first && first->gameObject().ActiveInHierarchy() ? first->GetBattleButton() : nullptr;
}

TeamSelectPanel* OpenTeamSelection() {
    const PanelModel* panels = PanelModel::instance();
    if (!panels) return nullptr;
    // The panel is recognised by its type, and the first match in the list's order wins.
    for (PanelScript* panel : panels->GetAllPanels(true))
        if (auto* teams = dynamic_cast<TeamSelectPanel*>(panel)) return teams;
    return nullptr;
}

engine::Clickable* TeamSelectButton() {
    TeamSelectPanel* teams = OpenTeamSelection();
    return teams ? teams->selectButton.Get() : nullptr;
}

engine::Clickable* TeamSelectAvailableHeroCard() {
    TeamSelectPanel* teams = OpenTeamSelection();
    TeamSelectHeroItem* card = teams ? teams->GetAvailableHeroItem() : nullptr;
    return card ? card->GetOnClickButton() : nullptr;
}

engine::Clickable* TeamSelectUpgradeButton() {
    TeamSelectPanel* teams = OpenTeamSelection();
    return teams ? teams->upgradeButton.Get() : nullptr;
}

}  // namespace

void InstallMenuTutorialTargets() {
    TutorialTargets::Install({.firstStageBattleButton = &FirstStageBattleButton,
                              .teamSelectButton = &TeamSelectButton,
                              .teamSelectAvailableHeroCard = &TeamSelectAvailableHeroCard,
                              .teamSelectUpgradeButton = &TeamSelectUpgradeButton});
}
