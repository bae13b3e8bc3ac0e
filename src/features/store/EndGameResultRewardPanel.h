#pragma once
// The panel that closes every battle whose result counts (campaign, dungeon, tournament,
// gauntlet and event battles). It opens as soon as the battle has ended, shows a spinner
// if settling the result takes over 2 s, then the victory screen's banner (the stars or the
// tournament score), the damage statistics and, once the banner's opening is over, the
// continue button. Continue opens the reward screen with the battle's rewards, or runs the
// exit action straight away when there are none. The panel stays open: it goes with the
// battle when the battle is left.
//
// Continue acts once: after it the reward screen (or the exit) has the player.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/foundation/GameType.h"
#include "src/model/Item.h"
#include "src/net/ServerAPI.h"
#include "src/ui/EndGameResultContent.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class EndGameStatsListItem;
class GauntletStaminaEndGameDisplay;
class StageScript;
class VictoryScreenScript;

class EndGameResultRewardPanel : public PanelScript, public EndGameResultDisplay {
public:
    using ResultEnum = ServerAPI::CoreGame::ResultEnum;
    static constexpr const char* kTemplate = "Moulds/EndGameResultRewardPanelPrefab";
    static constexpr double kSpinnerDelaySeconds = 2;
    static constexpr float kMusicFadeSeconds = 1;
    /// The statistics background takes the board's colour at this point, darkened by this.
    static constexpr float kBackgroundSampleX = 0.25f, kBackgroundSampleY = 0.2f;
    static constexpr float kStatsBackgroundShade = 1 - 0.8f;

    // ---- set by the template ----
    engine::Handle<engine::Clickable> continueButton;
    engine::Handle<engine::GameObject> spinner;
    engine::Handle<engine::GameObject> tapToContinue;
    engine::Handle<VictoryScreenScript> victoryScreenScript;
    engine::Handle<engine::GameObject> statsButton;
    engine::Handle<engine::Clickable> statsButtonUi;
    engine::Handle<engine::SpriteRenderer> statsBG;
    engine::Handle<engine::GameObject> statsContainer;
    engine::Handle<engine::GameObject> individualStatsContainer;
    engine::Handle<EndGameStatsListItem> totalDamageStatsListItem;
    /// Builds one individual statistics row under the given parent.
    std::function<EndGameStatsListItem*(engine::GameObject& parent)> statsRowTemplate;

    /// Remembers the result and waits for the content (see the class note). Once, at creation.
    void Init(ResultEnum result);
    /// Every game type but tournaments: the result banner with the stage's stars.
    void DisplayContentStandard(const EndGameResultContent& content);
    /// Tournaments: the score banner.
    void DisplayContentTournament(const EndGameResultContent& content);
    void ShowResult(const EndGameResultContent& content) override;
    /// The continue button: in a gauntlet battle the stamina count-down first (a tap in it
    /// hurries its next step), then the reward screen or the exit.
    void ContinueButtonHandler();
    /// The stamina count-down, once Continue has started it.
    GauntletStaminaEndGameDisplay* StaminaDisplay() const { return staminaDisplay.Get(); }

    ResultEnum GameResult() const { return gameResult; }
    const std::vector<Item>& ItemRewardList() const { return itemRewardList; }
    bool IsContinueShown() const;

protected:
    void OnDestroy() override;

private:
    void ShowStatistics();
    void TintStatisticsBackground();
    void DisplayContent(const EndGameResultContent& content);
    void DoneBannerAnim();
    void NormalFlow();

    ResultEnum gameResult = ResultEnum::None;
    ::GameType gameType = ::GameType::None;
    engine::Handle<StageScript> board;
    std::vector<Item> itemRewardList;
    std::vector<Item> playerLevelUpRewards;
    std::function<void()> retryButtonDelegate;
    std::function<void()> exitToMenuButtonDelegate;
    bool overrideChestOpen = false;
    bool prependChestAnimation = true;
    bool continued = false;
    /// A gauntlet battle's team for the stamina count-down, and the count-down once made.
    std::vector<GauntletStaminaHero> gauntletStaminaHeroes;
    engine::Handle<GauntletStaminaEndGameDisplay> staminaDisplay;
    engine::RoutineHandle spinnerCall;
    engine::Subscription continueClick;
    engine::Subscription statsClick;
};
