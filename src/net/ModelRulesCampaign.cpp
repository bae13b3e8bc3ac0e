// What a played campaign battle reads of the campaign's layout and the server variables.

#include <optional>

#include "src/model/CampaignStageKey.h"
#include "src/model/CombinedRewards.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ModelRules.h"
#include "src/net/OfflineAnswers.h"

// Gathers what the rules need to settle a played campaign battle, or nullopt when there is no
// campaign model or no such stage. The first-win list joins the farm rewards with the stage's own
// rewards, so it already contains what a farm run grants.
std::optional<RuleDesign::CampaignBattleDesign> ModelRules::CampaignBattle(int area, int difficulty, int stage) const {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    const CampaignStageInfo* info = campaign ? campaign->GetStageInfo(area, difficulty, stage) : nullptr;
    if (!info) return std::nullopt;
    // A last stage counts as opening the next area even when its own UnlockNextArea flag is unset.
    const bool opensNextArea = info->UnlockNextArea || campaign->IsLastStage(CampaignStageKey{area, difficulty, stage});
    CombinedRewards firstWin;
    firstWin.Add(info->FarmRewards);
    firstWin.Add(info->Rewards);
    return CampaignBattleDesign{OfflineAnswers::ServerItemsOf(firstWin.Result()), opensNextArea,
                                ServerVarsModel::StageFailMaxRewardPercent};
}
