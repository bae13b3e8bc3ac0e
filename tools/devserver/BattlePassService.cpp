/*
 * Turns the "SeasonalRewards" document into a fixed list of tiers, then moves each player's ladder
 * along it. The handlers, AddQuestPoints and Activate reach a ladder through LadderOf, which first
 * settles a season that has ended, so none of them works on last month's progress. Claims and
 * skips record their effect in the ladder and describe it as a transaction of "reward" and
 * "consumed" items, which states_ receives with the reply. Load and Save carry the ladders to and
 * from the records, keyed by player code.
 */
#include "tools/devserver/BattlePassService.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"

namespace devserver {

namespace {

/// The design's reward keys as the game's server items ("item_type", "amount", "model_object").
engine::List ServerItems(const engine::Dictionary& rewards, const std::string& featuredHero) {
    // Only these keys become plain items; a key that is not here is logged and left out.
    // HeroShards is handled apart, because its value is a dictionary of heroes and not a number.
    static const std::map<std::string, std::string, std::less<>> kTypes{{"SoftCurrency", "soft_currency"},
                                                                         {"HardCurrency", "hard_currency"},
                                                                         {"QuestPoints", "quest_points"},
                                                                         {"TournamentAttemptTokens", "tournament_attempt_tokens"}};
    engine::List items;
    for (const auto& [key, value] : rewards) {
        if (key == "HeroShards") {
            const auto* shards = value.TryGet<engine::Dictionary>();
            if (!shards) continue;
            // Each hero gives an item of its own: {"FeaturedHero": 5, "Hero02": 3} becomes 5
            // shards of kFeaturedHero and 3 of Hero02. Amounts that are zero, negative or not
            // whole are dropped without a warning.
            for (const auto& [hero, amount] : *shards)
                if (amount.IsInt() && amount.AsInt() > 0)
                    items.emplace_back(engine::Dictionary{
                        {"item_type", std::string("hero_shards")},
                        {"amount", amount.AsInt()},
                        {"model_object", engine::Dictionary{{"hero_id", hero == "FeaturedHero" ? featuredHero : hero}}}});
            continue;
        }
        auto type = kTypes.find(key);
        if (type == kTypes.end() || !value.IsInt() || value.AsInt() <= 0) {
            engine::Log::Warning("[devserver] SeasonalRewards: reward \"" + key + "\" is not served");
            continue;
        }
        items.emplace_back(engine::Dictionary{{"item_type", type->second}, {"amount", value.AsInt()}, {"model_object", engine::Value()}});
    }
    return items;
}

// A missing or non-integer field reads as 0, and others are held between 0 and 2^30, so the cast
// to int cannot wrap: -5 gives 0 and 5000000000 gives 1073741824. Callers treat 0 as "not set".
int IntOf(const engine::Dictionary& object, std::string_view key) {
    const engine::Value* value = object.Find(key);
    return value && value->IsInt() ? int(std::clamp<int64_t>(value->AsInt(), 0, 1 << 30)) : 0;
}

// A set iterates in ascending order without duplicates, so the list comes out sorted.
engine::List TierList(const std::set<int>& tiers) {
    engine::List list;
    for (int tier : tiers) list.emplace_back(tier);
    return list;
}

/// The season's featured hero; a developer server names one for everybody.
constexpr const char* kFeaturedHero = "Hero09";

}  // namespace

// Reads the design once. A document that cannot be used leaves tiers_ empty and the reason in
// problem_ instead of throwing, so the owner has to ask Problem(). A tier's number is its position
// in "Tiers", counted from 0.
BattlePassService::BattlePassService(Accounts& accounts, PlayerStates& states, Clock clock, std::string document)
    : accounts_(accounts), states_(states), clock_(std::move(clock)) {
    auto parsed = engine::Value::FromJson(document);
    const auto* tracks = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    const engine::Value* trackValue = tracks ? tracks->Find("0") : nullptr;
    const auto* track = trackValue ? trackValue->TryGet<engine::Dictionary>() : nullptr;
    if (!track) {
        problem_ = !parsed ? "is not JSON" : "holds no track \"0\"";
        return;
    }
    goldCap_ = IntOf(*track, "SoftCurrencyCap");
    ratePoints_ = IntOf(*track, "ExchangeRateQuestPoints");
    rateGold_ = IntOf(*track, "ExchangeRateSoftCurrency");
    const engine::Value* tiers = track->Find("Tiers");
    if (const auto* list = tiers ? tiers->TryGet<engine::List>() : nullptr)
        for (const engine::Value& entry : *list) {
            // An entry that is not an object still becomes a tier, with zeros and no rewards.
            // Skipping it would shift the number of each later tier, and saved ladders refer to
            // tiers by number.
            static const engine::Dictionary kNone;
            const auto* tier = entry.TryGet<engine::Dictionary>();
            const engine::Dictionary& fields = tier ? *tier : kNone;
            // An absent or malformed reward object gives an empty list, so a tier may have rewards
            // on one track only.
            auto rewards = [&fields](std::string_view key) {
                const engine::Value* value = fields.Find(key);
                const auto* object = value ? value->TryGet<engine::Dictionary>() : nullptr;
                return object ? ServerItems(*object, kFeaturedHero) : engine::List{};
            };
            tiers_.push_back({IntOf(fields, "PointsToAdvance"), IntOf(fields, "HardCurrencyToSkip"), rewards("FreeRewards"),
                              rewards("PremiumRewards")});
        }
    if (tiers_.empty()) problem_ = "has no tiers in track \"0\"";
}

void BattlePassService::Load(Database& database) {
    ladders_.clear();
    // Tier numbers are stored as a JSON list; entries that are not whole numbers are ignored.
    auto tiers = [](const engine::List& list) {
        std::set<int> read;
        for (const engine::Value& tier : list)
            if (tier.IsInt()) read.insert(int(tier.AsInt()));
        return read;
    };
    // The season is restored as saved and not rolled here. If the month changed while the server
    // was down, the first LadderOf call settles the old season from these values.
    for (const auto& [code, record] : records_.Load(database))
        ladders_[code] = Ladder{.season = TextOr(record, "season"),
                                .tier = int(IntOr(record, "tier")),
                                .points = int(IntOr(record, "points")),
                                .gold = int(IntOr(record, "gold")),
                                .active = IntOr(record, "active") != 0,
                                .claimedFree = tiers(ListOr(record, "claimed_free")),
                                .claimedPremium = tiers(ListOr(record, "claimed_premium")),
                                .autoClaimed = ListOr(record, "auto_claimed")};
}

void BattlePassService::Save(Database& database) {
    std::map<std::string, engine::Dictionary> records;
    // Writes each ladder in memory, changed or not. The field names must stay the same as those
    // Load reads, and `active` travels as 0 or 1.
    for (const auto& [code, ladder] : ladders_)
        records[code] = engine::Dictionary{{"season", ladder.season},
                                           {"tier", ladder.tier},
                                           {"points", ladder.points},
                                           {"gold", ladder.gold},
                                           {"active", int(ladder.active)},
                                           {"claimed_free", TierList(ladder.claimedFree)},
                                           {"claimed_premium", TierList(ladder.claimedPremium)},
                                           {"auto_claimed", ladder.autoClaimed}};
    records_.Save(database, records);
}

void BattlePassService::Register(Router& router) {
    using A = Router::Access;
    // Wraps a member function as a route handler. The handler captures `this`, so the service must
    // outlive the router's use of it. The methods dereference request.player unchecked and so
    // depend on the A::Player access given below.
    auto bind = [this](Reply (BattlePassService::*method)(Request&)) {
        return [this, method](Request& request) { return (this->*method)(request); };
    };
    router.Add("GET", "/seasonal_rewards", A::Player, bind(&BattlePassService::GetStatus));
    router.Add("POST", "/seasonal_rewards/skip", A::Player, bind(&BattlePassService::Skip));
    router.Add("POST", "/seasonal_rewards/claim", A::Player, bind(&BattlePassService::Claim));
    router.Add("POST", "/seasonal_rewards/claim_all", A::Player, bind(&BattlePassService::ClaimAll));
}

// The season is the clock's month in UTC, so it turns at the same moment whatever the machine's
// time zone. tm_year counts from 1900 and tm_mon from 0: 130 and 4 give "2030-05".
std::string BattlePassService::Season() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(clock_());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d", utc.tm_year + 1900, utc.tm_mon + 1);
    return text;
}

