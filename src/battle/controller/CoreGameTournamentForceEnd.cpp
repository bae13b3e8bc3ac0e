/*
 * Keeps at most one pending forced end in step with the tournament's state. Each update drops the
 * pending callback and decides afresh from the current data, and the callback checks that its
 * battle is still running before it ends it. The flag and the ticket id change together.
 */
#include "src/battle/controller/CoreGameTournamentForceEnd.h"

#include "src/battle/controller/CoreGameController.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentState.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/SchedulerModel.h"

void CoreGameTournamentForceEnd::Subscribe() {
    TournamentModel* tournaments = TournamentModel::instance();
    if (!tournaments) return;
    updates_ = tournaments->TournamentUpdated.Subscribe([this] { CheckForTournamentForceEnd(); });
}

void CoreGameTournamentForceEnd::CheckForTournamentForceEnd() {
    // An update after the end (while the result is settled) changes nothing any more.
    if (controller_.State().gameEnded) return;
    // Cancelled before the data is read, so an end time that has moved replaces the old one, and a
    // tournament that is gone leaves no end behind.
    DeregisterCheckForTournamentForceEnd();
    const TournamentModel* tournaments = TournamentModel::instance();
    const TournamentData* tournament = tournaments ? tournaments->CurrentTournamentData() : nullptr;
    if (!tournament) return;
    switch (tournament->State()) {
        case TournamentState::Finalizing:
            ScheduleTournamentForceEnd(tournament->EndTimeWithClientGracePeriod());
            break;
        case TournamentState::Finalized:
            controller_.EndGame(ResultEnum::Retired);
            break;
        default:
            break;
    }
}

void CoreGameTournamentForceEnd::ScheduleTournamentForceEnd(const DateTimeOffset& at) {
    SchedulerModel* scheduler = SchedulerModel::instance();
    if (!scheduler) return;
    // The ticket belongs to this battle: should it ever outlive it, its serial is no battle's.
    isTournamentForceEndScheduled = true;
    tournamentForceEndSchedulerTicketId = scheduler->RegisterCallback(
        at, [self = engine::Handle<CoreGameController>(&controller_), battle = controller_.BattleSerial()] {
            // The callback may fire after the controller has gone or begun another battle; the
            // handle and the serial rule out both.
            CoreGameController* controller = self.Get();
            if (!controller || !controller->IsCurrentBattle(battle)) return;
            if (CoreGameTournamentForceEnd* forceEnd = controller->Session()->TournamentForceEnd()) {
                // The ticket has been used up, so it is forgotten before EndGame and a later
                // cancel finds nothing to deregister.
                forceEnd->isTournamentForceEndScheduled = false;
                forceEnd->tournamentForceEndSchedulerTicketId = -1;
            }
            controller->EndGame(ResultEnum::Retired);
        });
}

void CoreGameTournamentForceEnd::DeregisterCheckForTournamentForceEnd() {
    if (!isTournamentForceEndScheduled) return;
    isTournamentForceEndScheduled = false;
    // Without a scheduler the ticket is still forgotten.
    if (SchedulerModel* scheduler = SchedulerModel::instance())
        scheduler->DeregisterCallback(tournamentForceEndSchedulerTicketId);
    tournamentForceEndSchedulerTicketId = -1;
}
