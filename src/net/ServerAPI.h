#pragma once
// The one door to the game's servers. Every endpoint method (the catalogue in
// ServerEndpoints*.cpp, one static method per endpoint, grouped by feature) ends in
// CallEndpoint, which builds the URL and the headers, sends the call at once or through the
// call queue, and routes the reply first to OnServerResponse (ServerController first) and
// then to the caller's callback, successes and failures alike.
//
// The queue serialises the calls sent through it: its head is the one in flight; a 599 that
// comes back within RETRY_TIME_MAX of the call's first attempt is sent again RETRY_TIME later,
// a later one restarts the game behind the "NO_INTERNET" panel (or, for a call without the
// restart flag, reaches its caller); the next call starts TIME_BETWEEN_CALLS after a reply.
// A restart drops the queue, and every dropped call is answered with its failure (a 599), the
// one that gave up with its own reply: so each caller ends what it holds, input blockers first.
// The save does not wait for the queue; once it empties, a save is asked for, which writes
// what the replies changed. Every attempt ends: the transport's deadline turns a hung call
// into a 599.
//
// The transport is the backend installed last (ChangeProvider): ServerBackend when a server
// is configured (ServerSettings), OfflineBackend otherwise. A configured server that answers
// a call "NotServed" (the developer server, for the player's own state it does not keep) has
// it answered by the offline rules, as without a server (NotServedFallback).

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "engine/time/Time.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"
#include "src/net/IBackend.h"
#include "src/foundation/ServerResponse.h"

class HeroData;

class ServerAPI : public Singleton<ServerAPI> {
public:
    using Callback = ServerResponseCallback;

    static constexpr double RETRY_TIME = 3.0;
    static constexpr double RETRY_TIME_MAX = 30.0;
    static constexpr double TIME_BETWEEN_CALLS = 0.1;

    /// How a call travels: through the queue (see the class comment), restarting the game when
    /// the connection stays lost or handing that failure to its caller; or at once, never retried.
    enum class Delivery { Queued, QueuedNoRestart, Direct };
    /// Sends one call to `backendService` at `endpoint` (a path beginning with "/").
    static void CallEndpoint(Callback callback, const std::string& endpoint, HttpVerb method,
                             const engine::Dictionary* data, engine::Value parcel, BackendService backendService,
                             Delivery delivery);
    /// Raised with every reply of CallEndpoint, before the caller's callback.
    static engine::Event<const ServerResponse&>& OnServerResponse() { return Transport().onServerResponse; }

    /// The server's root URL (ServerSettings::Root for every service; empty offline). An
    /// unknown service logs and gives the API root.
    static std::string GetRootServerUrl(BackendService backendService);
    /// The headers of one attempt, in their fixed order: "device_type", "version", then while
    /// an account exists "player_id", "session_token", "sync_hash", "language", then
    /// "infodoc_build_number". `extra` is ignored.
    static ServerHeaders GetHeaders(const ServerHeaders* extra = nullptr);
    /// The design documents' build number sent as "infodoc_build_number" (set by the documents'
    /// check, InfoDocsUpdater); none before, which sends an empty value. Lasts the engine's run.
    static std::optional<std::string>& InfoDocBuildNumber() { return Transport().infoDocBuildNumber; }
    /// Appends a call with a complete `url` to the queue; starts it when it is the only one.
    static void QueueEndpoint(Callback callback, const std::string& url, HttpVerb method,
                              const engine::Dictionary* data, engine::Value parcel, bool forceRestartOnNoInternet,
                              BackendService service = BackendService::Api);
    /// Starts (or restarts) the head of the queue.
    void GetNextCall();
    /// Drops every queued call, the one in flight included (its reply is then ignored), and
    /// answers each, in queue order, with a 599 kDroppedCall: no caller waits for good.
    static void ClearCallQueue();
    /// The message of the reply that a dropped call gets.
    static constexpr std::string_view kDroppedCall = "Not sent: the game restarts";
    /// Calls in the queue, the one in flight included.
    static size_t GetQueueCount();
    /// Passes ServerResponse("", 200, "", responseData, sender) to `callback` at once; no
    /// request, no listener.
    static void DummyResponse(const engine::Dictionary* responseData, const Callback& callback, engine::Value sender);
    /// Replaces the transport for every later attempt, queued calls included; null has the next
    /// call make the one ServerSettings asks for.
    static void ChangeProvider(std::shared_ptr<IBackend> newBackend);
    /// The transport in use; made from ServerSettings on first use (a configured server behind
    /// NotServedFallback, else OfflineBackend).
    static IBackend& CurrentBackend();
    /// Sends `serverRequest` after `initialWaitTime` seconds and again `waitTime` seconds after
    /// each reply whose "_error" value is in `retryErrorCodes`, at most `retries` times more;
    /// then `onComplete` gets the last reply.
    static void CallWithRetry(std::function<void(Callback)> serverRequest, std::set<int> retryErrorCodes,
                              Callback onComplete, int retries, double waitTime, double initialWaitTime);
    /// The same for one error value.
    static void CallWithRetry(std::function<void(Callback)> serverRequest, int retryErrorCode, Callback onComplete,
                              int retries, double waitTime, double initialWaitTime);
    /// The crash report: one POST straight to the transport at ZVConst::CRASH_LOG_URL, with no
    /// headers, callback, queue or listener. Nothing calls it.
    static void CallDataDogCrashReporting(const std::string& condition, const std::string& message);

