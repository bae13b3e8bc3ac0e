// The gauntlet's panels, opened through the registry.

#include "src/app/GameController.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/features/gauntlet/GauntletMetaNodePanelScript.h"
#include "src/features/gauntlet/GauntletPotionsInventory.h"
#include "src/model/GauntletModel.h"
#include "src/model/Team.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/features/gauntlet/GauntletPanels.h"

GauntletMetaNodePanelScript* GauntletPanels::CreateGauntletMetaNodePanel(std::shared_ptr<GauntletMetaGameNodeInfo> node) {
    // Checked before opening, so a null node leaves no unfilled panel on screen.
    if (!node) return nullptr;
    auto* panel = PanelModel::Open<GauntletMetaNodePanelScript>(GauntletMetaNodePanelScript::kTemplate);
    // Open builds the panel from its template; Init then fills it. The caller gets null when Open
    // fails.
    if (panel) panel->Init(std::move(node));
    return panel;
}

GauntletPotionsInventoryPanel* GauntletPanels::CreateGauntletPotionsInventoryPanel() {
    auto* panel = PanelModel::Open<GauntletPotionsInventoryPanel>(GauntletPotionsInventoryPanel::kTemplate);
    if (panel) panel->Init();
    return panel;
}

// Returns null without opening anything when the model, the node or the team is missing.
TeamSelectPanel* GauntletPanels::CreateGauntletStagePanel(std::shared_ptr<GauntletStageNodeInfo> node) {
    GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet || !node) return nullptr;
    // Capped copies of the player's heroes: the panel lists them by pointer, so the start
    // action, which the panel keeps for its life, holds them.
    std::vector<GauntletModel::HeroPtr> heroes = gauntlet->GetUnlockedHeroesForGauntlet();
    // The team is made from the same hero copies that are listed below, not from a second set.
    std::shared_ptr<Team> team = gauntlet->GetGauntletTeam(heroes);
    if (!team) return nullptr;
    TeamSelectPanel::HeroList listed;
    for (const GauntletModel::HeroPtr& hero : heroes)
        if (hero) listed.push_back(hero.get());
    // `node` is copied into the start action, not moved: `*node` is read in the same call, and the
    // order in which arguments are evaluated is not fixed.
    return TeamSelectPanel::CreateGauntletPanel(std::move(team), std::move(listed), *node,
                                                [node, heroes](Team& selected) {
                                                    // The controller is looked up when the battle
                                                    // starts, not when the panel opens; without one,
                                                    // nothing starts.
                                                    if (GameController* spine = GameController::instance())
                                                        BattleStarters::StartGauntlet(*spine, *node, selected);
                                                });
}
