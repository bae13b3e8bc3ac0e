// The store's factories of the chest panel, its odds panels and the ad chest panel (StorePanels.h). Each creates its
// panel through CreatePanel and initializes it, or returns null when the panel could not be made.

#include <memory>
#include <utility>

#include "src/features/store/AdChestPanels.h"
#include "src/features/store/ChestInfoPanelScript.h"
#include "src/features/store/ChestOddsPanels.h"
#include "src/model/ChestProduct.h"
#include "src/ui/PanelModel.h"
#include "src/features/store/StorePanels.h"

ChestInfoPanelScript* StorePanels::CreateChestInfoPanelScript(std::shared_ptr<ChestProduct> chestProduct) {
    auto* panel = PanelModel::Open<ChestInfoPanelScript>(ChestInfoPanelScript::kTemplate);
    // The panel takes over the caller's share of the product. When no panel was made, that share
    // ends with the parameter.
    if (panel) panel->Init(std::move(chestProduct));
    return panel;
}

// The pool need only live for the duration of this call, because the rows and the header copy what
// they use later. That lets a pool's row pass its own member.
RewardPoolInfoPanelScript* StorePanels::CreateRewardPoolInfoPanel(const std::string& productLocalizationKey,
                                                                 const RewardPool& rewardPool, bool isBonusPool) {
    auto* panel = PanelModel::Open<RewardPoolInfoPanelScript>(RewardPoolInfoPanelScript::kTemplate);
    if (panel) panel->Init(productLocalizationKey, rewardPool, isBonusPool);
    return panel;
}

// Init runs after Open, so a caller that gets a pointer gets a panel already filled for this
// product.
AdChestInfoPanelScript* StorePanels::CreateAdChestInfoPanelScript(std::shared_ptr<ChestProduct> chestProduct) {
    auto* panel = PanelModel::Open<AdChestInfoPanelScript>(AdChestInfoPanelScript::kTemplate);
    if (panel) panel->Init(std::move(chestProduct));
    return panel;
}

// An empty list still opens the panel, with its title and no rows.
RewardPoolsInfoPanelScript* StorePanels::CreateRewardPoolsInfoPanel(const std::string& productLocalizationKey,
                                                                   const std::vector<RewardPool>& rewardPools,
                                                                   bool isBonusPool) {
    auto* panel = PanelModel::Open<RewardPoolsInfoPanelScript>(RewardPoolsInfoPanelScript::kTemplate);
    if (panel) panel->Init(productLocalizationKey, rewardPools, isBonusPool);
    return panel;
}

// Reached from the tap on an item's chance row, which passes its stored item. The panel derives
// the amounts and their total itself, so no weight is handed over.
ChestContentsItemDisplayPanelScript* StorePanels::CreateChestContentsItemDisplayPanel(
    const ChestContentsItem& chestContentsItem) {
    auto* panel = PanelModel::Open<ChestContentsItemDisplayPanelScript>(ChestContentsItemDisplayPanelScript::kTemplate);
    if (panel) panel->Init(chestContentsItem);
    return panel;
}
