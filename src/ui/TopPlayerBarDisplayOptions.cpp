/*
 * Builds the flag sets that say which slots the bar shows. Both building constructors end in the
 * request constructor, the one place where the ENABLE_ switches are applied, so a new way to
 * create a set has to go through it too. The presets are function-local statics returned by const
 * reference. They compare by value: two presets built from the same flags are equal though they
 * are separate objects.
 */
#include "src/ui/TopPlayerBarDisplayOptions.h"

#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

// A currency is stored as shown when it is both asked for and switched on: energy asked for with
// ENABLE_ENERGY false becomes false, so the result equals a set that never asked for it. The
// player flag and the chest keys have no switch and are taken as given.
TopPlayerBarDisplayOptions::TopPlayerBarDisplayOptions(const TopPlayerBarDisplayRequest& request)
    : Player(request.player),
      LegendaryHeroEventEnergy(request.legendaryHeroEventEnergy && ZVConst::ENABLE_LEGENDARY_HERO_EVENT_ENERGY),
      HolidayEventEnergy(request.holidayEventEnergy && ZVConst::ENABLE_HOLIDAY_EVENT_ENERGY),
      Energy(request.energy && ZVConst::ENABLE_ENERGY),
      Gold(request.gold && ZVConst::ENABLE_GOLD),
      Diamond(request.diamond && ZVConst::ENABLE_DIAMONDS),
      TimeStones(request.timeStones && ZVConst::ENABLE_TIME_STONES),
      GuildTokens(request.guildTokens && ZVConst::ENABLE_GUILD_TOKENS),
      DungeonTokens(request.dungeonTokens && ZVConst::ENABLE_DUNGEON_TOKENS),
      TournamentTokens(request.tournamentTokens && ZVConst::ENABLE_TOURNAMENT_TOKENS),
      GauntletTokens(request.gauntletTokens && ZVConst::ENABLE_GAUNTLET_TOKENS),
      EnergyTokens(request.energyTokens && ZVConst::ENABLE_ENERGY_TOKENS),
      TowerAttemptTokens(request.towerAttemptTokens && ZVConst::ENABLE_TOWER_ATTEMPT_TOKENS),
      TournamentAttemptTokens(request.tournamentAttemptTokens && ZVConst::ENABLE_TOURNAMENT_ATTEMPT_TOKENS),
      ShardDust(request.shardDust && ZVConst::ENABLE_SHARD_DUST),
      ChestKeys(request.chestKeys) {}

// Turns the list into a request first, so repeated currencies do no harm: two SoftCurrency entries
// just set gold twice. Energy pools, attempt tokens and chest keys have no case here and need a
// request instead.
TopPlayerBarDisplayOptions::TopPlayerBarDisplayOptions(bool player, const std::vector<Currency>& currencies) {
    TopPlayerBarDisplayRequest request{.player = player};
    for (Currency currency : currencies) {
        switch (currency) {
            case Currency::SoftCurrency: request.gold = true; break;
            case Currency::HardCurrency: request.diamond = true; break;
            case Currency::GuildToken: request.guildTokens = true; break;
            case Currency::DungeonToken: request.dungeonTokens = true; break;
            case Currency::TournamentToken: request.tournamentTokens = true; break;
            case Currency::ShardDust: request.shardDust = true; break;
            case Currency::TimeStones: request.timeStones = true; break;
            case Currency::GauntletToken: request.gauntletTokens = true; break;
            default:
                // An unmapped currency sets no flag and the loop goes on, so the other entries
                // still get their slots.
                ZVDebug::LogError(ZVTool::Format("Got invalid currency {0} for top player bar script", currency));
                break;
        }
    }
    *this = TopPlayerBarDisplayOptions(request);
}

const TopPlayerBarDisplayOptions& TopPlayerBarDisplayOptions::DefaultDisplay() {
    static const TopPlayerBarDisplayOptions preset({.player = true});
    return preset;
}

const TopPlayerBarDisplayOptions& TopPlayerBarDisplayOptions::HeroDisplay() {
    static const TopPlayerBarDisplayOptions preset({.player = true, .gold = true});
    return preset;
}

// Default construction keeps the in-class false flags and an empty chest key set, so no request is
// needed.
const TopPlayerBarDisplayOptions& TopPlayerBarDisplayOptions::NoDisplay() {
    static const TopPlayerBarDisplayOptions preset;
    return preset;
}

const TopPlayerBarDisplayOptions& TopPlayerBarDisplayOptions::GuildTabDisplay() {
    static const TopPlayerBarDisplayOptions preset({.player = true});
    return preset;
}

const TopPlayerBarDisplayOptions& TopPlayerBarDisplayOptions::EventTabDisplay() {
    static const TopPlayerBarDisplayOptions preset({.player = true, .gold = true});
    return preset;
}

const TopPlayerBarDisplayOptions& TopPlayerBarDisplayOptions::DungeonTabDisplay() {
    static const TopPlayerBarDisplayOptions preset({.player = true});
    return preset;
}

const TopPlayerBarDisplayOptions& TopPlayerBarDisplayOptions::CurrencyDisplay() {
    static const TopPlayerBarDisplayOptions preset({.player = true, .gold = true});
    return preset;
}

const TopPlayerBarDisplayOptions& TopPlayerBarDisplayOptions::GauntletTabDisplay() {
    static const TopPlayerBarDisplayOptions preset({.player = true, .gold = true});
    return preset;
}
