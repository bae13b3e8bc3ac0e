#include "src/net/AnalyticsController.h"

void AnalyticsController::LogCampaignEvent(AnalyticEvent analyticEvent, const engine::Dictionary* args) {
    CampaignEvent.Invoke(analyticEvent, args ? *args : engine::Dictionary{});
}
