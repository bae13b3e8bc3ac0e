#include "src/net/OfflineAnswers.h"

#include <map>
#include <optional>

#include "engine/core/RunState.h"
#include "engine/crypto/SecureRandom.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/model/BaseItem.h"
#include "src/model/HeroModel.h"
#include "src/model/Item.h"
#include "src/model/PlayerModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"

namespace OfflineAnswers {

namespace {

constexpr int kBadRequest = 400;

}  // namespace

Reply Success(engine::Dictionary data) { return Reply{200, std::move(data)}; }

Reply Invalid(std::string_view name) { return Refusal(kBadRequest, kBadRequest, name); }

engine::Dictionary ServerItem(std::string_view itemType, int amount, std::optional<engine::Dictionary> modelObject) {
    return engine::Dictionary{{std::string(ZVConst::SERVER_AMOUNT), amount},
                              {"item_type", itemType},
                              {std::string(ZVConst::SERVER_MODEL_OBJECT),
                               modelObject ? engine::Value(std::move(*modelObject)) : engine::Value()}};
}

engine::Dictionary ServerItemOf(const Item& item, int amount) {
    std::optional<engine::Dictionary> modelObject = item.modelObject;
    if (modelObject && !modelObject->Contains(ZVConst::SERVER_UUID) && !item.itemId.empty())
        modelObject->Set(ZVConst::SERVER_UUID, item.itemId);
    return ServerItem(BaseItem::ItemTypeToServerString(item.itemType), amount, std::move(modelObject));
}

engine::List ServerItemsOf(const std::vector<Item>& items) {
    engine::List list;
    for (const Item& item : items) list.push_back(ServerItemOf(item, item.amount));
    return list;
}

engine::Dictionary Transaction(engine::List reward, engine::List consumed) {
    return engine::Dictionary{
        {std::string(ZVConst::SERVER_TRANSACTION),
         engine::Dictionary{{std::string(ZVConst::SERVER_REWARD), std::move(reward)},
                            {std::string(ZVConst::SERVER_CONSUMED), std::move(consumed)}}}};
}

namespace {

/// What the player holds of a currency; -1 for a type that is no currency.
int Balance(const PlayerModel& player, ItemType type) {
    switch (type) {
        case ItemType::Gold: return player.Gold();
        case ItemType::Diamond: return player.Diamond();
        case ItemType::GuildToken: return player.GuildTokens();
        case ItemType::DungeonToken: return player.DungeonTokens();
        case ItemType::CampaignToken: return player.CampaignTokens();
        case ItemType::TournamentToken: return player.TournamentTokens();
        case ItemType::ShardDust: return player.ShardDust();
        case ItemType::TimeStone: return player.TimeStones();
        case ItemType::EnergyToken: return player.EnergyTokens();
        case ItemType::GauntletToken: return player.GauntletTokens();
        default: return -1;
    }
}

}  // namespace

std::optional<engine::List> Charge(ItemType type, int price) {
    const PlayerModel* player = PlayerModel::instance();
    if (!player || price < 0 || Balance(*player, type) < price) return std::nullopt;
    engine::List consumed;
    if (price > 0) consumed.push_back(ServerItem(BaseItem::ItemTypeToServerString(type), price, std::nullopt));
    return consumed;
}

namespace {

const HeroData* OwnedHero(const std::string& heroID) {
    const HeroModel* heroes = HeroModel::instance();
    const HeroData* hero = heroes ? heroes->GetHeroData(heroID) : nullptr;
    return hero && hero->IsUnlocked() ? hero : nullptr;
}

// The hero upgrades and the rune craft are priced from the design and charged in the
// transaction the client applies: the request's "HC_to_spend" names no price here (this
// build offers no diamonds for missing gold), so gold that is short refuses the call.

/// The design's scroll cost as spent items, appended to `consumed`; false when one is short.
bool ChargeScrolls(const std::map<std::string, int>& cost, engine::List& consumed) {
    const ScrollModel* scrolls = ScrollModel::instance();
    if (!scrolls || !scrolls->HasEnoughScrolls(cost)) return false;
    for (const auto& [scrollID, count] : cost)
        if (count > 0)
            consumed.push_back(ServerItem(ItemTypeServerTags::Scroll, count,
                                          engine::Dictionary{{std::string(ZVConst::SERVER_SCROLL_ID), scrollID}}));
    return true;
}

Reply RankUp(const Request& request) {
    const HeroData* hero = OwnedHero(request.arguments[0]);
    if (!hero) return Invalid("HeroNotOwned");
    const HeroModel* heroes = HeroModel::instance();
    if (heroes->RankUpRefusal(*hero)) return Invalid("RankUpNotAllowed");
    std::optional<engine::List> consumed = Charge(ItemType::Gold, heroes->GetAddRankGoldRequirements(hero->id()));
    if (!consumed) return Invalid("InvalidCurrency");
    return Success(Transaction({}, std::move(*consumed)));
}

Reply SkillUp(const Request& request) {
    const HeroData* hero = OwnedHero(request.arguments[0]);
    if (!hero) return Invalid("HeroNotOwned");
    const HeroSkillData* skill = hero->GetHeroSkillDataByServerID(request.arguments[1]);
    if (!skill || !skill->IsUnlocked()) return Invalid("SkillNotUnlocked");
    const HeroSkillUnlockRequirements* next = skill->GetNextLevelHeroSkillUnlockRequirements();
    if (!next || !hero->CanUpgradeHeroSkill(skill->SkillID())) return Invalid("SkillNotUpgradable");
    std::optional<engine::List> consumed = Charge(ItemType::Gold, next->SoftCurrencyCost);
    if (!consumed) return Invalid("InvalidCurrency");
    if (!ChargeScrolls(next->ScrollCost, *consumed)) return Invalid("NotEnoughScrolls");
    return Success(Transaction({}, std::move(*consumed)));
}

// The crafted rune gets a fresh record id, like a server's; its recipe and gold are
// spent in the same transaction.
Reply CraftRune(const Request& request) {
    const RuneModel* runes = RuneModel::instance();
    const RuneBaseInfo* rune = runes ? runes->GetRuneBaseInfo(request.arguments[0]) : nullptr;
    if (!rune || !rune->IsCraftable()) return Invalid("RuneNotCraftable");
    for (const auto& [ingredient, count] : rune->craftingRecipes)
        if (runes->GetRuneCount(ingredient) < count) return Invalid("MissingIngredients");
    std::optional<engine::List> consumed = Charge(ItemType::Gold, runes->GetCraftRuneGoldRequirements(rune->id));
    if (!consumed) return Invalid("InvalidCurrency");
    for (const auto& [ingredient, count] : rune->craftingRecipes)
        if (count > 0)
            consumed->push_back(ServerItem(ItemTypeServerTags::Rune, count,
                                           engine::Dictionary{{std::string(RuneSyncTags::RuneID), ingredient}}));
    auto uuid = engine::SecureRandom::Guid();
    if (!uuid) return Refusal(500, ZVConst::ERROR_CODE_DATABASE_FAILED_COMMIT, "NoRecordId");
    engine::Dictionary modelObject{{std::string(RuneSyncTags::RuneUUID), uuid.Value()},
                                   {std::string(RuneSyncTags::RuneID), request.arguments[0]}};
    return Success(Transaction(engine::List{ServerItem(ItemTypeServerTags::Rune, 1, std::move(modelObject))},
                               std::move(*consumed)));
}

// The answer moves the items: the design's price is charged in the transaction that grants
// (the client has not spent it), whatever the request names.
Reply BuyTimeStones(const Request& request) {
    if (ZVTool::GetValueOrDefault<bool>("from_ad", request.body, false))
        return Refusal(kBadRequest, ZVConst::ERROR_CODE_PLAYER_AD_UNVERIFIED, "AdUnverified");
    std::optional<engine::List> consumed = Charge(ItemType::Diamond, ServerVarsModel::TimeStoneBoostCost);
    if (!consumed) return Invalid("InvalidCurrency");
    return Success(Transaction(
        engine::List{ServerItem(ItemTypeServerTags::TimeStones, ServerVarsModel::TimeStoneBoostAmount, std::nullopt)},
        std::move(*consumed)));
}

// Shards a hero at the top star can use no more become shard dust, one for one. Each member
// of the request names an owned hero by uuid and a count from 1 to its shards; one bad member
// refuses the whole call. The shards are spent in the transaction that grants the dust (they
// are no currency, so no price of Charge's).
Reply DustShards(const Request& request) {
    if (!request.body || request.body->Empty()) return Invalid("NothingToDust");
    HeroModel* heroes = HeroModel::instance();
    if (!heroes) return Invalid("HeroNotOwned");
    engine::List consumed;
    int64_t dust = 0;
    for (const auto& [uuid, count] : *request.body) {
        const HeroData* hero = heroes->GetHeroDataWithUUID(uuid);
        if (!hero || !hero->IsUnlocked()) return Invalid("HeroNotOwned");
        if (hero->stars() < ServerVarsModel::HeroMaxStars) return Invalid("HeroNotAtMaxStars");
        const int64_t* shards = count.TryGet<int64_t>();
        if (!shards || *shards < 1 || *shards > hero->shards()) return Invalid("InvalidShardCount");
        consumed.push_back(ServerItem(ItemTypeServerTags::HeroShards, int(*shards),
                                      engine::Dictionary{{std::string(ZVConst::SERVER_HERO_ID), hero->id()}}));
        dust += *shards;
    }
    return Success(Transaction(engine::List{ServerItem(ItemTypeServerTags::ShardDust, int(dust), std::nullopt)}, std::move(consumed)));
}

// Calls that only report: nothing to check, nothing to give.
Reply Acknowledge(const Request&) { return Success(); }

/// The run's rules: the features' lists added from above at start-up, and all of them joined
/// when first asked for.
struct RuleTable {
    std::vector<std::vector<Rule> (*)()> features;
    std::optional<std::vector<Rule>> joined;
};
RuleTable& TheRuleTable() { return engine::RunState::CurrentOrProcess().Get<RuleTable>(); }

/// The common rules followed by each feature's own.
std::vector<Rule> Joined(std::vector<Rule> rules, std::initializer_list<std::vector<Rule>> features) {
    for (const std::vector<Rule>& feature : features) rules.insert(rules.end(), feature.begin(), feature.end());
    for (auto added : TheRuleTable().features) {
        std::vector<Rule> feature = added();
        rules.insert(rules.end(), feature.begin(), feature.end());
    }
    return rules;
}

}  // namespace

Reply Refusal(int status, int identifier, std::string_view name) {
    return Reply{status, engine::Dictionary{{"_error", engine::Dictionary{{"identifier", identifier}, {"name", name}}}}};
}

const std::vector<Rule>& Rules() {
    RuleTable& table = TheRuleTable();
    if (table.joined) return *table.joined;
    table.joined = Joined({
        {HttpVerb::POST, "/heroes/rank_up/{}", &RankUp},
        {HttpVerb::POST, "/heroes/{}/{}/level_up_skill", &SkillUp},
        {HttpVerb::POST, "/heroes/dust_shards", &DustShards},
        {HttpVerb::POST, "/rune/craft/{}", &CraftRune},
        {HttpVerb::POST, "/player/time_stones/buy", &BuyTimeStones},
        {HttpVerb::POST, "/tutorials/start", &Acknowledge},
        {HttpVerb::POST, "/tutorials/complete", &Acknowledge},
        {HttpVerb::POST, "/analytics/upgrade_button", &Acknowledge},
        {HttpVerb::POST, "/analytics/upgrade_action", &Acknowledge},
    }, {
        TeamUpgradeRules(),
    });
    return *table.joined;
}

void AddFeatureRules(std::vector<Rule> (*rules)()) {
    RuleTable& table = TheRuleTable();
    table.features.push_back(rules);
    table.joined.reset();  // joined again with them when next asked for
}

}  // namespace OfflineAnswers