// Creates the ladder on first use. The reference stays valid while other players are added, since
// a std::map does not move its elements.
BattlePassService::Ladder& BattlePassService::LadderOf(const Player& player) {
    Ladder& ladder = ladders_[player.code];
    RollSeason(ladder);
    return ladder;
}

void BattlePassService::RollSeason(Ladder& ladder) {
    const std::string season = Season();
    // Tests for a different month, not a later one, and settles once however many months went by.
    if (ladder.season == season) return;
    // An empty season marks a ladder just created, which has nothing to settle.
    if (!ladder.season.empty()) {
        // The season's end claims what was reached and left, and the chest of a pass holder.
        for (int tier = 0; tier <= ladder.tier && size_t(tier) < tiers_.size(); ++tier) {
            // At tier 2 with free tier 0 already claimed and no pass, the free rewards of tiers 1
            // and 2 are added and no premium ones. The loop is also bounded by tiers_, as a saved
            // tier can lie beyond the end of a shorter document.
            if (!ladder.claimedFree.count(tier))
                for (const engine::Value& item : tiers_[size_t(tier)].freeRewards) ladder.autoClaimed.push_back(item);
            if (ladder.active && !ladder.claimedPremium.count(tier))
                for (const engine::Value& item : tiers_[size_t(tier)].premiumRewards) ladder.autoClaimed.push_back(item);
        }
        if (ladder.active && ladder.gold > 0)
            ladder.autoClaimed.emplace_back(engine::Dictionary{
                {"item_type", std::string("soft_currency")}, {"amount", ladder.gold}, {"model_object", engine::Value()}});
    }
    // The list is taken out before the reset and put back after it, so rewards from earlier
    // seasons that the player has not fetched yet survive. Everything else starts over, including
    // `active`: a pass lasts for one season.
    engine::List claimed = std::move(ladder.autoClaimed);
    ladder = Ladder{};
    ladder.season = season;
    ladder.autoClaimed = std::move(claimed);
}

