#pragma once
// Which slots the top player bar shows: the player slot, one flag per currency and the chest
// keys by id. A value type: panels push a copy onto the bar and the bar keeps what it shows,
// so the presets below can be handed out freely and never change.
//
// Every currency flag is stored combined with that currency's ENABLE_ switch of ZVConst, so
// a flag set can never show a currency this build switched off, whatever its creator asked
// for; with this build's switches only the player slot, gold and chest keys can show.

#include <set>
#include <string>
#include <vector>

#include "src/model/Currency.h"

/// What a creator asks the bar to show; every slot defaults to hidden.
struct TopPlayerBarDisplayRequest {
    bool player = false;
    bool legendaryHeroEventEnergy = false;
    bool holidayEventEnergy = false;
    bool energy = false;
    bool gold = false;
    bool diamond = false;
    bool timeStones = false;
    bool guildTokens = false;
    bool dungeonTokens = false;
    bool tournamentTokens = false;
    bool gauntletTokens = false;
    bool energyTokens = false;
    bool towerAttemptTokens = false;
    bool tournamentAttemptTokens = false;
    bool shardDust = false;
    std::set<std::string> chestKeys;
};

class TopPlayerBarDisplayOptions {
public:
    /// Shows nothing (the same as `NoDisplay`).
    TopPlayerBarDisplayOptions() = default;
    /// The asked slots, each currency only where its build switch is on.
    explicit TopPlayerBarDisplayOptions(const TopPlayerBarDisplayRequest& request);
    /// The player slot as given and one slot per listed currency (build switches applied); a
    /// currency without a slot (`Unknown`, `CampaignToken`) logs an error and is skipped.
    TopPlayerBarDisplayOptions(bool player, const std::vector<Currency>& currencies);

    bool operator==(const TopPlayerBarDisplayOptions&) const = default;

    // ---- presets (made once on first use, never changed) ------------------------------------
    static const TopPlayerBarDisplayOptions& DefaultDisplay();
    static const TopPlayerBarDisplayOptions& HeroDisplay();
    static const TopPlayerBarDisplayOptions& NoDisplay();
    static const TopPlayerBarDisplayOptions& GuildTabDisplay();
    static const TopPlayerBarDisplayOptions& EventTabDisplay();
    static const TopPlayerBarDisplayOptions& DungeonTabDisplay();
    static const TopPlayerBarDisplayOptions& CurrencyDisplay();
    static const TopPlayerBarDisplayOptions& GauntletTabDisplay();

    bool Player = false;
    bool LegendaryHeroEventEnergy = false;
    bool HolidayEventEnergy = false;
    bool Energy = false;
    bool Gold = false;
    bool Diamond = false;
    bool TimeStones = false;
    bool GuildTokens = false;
    bool DungeonTokens = false;
    bool TournamentTokens = false;
    bool GauntletTokens = false;
    bool EnergyTokens = false;
    bool TowerAttemptTokens = false;
    bool TournamentAttemptTokens = false;
    bool ShardDust = false;
    /// Chest key ids to show, one slot each; the id is also the slot's sprite name.
    std::set<std::string> ChestKeys;
};
