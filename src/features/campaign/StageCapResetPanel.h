#pragma once
// The panel that buys a reset of a heroic stage's daily play cap for diamonds, opened by the
// auto-battle panel once the stage's daily attempts reached the cap. It names the stage and the
// cap, counts down to the daily reset (which makes the purchase pointless, so the panel closes
// itself then), and sends the reset under a dimming blocker; whatever the reply, the panel
// closes once it is back. The caller's action runs whenever the panel goes.

#include <functional>

#include "engine/scene/Object.h"
#include "src/model/CampaignStageKey.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarScript.h"

class ServerResponse;
class StageIcon;
class TimerDisplay;

class StageCapResetPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/StageCapResetPanel";
    /// Wraps the stage's name in the explanation.
    static constexpr const char* kStageNameColour = "<color=#DD7B32>";

    // ---- set by the template ----
    engine::Handle<TimerDisplay> energyRefillTimerDisplay;
    engine::Handle<StageIcon> stageIcon;
    engine::Handle<ZVText> resetExplanationText;
    engine::Handle<engine::Clickable> resetButton;
    engine::Handle<ZVText> resetButtonText;
    engine::Handle<ZVText> resetButtonCost;

    void InitPanel(const CampaignStageKey& stageKey, std::function<void()> onComplete);

    /// Too few diamonds: the not-enough-diamonds panel with the shortfall. Otherwise sends the
    /// reset once; later taps do nothing.
    void ResetButtonHandler();
    /// The reset's reply, already applied by the model: hands back the blocker and closes.
    void OnResetReply(const ServerResponse& response);
    /// The daily reset came while the panel was open: closes it unless a reset is under way.
    void StageCapResetTimer();

    bool canReset() const { return canReset_; }

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void StartTimer();
    void CancelTimer();

    CampaignStageKey stageKey;
    std::function<void()> onComplete;
    int screenBlockerId = 0;
    bool canReset_ = true;
    int timerToken = -1;
    int barDisplayID = TopPlayerBarScript::kNoDisplayOptionId;
};

/// Registers the panel's template. Once at start-up.
void RegisterStageCapResetPanelTemplate();
