#pragma once
// The one place where game code reports analytics: features call its Log operations and it
// raises plain events for the sinks (AnalyticsSinks.h). It also keeps the once-per-install
// markers of the campaign events as device preferences ("analytics_event_" + the name).
// Nothing of it reaches the game's server or leaves the machine.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/foundation/GameType.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"
#include "src/net/ServerAPI.h"

/// What a battle reports with its progression: its turns and stars so far and each hero's id
/// number and level, in team order (the battle builds it: BattleAnalytics.h).
struct BattleProgressStats {
    struct Hero {
        int heroIdNum = 0;
        int level = 0;
    };
    int turns = 0;
    int stars = 0;
    std::vector<Hero> heroes;
};

ZV_ENUM(AnalyticEvent, int, PayUsers = 0, DiamondSpent = 1, AdWatched = 2, FirstTutorialComplete = 3,
        FirstGameComplete = 4, FirstDungeonComplete = 5, Area1Complete = 6, Area2Complete = 7, Area3Complete = 8,
        Area4Complete = 9, Area5Complete = 10, Area6Complete = 11, Area7Complete = 12, Area8Complete = 13,
        SaveFileLoadFailed = 14)
ZV_ENUM(ProgressionType, int, Start = 0, Complete = 1, Fail = 2, Retired = 3, Undefined = 4)
ZV_ENUM(ResourceType, int, Diamonds = 0, Gold = 1, GuildTokens = 2, Shards = 3)
ZV_ENUM(ResourceItemType, int, Chest = 0, Craft = 1, BuyGear = 2, GearRank = 3, BuyShard = 4, AddStar = 5, Unknown = 6,
        Reward = 7, Purchase = 8)

/// A completed real-money purchase as the hub reports it: the product's currency code and
/// decimal price, the name of its real-money item (the service's item type and id) and the
/// platform's receipt.
struct AnalyticsPurchase {
    std::string currencyCode;
    double price = 0;
    std::string itemName;
    std::string receipt;
};

class ExternalAnalyticsController;
class EngineAnalyticsController;

class AnalyticsController : public MonoSingleton<AnalyticsController> {
public:
    AnalyticsController();
    ~AnalyticsController() override;

    /// event name, value
    engine::Event<const std::string&, double> DesignEvent;
    /// resource, amount, item type, item name
    engine::Event<ResourceType, double, ResourceItemType, const std::string&> ResourceSourceEvent;
    engine::Event<ResourceType, double, ResourceItemType, const std::string&> ResourceSinkEvent;
    /// game type, area id, stage id, progression type
    engine::Event<GameType, const std::string&, const std::string&, ProgressionType> ProgressionEvent;
    engine::Event<AnalyticEvent, const engine::Dictionary&> CampaignEvent;
    engine::Event<const AnalyticsPurchase&> IAPPurchasedEvent;

    void LogDesignEvent(const std::string& logString, double value);
    void LogProgressionEvent(GameType gameType, const std::string& areaID, const std::string& stageID,
                             ProgressionType progressionType);
    /// Raises ProgressionEvent, then the per-battle design events of LogProgressionStats.
    void LogProgression(ProgressionType progressionType, GameType gameType, const std::string& areaID,
                        const std::string& stageID, const BattleProgressStats& stats);
    /// For Complete and Fail with heroes and a battle of at least 2 turns: "CoreGameStats." +
    /// game type + progression + "." + area + "-" + stage, then ".HeroId" and ".HeroLevel" per
    /// hero, ".Stars", ".PlayerLevel" and ".Turns" as design events.
    void LogProgressionStats(ProgressionType progressionType, GameType gameType, const std::string& areaID,
                             const std::string& stageID, const BattleProgressStats& stats);
    /// Raises CampaignEvent; absent arguments become an empty dictionary.
    void LogCampaignEvent(AnalyticEvent analyticEvent, const engine::Dictionary* args = nullptr);
    /// LogCampaignEvent once per install: the marker is set before the event is raised.
    void LogUniqueCampaignEvent(AnalyticEvent analyticEvent, const engine::Dictionary* args = nullptr);
    /// The purchase listener: PayUsers once per install, then IAPPurchasedEvent. The store,
    /// which owns the purchases, hands each granted one here.
    void IAPPurchasedHandler(const AnalyticsPurchase& purchase);

    static bool IsEventTracked(AnalyticEvent analyticEvent);
    static void SetEventAsTracked(AnalyticEvent analyticEvent);
    static void RemoveTrackedEvent(AnalyticEvent analyticEvent);
    /// "analytics_event_" followed by the event's name.
    static std::string GetEventSaveKey(AnalyticEvent analyticEvent);
    /// Pass -> Complete, Fail -> Fail, Retired and Restart -> Retired, anything else -> Undefined.
    static ProgressionType GetProgressionType(ServerAPI::CoreGame::ResultEnum result);

protected:
    /// Makes the sinks, which listen from now on.
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<ExternalAnalyticsController> external_;
    std::unique_ptr<EngineAnalyticsController> engine_;
};
