#pragma once
// What the team selection and the auto-battle panel ask of the modes whose stages they play: the
// campaign's and the dungeons' panels and the timed events' rules. Those features build on the
// hero screens, so the hero screens include none of them: the composition installs these at
// start-up (RegisterGameHooks). A hook left unset does nothing, and a check asks in vain.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/model/GeneralizedEventModel.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"

class CampaignStageInfo;
struct CampaignStageKey;
struct DungeonStageInfo;
class DungeonModel;

struct StageModeHooks {
    using Event = GeneralizedEvents::GeneralizedEventItemInfo;
    using EventStage = GeneralizedEvents::GeneralizedEventStageInfo;

    // ---- the campaign's and the dungeons' panels ----
    /// The team selection of a campaign stage, and of a tower stage.
    void (*campaignStagePanel)(CampaignStageInfo& stage) = nullptr;
    void (*dungeonStagePanel)(const DungeonStageInfo& stage) = nullptr;
    /// The buy-back of a stage's daily cap; `onComplete` runs as it closes.
    void (*stageCapResetPanel)(const CampaignStageKey& stage, std::function<void()> onComplete) = nullptr;
    /// The tower that has no attempts left: the offer to buy them again; `onReset` after a reset.
    void (*dungeonNoAttemptsPanel)(const DungeonModel& dungeons, std::string_view dungeonId,
                                   std::function<void()> onReset) = nullptr;
    /// What a team must meet: each requirement (localized text, met) a row under the label.
    void (*stageRequirementsPanel)(const std::vector<std::pair<std::string, bool>>& requirements,
                                   const std::string& title, const std::string& label,
                                   const std::string& additionalText) = nullptr;

    // ---- the timed events' rules ----
    /// The top bar over an event's screens, with the player's part when `showPlayer`.
    TopPlayerBarDisplayOptions (*eventTopBar)(const Event* event, bool showPlayer) = nullptr;
    /// Whether there is energy for the stage; when there is not, the event's refill opens.
    bool (*eventEnergyOrBoost)(const GeneralizedEventModel& events, const Event* event, const EventStage* stage) = nullptr;
    /// The event's energy refill; `onComplete` runs as it closes.
    void (*eventEnergyBoostPanel)(const GeneralizedEventModel& events, const EventStage* stage,
                                  std::function<void()> onComplete) = nullptr;
    /// Plays the stage `attempts` times at once; `callback` gets the answer.
    void (*startEventAutoBattle)(GeneralizedEventModel& events, const GeneralizedEventModel::StagePtr& stage,
                                 int attempts, GeneralizedEventModel::AutoBattleCallback callback) = nullptr;

    /// The installed hooks: wiring the composition sets once at start-up, the same for every run.
    static StageModeHooks& Installed() {
        static StageModeHooks hooks;
        return hooks;
    }
};
