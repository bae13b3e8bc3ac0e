#pragma once
// The result screen of a battle, a component of the session of every battle but a
// simulation: after the result is settled (as the battle ends for the dungeon battles, which
// this game completes itself, and by the reply to its report for a campaign battle), the
// rewards of those battles (a dungeon's local, a campaign battle's the reply's),
// the grant with the level-up rewards it raises, the stars, completions and tournament data of
// a successful reply, and the end-of-battle panel with its retry and exit actions; after a
// retire or restart, the early exit. Leaving itself is the controller's (CoreGameExit.cpp).
//
// The panel and its actions live while the battle's session does; what must happen once the
// menu is back (the retry's team selection, the save) goes to the controller's menu handler,
// which outlives the session.

#include <memory>
#include <vector>

#include "engine/scene/Object.h"
#include "src/battle/controller/CoreGameController.h"

class PanelScript;

class CoreGameResult {
public:
    explicit CoreGameResult(CoreGameController& controller) : controller_(controller) {}
    CoreGameResult(const CoreGameResult&) = delete;
    CoreGameResult& operator=(const CoreGameResult&) = delete;

    /// Opens the result panel in its waiting state, unless it is open; nothing when no panel
    /// opens.
    void OpenWaitingPanel(ResultEnum result);
    /// Rewards granted, results recorded on a successful reply, the result panel shown (the
    /// battle is left at once without one); the input claim of the end is released. A result
    /// recorded already (ReportResult) is shown as it was recorded.
    void EndGameCommonCallback(ResultEnum result, const ServerResponse& reply, ::GameType gameType);
    /// The end of a campaign battle, as the battle ends: reported to the host
    /// (ReportCampaignResult) and settled by its reply (rewards granted, results recorded and a
    /// save asked for), before the end's dialog, cheer and result panel, which the player's taps
    /// hold.
    /// Nothing for the other game types.
    void ReportResult(ResultEnum result);
    /// Whether a campaign battle's reported end still waits for the host's reply: the result
    /// panel waits for it.
    bool Settling() const { return reporting_; }
    /// The heroes of the battle parameter "heroes", in team order, without the empty slots.
    static std::vector<std::shared_ptr<HeroData>> HeroesInTeam(const CoreGameController& controller);
    /// The early exit's part: once the menu is back, a restart reopens the stage's team
    /// selection (campaign and dungeon battles).
    void ExitEarly(ResultEnum result);
    /// The reward icons that fly to the top bar once the next screen has opened: the level-up
    /// rewards, then the others (without player xp when there are level-up rewards), after
    /// the bar's shown values are rolled back by both lists.
    static void CreateFlyingRewards(const std::vector<Item>& rewardList, const std::vector<Item>& levelUpRewardList);

    /// The result panel, once the end of the battle has opened it.
    PanelScript* Panel() const { return endGameRewardScreen.Get(); }

    /// What one ended battle's result panel shows and binds (defined with the result screen).
    struct Screen;

private:
    /// Sends the stage-complete call: the result, the stars of a win, a loss's drops and the
    /// battle statistics; its reply settles the battle (SettleAndSave).
    void ReportCampaignResult(ResultEnum result);
    /// Rewards granted and results recorded by `reply`, then a save.
    void SettleAndSave(ResultEnum result, const ServerResponse& reply, ::GameType gameType);

    CoreGameController& controller_;
    engine::Handle<PanelScript> endGameRewardScreen;
    std::shared_ptr<Screen> settled_;  ///< recorded by SettleAndSave, not shown yet
    bool reporting_ = false;           ///< a campaign end sent, its reply not yet in
};
