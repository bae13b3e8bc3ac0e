#pragma once
// What the models ask of the server layer (src/net): the calls they send, the event every reply
// passes through, and the analytics of what they spend. The server layer includes the models
// (its offline answers check their rules), not the other way round, so it installs its
// endpoints here when its code is linked in (ServerAPI.cpp). Without it every call is answered
// at once with a logged 599 "Couldn't connect to server", so no caller or input blocker waits,
// the reply event is never raised and nothing is counted.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/foundation/ServerResponse.h"

struct ModelRequests {
    using Callback = ServerResponseCallback;

    void (*craftRune)(const std::string& runeID, int diamondsToSpend, Callback callback);
    void (*getAllRunes)(Callback callback);
    void (*rankUpHero)(const std::string& heroID, int diamondsToSpend, Callback callback);
    void (*upgradeHeroSkill)(const std::string& heroID, const std::string& serverSkillID, int diamondsToSpend,
                             Callback callback);
    void (*usePotionsOnHero)(const std::string& heroID, const engine::Dictionary& body, Callback callback);
    void (*upgradeTeam)(const engine::Dictionary& teamUpgradeDict, Callback callback);
    void (*buyEnergy)(Callback callback, bool spendEnergyTokens);
    void (*collectFreeEnergy)(Callback callback, const std::string& additionalInfo);
    void (*collectFreeTimeStones)(Callback callback);
    void (*buyTimeStones)(Callback callback, int diamondsToSpend);
    void (*buyEventEnergy)(const std::string& eventID, Callback callback);
    void (*collectEventFreeEnergy)(Callback callback, const std::string& additionalInfo);
    /// The store's full listing: the reply's "store_offers", category id -> product dictionaries.
    void (*getStoreList)(Callback callback);
    /// The daily login claim; the reply's transaction grants today's entry.
    void (*claimDailyLoginReward)(Callback callback);
    /// The player's sync: the reply's "sync_data" reaches every saved model before `callback`.
    void (*syncPlayer)(Callback callback);
    /// The battle pass's status: the reply's "sync_data" carries "seasonal_rewards", and its
    /// transaction what the server granted since (a season's end).
    void (*getSeasonalRewards)(Callback callback);
    /// Raised with every reply, before the caller's callback; lasts the engine's run.
    engine::Event<const ServerResponse&>& (*onServerResponse)();
    /// Counts diamonds the player spent.
    void (*diamondsSpent)(int amount);
    /// The campaign's milestones, each counted once per installation: the first stage won, and
    /// the completion of area `area` (1 to 8) when the next area's first stage is reached.
    void (*firstGameCompleted)();
    void (*campaignAreaCompleted)(int area);

    // ---- hero upgrades ----
    /// A hero's star-up by `numStars`; the reply's transaction charges it, and its
    /// "shard_dust_unlocked" has unlocked shard dust before `callback`.
    void (*starUpHero)(const std::string& heroID, int diamondsToSpend, int numStars, Callback callback);
    /// The rune `runeID` put in the hero's slot `slotIndex`; the reply's transaction spends it.
    void (*equipHero)(const std::string& heroID, const std::string& runeID, int slotIndex, Callback callback);
    /// Every saved team, {team id: [hero id or null per slot]}, kept for the player.
    void (*updateTeams)(const engine::Dictionary& teams, Callback callback);

    // ---- the start ----
    /// Runs `action` once the start's login and sync with a game server are in (at once
    /// without one): a call that reads the player's state then reads the server's, for the
    /// player it knows.
    void (*afterStartSync)(std::function<void()> action);

    /// The installed calls, or the ones that answer at once with a failure.
    static const ModelRequests& Get();
    static void Install(const ModelRequests* requests) { installed_ = requests; }

private:
    static inline const ModelRequests* installed_ = nullptr;
};
