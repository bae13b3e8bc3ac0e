#pragma once
// The panels that the models open (an alert for a failed free collection or the heroes' stat
// caps, the reward screen for a grant), though the panels sit above them: the panels install
// their openers as they are linked, and the models only say what shows.

#include <functional>
#include <string>
#include <vector>

#include "src/model/Item.h"

/// One alert with its "OKAY" button and no button actions: a title and a text (localization
/// ids or shown text), whether the text scrolls and whether the back key leaves it open.
struct AlertRequest {
    std::string title;
    std::string description;
    bool canScroll = false;
    bool makePanelNotExitable = false;
};

class ModelPanels {
public:
    using AlertOpener = void (*)(const AlertRequest& request);
    /// Opens the reward screen; false when it could not.
    using RewardPanelOpener = bool (*)(std::vector<Item> rewards, std::function<void()> onExit);
    /// Opens the daily login calendar; false when it could not.
    using DailyLoginPanelOpener = bool (*)();

    /// Installed by the panels (the alert) and the store's screens (the reward screen).
    static void SetAlertOpener(AlertOpener open);
    static void SetRewardPanelOpener(RewardPanelOpener open);
    /// Installed by the calendar panel's factory.
    static void SetDailyLoginPanelOpener(DailyLoginPanelOpener open);

    /// Opens the alert; without an opener its title is logged as a warning and nothing shows.
    static void OpenAlert(const AlertRequest& request);
    /// Opens the reward screen over `rewards`, which fly to the top bar as it closes, and runs
    /// `onExit` (may be empty) when the player leaves it. False, with nothing run, when none
    /// opens: no rewards (logged by the screen) or no opener (logged here).
    static bool OpenRewardPanel(std::vector<Item> rewards, std::function<void()> onExit = {});
    /// Opens the daily login calendar; false, logged, without an opener.
    static bool OpenDailyLoginPanel();

private:
    static inline AlertOpener alertOpener = nullptr;
    static inline RewardPanelOpener rewardPanelOpener = nullptr;
    static inline DailyLoginPanelOpener dailyLoginPanelOpener = nullptr;
};
