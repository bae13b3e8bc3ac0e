// A hero's star-up (its unlock, for a hero not owned), a rune put in a slot and the potions that level a hero: checked and priced
// from the design and the player's state, charged in the transaction the client applies. The
// upgraded hero record goes back as "upgraded_heroes" and replaces the player's own.

#include <algorithm>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/HeroSteps.h"
#include "src/rules/PlayerSections.h"
#include "src/rules/RuleSets.h"
#include "src/rules/StartingState.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using Hero = PlayerState::Hero;

constexpr std::string_view kGold = ItemTypeServerTags::SoftCurrency;

/// The reply to an upgrade of `hero`: `data` with its new record, which replaces the player's.
RuleReply Upgraded(const RuleCall& call, const Hero& hero, engine::Dictionary data) {
    data.Set("upgraded_heroes", engine::List{call.state.HeroRecord(hero)});
    RuleReply reply = Success(std::move(data));
    reply.replaced.Set(HeroSyncTags::Hero, call.state.HeroSection({hero}));
    return reply;
}

// A hero not owned comes to its unlock star for the shards of the stars up to it, held while it
// was not owned: its new record joins the owned heroes with the shards left over, and the hero
// leaves the unowned ones. The unlock costs no gold.
RuleReply Unlock(const RuleCall& call) {
    const std::string& heroID = call.arguments[0];
    const std::optional<RuleDesign::StartingHero> fresh = call.design.NewHero(heroID);
    if (!fresh) return Invalid("HeroNotOwned");
    const std::optional<RuleDesign::StarStep> step = call.design.Star(heroID, 0);
    if (!step || step->shards < 1) return Invalid("StarUpNotAllowed");
    const int held = call.state.UnownedShards(heroID);
    if (held < step->shards) return Invalid("NotEnoughShards");
    // The shards beyond the unlock's stay the hero's own.
    engine::Dictionary record = NewHeroRecord(*fresh, call.design.Constants().runesPerRank);
    record.Set(HeroSyncTags::HeroShards, held - step->shards);
    engine::Dictionary heroes = call.state.Section(HeroSyncTags::Hero);
    engine::List owned = ZVTool::GetValueOrEmpty<engine::List>(HeroSyncTags::HeroOwnedHeroes, &heroes);
    owned.emplace_back(record);
    heroes.Set(HeroSyncTags::HeroOwnedHeroes, std::move(owned));
    engine::Dictionary unowned = call.state.Section(PlayerSections::UnownedHeroShards);
    unowned.Remove(heroID);
    RuleReply reply = Success(engine::Dictionary{{"upgraded_heroes", engine::List{record}}});
    reply.replaced.Set(HeroSyncTags::Hero, std::move(heroes));
    reply.replaced.Set(PlayerSections::UnownedHeroShards, std::move(unowned));
    return reply;
}

// One star for the star's gold and the hero's own shards ("incr_stars" may only name the one).
// The first hero at the top star unlocks shard dust, which the reply names.
RuleReply StarUp(const RuleCall& call) {
    std::optional<Hero> hero = call.state.OwnedHero(call.arguments[0]);
    if (!hero) return Unlock(call);
    if (ZVTool::GetValueOrDefault<int>("incr_stars", call.body, 1) != 1) return Invalid("InvalidStarCount");
    const int topStar = call.design.Constants().heroMaxStars;
    if (hero->stars >= topStar) return Invalid("HeroAtMaxStars");
    const std::optional<RuleDesign::StarStep> step = call.design.Star(hero->id, hero->stars);
    if (!step || step->shards < 1) return Invalid("StarUpNotAllowed");
    if (hero->shards < step->shards) return Invalid("NotEnoughShards");
    std::optional<engine::List> consumed = Charge(call.state, kGold, step->gold);
    if (!consumed) return Invalid("InvalidCurrency");
    consumed->push_back(ServerItem(ItemTypeServerTags::HeroShards, step->shards,
                                   engine::Dictionary{{std::string(ZVConst::SERVER_HERO_ID), hero->id}}));
    hero->shards -= step->shards;
    hero->stars += 1;
    engine::Dictionary data = Transaction({}, std::move(*consumed));
    const bool unlocksDust = hero->stars >= topStar && !ZVTool::GetValueOrDefault<bool>(
                                                           PlayerSyncTags::ShardDustUnlocked,
                                                           call.state.Section(PlayerSyncTags::Player), false);
    // The flag joins the player record as the charge leaves it: a section replaced is set after
    // the transaction.
    std::optional<engine::Dictionary> player;
    if (unlocksDust) {
        engine::Result<PlayerState> charged = call.state.Applied(data);
        if (!charged) return Invalid("InvalidCurrency");
        player = charged.Value().Section(PlayerSyncTags::Player);
        player->Set(PlayerSyncTags::ShardDustUnlocked, true);
        data.Set(PlayerSyncTags::ShardDustUnlocked, true);
    }
    RuleReply reply = Upgraded(call, *hero, std::move(data));
    if (player) reply.replaced.Set(PlayerSyncTags::Player, std::move(*player));
    return reply;
}

