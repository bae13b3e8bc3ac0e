// The battle pass's panels: only while the pass is accessible.

#include "src/features/battle_pass/BattlePassInfoPanel.h"
#include "src/features/battle_pass/BattlePassPanels.h"
#include "src/features/battle_pass/SeasonalRewardsPanel.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/BattlePassModel.h"
#include "src/ui/PanelModel.h"

namespace {

// The gate both factories pass first; the caller's panel name goes into the log, so a refused
// request can be traced to its panel.
bool Accessible(std::string_view panel) {
    if (BattlePassModel::OfRun().IsBattlePassAccessible()) return true;
    ZVDebug::LogError(std::string(panel) + " requested while the battle pass is not accessible");
    return false;
}

}  // namespace

SeasonalRewardsPanel* BattlePassPanels::CreateSeasonalRewardsPanel() {
    if (!Accessible("SeasonalRewardsPanel")) return nullptr;
    auto* panel = PanelModel::Open<SeasonalRewardsPanel>(SeasonalRewardsPanel::kTemplate);
    // Open can give null, so Init runs only on a real panel and the null goes on to the caller.
    if (panel) panel->Init();
    return panel;
}

BattlePassInfoPanel* BattlePassPanels::CreateBattlePassInfoPanel(std::shared_ptr<BattlePassStoreProduct> product) {
    // The product is tested first: a null one returns quietly, without the log entry that
    // Accessible writes.
    if (!product || !Accessible("BattlePassInfoPanel")) return nullptr;
    auto* panel = PanelModel::Open<BattlePassInfoPanel>(BattlePassInfoPanel::kTemplate);
    if (panel) panel->Init(std::move(product));
    return panel;
}