// The unclaimed lists cover the tiers from 0 up to and including the current one. Premium tiers
// are listed even without the pass, though Claim refuses them until it is active.
engine::Dictionary BattlePassService::Status(const Ladder& ladder) const {
    std::set<int> free, premium;
    for (int tier = 0; tier <= ladder.tier && size_t(tier) < tiers_.size(); ++tier) {
        if (!ladder.claimedFree.count(tier)) free.insert(tier);
        if (!ladder.claimedPremium.count(tier)) premium.insert(tier);
    }
    return engine::Dictionary{
        {"battle_pass", ladder.active},
        {"track_id", std::string("0")},
        {"featured_hero", std::string(kFeaturedHero)},
        {"accumulated_soft_currency", ladder.gold},
        {"tier_points", ladder.points},
        {"tiers_status", engine::Dictionary{{"current_tier", ladder.tier},
                                            {"unclaimed_free_tiers", TierList(free)},
                                            {"unclaimed_premium_tiers", TierList(premium)}}}};
}

// Puts the status at the top level of the body, where GetStatus nests it under "sync_data". Call
// it after the ladder has been changed, since the status is a snapshot.
Reply BattlePassService::WithStatus(const Ladder& ladder, engine::Dictionary body) const {
    body.Set("seasonal_rewards", Status(ladder));
    return Reply::Ok(WithTransactions(std::move(body)));
}

