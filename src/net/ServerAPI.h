#pragma once
// The one door to the game's servers: one static method per endpoint, grouped by feature,
// all funnelled through CallEndpoint.
//
// This build has no request transport yet: CallEndpoint logs the call it would send and
// drops it, so no reply (and no callback) ever arrives and nothing waits in the queue. With
// the build switches as set, nothing at start-up or battle start needs a reply; the flows
// that do (upgrades, purchases, auto-battles) complete once the transport exists.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"
#include "src/net/ServerResponse.h"

struct DungeonStageInfo;

ZV_ENUM(BackendService, int, Api = 0, Chat = 1, Tournament = 2)
ZV_ENUM(HttpVerb, int, GET = 0, POST = 1)

class ServerAPI : public Singleton<ServerAPI> {
public:
    using Callback = std::function<void(const ServerResponse&)>;

    /// Sends one call to `backendService` (see the class comment for this build).
    static void CallEndpoint(Callback callback, const std::string& endpoint, HttpVerb method,
                             const engine::Dictionary* data, engine::Value parcel, BackendService backendService,
                             bool useQueue, bool forceRestartOnQueuingNoInternet);
    /// Raised with every reply of CallEndpoint, before the caller's callback.
    static inline engine::Event<const ServerResponse&> OnServerResponse;
    /// Empties the queue of waiting queued requests (the one in flight goes on).
    static void ClearCallQueue();
    /// Calls in the request queue, the one in flight included.
    static size_t GetQueueCount();

    // ---- heroes and runes --------------------------------------------------------------
    static void RankUpHero(const std::string& heroID, int diamondsToSpend, Callback callback);
    static void UpgradeHeroSkill(const std::string& heroID, const std::string& serverSkillID, int diamondsToSpend,
                                 Callback callback);
    static void UpgradeTeam(const engine::Dictionary& teamUpgradeDict, Callback callback);
    static void UsePotionsOnHero(const std::string& heroID, const engine::Dictionary& body, Callback callback);
    static void CraftRune(const std::string& runeID, int diamondsToSpend, Callback callback);
    static void GetAllRunes(Callback callback);

    // ---- energy ----------------------------------------------------------------------------
    struct Energy {
        struct EnergyBoost {
            static void BuyEnergy(Callback callback, bool spendEnergyTokens);
        };
        struct FreeEnergy {
            static void CollectFreeEnergy(Callback callback, const std::string& unused);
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
            static void CollectFreeEnergy(Callback callback, const std::string& eventID);
        };
    };

    // ---- battles ---------------------------------------------------------------------------
    struct CoreGame {
        ZV_NESTED_ENUM(ResultEnum, int, None = 0, Pass = 1, Fail = 2, Retired = 3, Restart = 4, Win = 5)
        static void StartAutoBattleStage(int areaIndex, int difficultyIndex, int stageIndex, int numberOfBattles,
                                         Callback callback);
    };
    struct Tournament {
        /// Queued POST of {"tournament_date", "score", "result", "metrics"} to
        /// "/tournament/submit_score" on the tournament server.
        static void SubmitScore(const std::string& tournamentDate, int score, const std::string& gameResult,
                                const engine::Dictionary& metrics, Callback callback);
    };
    struct Gauntlet {
        /// Queued POST of {"id", "result", "coregame_rewards", "metrics"} to
        /// "/gauntlet/stage/complete"; `rewardDrops` maps reward names to amounts.
        static void CompleteStage(const std::string& stageID, const std::string& result,
                                  const engine::Dictionary& rewardDrops, const engine::Dictionary& metrics,
                                  Callback callback);
    };
    struct Dungeon {
        static void StartDungeonAutoBattleStage(const std::string& dungeonDay, const DungeonStageInfo& dungeonStageInfo,
                                                int numBattles, Callback callback);
    };
    struct GeneralizedEvents {
        static void StartAutoBattleStage(const std::string& eventID, int chapterIndex, const std::string& chapterID,
                                         int stageIndex, const std::string& stageID, int numBattles, Callback callback);
        /// Queued POST of {"event_id", "chapter_id", "chapter_number", "stage_number", "stage_id",
        /// "stars", "coregame_rewards" (always empty), "result", "metrics"} to
        /// "/generalized_event/stage/complete".
        static void CompleteGeneralizedEvents(const std::string& eventID, int chapterIndex,
                                              const std::string& chapterID, int stageIndex, const std::string& stageID,
                                              int starsReceived, const std::string& result,
                                              const engine::Dictionary& metrics, Callback callback);
    };
};
