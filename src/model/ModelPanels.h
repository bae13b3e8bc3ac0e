#pragma once
// The panels that the models open (an alert for a failed free collection or the heroes' stat
// caps, the reward screen for a grant), though the panels sit above them: their owners register
// them by these ids in the panel registry, and the models only say what shows.

#include <functional>
#include <string>
#include <vector>

#include "src/foundation/PanelRegistry.h"
#include "src/model/Item.h"

/// One alert with its "OKAY" button and no button actions: a title and a text (localization
/// ids or shown text), whether the text scrolls and whether the back key leaves it open.
struct AlertRequest {
    std::string title;
    std::string description;
    bool canScroll = false;
    bool makePanelNotExitable = false;
};

/// What the reward screen of a grant is opened with: the rewards, which fly to the top bar as
/// it closes, and what runs when the player leaves it (may be empty).
struct RewardGrant {
    std::vector<Item> rewards;
    std::function<void()> onExit;
};

class ModelPanels {
public:
    /// The ids their owners register the panels by: the alert (ui), the reward screen (the
    /// store), the daily login calendar (the store) and the infinity stone's information (ui).
    static constexpr PanelId<AlertRequest> kAlertPanel{"ModelAlert"};
    static constexpr PanelId<RewardGrant> kRewardPanel{"GrantRewards"};
    static constexpr PanelId<NoPanelArgs> kDailyLoginPanel{"DailyLogin"};
    /// What the infinity stone does, shown once it is unlocked (ui).
    static constexpr PanelId<NoPanelArgs> kInfinityStoneInfoPanel{"InfinityStoneInfo"};

    /// Opens the alert; without a registered one its title is logged as a warning and nothing shows.
    static void OpenAlert(const AlertRequest& request);
    /// Opens the reward screen over `rewards`, which fly to the top bar as it closes, and runs
    /// `onExit` (may be empty) when the player leaves it. False, with nothing run, when none
    /// opens: no rewards (logged by the screen) or none registered (logged here).
    static bool OpenRewardPanel(std::vector<Item> rewards, std::function<void()> onExit = {});
    /// Opens the daily login calendar; false, logged, without a registered one.
    static bool OpenDailyLoginPanel();
    /// Opens the infinity stone's information; false, logged, without a registered one.
    static bool OpenInfinityStoneInfoPanel();
};