    /// The "team" value of a request: the uuids of the given heroes in order, absent and
    /// empty ones left out.
    static engine::List TeamUuids(const std::vector<const HeroData*>& heroData);

    // ---- heroes, runes, inbox and tutorials (ServerEndpointsHeroes.cpp) -------------------
    static void GetAllUnlockedHeroData(Callback callback);
    static void GetSingleHeroData(const std::string& heroUuid, Callback callback);
    static void CraftRune(const std::string& runeID, int diamondsToSpend, Callback callback);
    static void GetAllRunes(Callback callback);
    static void RankUpHero(const std::string& heroID, int diamondsToSpend, Callback callback);
    /// Also unlocks shard dust on a success holding "shard_dust_unlocked"; only successes
    /// reach the caller.
    static void StarUpHero(const std::string& heroID, int diamondsToSpend, int numStars, Callback callback);
    static void DustHeroShards(const engine::Dictionary& heroesToDust, Callback callback);
    static void EquipHero(const std::string& heroID, const std::string& runeID, int slotIndex, Callback callback);
    static void UpgradeHeroSkill(const std::string& heroID, const std::string& serverSkillID, int diamondsToSpend,
                                 Callback callback);
    static void UsePotionsOnHero(const std::string& heroID, const engine::Dictionary& body, Callback callback);
    static void GetAllPotionData(Callback callback);
    static void UpgradeTeam(const engine::Dictionary& teamUpgradeDict, Callback callback);
    static void OpenInbox(Callback callback);
    static void CollectInboxReward(const std::string& messageId, Callback callback);
    static void StartTutorial(const std::string& tutorialID, Callback callback);
    static void CompleteTutorial(const std::string& tutorialID, int duration, Callback callback);

