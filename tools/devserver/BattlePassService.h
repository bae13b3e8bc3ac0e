#pragma once
// The battle pass of the developer server, in memory: each player's ladder for the season the
// server's clock is in (its month), from the game's "SeasonalRewards" document. It owns what a
// server must: the current tier, the quest points toward the next one, the rewards claimed
// (each once), the skip for diamonds from the tier the player is on, the premium track only
// with the pass, the pass turned on by its purchase, and at a season's end the rewards reached
// and not claimed, claimed for the player and granted with the next status.
//
// Quest points come with the rulebook's answers (an objective's reward: RulebookService hands
// them over), or from a developer (or a test: AddQuestPoints); past the final tier they fill
// the gold chest at the track's rate up to its cap, paid to a pass holder at the season's end.
//
// Error values ("_error"."identifier"): the game's own 15001 (locked), 15002 (wrong tier),
// 15003 (the pass required), 15005 (not reached yet), and 15010 a reward already claimed.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "tools/devserver/Accounts.h"
#include "tools/devserver/PlayerStates.h"
#include "tools/devserver/Records.h"
#include "tools/devserver/Router.h"

namespace devserver {

class BattlePassService : public Service {
public:
    static constexpr int kWrongTier = 15002, kPassRequired = 15003, kNotReached = 15005, kClaimed = 15010,
                         kMalformed = 9008;
    /// The pass product's id: a purchase of it ("/store/buy/iap_product") turns the pass on.
    static constexpr std::string_view kPassProductId = "BattlePass";

    /// `document` is the text of "SeasonalRewards"; its track "0" is the season's.
    BattlePassService(Accounts& accounts, PlayerStates& states, Clock clock, std::string document);
    void Register(Router& router) override;
    void Load(Database& database) override;
    void Save(Database& database) override;
    /// Why the document gives no pass (not JSON, no track "0", no tiers); empty when it does.
    const std::string& Problem() const { return problem_; }

    /// Quest points the player earned; false for an unknown code. Call under Router::Lock.
    bool AddQuestPoints(const std::string& code, int points);
    /// The pass of the player turned on, as its purchase does; false for an unknown code.
    bool Activate(const std::string& code);

private:
    struct Tier {
        int pointsToAdvance = 0, diamondsToSkip = 0;
        engine::List freeRewards, premiumRewards;  ///< server items
    };
    struct Ladder {
        std::string season;
        int tier = 0, points = 0, gold = 0;
        bool active = false;
        std::set<int> claimedFree, claimedPremium;
        /// What the last season's end claimed, reported and granted once.
        engine::List autoClaimed;
    };

    Ladder& LadderOf(const Player& player);
    std::string Season() const;
    void RollSeason(Ladder& ladder);
    engine::Dictionary Status(const Ladder& ladder) const;
    Reply WithStatus(const Ladder& ladder, engine::Dictionary body) const;
    /// `body` with both transactions the game reads of a pass reply, each empty unless given.
    static engine::Dictionary WithTransactions(engine::Dictionary body);
    Reply GetStatus(Request& request);
    Reply Skip(Request& request);
    Reply Claim(Request& request);
    Reply ClaimAll(Request& request);
    Reply BuyPass(Request& request);
    engine::List Rewards(int tier, bool free) const;

    Accounts& accounts_;
    PlayerStates& states_;
    Clock clock_;
    std::vector<Tier> tiers_;
    int goldCap_ = 0, ratePoints_ = 0, rateGold_ = 0;
    std::map<std::string, Ladder> ladders_;  ///< by player code
    Records records_{"battle_pass"};
    std::string problem_;
};

}  // namespace devserver
