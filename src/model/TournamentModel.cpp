/*
 * Keeps the player's tournament state in step with the server's replies and decides when
 * tournaments open. Loading the save either opens them at once or waits for the level-up that
 * reaches the unlock level; both routes end in FetchOnceLoggedIn, which sends nothing without a
 * server and a login. ParseAndUpdateTournamentData then turns a reply into current_, stageInfo_
 * and the point fields, raises events and re-evaluates polling, which arms the next request. The
 * design tables load on first use, and stageInfo_ is looked up in them, so replacing the tables
 * clears it.
 */
#include "src/model/TournamentModel.h"

#include <cstdlib>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GameSpine.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TournamentRequests.h"
#include "src/foundation/ZVTime.h"

namespace {
using Tags = TournamentModel::TournamentParsingTags;
}  // namespace

void TournamentModel::Awake() {
    if (GameSpine* spine = GameSpine::current()) {
        saveLoaded_ = spine->SaveLoadedDelegate.Subscribe([this] { SaveLoadedHandler(); });
        gameStateChanged_ = spine->GameStateChangedDelegate.Subscribe([this](GameState) { UpdatePollingState(); });
    }
}

void TournamentModel::SaveLoadedHandler() {
    nextTournamentTime_ = NextTournamentTime(ZVTime::CurrentTime(), ServerVarsModel::TournamentWeekDays);
    PlayerModel* player = PlayerModel::instance();
    if (!player) return;
    if (player->Level() >= ServerVarsModel::TournamentUnlockLevel) {
        AreTournamentsUnlocked = true;
        FetchOnceLoggedIn();
        return;
    }
    // Level-ups are watched only below the unlock level; a player already there took the early
    // return above.
    levelUp_ = player->LevelUpDelegate.Subscribe([this](int level, int, int) {
        if (level >= ServerVarsModel::TournamentUnlockLevel) Unlock();
    });
}

void TournamentModel::CheckUnlock() {
    const PlayerModel* player = PlayerModel::instance();
    // The AreTournamentsUnlocked test keeps a repeated check from fetching again. A raised unlock
    // level does not lock tournaments that are already open.
    if (!AreTournamentsUnlocked && player && player->Level() >= ServerVarsModel::TournamentUnlockLevel) Unlock();
    // Whatever the outcome, what shows the unlock level shows the one now in force.
    TournamentUpdated.Invoke();
}

void TournamentModel::Unlock() {
    // The handler tests level >= the unlock level, which stays true at later level-ups, so the
    // subscription is given up before the fetch.
    levelUp_ = {};
    AreTournamentsUnlocked = true;
    FetchOnceLoggedIn();
}

void TournamentModel::FetchOnceLoggedIn() {
    // The sync data carries no tournament: the tournament server is asked instead, once the
    // player has a login there (a call before it is refused and restarts the game).
    if (!AreTournamentsUnlocked || !TournamentRequests::Get().serverConfigured() || TournamentRequests::Get().playerId().empty())
        return;
    FetchTournamentInfo(false);
}

void TournamentModel::FireTournamentUpdatedAndChangePolling() {
    TournamentUpdated.Invoke();
    UpdatePollingState();
}

void TournamentModel::UpdateAttemptsRemaining(int delta) {
    // Without a tournament, or when the record reports no change, neither the event nor polling is
    // touched.
    if (current_ && current_->UpdateAttemptsRemaining(delta)) FireTournamentUpdatedAndChangePolling();
}

TournamentDesign& TournamentModel::LoadedDesign() {
    if (!design_) {
        design_ = std::make_unique<TournamentDesign>();
        design_->LoadBuiltIn();
    }
    return *design_;
}

const TournamentDesign& TournamentModel::Design() { return LoadedDesign(); }

void TournamentModel::SetDesign(TournamentDesign design) {
    // The record was looked up in the old tables, so the pointer is cleared before they are freed.
    // CurrentStageInfo() stays null until a reply or SetCurrentStageInfo sets it again.
    stageInfo_ = nullptr;
    design_ = std::make_unique<TournamentDesign>(std::move(design));
}