    // ---- the groups; each method sends its catalogue row -----------------------------------
    struct General {
        static void Time(Callback callback);
        /// The server's variables, as "sync_data"."server_vars" (ServerController applies them).
        static void ServerVars(Callback callback);
        static void ValidateInfoDocs(const engine::Dictionary& infoDocHashes, Callback callback);
    };
    struct Player {
        static constexpr std::string_view PATH_ROOT = "/account";
        /// "timezone" is the offset as a time-span text ("02:00:00", "-05:00:00").
        static void CreateAccount(int timezoneOffsetMinutes, Callback callback);
        static void RegisterAccount(const std::string& email, const std::string& deviceCode, Callback callback);
        static void ConfirmAccountRegister(const std::string& confirmationCode, const std::string& deviceCode,
                                           Callback callback);
        static void LoginAuth(const std::string& email, const std::string& deviceCode, Callback callback);
        static void LoginNoAuth(const std::string& email, const std::string& deviceCode, Callback callback);
        static void ConfirmLoginAuth(const std::string& email, const std::string& confirmationCode,
                                     const std::string& deviceCode, Callback callback);
        static void ConfirmLoginNoAuth(const std::string& email, const std::string& confirmationCode,
                                       const std::string& deviceCode, Callback callback);
        static void Sync(Callback callback);
        static void EditPlayerName(const std::string& newName, Callback callback);
        static void EditPlayerIcon(const std::string& newIcon, Callback callback);
        static void PlayerInfo(const std::string& playerCode, Callback callback);
        static void SetClientSettings(int aimerGesture, Callback callback);
        static void SocialMediaLinkClicked(const std::string& socialMediaPlatform);
    };
    struct Energy {
        struct EnergyBoost {
            static void BuyEnergy(Callback callback, bool spendEnergyTokens);
        };
        struct FreeEnergy {
            static void CollectFreeEnergy(Callback callback, const std::string& additionalInfo);
        };
        struct FreeTimeStone {
            static void CollectFreeTimeStones(Callback callback);
        };
        struct TimeStoneBoost {
            static void BuyTimeStones(Callback callback, int diamondsToSpend);
        };
    };
    struct EventEnergy {
        static void BuyEventEnergy(const std::string& eventID, Callback callback);
        struct FreeEnergy {
            static void CollectFreeEnergy(Callback callback, const std::string& additionalInfo);
        };
    };
    struct TeamCalls {
        static void UpdateTeam(const engine::Dictionary& teams, Callback callback);
    };
    struct CoreGame {
        ZV_NESTED_ENUM(ResultEnum, int, None = 0, Pass = 1, Fail = 2, Retired = 3, Restart = 4, Win = 5)
        static constexpr std::string_view BASE_STAGE_PATH = "/stage";
        static constexpr std::string_view CHEST_QUEST_PATH = "/chest_quest";
        static void StartCampaignStage(const std::string& areaID, int areaIndex, int difficultyIndex,
                                       const std::string& stageID, int stageIndex,
                                       const std::vector<const HeroData*>& heroData, Callback callback);
        static void EndStage(int areaIndex, int difficultyIndex, const std::string& result, int stageIndex,
                             int starsReceived, const engine::Dictionary& rewardDrops,
                             const engine::Dictionary& metrics, Callback callback);
        static void StartAutoBattleStage(int areaIndex, int difficultyIndex, int stageIndex, int numberOfBattles,
                                         Callback callback);
        static void StageAttemptReset(int areaIndex, int difficultyIndex, int stageIndex, int hardCurrencyToSpend,
                                      Callback callback);
        /// "level_number" is sent 1-based.
        static void StartChestQuest(const std::string& levelID, int levelNum, int slotID,
                                    const std::vector<const HeroData*>& heroData, Callback callback);
        static void EndChestQuest(const std::string& uuid, const std::string& result, int slotID, Callback callback);
    };
    struct Guild {
        /// `diamondBackup` absent is sent as null.
        static void GuildCreate(std::optional<int> diamondBackup, const std::string& name,
                                const std::string& description, const std::string& passcode,
                                const std::string& region, const std::string& iconID, int joinStageRequirement,
                                double autoKickTime, Callback callback);
        static void ChangeSettings(const std::string& description, const std::string& passcode,
                                   const std::string& region, const std::string& iconID, int joinStageRequirement,
                                   double autoKickTime, Callback callback);
        static void Join(const std::string& guildCode, const std::string& passcode, Callback callback);
        static void GetMyGuild(Callback callback);
        /// "/guild/list", with "?location_code=" and the code when one is given.
        static void Search(const std::string& locationCode, Callback callback);
        static void GetInfo(const std::string& guildCode, Callback callback);
        static void KickMember(const std::string& playerCode, Callback callback);
        /// Roles are GuildRole values: Leader 0, CoLeader 1, Elder 2, Member 3.
        static void PromoteMember(const std::string& playerCode, int roleFrom, int roleTo, Callback callback);
        static void DemoteMember(const std::string& playerCode, int roleFrom, int roleTo, Callback callback);
        static void Leave(Callback callback);
        struct GuildMessaging {
            static void GetChatMessages(int64_t lastSeenMessageId, Callback callback);
            static void PostChatMessage(const std::string& message, int64_t lastSeenMessageId, Callback callback);
        };
        struct GuildDonate {
            static void CreateRuneRequest(const std::string& runeId, int amount, Callback callback);
            static void DonateRunes(const std::string& requestID, const std::string& playerId, int numberOfRunes,
                                    Callback callback);
            static void GetMyDonatedRunes(Callback callback);
            static void GetMyRuneRequest(Callback callback);
            static void GetAllRuneRequests(Callback callback);
        };
    };
    struct Dungeon {
        static constexpr std::string_view PATH_ROOT = "/dungeon";
        static void StartDungeon(const std::string& dungeonDay, const std::string& dungeonId, int stageIndex,
                                 const std::string& stageDesignId, const std::vector<const HeroData*>& heroData,
                                 Callback callback);
        static void CompleteDungeon(const std::string& dungeonDay, const std::string& dungeonId, int stageIndex,
                                    const std::string& result, const engine::Dictionary& metrics, Callback callback);
        static void StartDungeonAutoBattleStage(const std::string& dungeonDay, const std::string& dungeonId,
                                                int stageIndex, int numBattles, Callback callback);
        static void ResetDungeonAttempts(bool spendTowerAttemptTokens, Callback callback);
    };
    struct Tournament {
        static constexpr std::string_view PATH_ROOT = "/tournament";
        /// Queued without the restart: a lost connection ends in a 599 to the caller.
        static void GetTournamentInfo(bool getLeaderboard, const DateTimeOffset& leaderboardLastUpdateTime,
                                      Callback callback);
        static void GetTournamentPlayer(const std::string& playerId, Callback callback);
        /// `purchaseType` is the server string: "ad", "tournament_attempt_tokens" or "hard_currency".
        static void PurchaseAttempt(const std::string& purchaseType, Callback callback);
        static void ClaimRewards(Callback callback);
        static void StartTournamentStage(const std::vector<const HeroData*>& heroData, Callback callback);
        static void SubmitScore(const std::string& tournamentDate, int score, const std::string& gameResult,
                                const engine::Dictionary& metrics, Callback callback);
    };
    struct SeasonalRewards {
        static constexpr std::string_view PATH_ROOT = "/seasonal_rewards";
        /// The pass's status as "sync_data"."seasonal_rewards".
        static void GetStatus(Callback callback);
        static void SkipTier(int tier, Callback callback);
        static void ClaimRewards(int tier, bool isFreeReward, Callback callback);
        static void ClaimAllRewards(Callback callback);
    };
    struct Gauntlet {
        static constexpr std::string_view PATH_ROOT = "/gauntlet";
        static constexpr std::string_view PATH_STAGE = "/gauntlet/stage";
        static constexpr std::string_view PATH_MERCHANT = "/gauntlet/merchant";
        static constexpr std::string_view PATH_TAVERN = "/gauntlet/tavern";
        static constexpr std::string_view PATH_VAULT = "/gauntlet/vault";
        /// The node path of a GauntletNodeType name; empty for stages and unknown names.
        static std::string_view GetNodeTypePath(std::string_view nodeType);
        static void StartGauntlet(Callback callback);
        static void StartStage(const std::string& stageID, const engine::List& heroTeamUUIDs, Callback callback);
        static void CompleteStage(const std::string& stageID, const std::string& result,
                                  const engine::Dictionary& rewardDrops, const engine::Dictionary& metrics,
                                  Callback callback);
        static void SelectNode(const std::string& nodeType, const std::string& id, int slotIndex, int diamondsToSpend,
                               Callback callback);
        /// `purchaseType` is the server string: "ad" or "hard_currency".
        static void ShuffleNode(const std::string& nodeType, const std::string& id, const std::string& purchaseType,
                                Callback callback);
        static void OpenNode(const std::string& nodeType, const std::string& id, Callback callback);
    };
    struct GeneralizedEvents {
        static constexpr std::string_view PATH_ROOT = "/generalized_event";
        static void StartStage(const std::string& eventID, int chapterIndex, const std::string& chapterID,
                               int stageIndex, const std::string& stageID, const std::vector<const HeroData*>& heroData,
                               Callback callback);
        /// "coregame_rewards" is always an empty map.
        static void CompleteGeneralizedEvents(const std::string& eventID, int chapterIndex,
                                              const std::string& chapterID, int stageIndex, const std::string& stageID,
                                              int starsReceived, const std::string& result,
                                              const engine::Dictionary& metrics, Callback callback);
        static void StartAutoBattleStage(const std::string& eventID, int chapterIndex, const std::string& chapterID,
                                         int stageIndex, const std::string& stageID, int numBattles, Callback callback);
    };
    struct Store {
        static void StoreList(Callback callback);
        static void DailyDeals(Callback callback);
        static void RefreshDailyDeals(const std::vector<std::string>& productCategories, Callback callback);
        static void BuyDailyDeal(const std::string& productCategory, const std::string& productId,
                                 int diamondsToSpend, Callback callback);
        static void ClaimDailyLoginReward(Callback callback);
        static void BuyChest(const std::string& productID, bool isBulkPurchase, Callback callback, bool useChestKeys);
        static void BuyHardCurrencyProduct(const std::string& productID, Callback callback);
        static void BuyTimeStoneExchange(const std::string& productId, Callback callback);
        static void WatchAd(Callback callback);
        static void CollectFreeChest(const std::string& productID, Callback callback);
        static void CollectAdChest(const std::string& productID, Callback callback);
        static void BuySequentialBundle(const std::string& productId, Callback callback);
        static void CollectFreeBundle(const std::string& productId, Callback callback);
    };
    struct Objectives {
        static void ObjectiveList(Callback callback);
        static void ClaimObjective(const std::string& id, bool isDaily, Callback callback);
    };
    struct Analytics {
        static constexpr std::string_view PATH_ROOT = "/analytics";
        static void UpgradeButtonUsed();
        static void UpgradeActionTaken();
        // Hooks that send nothing in this build.
        static void Heartbeat() {}
        static void SetMilestone(const std::string&) {}
        static void DeviceInfo(const std::string&, const std::string&) {}
        static void RateGame(const std::string&, const std::string&) {}
        static void AdVideoStart(const std::string&, const std::string&, const std::string&) {}
        static void AdVideoFinish(const std::string&, const std::string&, const std::string&, const std::string&) {}
        static void AdVideoPaid(const std::string&, const engine::Dictionary&) {}
        static void AdVideoNoFill(const std::string&) {}
        static void AdVideoRequest(const std::string&) {}
    };

private:
    struct QueuedCall;
    /// Completes the head: removes it, schedules the next and routes the reply.
    void Complete(const std::shared_ptr<QueuedCall>& call, const ServerResponse& reply);
    void OnQueuedReply(const std::shared_ptr<QueuedCall>& call, const ServerResponse& reply);
    /// Answers calls taken out of the queue: the head with `headReply` when given, every
    /// other with a 599 kDroppedCall.
    static void AnswerDropped(std::deque<std::shared_ptr<QueuedCall>> dropped, const ServerResponse* headReply);
    static Callback Route(Callback callback);

    std::deque<std::shared_ptr<QueuedCall>> callQueue_;

    // The transport and the reply listeners last the engine's run, through restarts.
    struct TransportState {
        std::shared_ptr<IBackend> backend;
        engine::Event<const ServerResponse&> onServerResponse;
        std::optional<std::string> infoDocBuildNumber;
    };
    static TransportState& Transport() { return engine::RunState::Current().Get<TransportState>(); }
};
