#pragma once
// The player's gauntlet actions: what reaches the server, the panels and the menus for the run
// that GauntletModel keeps.
//
// A start or reset reply must carry a run ("start_time"): a reply that does not (an empty
// body, a server that answered with nothing) is a failed start, shown as one, and the run the
// player has stays as it is.

#include <functional>
#include <memory>

#include "src/model/GauntletModel.h"

enum class HeroSortingType : int;

namespace GauntletActions {

/// The gauntlet's menu entry: the locked alert below the unlock level (false); a new run
/// when there is none or the finished one may reset; then the gauntlet's menu.
bool StartGauntletButtonClicked(GauntletModel& gauntlet);
/// Asks the server for a new run; its reply applied (GauntletModel::ApplyStartedRun), then
/// `onSuccess`. A failed start shows the error panel.
void StartGauntlet(GauntletModel& gauntlet, std::function<void()> onSuccess);
/// A new run on the server, with nothing run after it.
void ResetGauntlet(GauntletModel& gauntlet);
/// Switches to the Event tab and opens the gauntlet's sub-menu.
void GoToGauntletMenu();
/// Tells the server a merchant, tavern or vault panel opened.
void OpenNode(const GauntletMetaGameNodeInfo& node);
/// Takes the slot; the reply is applied (GauntletModel::ApplySelectedSlot).
void SelectNode(GauntletModel& gauntlet, const std::shared_ptr<GauntletMetaGameNodeInfo>& node, int slotIndex,
                int diamondsToSpend);
/// Reshuffles the node's slots, paid as `purchaseType` says.
void ShuffleNode(GauntletModel& gauntlet, const std::shared_ptr<GauntletMetaGameNodeInfo>& node,
                 GauntletPurchaseType purchaseType);

/// The player's saved hero sorting of the tavern (the options' GauntletTavern location).
HeroSortingType TavernHeroSortingType();
/// Saves the sorting after the saved one (GauntletTavernNodeInfo::NextTavernHeroSortingType).
void AdvanceTavernHeroSortingType();

}  // namespace GauntletActions
