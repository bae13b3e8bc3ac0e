#include "src/net/ServerAPI.h"

#include "src/features/campaign/DungeonStageInfo.h"
#include "src/foundation/ZVDebug.h"

namespace {
using engine::Dictionary;
constexpr const char* kHcToSpend = "HC_to_spend";
constexpr const char* kFromAd = "from_ad";
constexpr const char* kEventId = "event_id";
constexpr const char* kStageNumber = "stage_number";
constexpr const char* kNumBattles = "num_battles";
constexpr const char* kResult = "result";
constexpr const char* kMetrics = "metrics";
constexpr const char* kCoreGameRewards = "coregame_rewards";

// Every call that changes the player's state goes through the queue and restarts the game
// when the connection stays lost.
void Queued(ServerAPI::Callback callback, const std::string& endpoint, HttpVerb method, const Dictionary* body,
            BackendService backendService = BackendService::Api) {
    ServerAPI::CallEndpoint(std::move(callback), endpoint, method, body, {}, backendService, true, true);
}
}  // namespace

void ServerAPI::CallEndpoint(Callback, const std::string& endpoint, HttpVerb method, const engine::Dictionary* data,
                             engine::Value, BackendService backendService, bool, bool) {
    std::string body = data ? engine::ToJson(engine::Value(*data)) : "null";
    ZVDebug::Log("[ServerAPI] " + ZVTool::GetEnumString(method) + " " + endpoint + " to " +
                 ZVTool::GetEnumString(backendService) + " not sent: no request transport in this build; body " + body);
}

// Nothing is ever queued before the transport exists: the queue is empty.
void ServerAPI::ClearCallQueue() {}

size_t ServerAPI::GetQueueCount() { return 0; }

void ServerAPI::RankUpHero(const std::string& heroID, int diamondsToSpend, Callback callback) {
    Dictionary body{{kHcToSpend, diamondsToSpend}};
    Queued(std::move(callback), "/heroes/rank_up/" + heroID, HttpVerb::POST, &body);
}

void ServerAPI::UpgradeHeroSkill(const std::string& heroID, const std::string& serverSkillID, int diamondsToSpend,
                                 Callback callback) {
    Dictionary body{{kHcToSpend, diamondsToSpend}};
    Queued(std::move(callback), "/heroes/" + heroID + "/" + serverSkillID + "/level_up_skill", HttpVerb::POST, &body);
}

void ServerAPI::UpgradeTeam(const engine::Dictionary& teamUpgradeDict, Callback callback) {
    Queued(std::move(callback), "/heroes/team_upgrade", HttpVerb::POST, &teamUpgradeDict);
}

void ServerAPI::UsePotionsOnHero(const std::string& heroID, const engine::Dictionary& body, Callback callback) {
    Queued(std::move(callback), "/heroes/" + heroID + "/level_up", HttpVerb::POST, &body);
}

void ServerAPI::CraftRune(const std::string& runeID, int diamondsToSpend, Callback callback) {
    Dictionary body{{kHcToSpend, diamondsToSpend}};
    Queued(std::move(callback), "/rune/craft/" + runeID, HttpVerb::POST, &body);
}

void ServerAPI::GetAllRunes(Callback callback) { Queued(std::move(callback), "/rune", HttpVerb::GET, nullptr); }

void ServerAPI::Energy::EnergyBoost::BuyEnergy(Callback callback, bool spendEnergyTokens) {
    Dictionary body{{"hard_currency_backup", !spendEnergyTokens}, {kFromAd, false}};
    Queued(std::move(callback), "/player/energy/buy", HttpVerb::POST, &body);
}

void ServerAPI::Energy::FreeEnergy::CollectFreeEnergy(Callback callback, const std::string&) {
    Dictionary body{{kFromAd, true}};
    Queued(std::move(callback), "/player/energy/buy", HttpVerb::POST, &body);
}

void ServerAPI::Energy::FreeTimeStone::CollectFreeTimeStones(Callback callback) {
    Dictionary body{{kFromAd, true}};
    Queued(std::move(callback), "/player/time_stones/buy", HttpVerb::POST, &body);
}

