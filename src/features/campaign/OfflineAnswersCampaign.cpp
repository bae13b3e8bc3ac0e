// The offline answers of the campaign: the paid reset of a stage's daily play counter. The
// stage is checked against the same layout and progress the client reads, the price against
// the server variable and the player's diamonds; the answer charges the diamonds in its
// transaction (the client has not spent them) and the client then clears the counter.

#include "src/features/campaign/CampaignOfflineAnswers.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

namespace {

using Tags = MainCampaignModel::SyncTags;

/// The stage the body names, or null when it names none or one that is not unlocked.
const CampaignStageInfo* RequestedStage(const Request& request) {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    if (!campaign || !request.body) return nullptr;
    const CampaignStageInfo* stage =
        campaign->GetStageInfo(ZVTool::GetValueOrDefault(Tags::AreaIndex, *request.body, -1),
                               ZVTool::GetValueOrDefault(Tags::DifficultyIndex, *request.body, -1),
                               ZVTool::GetValueOrDefault(Tags::StageIndex, *request.body, -1));
    return stage && stage->StageUnlocked() ? stage : nullptr;
}

Reply ResetStageCount(const Request& request) {
    if (!RequestedStage(request)) return Invalid("StageNotUnlocked");
    std::optional<engine::List> consumed = Charge(ItemType::Diamond, ServerVarsModel::StageCapResetCost);
    if (!consumed) return Invalid("InvalidCurrency");
    return Success(Transaction({}, std::move(*consumed)));
}

}  // namespace

std::vector<Rule> CampaignRules() {
    return {
        {HttpVerb::POST, "/stage/reset_count", &ResetStageCount},
    };
}

}  // namespace OfflineAnswers

void RegisterCampaignOfflineAnswers() {
    OfflineAnswers::AddFeatureRules(&OfflineAnswers::CampaignRules);
    OfflineAnswers::AddFeatureRules(&OfflineAnswers::AutoBattleRules);
    OfflineAnswers::AddFeatureRules(&OfflineAnswers::DungeonRules);
}
