/*
 * Publishes analytics as events; nothing here sends data itself. Awake makes two controllers that
 * receive a reference to this object, and OnDestroy releases them. LogProgression raises the
 * progression event and then, for a win or a loss, a series of design events, with
 * GetProgressionType mapping a battle result to the type it takes. Campaign events meant to fire
 * once are guarded by a mark in the device preferences.
 */
#include "src/net/AnalyticsController.h"

#include "engine/storage/Preferences.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/PlayerModel.h"
#include "src/net/AnalyticsSinks.h"

AnalyticsController::AnalyticsController() = default;
// Defaulted here because destroying the owned controllers needs their full types, which
// AnalyticsSinks.h provides.
AnalyticsController::~AnalyticsController() = default;

void AnalyticsController::Awake() {
    external_ = std::make_unique<ExternalAnalyticsController>(*this);
    engine_ = std::make_unique<EngineAnalyticsController>(*this);
}

void AnalyticsController::OnDestroy() {
    external_.reset();
    engine_.reset();
}

void AnalyticsController::LogDesignEvent(const std::string& logString, double value) { DesignEvent.Invoke(logString, value); }

void AnalyticsController::LogProgressionEvent(GameType gameType, const std::string& areaID, const std::string& stageID,
                                              ProgressionType progressionType) {
    ProgressionEvent.Invoke(gameType, areaID, stageID, progressionType);
}

void AnalyticsController::LogProgression(ProgressionType progressionType, GameType gameType, const std::string& areaID,
                                         const std::string& stageID, const BattleProgressStats& stats) {
    LogProgressionEvent(gameType, areaID, stageID, progressionType);
    LogProgressionStats(progressionType, gameType, areaID, stageID, stats);
}

void AnalyticsController::LogProgressionStats(ProgressionType progressionType, GameType gameType,
                                              const std::string& areaID, const std::string& stageID,
                                              const BattleProgressStats& stats) {
    if (progressionType != ProgressionType::Complete && progressionType != ProgressionType::Fail) return;
    // A battle of one turn sends no statistics; two turns are enough.
    if (stats.heroes.empty() || stats.turns < 2) return;
    // The two enum names join without a dot: a failed battle in area "2", stage "5" ends the
    // prefix in "Fail.2-5".
    const std::string prefix = "CoreGameStats." + ZVTool::GetEnumString(gameType) +
                               ZVTool::GetEnumString(progressionType) + "." + areaID + "-" + stageID;
    // Heroes share the same two event names, so three heroes give six events here and nine in all
    // with stars, player level and turns.
    for (const BattleProgressStats::Hero& hero : stats.heroes) {
        LogDesignEvent(prefix + ".HeroId", hero.heroIdNum);
        LogDesignEvent(prefix + ".HeroLevel", hero.level);
    }
    LogDesignEvent(prefix + ".Stars", stats.stars);
    const PlayerModel* player = PlayerModel::instance();
    LogDesignEvent(prefix + ".PlayerLevel", player ? player->Level() : 0);
    LogDesignEvent(prefix + ".Turns", stats.turns);
}

void AnalyticsController::LogCampaignEvent(AnalyticEvent analyticEvent, const engine::Dictionary* args) {
    CampaignEvent.Invoke(analyticEvent, args ? *args : engine::Dictionary{});
}

void AnalyticsController::IAPPurchasedHandler(const AnalyticsPurchase& purchase) {
    // Counts the player as paying once, while the event below is raised for every purchase.
    LogUniqueCampaignEvent(AnalyticEvent::PayUsers);
    IAPPurchasedEvent.Invoke(purchase);
}

void AnalyticsController::LogUniqueCampaignEvent(AnalyticEvent analyticEvent, const engine::Dictionary* args) {
    if (IsEventTracked(analyticEvent)) return;
    // Marked before the event is raised, so a handler that logs the same event again is turned
    // away.
    SetEventAsTracked(analyticEvent);
    LogCampaignEvent(analyticEvent, args);
}

std::string AnalyticsController::GetEventSaveKey(AnalyticEvent analyticEvent) {
    // The key contains the enumerator's name; renaming one loses its mark, and the event would
    // fire once more.
    return "analytics_event_" + ZVTool::GetEnumString(analyticEvent);
}

bool AnalyticsController::IsEventTracked(AnalyticEvent analyticEvent) {
    return engine::Preferences::Default().GetInt(GetEventSaveKey(analyticEvent), 0) > 0;
}

void AnalyticsController::SetEventAsTracked(AnalyticEvent analyticEvent) {
    engine::Preferences::Default().SetInt(GetEventSaveKey(analyticEvent), 1);
}

void AnalyticsController::RemoveTrackedEvent(AnalyticEvent analyticEvent) {
    // Writes 0 instead of deleting the key; IsEventTracked reads both as not tracked.
    engine::Preferences::Default().SetInt(GetEventSaveKey(analyticEvent), 0);
}

ProgressionType AnalyticsController::GetProgressionType(ServerAPI::CoreGame::ResultEnum result) {
    using Result = ServerAPI::CoreGame::ResultEnum;
    switch (result) {
        case Result::Pass: return ProgressionType::Complete;
        case Result::Fail: return ProgressionType::Fail;
        // A restart counts as retiring, so like Undefined it yields no battle statistics.
        case Result::Retired:
        case Result::Restart: return ProgressionType::Retired;
        default: return ProgressionType::Undefined;
    }
}
