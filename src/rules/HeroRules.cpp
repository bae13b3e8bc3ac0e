// The hero upgrades: priced from the design and charged in the transaction the client applies.
// The request's "HC_to_spend" names no price here (no diamonds make up for missing gold), so
// gold that is short refuses the call.

#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/HeroSteps.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;

constexpr std::string_view kGold = ItemTypeServerTags::SoftCurrency;

RuleReply RankUp(const RuleCall& call) {
    const std::optional<PlayerState::Hero> hero = call.state.OwnedHero(call.arguments[0]);
    if (!hero) return Invalid("HeroNotOwned");
    const std::optional<RuleDesign::RankStep> next = HeroSteps::NextRank(*hero, call.design);
    if (!next) return Invalid("RankUpNotAllowed");
    std::optional<engine::List> consumed = Charge(call.state, kGold, next->gold);
    if (!consumed) return Invalid("InvalidCurrency");
    return Success(Transaction({}, std::move(*consumed)));
}

RuleReply SkillUp(const RuleCall& call) {
    const std::optional<PlayerState::Hero> hero = call.state.OwnedHero(call.arguments[0]);
    if (!hero) return Invalid("HeroNotOwned");
    const auto skill = hero->skills.find(call.arguments[1]);
    if (skill == hero->skills.end() || skill->second < 1) return Invalid("SkillNotUnlocked");
    const std::optional<RuleDesign::SkillStep> next = call.design.SkillLevel(skill->first, skill->second + 1);
    if (!next || hero->level < next->heroLevel) return Invalid("SkillNotUpgradable");
    for (const auto& [scrollID, count] : next->scrolls)
        if (call.state.ScrollCount(scrollID) < count) return Invalid("SkillNotUpgradable");
    std::optional<engine::List> consumed = Charge(call.state, kGold, next->gold);
    if (!consumed) return Invalid("InvalidCurrency");
    for (const auto& [scrollID, count] : next->scrolls)
        if (count > 0)
            consumed->push_back(ServerItem(ItemTypeServerTags::Scroll, count,
                                           engine::Dictionary{{std::string(ZVConst::SERVER_SCROLL_ID), scrollID}}));
    return Success(Transaction({}, std::move(*consumed)));
}

// Shards a hero at the top star can use no more become shard dust, one for one. Each member
// of the request names an owned hero by record id and a count from 1 to its shards; one bad
// member refuses the whole call. The shards are spent in the transaction that grants the dust.
RuleReply DustShards(const RuleCall& call) {
    if (!call.body || call.body->Empty()) return Invalid("NothingToDust");
    const int topStar = call.design.Constants().heroMaxStars;
    engine::List consumed;
    int64_t dust = 0;
    for (const auto& [uuid, count] : *call.body) {
        const std::optional<PlayerState::Hero> hero = call.state.OwnedHeroByUuid(uuid);
        if (!hero) return Invalid("HeroNotOwned");
        if (hero->stars < topStar) return Invalid("HeroNotAtMaxStars");
        const int64_t* shards = count.TryGet<int64_t>();
        if (!shards || *shards < 1 || *shards > hero->shards) return Invalid("InvalidShardCount");
        consumed.push_back(ServerItem(ItemTypeServerTags::HeroShards, int(*shards),
                                      engine::Dictionary{{std::string(ZVConst::SERVER_HERO_ID), hero->id}}));
        dust += *shards;
    }
    return Success(Transaction(engine::List{ServerItem(ItemTypeServerTags::ShardDust, int(dust), std::nullopt)},
                               std::move(consumed)));
}

}  // namespace

std::vector<Rule> HeroRules() {
    return {
        {HttpVerb::POST, "/heroes/rank_up/{}", &RankUp},
        {HttpVerb::POST, "/heroes/{}/{}/level_up_skill", &SkillUp},
        {HttpVerb::POST, "/heroes/dust_shards", &DustShards},
    };
}

}  // namespace RuleSets
