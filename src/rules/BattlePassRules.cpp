// The battle pass: a skip, a claim and a claim of everything on the season's ladder, and the
// ladder's status. A skip names the tier it leaves (a stale one, a second tap's, is refused)
// and is priced by the track (the next tier's diamonds), never by the request; a claim grants
// a reached tier's reward once, the premium one only while the pass is active. Every reply
// carries the new "seasonal_rewards", which the client reads, and both transactions a server
// sends (the level-up's empty: the pass grants no experience), so a reply has one shape
// whoever answers it.

#include <algorithm>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/RuleSets.h"
#include "src/rules/SeasonSyncTags.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using Tags = SeasonSyncTags;
using Ladder = PlayerState::SeasonLadder;

RuleReply Malformed() { return Refusal(400, Tags::Malformed, "InvalidRequest"); }
RuleReply WrongTier() { return Refusal(400, Tags::WrongTier, "SeasonalRewardsWrongTier"); }

bool Holds(const std::vector<int>& tiers, int tier) { return std::binary_search(tiers.begin(), tiers.end(), tier); }

void Remove(std::vector<int>& tiers, int tier) { tiers.erase(std::remove(tiers.begin(), tiers.end(), tier), tiers.end()); }

/// The ladder and its track; none (the reply a refusal) when the state has no ladder or the
/// design no track for it.
struct Season {
    Ladder ladder;
    std::vector<RuleDesign::SeasonTier> track;
};

std::optional<Season> SeasonOf(const RuleCall& call) {
    std::optional<Ladder> ladder = call.state.Season();
    if (!ladder) return std::nullopt;
    std::vector<RuleDesign::SeasonTier> track = call.design.SeasonTrack(ladder->trackID, ladder->featuredHero);
    if (track.empty()) return std::nullopt;
    return Season{std::move(*ladder), std::move(track)};
}

/// `data` with the level-up's transaction every pass reply carries: empty.
engine::Dictionary WithLevelUp(engine::Dictionary data) {
    data.Set(Tags::LevelUpTransaction, engine::Dictionary{{std::string(ZVConst::SERVER_REWARD), engine::List{}},
                                                          {std::string(ZVConst::SERVER_CONSUMED), engine::List{}}});
    return data;
}

/// The reply of a change: the transaction, the new ladder in "seasonal_rewards", which the
/// state keeps too.
RuleReply Changed(const RuleCall& call, const Ladder& ladder, engine::List reward, engine::List consumed) {
    const engine::Dictionary rewards = call.state.SeasonalRewardsWith(ladder);
    engine::Dictionary data = WithLevelUp(Transaction(std::move(reward), std::move(consumed)));
    data.Set(Tags::SeasonalRewards, rewards);
    RuleReply reply = Success(std::move(data));
    reply.replaced.Set(Tags::SeasonalRewards, rewards);
    return reply;
}

const engine::Value* IntOf(const engine::Dictionary* body, std::string_view key) {
    const engine::Value* value = body ? body->Find(key) : nullptr;
    return value && value->IsInt() ? value : nullptr;
}

RuleReply Status(const RuleCall& call) {
    const auto* rewards = ZVTool::GetInPlace<engine::Dictionary>(Tags::SeasonalRewards, call.state.SyncData());
    if (!rewards || !SeasonOf(call)) return Malformed();
    engine::Dictionary data = WithLevelUp(Transaction({}, {}));
    data.Set(Tags::SyncData, engine::Dictionary{{std::string(Tags::SeasonalRewards), *rewards}});
    return Success(std::move(data));
}

RuleReply Skip(const RuleCall& call) {
    std::optional<Season> season = SeasonOf(call);
    const engine::Value* tier = IntOf(call.body, Tags::Tier);
    if (!season || !tier) return Malformed();
    Ladder& ladder = season->ladder;
    if (tier->AsInt() != ladder.tier || size_t(ladder.tier) + 1 >= season->track.size()) return WrongTier();
    std::optional<engine::List> consumed = Charge(call.state, ItemTypeServerTags::HardCurrency,
                                                  season->track[size_t(ladder.tier) + 1].diamondsToSkip);
    if (!consumed) return Invalid("InvalidCurrency");
    ++ladder.tier;
    ladder.unclaimedFree.push_back(ladder.tier);
    ladder.unclaimedPremium.push_back(ladder.tier);
    return Changed(call, ladder, {}, std::move(*consumed));
}

RuleReply Claim(const RuleCall& call) {
    std::optional<Season> season = SeasonOf(call);
    const engine::Value* tierValue = IntOf(call.body, Tags::Tier);
    const engine::Value* freeValue = call.body ? call.body->Find(Tags::IsFreeReward) : nullptr;
    if (!season || !tierValue || !freeValue || !freeValue->IsBool()) return Malformed();
    Ladder& ladder = season->ladder;
    const int64_t tier = tierValue->AsInt();
    const bool free = freeValue->AsBool();
    if (tier < 0 || size_t(tier) >= season->track.size()) return WrongTier();
    if (tier > ladder.tier) return Refusal(400, Tags::NotReached, "SeasonalRewardsNotComplete");
    if (!free && !ladder.active) return Refusal(400, Tags::PassRequired, "SeasonalRewardsBattlePassRequired");
    std::vector<int>& unclaimed = free ? ladder.unclaimedFree : ladder.unclaimedPremium;
    if (!Holds(unclaimed, int(tier))) return Refusal(400, Tags::AlreadyClaimed, "SeasonalRewardAlreadyClaimed");
    Remove(unclaimed, int(tier));
    const RuleDesign::SeasonTier& reached = season->track[size_t(tier)];
    return Changed(call, ladder, free ? reached.freeRewards : reached.premiumRewards, {});
}

RuleReply ClaimAll(const RuleCall& call) {
    std::optional<Season> season = SeasonOf(call);
    if (!season) return Malformed();
    Ladder& ladder = season->ladder;
    engine::List granted;
    int claimed = 0;
    for (int tier = 0; tier <= ladder.tier && size_t(tier) < season->track.size(); ++tier)
        for (bool free : {true, false}) {
            std::vector<int>& unclaimed = free ? ladder.unclaimedFree : ladder.unclaimedPremium;
            if ((!free && !ladder.active) || !Holds(unclaimed, tier)) continue;
            Remove(unclaimed, tier);
            ++claimed;
            const RuleDesign::SeasonTier& reached = season->track[size_t(tier)];
            for (const engine::Value& item : free ? reached.freeRewards : reached.premiumRewards) granted.push_back(item);
        }
    if (claimed == 0) return Refusal(400, Tags::AlreadyClaimed, "NoSeasonalRewardToClaim");
    return Changed(call, ladder, std::move(granted), {});
}

}  // namespace

std::vector<Rule> BattlePassRules() {
    return {{HttpVerb::GET, "/seasonal_rewards", &Status},
            {HttpVerb::POST, "/seasonal_rewards/skip", &Skip},
            {HttpVerb::POST, "/seasonal_rewards/claim", &Claim},
            {HttpVerb::POST, "/seasonal_rewards/claim_all", &ClaimAll}};
}

}  // namespace RuleSets
