#pragma once
// The one place where game code reports analytics: features call its Log operations and it
// raises plain events for the analytics sinks. The sinks come with the server layer; until
// then nobody listens.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/foundation/Singleton.h"
#include "src/app/GameType.h"
#include "src/foundation/ZVEnum.h"

class HeroScript;

ZV_ENUM(AnalyticEvent, int, PayUsers = 0, DiamondSpent = 1, AdWatched = 2, FirstTutorialComplete = 3,
        FirstGameComplete = 4, FirstDungeonComplete = 5, Area1Complete = 6, Area2Complete = 7, Area3Complete = 8,
        Area4Complete = 9, Area5Complete = 10, Area6Complete = 11, Area7Complete = 12, Area8Complete = 13,
        SaveFileLoadFailed = 14)
ZV_ENUM(ProgressionType, int, Start = 0, Complete = 1, Fail = 2, Retired = 3, Undefined = 4)
ZV_ENUM(ResourceType, int, Diamonds = 0, Gold = 1, GuildTokens = 2, Shards = 3)
ZV_ENUM(ResourceItemType, int, Chest = 0, Craft = 1, BuyGear = 2, GearRank = 3, BuyShard = 4, AddStar = 5, Unknown = 6,
        Reward = 7, Purchase = 8)

class AnalyticsController : public MonoSingleton<AnalyticsController> {
public:
    engine::Event<AnalyticEvent, const engine::Dictionary&> CampaignEvent;

    /// game type, area id, stage id, progression type
    engine::Event<GameType, const std::string&, const std::string&, ProgressionType> ProgressionEvent;

    /// Raises CampaignEvent; absent arguments become an empty dictionary.
    void LogCampaignEvent(AnalyticEvent analyticEvent, const engine::Dictionary* args = nullptr);
    /// Raises ProgressionEvent for a battle's start or end. (The per-battle design events of a
    /// finished battle come with the battle's end.)
    void LogProgression(ProgressionType progressionType, GameType gameType, const std::string& areaID,
                        const std::string& stageID, const std::vector<HeroScript*>& allHeroScripts);
};
