/*
 * Forwards the models' open requests to the run's panel registry by panel id. Each request first
 * asks whether its id is registered, so a program without that panel gets a logged warning instead
 * of an open call, and the functions that return a bool then answer false.
 */
#include "src/model/ModelPanels.h"

#include <utility>

#include "src/foundation/ZVDebug.h"

void ModelPanels::OpenAlert(const AlertRequest& request) {
    PanelRegistry& panels = PanelRegistry::OfRun();
    if (panels.IsRegistered(kAlertPanel.name))
        panels.Open(kAlertPanel, request);
    else
        ZVDebug::LogWarning("No alert opener is installed for the alert: " + request.title);
}

bool ModelPanels::OpenRewardPanel(std::vector<Item> rewards, std::function<void()> onExit) {
    PanelRegistry& panels = PanelRegistry::OfRun();
    if (panels.IsRegistered(kRewardPanel.name))
        return panels.Open(kRewardPanel, RewardGrant{.rewards = std::move(rewards), .onExit = std::move(onExit)});
    // The registered branch has already returned, so `rewards` was not moved from and its size is
    // still the real count. `onExit` is dropped here, so a caller must continue by itself on
    // false.
    ZVDebug::LogWarning("No reward panel opener is installed: " + std::to_string(rewards.size()) +
                        " rewards granted without their panel");
    return false;
}

bool ModelPanels::OpenDailyLoginPanel() {
    PanelRegistry& panels = PanelRegistry::OfRun();
    if (panels.IsRegistered(kDailyLoginPanel.name)) return panels.Open(kDailyLoginPanel);
    ZVDebug::LogWarning("No daily login panel opener is installed: the calendar does not open");
    return false;
}

bool ModelPanels::OpenInfinityStoneInfoPanel() {
    PanelRegistry& panels = PanelRegistry::OfRun();
    if (panels.IsRegistered(kInfinityStoneInfoPanel.name)) return panels.Open(kInfinityStoneInfoPanel);
    ZVDebug::LogWarning("No infinity stone information opener is installed: the unlock shows no panel");
    return false;
}