engine::Dictionary BattlePassService::WithTransactions(engine::Dictionary body) {
    // The game reads both transactions of every pass reply, a level-up's among them (a pass
    // grants no experience here): each is sent, empty when it grants nothing.
    for (std::string_view key : {"transaction", "player_level_up_transaction"})
        if (!body.Contains(key)) body.Set(key, engine::Dictionary{{"reward", engine::List{}}, {"consumed", engine::List{}}});
    return body;
}

// `tier` must be a valid index: nothing is checked here, and both callers test the range first.
// The list is returned by value, so the design in tiers_ stays untouched.
engine::List BattlePassService::Rewards(int tier, bool free) const {
    return free ? tiers_[size_t(tier)].freeRewards : tiers_[size_t(tier)].premiumRewards;
}

Reply BattlePassService::GetStatus(Request& request) {
    Ladder& ladder = LadderOf(*request.player);
    // Taken before the automatic rewards are handed out, which affects neither tier nor claims.
    engine::Dictionary status = Status(ladder);
    engine::Dictionary body;
    if (!ladder.autoClaimed.empty()) {
        // Shown by the game at its launch, and granted by this reply's transaction: once.
        status.Set("auto_claimed_rewards", ladder.autoClaimed);
        // The list is needed twice: the line above passes it as an lvalue for display, and only
        // then is it moved into the transaction. The reverse order would show an emptied list.
        body.Set("transaction", engine::Dictionary{{"reward", std::move(ladder.autoClaimed)}, {"consumed", engine::List{}}});
        // A moved-from list has no promised content; clearing it makes certain the next status
        // grants nothing again.
        ladder.autoClaimed.clear();
    }
    body.Set("sync_data", engine::Dictionary{{"seasonal_rewards", std::move(status)}});
    return states_.Kept(*request.player, Reply::Ok(WithTransactions(std::move(body))));
}

Reply BattlePassService::Skip(Request& request) {
    Ladder& ladder = LadderOf(*request.player);
    const engine::Value* tier = request.body.Find("tier");
    if (!tier || !tier->IsInt()) return Reply::Error(400, kMalformed, "tier is not a whole number");
    // The skip names the tier it leaves: a stale one (a second tap) is not skipped again.
    if (tier->AsInt() != ladder.tier || size_t(ladder.tier) + 1 >= tiers_.size())
        return Reply::Error(400, kWrongTier, "not the current tier, or the last");
    ++ladder.tier;
    // The diamonds are the design's price, charged from the player's state; the game spends
    // them from its models by the transaction.
    const int price = tiers_[size_t(ladder.tier)].diamondsToSkip;
    engine::List consumed;
    // A price of 0 sends an empty "consumed" list and not an item with amount 0.
    if (price > 0)
        consumed.emplace_back(engine::Dictionary{
            {"item_type", std::string("hard_currency")}, {"amount", price}, {"model_object", engine::Value()}});
    return states_.Kept(*request.player,
                        WithStatus(ladder, {{"transaction", engine::Dictionary{{"reward", engine::List{}},
                                                                               {"consumed", std::move(consumed)}}}}));
}

