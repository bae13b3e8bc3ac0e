// The catalogue's battle, dungeon, tournament, battle-pass, gauntlet and event rows.
#include "src/foundation/ZVTime.h"
#include "src/net/ServerEndpointCall.h"

using engine::Dictionary;
using namespace ServerEndpoint;

namespace {
// These keys recur in several request bodies below. Sharing one spelling keeps a start request and
// its matching completion from drifting apart; changing a value here changes what every body that
// uses it sends.
constexpr const char* kStageNumber = "stage_number";
constexpr const char* kNumBattles = "num_battles";
constexpr const char* kResult = "result";
constexpr const char* kMetrics = "metrics";
constexpr const char* kCoreGameRewards = "coregame_rewards";
constexpr const char* kTeam = "team";

// Both views are copied into strings before joining, because string_view has no operator+ of its
// own in the usual standards. The result owns its text and does not depend on the arguments
// afterwards.
std::string Path(std::string_view root, std::string_view suffix) { return std::string(root) + std::string(suffix); }
}  // namespace

// ---- campaign and chest quests -------------------------------------------------------------

void ServerAPI::CoreGame::StartCampaignStage(const std::string& areaID, int areaIndex, int difficultyIndex,
                                             const std::string& stageID, int stageIndex,
                                             const std::vector<const HeroData*>& heroData, Callback callback) {
    // Area and stage each go out twice, as an id and as a number. The numbers are sent exactly as
    // passed, unlike the level number of a chest quest, which is shifted by one. The team holds
    // uuids filtered by TeamUuids, so an empty slot in heroData is dropped instead of being sent
    // as a blank.
    Dictionary body{{"area_id", areaID},       {"area_number", areaIndex}, {"difficulty", difficultyIndex},
                    {"stage_id", stageID},     {kStageNumber, stageIndex}, {kTeam, TeamUuids(heroData)}};
    Queued(std::move(callback), Path(BASE_STAGE_PATH, "/start"), HttpVerb::POST, &body);
}

// Names the stage by area, difficulty and stage number alone: unlike the start request it sends
// neither ids nor team, so the caller must keep the same three numbers from start to finish. The
// result, the stars and the drops are passed on as given, with no check here that they agree with
// each other.
void ServerAPI::CoreGame::EndStage(int areaIndex, int difficultyIndex, const std::string& result, int stageIndex,
                                   int starsReceived, const Dictionary& rewardDrops, const Dictionary& metrics,
                                   Callback callback) {
    Dictionary body{{"area_number", areaIndex}, {"difficulty", difficultyIndex}, {kResult, result},
                    {kStageNumber, stageIndex}, {"stars", starsReceived},        {kCoreGameRewards, rewardDrops},
                    {kMetrics, metrics}};
    Queued(std::move(callback), Path(BASE_STAGE_PATH, "/complete"), HttpVerb::POST, &body);
}

// One request covers the whole batch, with the count in "num_battles". The body has no team, and
// the count is not range-checked here, so a caller has to limit it beforehand.
void ServerAPI::CoreGame::StartAutoBattleStage(int areaIndex, int difficultyIndex, int stageIndex, int numberOfBattles,
                                               Callback callback) {
    Dictionary body{{"area_number", areaIndex},
                    {"difficulty", difficultyIndex},
                    {kStageNumber, stageIndex},
                    {kNumBattles, numberOfBattles}};
    Queued(std::move(callback), Path(BASE_STAGE_PATH, "/auto_battle"), HttpVerb::POST, &body);
}

// Uses the same three stage numbers as EndStage, plus the price in hard currency, so the reset
// applies to one stage at one difficulty.
void ServerAPI::CoreGame::StageAttemptReset(int areaIndex, int difficultyIndex, int stageIndex,
                                            int hardCurrencyToSpend, Callback callback) {
    Dictionary body{{"area_number", areaIndex},
                    {"difficulty", difficultyIndex},
                    {kStageNumber, stageIndex},
                    {kHcToSpend, hardCurrencyToSpend}};
    Queued(std::move(callback), Path(BASE_STAGE_PATH, "/reset_count"), HttpVerb::POST, &body);
}

void ServerAPI::CoreGame::StartChestQuest(const std::string& levelID, int levelNum, int slotID,
                                          const std::vector<const HeroData*>& heroData, Callback callback) {
    // The caller counts levels from one lower than the request does: levelNum 0 is sent as
    // level_number 1, and 4 as 5. Callers must therefore not add the one themselves. The slot is
    // not shifted.
    Dictionary body{{"level_id", levelID}, {"level_number", levelNum + 1}, {"slot", slotID}, {kTeam, TeamUuids(heroData)}};
    Queued(std::move(callback), Path(CHEST_QUEST_PATH, "/level/start"), HttpVerb::POST, &body);
}

