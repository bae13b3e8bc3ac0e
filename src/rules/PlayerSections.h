#pragma once
// The "sync_data" sections of the records a host keeps for the player that the models' own
// sections do not carry: the shards of heroes not owned yet, the events' stages won and energy purchases,
// the login calendar's claims, the objectives claimed and the day's objective counts.

#include <string_view>

struct PlayerSections {
    /// hero id -> shards held of a hero the player does not own.
    static constexpr std::string_view UnownedHeroShards = "unowned_hero_shards";
    /// The login calendar's claims: {"month": the month's name, "claims": rewards claimed in
    /// it, "last_claim": the last claim's server time, empty for none}.
    static constexpr std::string_view LoginCalendarClaims = "login_calendar_claims";
    static constexpr std::string_view Month = "month";
    static constexpr std::string_view Claims = "claims";
    static constexpr std::string_view LastClaim = "last_claim";
    /// The store's chest products -> purchases still needed for their next bonus.
    static constexpr std::string_view ChestBonus = "chest_bonus";
    /// The events' energy purchases: the pool's item type -> {"count": purchases, "last": the
    /// last one's server time}; a count from before the current daily reset period is none.
    static constexpr std::string_view EventEnergyPurchases = "generalized_event_energy_purchases";
    static constexpr std::string_view Count = "count";
    static constexpr std::string_view Last = "last";
    /// The events' stages won: event id -> chapter index -> stage index -> {"stars": the best
    /// result, at least 1, "limited": the limited reward given on it, the first clear's aside}.
    static constexpr std::string_view EventStages = "generalized_event_stages";
    static constexpr std::string_view Stars = "stars";
    static constexpr std::string_view Limited = "limited";
    /// The event stages whose energy a start took, each "event id/chapter/stage": their next
    /// report owes none.
    static constexpr std::string_view EventStarted = "generalized_event_started";
    /// The objectives claimed: {"progression": [ids], "daily": [ids of the day], "daily_day": the
    /// server time the day's list was begun}.
    static constexpr std::string_view ObjectivesClaimed = "objectives_claimed";
    static constexpr std::string_view ClaimedProgression = "progression";
    static constexpr std::string_view ClaimedDaily = "daily";
    static constexpr std::string_view ClaimedDailyDay = "daily_day";
    /// What the daily objectives count, for the day: {"day": the server time the day's counts
    /// were begun, "counts": requirement word -> its count}.
    static constexpr std::string_view DailyObjectivesProgress = "daily_objectives_progress";
    static constexpr std::string_view Day = "day";
    static constexpr std::string_view Counts = "counts";

    // ---- the energy boosts ----
    /// The last boost's server time beside "energy_purchases_today" in "energy_boost": a count
    /// from before the current daily reset period is none; a count without it is the day's, as
    /// a sync reports it.
    static constexpr std::string_view LastEnergyPurchase = "last_energy_purchase";
};