Reply BattlePassService::Claim(Request& request) {
    Ladder& ladder = LadderOf(*request.player);
    const engine::Value* tierValue = request.body.Find("tier");
    const engine::Value* freeValue = request.body.Find("is_free_reward");
    if (!tierValue || !tierValue->IsInt() || !freeValue || !freeValue->IsBool())
        return Reply::Error(400, kMalformed, "tier or is_free_reward malformed");
    // Stays 64 bits wide until the range check below; narrowing first could turn a huge number
    // into a valid tier.
    const int64_t tier = tierValue->AsInt();
    const bool free = freeValue->AsBool();
    if (tier < 0 || size_t(tier) >= tiers_.size()) return Reply::Error(400, kWrongTier, "no such tier");
    if (tier > ladder.tier) return Reply::Error(400, kNotReached, "tier not reached");
    if (!free && !ladder.active) return Reply::Error(400, kPassRequired, "the premium track needs the pass");
    std::set<int>& claimed = free ? ladder.claimedFree : ladder.claimedPremium;
    // The insert both tests and records the claim, so it comes after the other refusals: a request
    // turned down for the pass or the tier must not use up the reward.
    if (!claimed.insert(int(tier)).second) return Reply::Error(400, kClaimed, "already claimed");
    return states_.Kept(*request.player, WithStatus(ladder, {{"transaction", engine::Dictionary{{"reward", Rewards(int(tier), free)},
                                                                                                {"consumed", engine::List{}}}}}));
}

// Collects both tracks of each reached tier into one transaction, free before premium within a
// tier.
Reply BattlePassService::ClaimAll(Request& request) {
    Ladder& ladder = LadderOf(*request.player);
    engine::List granted;
    int count = 0;
    for (int tier = 0; tier <= ladder.tier && size_t(tier) < tiers_.size(); ++tier)
        for (bool free : {true, false}) {
            // Must come before the insert: otherwise premium tiers would be marked as claimed
            // without the pass, and be lost if it were bought later.
            if (!free && !ladder.active) continue;
            if (!(free ? ladder.claimedFree : ladder.claimedPremium).insert(tier).second) continue;
            // Counts tiers, not items. A tier without rewards is still marked as claimed, and the
            // request then succeeds with an empty grant.
            ++count;
            for (const engine::Value& item : Rewards(tier, free)) granted.push_back(item);
        }
    if (count == 0) return Reply::Error(400, kClaimed, "nothing left to claim");
    return states_.Kept(*request.player, WithStatus(ladder, {{"transaction", engine::Dictionary{{"reward", std::move(granted)},
                                                                                                {"consumed", engine::List{}}}}}));
}

bool BattlePassService::AddQuestPoints(const std::string& code, int points) {
    Player* player = accounts_.ByCode(code);
    // A known player with zero or negative points is a success that changes nothing; only an
    // unknown code gives false.
    if (!player || points <= 0) return player != nullptr;
    Ladder& ladder = LadderOf(*player);
    ladder.points += points;
    // One award may cross several tiers, and the remainder carries over. With 100 and 150 points
    // to advance, 270 points from tier 0 leave 170 at tier 1, then 20 at tier 2. A tier whose
    // pointsToAdvance is 0 stops the climb.
    while (size_t(ladder.tier) + 1 < tiers_.size() && tiers_[size_t(ladder.tier)].pointsToAdvance > 0 &&
           ladder.points >= tiers_[size_t(ladder.tier)].pointsToAdvance) {
        ladder.points -= tiers_[size_t(ladder.tier)].pointsToAdvance;
        ++ladder.tier;
    }
    // On the final tier only whole exchanges are made. At 100 points for 50 gold, 250 points add
    // 100 gold and leave 50 points. The tests for zero also prevent a division by zero.
    if (size_t(ladder.tier) + 1 >= tiers_.size() && ratePoints_ > 0 && rateGold_ > 0) {
        const int exchanges = ladder.points / ratePoints_;
        ladder.points -= exchanges * ratePoints_;
        // Summed in 64 bits so that the product cannot overflow before the cap applies. Points are
        // spent even when the chest is full, and it fills without a pass too, since the pass may
        // still be bought before the season ends.
        ladder.gold = int(std::min<int64_t>(goldCap_, ladder.gold + int64_t(exchanges) * rateGold_));
    }
    return true;
}

bool BattlePassService::Activate(const std::string& code) {
    Player* player = accounts_.ByCode(code);
    if (!player) return false;
    // Premium tiers reached earlier become claimable at once, as they were never entered in
    // claimedPremium. Activating twice changes nothing.
    LadderOf(*player).active = true;
    return true;
}

}  // namespace devserver
