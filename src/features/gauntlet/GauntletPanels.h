#pragma once
// The gauntlet's panels: the meta nodes, the potions and a stage node's team selection.
// Each returns the panel component, or null when the panel could not be made.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GauntletMetaGameNodeInfo;
class GauntletMetaNodePanelScript;
class GauntletPotionsInventoryPanel;
class GauntletStageNodeInfo;
class TeamSelectPanel;

namespace GauntletPanels {

/// The panel of a merchant, tavern or vault node.
GauntletMetaNodePanelScript* CreateGauntletMetaNodePanel(std::shared_ptr<GauntletMetaGameNodeInfo> node);
/// Every potion bought in the current run with its name and effect.
GauntletPotionsInventoryPanel* CreateGauntletPotionsInventoryPanel();
/// The team selection of a stage node (the player's heroes under the tier's caps), whose
/// start button plays it.
TeamSelectPanel* CreateGauntletStagePanel(std::shared_ptr<GauntletStageNodeInfo> node);

}  // namespace GauntletPanels

/// Registers the gauntlet's panels that the folders below open by id (the potions, from the
/// options); the composition calls it.
void RegisterGauntletPanels();
