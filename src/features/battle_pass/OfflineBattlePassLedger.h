#pragma once
// The battle pass as the game without a server keeps it, as a server keeps it per player: the
// season it belongs to, the current tier, the free rewards claimed and the gold in the chest.
// Saved with the game. The rulebook answers the pass's calls on the ladder the ledger publishes
// to BattlePassModel; the ledger reads the tier and the claims back from each reply's
// "seasonal_rewards", as the model does. Offline there is no one to sell the pass product for real money, so the pass
// is never active and the premium track stays locked.
//
// The ladder climbs with the quest points the player earns this season, counted here (the
// player's own total is the objectives' to read, and nothing spends it): whenever they reach
// the current tier's goal, the goal is used up and the next tier is reached; past the final
// tier they fill the gold chest at the track's rate up to its cap. The points toward the next
// tier go to the client as "tier_points". When a
// season has ended (the month changed: checked at the load and at each daily reset), the free
// rewards reached and not claimed are granted, shown once at the launch, and the ladder starts
// again.

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "src/foundation/ISavable.h"
#include "src/model/BattlePassTrack.h"

class OfflineBattlePassLedger : public ISavableGame {
public:
    /// The engine run's ledger, made by the composition before the first load.
    static OfflineBattlePassLedger& OfRun() { return engine::RunState::Current().Get<OfflineBattlePassLedger>(); }

    /// The season now running: the text of the reset that ends it.
    static std::string CurrentSeason();
    /// The season's featured hero: the login calendar's hero of the season's month.
    static std::string FeaturedHeroOf(const std::string& season);

    /// The track of this season; null when the document has none.
    const SeasonalRewardsTrackInfo* Track();
    /// The "seasonal_rewards" object for the ledger as it stands.
    engine::Dictionary SeasonalRewards();
    /// Quest points the player earned: they climb the ladder, then fill the chest; the new
    /// state goes to BattlePassModel.
    void EarnQuestPoints(int amount);
    /// A new season when the month changed: the unclaimed free rewards of the last one are
    /// granted and listed for the launch (nothing for a ledger that never saw a season), and
    /// the new state handed to BattlePassModel. False when the season still runs.
    bool RollSeasonIfOver();

    void Sync(const engine::Dictionary&) override {}
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// Offline, the ledger keeps the ladder from the save's load on.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "OfflineBattlePassLedger"; }

private:
    /// A reply's "seasonal_rewards": its tier and the free rewards it leaves unclaimed are the
    /// ledger's now. Saves when they changed.
    void ReadBack(const engine::Dictionary& seasonalRewards);
    void StartSeason(std::string season);
    /// Nothing reached, earned or claimed this season.
    bool Empty() const;
    /// The state handed to BattlePassModel, as a sync would bring it.
    void Publish(engine::List autoClaimed = {});
    void OnSaveLoaded();

    std::string season_;
    int currentTier_ = 0;
    int accumulatedGold_ = 0;
    /// Earned this season and not yet used on a tier or the chest.
    int points_ = 0;
    std::set<int> claimedFree_;
    std::optional<SeasonalRewardsTrackInfo> track_;
    std::string trackSeason_;
    engine::Subscription saveLoaded_, questPoints_, replies_, dailyReset_;
};
