#include "src/model/ModelPanels.h"

#include <utility>

#include "src/foundation/ZVDebug.h"

void ModelPanels::SetAlertOpener(AlertOpener open) { alertOpener = open; }

void ModelPanels::SetRewardPanelOpener(RewardPanelOpener open) { rewardPanelOpener = open; }

void ModelPanels::OpenAlert(const AlertRequest& request) {
    if (alertOpener)
        alertOpener(request);
    else
        ZVDebug::LogWarning("No alert opener is installed for the alert: " + request.title);
}

bool ModelPanels::OpenRewardPanel(std::vector<Item> rewards, std::function<void()> onExit) {
    if (rewardPanelOpener) return rewardPanelOpener(std::move(rewards), std::move(onExit));
    ZVDebug::LogWarning("No reward panel opener is installed: " + std::to_string(rewards.size()) +
                        " rewards granted without their panel");
    return false;
}

void ModelPanels::SetDailyLoginPanelOpener(DailyLoginPanelOpener open) { dailyLoginPanelOpener = open; }

bool ModelPanels::OpenDailyLoginPanel() {
    if (dailyLoginPanelOpener) return dailyLoginPanelOpener();
    ZVDebug::LogWarning("No daily login panel opener is installed: the calendar does not open");
    return false;
}