// The level is not repeated here: the quest is identified by its uuid, sent as "id", together with
// the slot it was started from.
void ServerAPI::CoreGame::EndChestQuest(const std::string& uuid, const std::string& result, int slotID,
                                        Callback callback) {
    Dictionary body{{"slot", slotID}, {"id", uuid}, {kResult, result}};
    Queued(std::move(callback), Path(CHEST_QUEST_PATH, "/level/complete"), HttpVerb::POST, &body);
}

// ---- dungeons ------------------------------------------------------------------------------

void ServerAPI::Dungeon::StartDungeon(const std::string& dungeonDay, const std::string& dungeonId, int stageIndex,
                                      const std::string& stageDesignId, const std::vector<const HeroData*>& heroData,
                                      Callback callback) {
    // The request names differ from the parameter names: dungeonId goes out as "world_id" and
    // stageDesignId as "stage_id". Both are strings, so swapping them would still compile.
    Dictionary body{{"dungeon_day", dungeonDay}, {"world_id", dungeonId}, {kStageNumber, stageIndex},
                    {"stage_id", stageDesignId}, {kTeam, TeamUuids(heroData)}};
    // PATH_ROOT is looked up in the enclosing class first, so the same name stands for a different
    // root in Dungeon, Tournament, SeasonalRewards and the other groups. Moving a method to
    // another group changes its address without a compile error.
    Queued(std::move(callback), Path(PATH_ROOT, "/stage/start"), HttpVerb::POST, &body);
}

// Repeats the day, world and stage number of the start request but leaves out "stage_id" and the
// team. Neither stars nor drops are reported, in contrast to a campaign stage.
void ServerAPI::Dungeon::CompleteDungeon(const std::string& dungeonDay, const std::string& dungeonId, int stageIndex,
                                         const std::string& result, const Dictionary& metrics, Callback callback) {
    Dictionary body{{"dungeon_day", dungeonDay}, {"world_id", dungeonId}, {kStageNumber, stageIndex},
                    {kResult, result},           {kMetrics, metrics}};
    Queued(std::move(callback), Path(PATH_ROOT, "/stage/complete"), HttpVerb::POST, &body);
}

// The dungeon form of the campaign auto battle: day and world take the place of area and
// difficulty, and the count is again sent unchecked.
void ServerAPI::Dungeon::StartDungeonAutoBattleStage(const std::string& dungeonDay, const std::string& dungeonId,
                                                     int stageIndex, int numBattles, Callback callback) {
    Dictionary body{{"dungeon_day", dungeonDay},
                    {"world_id", dungeonId},
                    {kStageNumber, stageIndex},
                    {kNumBattles, numBattles}};
    Queued(std::move(callback), Path(PATH_ROOT, "/auto_battle"), HttpVerb::POST, &body);
}

void ServerAPI::Dungeon::ResetDungeonAttempts(bool spendTowerAttemptTokens, Callback callback) {
    // The flag is inverted on the way out: spending tokens (true) sends hard_currency_backup
    // false, and declining them (false) sends true. Passing the parameter straight through would
    // charge the wrong currency.
    Dictionary body{{"hard_currency_backup", !spendTowerAttemptTokens}};
    Queued(std::move(callback), Path(PATH_ROOT, "/reset_attempts"), HttpVerb::POST, &body);
}

// ---- tournaments and the battle pass -------------------------------------------------------

void ServerAPI::Tournament::GetTournamentInfo(bool getLeaderboard, const DateTimeOffset& leaderboardLastUpdateTime,
                                              Callback callback) {
    // The time of the caller's last leaderboard update is sent as text in the format of ZVTime,
    // next to the flag that asks for the leaderboard. Carrying these two values is why this read
    // is a POST with a body.
    Dictionary body{{"get_leaderboard", getLeaderboard},
                    {"last_poll_time", ZVTime::GetServerDateTimeOffsetString(leaderboardLastUpdateTime)}};
    // Uses QueuedNoRestart, while the other tournament calls use Queued. Each call in this group
    // also names BackendService::Tournament; leaving that argument out still compiles, as the
    // calls of the other groups show, so a new tournament call must add it by hand.
    QueuedNoRestart(std::move(callback), std::string(PATH_ROOT), HttpVerb::POST, &body, BackendService::Tournament);
}

