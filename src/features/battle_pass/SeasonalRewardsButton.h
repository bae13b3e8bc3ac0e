#pragma once
// The battle pass on the Main page: the season's name, the quest-point bar of the current tier
// and a badge of the unclaimed rewards; a tap opens the track panel. Hidden until the pass is
// accessible. Grey and without badge once the pass is complete and nothing is left to claim.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class NotificationBadgeScript;
class PulseFadeAdditiveScript;
class ZVText;

/// The current tier's goal in quest points: "{0}/{1}" and a fill, or "MAX_TIER_REACHED" full.
/// Bursts of changes within a frame refresh it once, in the next frame.
class BattlePassProgressBar : public engine::Component {
public:
    static constexpr std::string_view MAX_TIER_REACHED_LOCALIZATION_KEY = "MAX_TIER_REACHED";
    static constexpr std::string_view BATTLE_PASS_PROGRESS_LOCALIZATION_KEY = "BATTLE_PASS_PROGRESS";

    engine::Handle<ZVText> tierNumberText;
    engine::Handle<ZVText> progressText;
    engine::Handle<engine::SpriteRenderer> fill;

    void Init();
    void Refresh();
    void RequestRefresh();
    bool RefreshPending() const { return pending_; }
    int Refreshes() const { return refreshes_; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool isInit = false;
    bool pending_ = false;
    int refreshes_ = 0;
    std::vector<engine::Subscription> subscriptions_;
};

class SeasonalRewardsButton : public engine::Component {
public:
    static constexpr engine::Color activeHeaderColour{0.48f, 0.13f, 0.07f, 1};
    static constexpr engine::Color inactiveHeaderColour{0.18f, 0.24f, 0.25f, 1};

    engine::Handle<engine::Clickable> button;
    engine::Handle<engine::GameObject> progressBar;
    engine::Handle<NotificationBadgeScript> badge;
    engine::Handle<engine::GameObject> completionText;
    engine::Handle<ZVText> titleText;
    engine::Handle<engine::SpriteRenderer> titleBackground;
    engine::Handle<engine::SpriteRenderer> background;
    engine::Handle<PulseFadeAdditiveScript> pulse;  ///< glows while a reward waits

    void Init();
    void Refresh();

protected:
    void Awake() override;

private:
    std::vector<engine::Subscription> subscriptions_;
};
