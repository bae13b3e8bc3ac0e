#pragma once
// The end of a tournament battle when its tournament closes, a component of a Tournament
// battle's session: on every tournament update a finalizing tournament schedules the battle's
// end (Retired) at its end time with the grace period, a finalized one ends it at once. The
// scheduled end is this component's: it is cancelled by the next update, by the end of the
// battle and, at the latest, when the session ends (BattleSession::EndFeatures).

#include <optional>

#include "engine/core/Event.h"

class CoreGameController;
struct DateTimeOffset;

class CoreGameTournamentForceEnd {
public:
    explicit CoreGameTournamentForceEnd(CoreGameController& controller) : controller_(controller) {}
    CoreGameTournamentForceEnd(const CoreGameTournamentForceEnd&) = delete;
    CoreGameTournamentForceEnd& operator=(const CoreGameTournamentForceEnd&) = delete;

    /// Starts listening to the tournament's updates (the battle's set-up calls it).
    void Subscribe();
    /// On a tournament update: any scheduled end is cancelled first, then a finalizing
    /// tournament schedules one and a finalized one ends the battle. Nothing after the end.
    void CheckForTournamentForceEnd();
    /// Cancels a scheduled force end, if any.
    void DeregisterCheckForTournamentForceEnd();
    /// Whether an end is scheduled, and its SchedulerModel ticket (-1 for none).
    bool IsScheduled() const { return isTournamentForceEndScheduled; }
    int TicketId() const { return tournamentForceEndSchedulerTicketId; }

private:
    void ScheduleTournamentForceEnd(const DateTimeOffset& at);

    CoreGameController& controller_;
    engine::Subscription updates_;
    bool isTournamentForceEndScheduled = false;
    int tournamentForceEndSchedulerTicketId = -1;
};
