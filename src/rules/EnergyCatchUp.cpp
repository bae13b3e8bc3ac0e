/*
 * Refills work on a copy of the "player" record: CaughtUp parses the host's time once, runs
 * CatchUp on the pools in kPools that the design describes for the player's level, and returns a
 * replaced state only if the copy ended up different. CatchUp touches just a pool's count and its
 * recharge start. RechargeStartKey reads the same table, so callers that start a recharge write
 * the key the refill later reads.
 */
#include "src/rules/EnergyCatchUp.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"

namespace EnergyCatchUp {

namespace {

/// A pool's count and its recharge start in the "player" record.
struct PoolKeys {
    std::string_view count;
    std::string_view rechargeStart;
};
constexpr std::array<PoolKeys, 3> kPools = {{
    {PlayerSyncTags::Energy, PlayerSyncTags::ENERGY_RECHARGE_START_TIME},
    {PlayerSyncTags::LegendaryHeroEventEnergy, PlayerSyncTags::LEGENDARY_HERO_EVENT_ENERGY_RECHARGE_START_TIME},
    {PlayerSyncTags::HolidayEventEnergy, PlayerSyncTags::HOLIDAY_EVENT_ENERGY_RECHARGE_START_TIME},
}};

/// Catches one pool of `player` up to `now`.
void CatchUp(engine::Dictionary& player, const PoolKeys& keys, const RuleDesign::EnergyPoolDesign& pool,
             const DateTimeOffset& now) {
    // The minutes may be fractional; the cast cuts them to whole TimeSpan units, so a tiny
    // positive interval can still become zero.
    const TimeSpan interval =
        std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double, std::ratio<60>>(pool.intervalMinutes));
    // This also keeps the division below from dividing by zero.
    if (interval <= TimeSpan::zero()) return;
    const int64_t count = ZVTool::GetValueOrDefault<int64_t>(keys.count, player, 0);
    const std::optional<DateTimeOffset> start =
        DateTimeText::Parse(ZVTool::GetValueOrEmpty<std::string>(keys.rechargeStart, player));
    // This default stands for a full pool and for a start that is absent or does not parse.
    DateTimeOffset next = now;
    if (count < pool.maximum && start) {
        // A start ahead of the clock gains nothing until the clock reaches it.
        const int64_t intervals = *start < now ? int64_t((now - *start) / interval) : 0;
        // With maximum 10, count 4, a 5-minute interval and a start 17 minutes ago, 3 units are
        // gained and the start moves on 15 minutes, so the 2 left over count towards the next
        // unit.
        const int64_t gained = std::min<int64_t>(intervals, pool.maximum - count);
        if (gained > 0) player.Set(keys.count, count + gained);
        // A pool that is full now keeps no time from here on.
        if (count + gained < pool.maximum) next = *start + interval * gained;
    }
    player.Set(keys.rechargeStart, DateTimeText::ServerString(next));
}

}  // namespace

PlayerState CaughtUp(const PlayerState& state, const RuleDesign& design) {
    const engine::Value* record = state.SyncData().Find(PlayerSyncTags::Player);
    if (!record || !record->IsDictionary()) return state;
    const std::optional<DateTimeOffset> now = DateTimeText::Parse(design.Now());
    if (!now) return state;
    engine::Dictionary player = record->AsDictionary();
    const int level = state.PlayerLevel();
    for (const PoolKeys& keys : kPools)
        if (const std::optional<RuleDesign::EnergyPoolDesign> pool = design.EnergyPoolOf(keys.count, level))
            CatchUp(player, keys, *pool, *now);
    if (player == record->AsDictionary()) return state;
    return state.Replaced(engine::Dictionary{{std::string(PlayerSyncTags::Player), std::move(player)}});
}

std::string_view RechargeStartKey(std::string_view energyType) {
    for (const PoolKeys& keys : kPools)
        if (keys.count == energyType) return keys.rechargeStart;
    return {};
}

}  // namespace EnergyCatchUp
