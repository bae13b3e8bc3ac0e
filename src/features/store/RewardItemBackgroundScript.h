#pragma once
// The frame behind a reward tile (RewardItemScript), styled by where the tile stands: a stage
// row's first-clear label, the stage popup's longer label, the limited-reward banner, the
// leaderboard's and the seasonal tracks' backgrounds. It also carries the tile's optional
// fade overlay, glow, top-right icon and the click action of the whole tile.
//
// The click item is enabled exactly while an action is attached: a tile without one is not
// there for taps, which reach what lies behind it (a reward screen's continue).

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/ZVEnum.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class RewardItemScript;
class ZVText;

ZV_ENUM(RewardLocation, int, Default = 0, StageListItem = 1, StageInfoPopup = 2, TournamentLeaderboard = 3,
        SeasonalRewardsFreeTrack = 4, SeasonalRewardsPremiumTrack = 5, LimitedRewardStageListItem = 6)

class RewardItemBackgroundScript : public engine::Component {
public:
    /// The additive colour of a frame that shows no background sprite.
    static constexpr engine::Color noSpriteAdditive{0, 0, 0, 0};
    static constexpr const char* kStageListFirstRewardText = "SHORT_1ST_TIME";
    static constexpr const char* kStagePopupFirstRewardText = "LONG_1ST_TIME";

    // ---- set by the template ----
    engine::Handle<engine::SpriteRenderer> stageRewardBG;  ///< sliced
    engine::Handle<engine::SpriteRenderer> shardRewardSprite;
    engine::Handle<RewardItemScript> rewardItemScript;
    engine::Handle<engine::Clickable> clickableArea;
    engine::Handle<engine::SpriteRenderer> fadeOverlaySprite;
    engine::Handle<engine::SpriteRenderer> topRightIcon;
    engine::Handle<engine::SpriteRenderer> glowSprite;
    engine::Handle<engine::GameObject> limitedBannerGo;
    engine::Handle<engine::GameObject> stageListRewardContainer;
    engine::Handle<ZVText> stageListFirstRewardText;
    engine::Handle<engine::GameObject> stageInfoPopupRewardContainer;
    engine::Handle<ZVText> stageInfoPopupFirstRewardText;

    RewardItemScript* GetRewardItemScript() const { return rewardItemScript.Get(); }

    /// Styles the frame for `rewardLocation` and makes `onClick` (may be empty: no action)
    /// the tile's one click action, replacing the one attached before.
    void Init(RewardLocation rewardLocation, std::function<void()> onClick);
    /// Keeps the background's colour and sets its alpha.
    void SetStageRewardBGAlpha(float alpha);
    void SetStageRewardsBackgroundColor(engine::Color colour);
    /// Shows or hides the overlay, tinted `fadeColour` when shown; logs when it is not linked.
    void SetFadeOverlay(bool isActive, engine::Color fadeColour);
    /// Shows or hides the glow, tinted `glowColor` when shown; logs when it is not linked.
    void SetBackgroundGlow(bool isActive, engine::Color glowColor);
    /// Shows or hides the icon, showing the named sprite of its own collection; logs when it
    /// is not linked.
    void SetTopRightIcon(bool isActive, std::string_view spriteName);

    /// Whether a click action is attached.
    bool HasClickAction() const { return bool(currentOnClick); }

private:
    void StyleForLocation(RewardLocation rewardLocation);
    void AttachClick(std::function<void()> onClick);

    std::function<void()> currentOnClick;
    engine::Subscription clickSubscription;
};