// The suffix ends in a slash and the encoded id follows it directly. Only the id is encoded, since
// encoding the joined path would escape its slashes as well.
void ServerAPI::Tournament::GetTournamentPlayer(const std::string& playerId, Callback callback) {
    Queued(std::move(callback), Path(PATH_ROOT, "/player_info/") + Encoded(playerId), HttpVerb::GET, nullptr,
           BackendService::Tournament);
}

// The purchase type is a free string here; it is forwarded without being compared with a list of
// known kinds.
void ServerAPI::Tournament::PurchaseAttempt(const std::string& purchaseType, Callback callback) {
    Dictionary body{{"purchase_type", purchaseType}};
    Queued(std::move(callback), Path(PATH_ROOT, "/purchase_attempt"), HttpVerb::POST, &body, BackendService::Tournament);
}

// Sends no body, so the request itself does not say which tournament is being claimed.
void ServerAPI::Tournament::ClaimRewards(Callback callback) {
    Queued(std::move(callback), Path(PATH_ROOT, "/claim_rewards"), HttpVerb::POST, nullptr, BackendService::Tournament);
}

// The team is the whole request. Unlike campaign and dungeon starts, no stage is named.
void ServerAPI::Tournament::StartTournamentStage(const std::vector<const HeroData*>& heroData, Callback callback) {
    Dictionary body{{kTeam, TeamUuids(heroData)}};
    Queued(std::move(callback), Path(PATH_ROOT, "/start"), HttpVerb::POST, &body, BackendService::Tournament);
}

// The score carries the date of its tournament, so the caller should keep the date the run was
// started under and not read it afresh at the end, when the current tournament may be another one.
void ServerAPI::Tournament::SubmitScore(const std::string& tournamentDate, int score, const std::string& gameResult,
                                        const Dictionary& metrics, Callback callback) {
    Dictionary body{{"tournament_date", tournamentDate}, {"score", score}, {kResult, gameResult}, {kMetrics, metrics}};
    Queued(std::move(callback), Path(PATH_ROOT, "/submit_score"), HttpVerb::POST, &body, BackendService::Tournament);
}

// The root path is used with no suffix, so it is converted to a string directly instead of going
// through Path.
void ServerAPI::SeasonalRewards::GetStatus(Callback callback) {
    Queued(std::move(callback), std::string(PATH_ROOT), HttpVerb::GET, nullptr);
}

void ServerAPI::SeasonalRewards::SkipTier(int tier, Callback callback) {
    Dictionary body{{"tier", tier}};
    Queued(std::move(callback), Path(PATH_ROOT, "/skip"), HttpVerb::POST, &body);
}

// One call claims one side of one tier. Taking both the free and the other reward of tier 3 needs
// two calls, (3, true) and (3, false).
void ServerAPI::SeasonalRewards::ClaimRewards(int tier, bool isFreeReward, Callback callback) {
    Dictionary body{{"tier", tier}, {"is_free_reward", isFreeReward}};
    Queued(std::move(callback), Path(PATH_ROOT, "/claim"), HttpVerb::POST, &body);
}

// Needs no tier or flag, and so sends no body, unlike the claim for a single tier.
void ServerAPI::SeasonalRewards::ClaimAllRewards(Callback callback) {
    Queued(std::move(callback), Path(PATH_ROOT, "/claim_all"), HttpVerb::POST, nullptr);
}

// ---- the gauntlet --------------------------------------------------------------------------

std::string_view ServerAPI::Gauntlet::GetNodeTypePath(std::string_view nodeType) {
    // Both merchant kinds share one path, and the callers below do not put the node type in their
    // bodies, so for these two the request differs only by the node's id. The comparison is exact,
    // including case.
    if (nodeType == "soft_currency_merchant" || nodeType == "hard_currency_merchant") return PATH_MERCHANT;
    if (nodeType == "tavern") return PATH_TAVERN;
    if (nodeType == "vault") return PATH_VAULT;
    // An unknown type gives an empty view, not an error. Joined by Path, it leaves just the
    // suffix, such as "/opened", so a new node type needs its own branch above before the node
    // calls can use it.
    return {};
}

void ServerAPI::Gauntlet::StartGauntlet(Callback callback) {
    Queued(std::move(callback), Path(PATH_ROOT, "/start"), HttpVerb::POST, nullptr);
}

// Takes a ready list of uuids, where the other stage starts take heroes. TeamUuids is not applied
// here, so blank entries must be removed by the caller.
void ServerAPI::Gauntlet::StartStage(const std::string& stageID, const engine::List& heroTeamUUIDs, Callback callback) {
    Dictionary body{{"id", stageID}, {kTeam, heroTeamUUIDs}};
    Queued(std::move(callback), Path(PATH_STAGE, "/start"), HttpVerb::POST, &body);
}