void ServerAPI::Energy::TimeStoneBoost::BuyTimeStones(Callback callback, int diamondsToSpend) {
    Dictionary body{{kHcToSpend, diamondsToSpend}, {kFromAd, false}};
    Queued(std::move(callback), "/player/time_stones/buy", HttpVerb::POST, &body);
}

void ServerAPI::EventEnergy::BuyEventEnergy(const std::string& eventID, Callback callback) {
    Dictionary body{{kEventId, eventID}, {kFromAd, false}};
    Queued(std::move(callback), "/player/event_energy/buy", HttpVerb::POST, &body);
}

void ServerAPI::EventEnergy::FreeEnergy::CollectFreeEnergy(Callback callback, const std::string& eventID) {
    Dictionary body{{kEventId, eventID}, {kFromAd, true}};
    Queued(std::move(callback), "/player/event_energy/buy", HttpVerb::POST, &body);
}

void ServerAPI::CoreGame::StartAutoBattleStage(int areaIndex, int difficultyIndex, int stageIndex, int numberOfBattles,
                                               Callback callback) {
    Dictionary body{{"area_number", areaIndex},
                    {"difficulty", difficultyIndex},
                    {kStageNumber, stageIndex},
                    {kNumBattles, numberOfBattles}};
    Queued(std::move(callback), "/stage/auto_battle", HttpVerb::POST, &body);
}

void ServerAPI::Tournament::SubmitScore(const std::string& tournamentDate, int score, const std::string& gameResult,
                                        const engine::Dictionary& metrics, Callback callback) {
    Dictionary body{{"tournament_date", tournamentDate}, {"score", score}, {kResult, gameResult}, {kMetrics, metrics}};
    Queued(std::move(callback), "/tournament/submit_score", HttpVerb::POST, &body, BackendService::Tournament);
}

void ServerAPI::Gauntlet::CompleteStage(const std::string& stageID, const std::string& result,
                                        const engine::Dictionary& rewardDrops, const engine::Dictionary& metrics,
                                        Callback callback) {
    Dictionary body{{"id", stageID}, {kResult, result}, {kCoreGameRewards, rewardDrops}, {kMetrics, metrics}};
    Queued(std::move(callback), "/gauntlet/stage/complete", HttpVerb::POST, &body);
}

void ServerAPI::Dungeon::StartDungeonAutoBattleStage(const std::string& dungeonDay,
                                                     const DungeonStageInfo& dungeonStageInfo, int numBattles,
                                                     Callback callback) {
    Dictionary body{{"dungeon_day", dungeonDay},
                    {"world_id", dungeonStageInfo.DungeonId},
                    {kStageNumber, dungeonStageInfo.StageIndex},
                    {kNumBattles, numBattles}};
    Queued(std::move(callback), "/dungeon/auto_battle", HttpVerb::POST, &body);
}

void ServerAPI::GeneralizedEvents::StartAutoBattleStage(const std::string& eventID, int chapterIndex,
                                                        const std::string& chapterID, int stageIndex,
                                                        const std::string& stageID, int numBattles,
                                                        Callback callback) {
    Dictionary body{{kEventId, eventID},          {"chapter_id", chapterID}, {"chapter_number", chapterIndex},
                    {kStageNumber, stageIndex},   {"stage_id", stageID},     {kNumBattles, numBattles}};
    Queued(std::move(callback), "/generalized_event/auto_battle", HttpVerb::POST, &body);
}

void ServerAPI::GeneralizedEvents::CompleteGeneralizedEvents(const std::string& eventID, int chapterIndex,
                                                             const std::string& chapterID, int stageIndex,
                                                             const std::string& stageID, int starsReceived,
                                                             const std::string& result,
                                                             const engine::Dictionary& metrics, Callback callback) {
    Dictionary body{{kEventId, eventID},
                    {"chapter_id", chapterID},
                    {"chapter_number", chapterIndex},
                    {kStageNumber, stageIndex},
                    {"stage_id", stageID},
                    {"stars", starsReceived},
                    {kCoreGameRewards, Dictionary()},  // the event request never carries rewards
                    {kResult, result},
                    {kMetrics, metrics}};
    Queued(std::move(callback), "/generalized_event/stage/complete", HttpVerb::POST, &body);
}
