#pragma once
// The tournament's panels, opened through these factories only.

struct TournamentClaimResult;
struct TournamentStageInfo;
class TeamSelectPanel;
class TournamentInfoPanel;
class TournamentLeaderboardPanel;
class TournamentResultsPanel;

namespace TournamentPanels {

/// Opens the leaderboard panel when tournaments are unlocked (true); otherwise the locked alert
/// with the unlock level (false).
bool TrySpawnTournamentLeaderboardPanel();
/// Opens the leaderboard panel, first fetching the board (behind a dimming blocker) when a
/// tournament is under way and the board was last fetched longer ago than its polling rate;
/// without a connection it shows the no-connection alert and opens nothing.
void SpawnTournamentLeaderboardPanel();
TournamentLeaderboardPanel* CreateTournamentLeaderboardPanel();
/// The team selection of the tournament's stage; its select button starts the battle.
TeamSelectPanel* CreateTournamentStagePanel(const TournamentStageInfo& stage);
/// The rules: how the stage scores and on which days tournaments start.
TournamentInfoPanel* CreateTournamentInfoPanel(const TournamentStageInfo& stage);
/// The outcome of a claimed tournament, played; its continue button opens the reward screen with
/// the rewards.
TournamentResultsPanel* CreateTournamentResultsPanel(const TournamentClaimResult& result);

}  // namespace TournamentPanels

/// The tournament's templates (the Event-tab entry, the leaderboard panel, its rows and bands,
/// the rules and the results).
/// Once at start-up.
void RegisterTournamentTemplates();