void TournamentModel::ParseAndUpdateTournamentData(const engine::Dictionary& serverDataDict) {
    using ZVTool::GetValueOrDefault;
    const auto tournament = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::TOURNAMENT, serverDataDict);
    HasTournamentHistory = GetValueOrDefault(Tags::TOURNAMENT_HISTORY, serverDataDict, false);
    // Points and streak keep their present values when the reply omits them; the date, seed, index
    // and tier below fall back to empty or 0 instead.
    Points = GetValueOrDefault(Tags::POINTS, tournament, Points);
    WinLossStreak = GetValueOrDefault(Tags::STREAK, tournament, WinLossStreak);
    DateString = GetValueOrDefault<std::string>(Tags::DATE, tournament, "");
    RandomSeed = GetValueOrDefault(Tags::RANDOM_SEED, tournament, 0);
    stageInfo_ = LoadedDesign().GetTournamentStageInfo(GetValueOrDefault(Tags::INDEX, tournament, 0),
                                                       GetValueOrDefault(Tags::TIER, tournament, 0));

    if (!tournament.Contains(Tags::STATUS)) {
        current_.reset();
        // With current_ gone ShouldPoll refuses, so the call below cancels a pending poll and arms
        // none.
        LastMetaDataTimestamp = LastLeaderboardTimestamp = DateTimeOffset::MinValue();
        FireTournamentUpdatedAndChangePolling();
        return;
    }
    const TournamentState state =
        GetTournamentStateFromServerString(GetValueOrDefault<std::string>(Tags::STATUS, tournament, ""));
    std::optional<DateTimeOffset> start;
    const DateTimeOffset startRead = ZVTime::ParseDateTimeOffset(Tags::START_TIME, tournament, DateTimeOffset::MinValue());
    // MinValue marks a start time that could not be read, so `start` stays empty rather than
    // holding a false date.
    if (startRead != DateTimeOffset::MinValue()) start = startRead;
    const DateTimeOffset leaderboardTime =
        ZVTime::ParseDateTimeOffset(Tags::LEADERBOARD_LAST_UPDATE_TIME, tournament, DateTimeOffset::MinValue());
    const auto attempts = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::ATTEMPTS, tournament);
    const int remaining = GetValueOrDefault(Tags::ATTEMPTS_REMAINING, attempts, 0);
    const int adsRemaining = GetValueOrDefault(Tags::ADS_REMAINING, attempts, 0);
    // Must precede the polling updates below: the next metadata poll is due at this time plus the
    // rate, and an old stamp could make it due at once.
    LastMetaDataTimestamp = ZVTime::CurrentTimeUTC();

    if (!current_) {
        // The leaderboard of this reply is skipped: the next reply brings it.
        current_ = std::make_unique<TournamentData>(state, remaining, adsRemaining, start,
                                                    [this] { FireTournamentUpdatedAndChangePolling(); });
        FireTournamentUpdatedAndChangePolling();
        return;
    }
    bool changed = false;
    // Both sides are optional, so a start time that appears or vanishes counts as a change too.
    if (start != current_->StartTime()) {
        current_->SetStartTime(start);
        changed = true;
    }
    if (state != current_->State()) {
        current_->SetState(state);
        changed = true;
    }
    if (remaining != current_->AttemptsRemaining || adsRemaining != current_->AdAttemptsRemaining) {
        current_->AttemptsRemaining = remaining;
        current_->AdAttemptsRemaining = adsRemaining;
        changed = true;
    }
    // One call covers start, state and attempts together, however many of them differ.
    if (changed) TournamentUpdated.Invoke();
    if (const engine::Value* leaderboard = tournament.Find(Tags::LEADERBOARD)) {
        // Stamped even when the rows turn out to be no newer, because leaderboard polls are timed
        // from the last answer, not from the last change.
        LastLeaderboardTimestamp = ZVTime::CurrentTimeUTC();
        const engine::Dictionary* rows = leaderboard->TryGet<engine::Dictionary>();
        // An empty board keeps the stored time, so that the next reply with rows is applied.
        if (current_->LeaderboardLastUpdateTime < leaderboardTime && (!rows || !rows->Empty()) &&
            current_->ParseAndUpdateLeaderboard(*leaderboard)) {
            current_->LeaderboardLastUpdateTime = leaderboardTime;
            LeaderboardUpdated.Invoke();
        }
    }
    // Needed even when nothing changed: the poll that brought this reply has spent its ticket, and
    // without a new one polling would end here.
    UpdatePollingState();
}

bool TournamentModel::CanPlayAttempt() {
    const TournamentModel* tournaments = instance();
    const TournamentData* data = tournaments && tournaments->IsTournamentAvailable() ? tournaments->current_.get() : nullptr;
    // The first attempt of a player not yet registered registers the player.
    return data &&
           (data->State() == TournamentState::NotRegistered || data->State() == TournamentState::Waiting ||
            data->State() == TournamentState::Ongoing) &&
           data->AttemptsRemaining > 0;
}

int TournamentModel::GetCurrentPlayerScore(const std::string& playerId) const {
    return current_ ? current_->GetScore(playerId) : 0;
}

void TournamentModel::UpdateCurrentPlayerScoreIfBetter(const std::string& playerId, const std::string& name,
                                                       const std::string& icon, int score) {
    if (current_ && current_->UpdatePlayerScoreIfBetter(playerId, name, icon, score, ZVTime::CurrentTimeUTC()))
        LeaderboardUpdated.Invoke();
}

bool TournamentModel::ProgressionKeys(std::string& area, std::string& stage) const {
    // On false, `area` and `stage` are left as the caller passed them.
    if (!stageInfo_) return false;
    area = ZVTool::GetEnumString(stageInfo_->Type);
    stage = std::to_string(stageInfo_->TournamentTier + 1);
    return true;
}

// Streaks of 3 and -3 both give 3, while 1, 0 and -1 give 1. The result is at least 1 for these,
// so BasePoints can divide by it.
int TournamentModel::StreakMultiplier(int newStreak) {
    const int size = std::abs(newStreak);
    return size < 2 ? 1 : size;
}

// Going from 100 to 145 points on a streak of 3 gives 45 / 3 = 15; from 100 to 50 on a streak of
// -3 gives -50 / 3 = -16.
int TournamentModel::BasePoints(int oldPoints, int newPoints, int newStreak) {
    return (newPoints - oldPoints) / StreakMultiplier(newStreak);
}
