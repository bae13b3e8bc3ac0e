#pragma once
// The month's login calendar: a grid of day tiles marking the days collected and today's (or,
// once claimed, the next) reward, a card at the bottom describing the reward in focus, the
// hero of the month, a countdown to the monthly reset and one button that claims today's
// reward or, once it is claimed, only closes the panel.
//
// The panel is filled once from DailyLoginRewardsModel and does not follow the model while
// it is open; the claim itself (and its reward screen) is the model's.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/ui/PanelScript.h"

namespace engine {
class SpriteRenderer;
}
class ItemDisplayScript;
class DailyLoginRewardsModel;
struct DailyLoginRewardInfo;

/// One day tile of the calendar.
class DailyLoginListItem : public engine::Component {
public:
    struct FrameColours {
        engine::Color inner, middle, outer, flag;
    };
    static constexpr FrameColours kTodayColours{
        {0.522f, 0.698f, 0.325f, 1}, {0.855f, 0.945f, 0.753f, 1}, {0.722f, 1, 0.475f, 1}, {0.278f, 0.482f, 0.11f, 1}};
    static constexpr FrameColours kNextColours{
        {0.557f, 0.498f, 0.447f, 1}, {0.867f, 0.851f, 0.835f, 1}, {1, 1, 1, 1}, {0.275f, 0.224f, 0.188f, 1}};

    // ---- set by the template ----
    engine::Handle<ZVText> dayText;
    engine::Handle<engine::GameObject> collectedContainer;
    engine::Handle<ItemDisplayScript> rewardItem;
    engine::Handle<engine::GameObject> todayContainer;
    engine::Handle<ZVText> todayText;
    engine::Handle<engine::SpriteRenderer> innerFrameBGSprite, middleFrameBGSprite, outerFrameBGSprite, todayFlagSprite;

    /// Shows the entry's reward (the hero of the month's shards for "HeroOfTheMonth"), its
    /// day, the check mark, and the next marker or else the today marker.
    void Init(const DailyLoginRewardInfo& rewardInfo, bool showCheckMark, const std::string& heroOfTheMonth,
              bool showTodayContainer, bool showNextContainer);

private:
    void SetColours(const FrameColours& colours);
};

class DailyLoginPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/DailyLoginPanel";
    static constexpr const char* kTileTemplate = "Moulds/DailyLoginListItem";
    static constexpr const char* todayPrefix = "DAILY_LOGIN_TODAY_REWARD";
    static constexpr const char* nextPrefix = "DAILY_LOGIN_NEXT_REWARD";
    static constexpr const char* bonusPrefix = "DAILY_LOGIN_BONUS_REWARD";
    static constexpr float kCountdownStepSeconds = 0.1f;

    /// The bottom card's six colours of one state.
    struct CardColours {
        engine::Color description, rewardType, cardBackground, innerFrame, middleFrame, outerFrame;
    };
    static constexpr CardColours kTodayCard{{0.349f, 0.447f, 0.267f, 1}, {0.361f, 0.549f, 0.2f, 1},
                                            {0.745f, 0.82f, 0.553f, 1},  {0.522f, 0.698f, 0.325f, 1},
                                            {0.855f, 0.945f, 0.753f, 1}, {0.722f, 1, 0.475f, 1}};
    static constexpr CardColours kNextCard{{0.435f, 0.348f, 0.353f, 1}, {0.369f, 0.329f, 0.306f, 1},
                                           {0.792f, 0.733f, 0.671f, 1}, {0.557f, 0.498f, 0.447f, 1},
                                           {0.867f, 0.851f, 0.835f, 1}, {1, 1, 1, 1}};
    static constexpr CardColours kBonusCard{{0.537f, 0.408f, 0.278f, 1}, {0.831f, 0.545f, 0.176f, 1},
                                            {0.953f, 0.855f, 0.627f, 1}, {0.906f, 0.698f, 0.278f, 1},
                                            {0.984f, 0.918f, 0.784f, 1}, {1, 0.584f, 0, 1}};

    // ---- set by the template ----
    engine::Handle<engine::Clickable> claimButton;
    engine::Handle<engine::SpriteRenderer> claimButtonSprite;
    engine::Handle<ZVText> claimButtonText;
    engine::Handle<ZVText> resetText;
    engine::Handle<ZVText> subtitleText;
    engine::Handle<engine::GameObject> gridLayoutGroup;
    engine::Handle<ZVText> rewardDescText;
    engine::Handle<ZVText> rewardTypeText;
    engine::Handle<engine::SpriteRenderer> cardBGSprite, innerFrameBGSprite, middleFrameBGSprite, outerFrameBGSprite;
    engine::Handle<ItemDisplayScript> bottomRewardItemScript;
    engine::Handle<ZVText> heroText;
    engine::Handle<ZVText> heroName;
    engine::Handle<engine::SpriteRenderer> heroSprite;

    /// Fills the panel from the model once and starts the reset countdown.
    void Init();

    /// The entry on the card and its heading, decided when the panel is filled.
    int RewardPosition() const { return rewardPosition; }
    const std::string& RewardPrefix() const { return rewardPrefix; }
    /// The day tiles in entry order.
    const std::vector<engine::Handle<DailyLoginListItem>>& Tiles() const { return tiles; }

protected:
    void OnDestroy() override;

private:
    void UpdateBottomColors(const DailyLoginRewardsModel& model);
    void SetClaimButton(const DailyLoginRewardsModel& model);
    void ShowHeroOfTheMonth(const std::string& heroId);
    void FillCard(const DailyLoginRewardsModel& model, const std::string& heroId);
    void ClaimButtonHandler();
    void WriteResetText();

    int rewardPosition = 0;
    std::string rewardPrefix = todayPrefix;
    std::string localizedResetText;
    DateTimeOffset nextResetTime;
    std::vector<engine::Handle<DailyLoginListItem>> tiles;
    engine::RoutineHandle countdown;
};

/// Registers the panel's and the tile's templates. Once at start-up.
void RegisterDailyLoginPanelTemplates();
