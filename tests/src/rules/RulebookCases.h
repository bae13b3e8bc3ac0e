#pragma once
// The rulebook's cases, in one table that any host of the rules replays: the rulebook itself,
// the offline backend as the game runs it, and later the developer server. Each row is a
// player's state (a small "sync_data"), a request, and what must come of it: the status, the
// refusal's name, the transaction, and the state after the client or the host applied it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/HttpVerb.h"

namespace rulecases {

/// One holding of the state after the call.
struct Holding {
    enum class Kind {
        Balance, Rune, Scroll, Potion,
        HeroShards, HeroLevel, HeroXp, HeroStars, HeroRank, Skill,
        StageAttempts, DungeonResets, DungeonAttempts,
        PassTier, PassUnclaimed,
        Player, UnownedShards, EventLimited,
        // the store's ledger, and the chest keys held
        BundlePurchases, ChestOpenings, DealRefreshes, DealsSold, MilestonesAnnounced, FreeChestWaits, ChestKeys,
        // the gauntlet
        GauntletUnlocked, GauntletCompleted, GauntletSlotLocked, GauntletReshuffles,
        // hero upgrades and the profile
        PlayerMember, RuneSlot,
        // the dungeons' battles
        DungeonCompleted,
        // the day's objective count of a requirement word that the reply carries (0 without)
        DayCount,
        // the energy boosts: a count of "energy_boost" ("energy_purchases_today")
        EnergyPurchases
    } kind;
    /// The currency's item type, the rune, scroll, potion or hero id; "hero id/skill id" for a
    /// skill; "area-difficulty-stage" for a stage's daily plays; the dungeon's id for its
    /// attempts (none for the resets left); "free:tier" or "premium:tier" for whether the pass's
    /// reward of a tier is unclaimed (1) or not (0), nothing for the pass's current tier; the
    /// member of the "player" record ("energy", "level", "experience") for a player count;
    /// "event/chapter/stage" for the limited reward a won event stage has given; the bundle's
    /// product id for its purchases, the key's id for the chest keys (none for the ledger's
    /// other counts); the gauntlet node's id for whether the run has unlocked it (1) or not
    /// (0), has completed it, or for its reshuffles; "node/slot" for whether a slot of the node
    /// is taken; "member=JSON" for whether the "player" record's member is that value (1) or
    /// not (0); "hero id/slot" for whether the hero's rune slot is filled; the dungeon's id for
    /// its stages completed; the member of "energy_boost" for that count.
    const char* id;
    int64_t amount;
};

struct Case {
    const char* name;
    const char* state;  ///< "sync_data" as JSON
    HttpVerb method;
    const char* path;
    const char* body;  ///< JSON, or null for none
    int status;
    const char* error;     ///< the refusal's "name", or null on success
    const char* consumed;  ///< the transaction's spent list as JSON, or null for none to check
    const char* reward;    ///< its granted list as JSON, or null for none to check
    std::vector<Holding> after;
};

/// What a host answered, and the player's state once the reply's transaction was applied.
struct Outcome {
    int status = 0;
    engine::Dictionary data;
    engine::Dictionary state;  ///< "sync_data" after the call
};

/// The dungeon day the cases are played on: the schedule's day 4, when DungeonWorld0 and
/// DungeonWorld2 are open with 3 attempts each. Each host's clock is set to it.
constexpr int kDungeonDay = 4;

/// Every case.
const std::vector<Case>& Cases();
/// Parses JSON that a case holds (a state or a body).
engine::Dictionary Parsed(const char* json);
/// Runs every case through `host` and checks each outcome.
void Replay(const std::function<Outcome(const Case&)>& host);
/// The same for the cases `answers` holds, the ones the host answers by the rulebook.
void Replay(const std::function<Outcome(const Case&)>& host, const std::function<bool(const Case&)>& answers);

}  // namespace rulecases