// The stage is identified by the same id as in StartStage, with no index beside it. The drops are
// reported here, as for campaign stages.
void ServerAPI::Gauntlet::CompleteStage(const std::string& stageID, const std::string& result,
                                        const Dictionary& rewardDrops, const Dictionary& metrics, Callback callback) {
    Dictionary body{{"id", stageID}, {kResult, result}, {kCoreGameRewards, rewardDrops}, {kMetrics, metrics}};
    Queued(std::move(callback), Path(PATH_STAGE, "/complete"), HttpVerb::POST, &body);
}

// nodeType only chooses the path; the id, the chosen slot and the price make up the body. A
// "tavern" node goes to PATH_TAVERN followed by "/selection".
void ServerAPI::Gauntlet::SelectNode(const std::string& nodeType, const std::string& id, int slotIndex,
                                     int diamondsToSpend, Callback callback) {
    Dictionary body{{"id", id}, {"slot", slotIndex}, {kHcToSpend, diamondsToSpend}};
    Queued(std::move(callback), Path(GetNodeTypePath(nodeType), "/selection"), HttpVerb::POST, &body);
}

// A reshuffle states how it is paid for as a purchase type, whereas a selection states an amount
// of diamonds.
void ServerAPI::Gauntlet::ShuffleNode(const std::string& nodeType, const std::string& id,
                                      const std::string& purchaseType, Callback callback) {
    Dictionary body{{"id", id}, {"purchase_type", purchaseType}};
    Queued(std::move(callback), Path(GetNodeTypePath(nodeType), "/reshuffle"), HttpVerb::POST, &body);
}

// Reports the node by id alone; no slot or price is involved at this step.
void ServerAPI::Gauntlet::OpenNode(const std::string& nodeType, const std::string& id, Callback callback) {
    Dictionary body{{"id", id}};
    Queued(std::move(callback), Path(GetNodeTypePath(nodeType), "/opened"), HttpVerb::POST, &body);
}

// ---- generalized events --------------------------------------------------------------------

void ServerAPI::GeneralizedEvents::StartStage(const std::string& eventID, int chapterIndex, const std::string& chapterID,
                                              int stageIndex, const std::string& stageID,
                                              const std::vector<const HeroData*>& heroData, Callback callback) {
    // The chapter and the stage each go out as an id and a number, both sent unshifted. The
    // parameters alternate int and string, which lets the compiler catch most swaps, but eventID
    // has no number to go with it.
    Dictionary body{{kEventId, eventID},        {"chapter_id", chapterID}, {"chapter_number", chapterIndex},
                    {kStageNumber, stageIndex}, {"stage_id", stageID},     {kTeam, TeamUuids(heroData)}};
    Queued(std::move(callback), Path(PATH_ROOT, "/stage/start"), HttpVerb::POST, &body);
}

void ServerAPI::GeneralizedEvents::CompleteGeneralizedEvents(const std::string& eventID, int chapterIndex,
                                                             const std::string& chapterID, int stageIndex,
                                                             const std::string& stageID, int starsReceived,
                                                             const std::string& result, const Dictionary& metrics,
                                                             Callback callback) {
    // Takes no drops parameter, unlike EndStage, yet still sends the rewards key with an empty
    // dictionary, so the body keeps the same rewards field as the campaign and gauntlet
    // completions. The event, chapter and stage fields match those of StartStage and must describe
    // the same stage.
    Dictionary body{{kEventId, eventID},
                    {"chapter_id", chapterID},
                    {"chapter_number", chapterIndex},
                    {kStageNumber, stageIndex},
                    {"stage_id", stageID},
                    {"stars", starsReceived},
                    {kCoreGameRewards, Dictionary()},  // the event request never carries rewards
                    {kResult, result},
                    {kMetrics, metrics}};
    Queued(std::move(callback), Path(PATH_ROOT, "/stage/complete"), HttpVerb::POST, &body);
}

void ServerAPI::GeneralizedEvents::StartAutoBattleStage(const std::string& eventID, int chapterIndex,
                                                        const std::string& chapterID, int stageIndex,
                                                        const std::string& stageID, int numBattles,
                                                        Callback callback) {
    // The same event, chapter and stage fields as StartStage, with the number of battles in place
    // of the team.
    Dictionary body{{kEventId, eventID},        {"chapter_id", chapterID}, {"chapter_number", chapterIndex},
                    {kStageNumber, stageIndex}, {"stage_id", stageID},     {kNumBattles, numBattles}};
    Queued(std::move(callback), Path(PATH_ROOT, "/auto_battle"), HttpVerb::POST, &body);
}