// The rune the slot asks for at the hero's rank, held and wearable at the hero's level, fills
// the empty slot "slot_index" and is spent.
RuleReply EquipRune(const RuleCall& call) {
    std::optional<Hero> hero = call.state.OwnedHero(call.arguments[0]);
    if (!hero) return Invalid("HeroNotOwned");
    const std::string& rune = call.arguments[1];
    const int slot = ZVTool::GetValueOrDefault<int>("slot_index", call.body, -1);
    const int slots = call.design.Constants().runesPerRank;
    if (slot < 0 || slot >= slots) return Invalid("InvalidSlot");
    hero->runeSlots.resize(std::max(hero->runeSlots.size(), size_t(slots)), false);
    if (hero->runeSlots[size_t(slot)]) return Invalid("SlotAlreadyEquipped");
    if (rune.empty() || call.design.RuneSlot(hero->id, hero->rank, slot) != rune) return Invalid("RuneNotForSlot");
    const std::optional<int> heroLevel = call.design.RuneHeroLevel(rune);
    if (!heroLevel || hero->level < *heroLevel) return Invalid("HeroLevelTooLow");
    if (call.state.RuneCount(rune) < 1) return Invalid("RuneNotOwned");
    hero->runeSlots[size_t(slot)] = true;
    return Upgraded(call, *hero,
                    Transaction({}, engine::List{ServerItem(ItemTypeServerTags::Rune, 1,
                                                            engine::Dictionary{{std::string(RuneSyncTags::RuneID), rune}})}));
}

// The named potions give the xp that reaches "target_level" within the level cap, for the gold
// of those levels (the design's: the request's costs are what the client offers).
RuleReply LevelUp(const RuleCall& call) {
    std::optional<Hero> hero = call.state.OwnedHero(call.arguments[0]);
    if (!hero) return Invalid("HeroNotOwned");
    const int target = ZVTool::GetValueOrDefault<int>(HeroLevelUpTags::TargetLevel, call.body, 0);
    if (target <= hero->level || target > HeroSteps::LevelCap(call.state, call.design))
        return Invalid("InvalidTargetLevel");
    const std::optional<int64_t> gold = HeroSteps::GoldToLevel(call.design, hero->level, target);
    if (!gold) return Invalid("InvalidTargetLevel");
    std::optional<engine::List> consumed = Charge(call.state, kGold, int(*gold));
    if (!consumed) return Invalid("InvalidCurrency");
    const auto potions = ZVTool::GetValueOrEmpty<engine::Dictionary>(HeroLevelUpTags::Potions, call.body);
    if (potions.Empty()) return Invalid("NoPotions");
    int64_t xp = 0;
    for (const auto& [potionID, countValue] : potions) {
        int count = 0;
        const std::optional<int> each = call.design.PotionXp(potionID);
        if (!each || !ZVTool::TryConvert(countValue, count) || count <= 0) return Invalid("InvalidPotion");
        if (call.state.PotionCount(potionID) < count) return Invalid("NotEnoughPotions");
        xp += int64_t(count) * *each;
        consumed->push_back(ServerItem(ItemTypeServerTags::Potion, count,
                                       engine::Dictionary{{std::string(ZVConst::SERVER_POTION_ID), potionID}}));
    }
    HeroSteps::AddXp(*hero, xp, target, call.design);
    if (hero->level != target) return Invalid("NotEnoughXp");
    return Upgraded(call, *hero, Transaction({}, std::move(*consumed)));
}

}  // namespace

std::vector<Rule> HeroUpgradeRules() {
    return {
        {HttpVerb::POST, "/heroes/star_up/{}", &StarUp},
        {HttpVerb::POST, "/heroes/{}/equip/{}", &EquipRune},
        {HttpVerb::POST, "/heroes/{}/level_up", &LevelUp},
    };
}

}  // namespace RuleSets
