// The offline answer of a campaign auto-battle: the server's side of the auto-battle panel.
// The client spends nothing before the call, so the answer checks what a server would (the
// stage mastered with full stars, a count of 1 to the largest option, the energy, the time
// stones unless the infinity stone is owned, a heroic stage's daily cap) and then grants the
// stage's farm rewards times the count, spends the energy and time stones, and adds the
// rewards of the player levels the granted xp reaches.

#include <map>
#include <string>
#include <vector>

#include "src/features/campaign/CampaignOfflineAnswers.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/model/Item.h"
#include "src/model/PlayerModel.h"
#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

namespace {

// The most battles one request may ask for: the largest count the panel offers.
constexpr int kMaxBattles = 10;

engine::List ServerItems(const std::vector<Item>& items, int times) {
    engine::List list;
    for (const Item& item : items) list.emplace_back(ServerItemOf(item, item.amount * times));
    return list;
}

int PlayerXpOf(const std::vector<Item>& items, int times) {
    int xp = 0;
    for (const Item& item : items)
        if (item.itemType == ItemType::PlayerXP) xp += item.amount * times;
    return xp;
}

// Why a server would refuse these battles of the stage, or nothing.
std::optional<std::string_view> WhyRefused(const CampaignStageInfo& stage, int battles, const PlayerModel& player) {
    if (battles < 1 || battles > kMaxBattles) return "InvalidBattleCount";
    if (!stage.AutoBattleUnlocked()) return "StageNotMastered";
    if (player.Energy() < stage.Energy * battles) return "NotEnoughEnergy";
    if (!player.IsInfinityStoneUnlocked() && player.TimeStones() < battles) return "NotEnoughTimeStones";
    if (stage.StageKey.DifficultyIndex > 0 &&
        stage.StageData.StageDailyAttempts + battles > ServerVarsModel::StageDailyCap)
        return "StageDailyCapReached";
    return std::nullopt;
}

Reply CampaignAutoBattle(const Request& request) {
    MainCampaignModel* campaign = MainCampaignModel::instance();
    const PlayerModel* player = PlayerModel::instance();
    const int area = ZVTool::GetValueOrDefault<int>("area_number", request.body, -1);
    const int difficulty = ZVTool::GetValueOrDefault<int>("difficulty", request.body, -1);
    const int stageIndex = ZVTool::GetValueOrDefault<int>("stage_number", request.body, -1);
    const int battles = ZVTool::GetValueOrDefault<int>("num_battles", request.body, 0);
    const CampaignStageInfo* stage = campaign ? campaign->GetStageInfo(area, difficulty, stageIndex) : nullptr;
    if (!stage || !player) return Invalid("StageNotFound");
    if (std::optional<std::string_view> refused = WhyRefused(*stage, battles, *player)) return Invalid(*refused);

    engine::List consumed;
    if (stage->Energy > 0)
        consumed.emplace_back(ServerItem(ItemTypeServerTags::Energy, stage->Energy * battles, std::nullopt));
    if (!player->IsInfinityStoneUnlocked())
        consumed.emplace_back(ServerItem(ItemTypeServerTags::TimeStones, battles, std::nullopt));
    engine::Dictionary data = Transaction(ServerItems(stage->FarmRewards, battles), std::move(consumed));

    const PlayerLevels& levels = player->Levels();
    const int newLevel = levels.LevelAndXpAfter(player->Level(), player->XP(), PlayerXpOf(stage->FarmRewards, battles)).first;
    const std::vector<Item> levelUpRewards = levels.GetLevelUpRewards(player->Level(), newLevel);
    // Grants only: the transaction code reads an empty list as a malformed reply.
    if (!levelUpRewards.empty())
        data.Set(ZVConst::SERVER_LEVEL_UP_TRANSACTION,
                 engine::Dictionary{{std::string(ZVConst::SERVER_REWARD), ServerItems(levelUpRewards, 1)}});
    return Success(std::move(data));
}

}  // namespace

std::vector<Rule> AutoBattleRules() { return {{HttpVerb::POST, "/stage/auto_battle", &CampaignAutoBattle}}; }

}  // namespace OfflineAnswers

void RegisterCampaignOfflineAnswers() {
    OfflineAnswers::AddFeatureRules(&OfflineAnswers::AutoBattleRules);
}
