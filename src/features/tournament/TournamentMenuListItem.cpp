/*
 * Keeps the tournament's menu entry in step with the model by redrawing it whole on each change.
 * Once the game has loaded, Init subscribes to tournament updates and level-ups, and both lead to
 * Refresh. Refresh works as a chain of early returns: no server, locked, no tournament, then the
 * current tournament by state. Countdowns are handed to the timer as functions that look the
 * tournament up again on each call, so they hold no pointer into the model.
 */
#include "src/features/tournament/TournamentMenuListItem.h"

#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/features/tournament/TournamentPanels.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentRequests.h"
#include "src/ui/TimerDisplay.h"
#include "src/ui/TournamentTexts.h"

namespace {

// Null both without a model and without a current tournament, so callers need one check for the
// two cases.
TournamentData* Current() {
    TournamentModel* model = TournamentModel::instance();
    return model ? model->CurrentTournamentData() : nullptr;
}

}  // namespace

void TournamentMenuListItem::OnLauncherCreated() {
    EventMenuListItem::OnLauncherCreated();
    // Init waits for the loaded game. The callback captures this, so its subscription is kept in a
    // member.
    gameLoaded = GameController::WhenGameLoaded([this] { Init(); });
}

void TournamentMenuListItem::Init() {
    TournamentModel* model = TournamentModel::instance();
    if (!model) return;
    modelSubscriptions.push_back(model->TournamentUpdated.Subscribe([this] { Refresh(); }));
    // The unlock depends on a level, so a level-up can turn the locked entry into an open one
    // without any tournament update.
    if (PlayerModel* player = PlayerModel::instance())
        modelSubscriptions.push_back(player->LevelUpDelegate.Subscribe([this](int, int, int) { Refresh(); }));
    if (titleText) titleText->SetText("TOURNAMENT_BUTTON_TITLE");
    Refresh();
}

void TournamentMenuListItem::Refresh() {
    const TournamentModel* model = TournamentModel::instance();
    if (!model) return;
    if (descriptionText) descriptionText->SetText("TOURNAMENT_BUTTON_DESC");
    // Tested before the lock: a player who is below the level and also has no server reads the
    // server text, not the level.
    if (!TournamentRequests::Get().serverConfigured()) {
        SetLockedText(LocalizationModel::GetLocalizedString("TOURNAMENT_NEEDS_SERVER"));
        SetLockedOverlay(true);
        return;
    }
    if (!model->AreTournamentsUnlocked) {
        SetLockedText(LocalizationModel::GetFormattedString("UNLOCKS_AT_LEVEL", ServerVarsModel::TournamentUnlockLevel));
        SetLockedOverlay(true);
        // A constant zero takes the place of a countdown that an earlier Refresh may have set.
        if (timerDisplay) timerDisplay->Init([] { return TimeSpan::zero(); });
        return;
    }
    SetLockedOverlay(false);
    const TournamentData* data = Current();
    if (!data) {
        ShowTimer(true);
        if (timerDisplay) timerDisplay->Init([] {
            const TournamentModel* tournaments = TournamentModel::instance();
            return tournaments ? tournaments->TimeToNextTournament() : TimeSpan::zero();
        });
        if (statusText) statusText->SetText("TOURNAMENT_BUTTON_NoTournament");
        ShowCurrency(false);
        SetHighPriorityNotification(false);
        return;
    }
    // Replaces the general description set above when the stage is known. TournamentTier counts
    // from 0, so tier 0 is shown as 1.
    if (const TournamentStageInfo* stage = model->CurrentStageInfo(); stage && descriptionText)
        descriptionText->SetText(TournamentTexts::GetLocalizedTournamentName(*stage) + " - " +
                                 LocalizationModel::GetFormattedString("TIER", stage->TournamentTier + 1));
    // The text key ends in the state's string, so a new or renamed state needs a matching text.
    if (statusText) statusText->SetText("TOURNAMENT_BUTTON_" + ZVTool::GetEnumString(data->State()));
    // Left empty, this hides the timer further down, as happens for Waiting and Finalized.
    std::function<TimeSpan()> countdown;
    bool attemptsShown = true;
    switch (data->State()) {
        case TournamentState::NotRegistered: countdown = [] { return ZVTime::GetRemainingTimeUntilReset(); }; break;
        case TournamentState::Waiting: break;
        case TournamentState::Ongoing:
            countdown = [] {
                const TournamentData* current = Current();
                return current ? current->EndTime() - ZVTime::CurrentTimeUTC() : TimeSpan::zero();
            };
            break;
        case TournamentState::Finalizing:
            attemptsShown = false;
            // Counts to the end plus the server's grace period, since the plain end time belongs
            // to the Ongoing state.
            countdown = [] {
                const TournamentData* current = Current();
                return current ? current->EndTimeWithServerGracePeriod() - ZVTime::CurrentTimeUTC() : TimeSpan::zero();
            };
            SetHighPriorityNotification(false);
            break;
        case TournamentState::Finalized:
            attemptsShown = false;
            SetHighPriorityNotification(true);
            break;
        default: ZVDebug::LogError("State " + ZVTool::GetEnumString(data->State()) + " not handled by the tournament button!");
    }
    // The test for an empty function has to come before the move on the next line, which gives the
    // countdown away.
    ShowTimer(bool(countdown));
    if (countdown && timerDisplay) timerDisplay->Init(std::move(countdown));
    ShowCurrency(attemptsShown);
    if (!attemptsShown) return;
    // Ad attempts count only once the regular ones are used up, and the two are not added: 2
    // regular and 3 ad attempts show 2, while 0 and 3 show 3.
    const int attempts = data->AttemptsRemaining > 0 ? data->AttemptsRemaining : data->AdAttemptsRemaining;
    if (currencyText) currencyText->SetText(std::to_string(attempts));
    SetHighPriorityNotificationCount(attempts);
}

void TournamentMenuListItem::TryOpenEventMenu() {
    // Offline the entry only says that tournaments need a game server.
    if (!TournamentRequests::Get().serverConfigured()) return;
    // The locked case needs no test here, because this call answers it with an alert.
    TournamentPanels::TrySpawnTournamentLeaderboardPanel();
}
