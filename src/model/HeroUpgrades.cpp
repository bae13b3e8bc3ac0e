// HeroModel's upgrades (stars, rank, skill levels, runes) and the questions that light the
// upgrade buttons and badges.
//
// Every upgrade checks everything it needs before it changes, spends or sends anything: a
// refused upgrade is a log line and leaves the hero, the purse and the server untouched.
// The client checks the price only to spare a doomed call: the server prices the upgrade
// from the design and charges it in its reply's transaction, which the client applies when
// the server accepts (so nothing is spent twice); a refusal changes nothing and is handed to
// the caller, who tells the player.

#include <algorithm>

#include "src/model/ServerVarsModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ModelRequests.h"

namespace {

// A negative setting counts as 0, so the slot loops simply do not run.
int RunesPerRank() { return std::max(ServerVarsModel::RunesPerRank, 0); }

// Without a player the purse counts as empty, so the questions below answer no for anything that
// costs gold.
int PlayerGold() {
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->Gold() : 0;
}

/// Applies what the server charged (and granted) for an accepted upgrade.
void ApplyCharge(const ServerResponse& reply) {
    InventoryResponseHandler* inventories = InventoryResponseHandler::instance();
    // A reply without data, or a missing handler, leaves the inventories as they are.
    if (inventories && reply.Data()) inventories->Process(*reply.Data());
}

/// An accepted upgrade carries what it charged: a success without its transaction is a
/// malformed reply, and nothing of the upgrade is applied.
bool CarriesItsCharge(const ServerResponse& reply) {
    const engine::Dictionary* data = reply.Data();
    const engine::Value* transaction = data ? data->Find(ZVConst::SERVER_TRANSACTION) : nullptr;
    // An entry of another kind, null included, counts as missing.
    return transaction && transaction->IsDictionary();
}

/// The answer to an upgrade request sent under a request's input blocker (its spinner shows on
/// a long wait): releases the blocker, applies the upgrade on a success that carries its
/// transaction (`apply` finds its records again: a sync may have replaced them meanwhile),
/// logs a refusal or a malformed reply, then tells `onReply` either way. The request layer answers every call, a dropped one with a failure,
/// so the blocker always ends.
ServerResponseCallback UpgradeReply(std::string what, std::function<void(const ServerResponse&)> apply,
                                    std::function<void(const ServerResponse&)> onReply) {
    // The blocker goes up while the callback is being built, before the request is sent. Call this
    // only as part of sending a request, after all checks have passed: only the reply takes the
    // blocker down again.
    const int blocker = ScreenBlocker::AddForRequest();
    return [what = std::move(what), apply = std::move(apply), onReply = std::move(onReply),
            blocker](const ServerResponse& reply) {
        // Removed before anything else runs, so the screen is already free when the callbacks
        // below open or change something.
        ScreenBlocker::Remove(blocker);
        if (!reply.IsSuccess())
            ZVDebug::LogWarning("The server refused " + what + ": " + reply.ErrorCode().LocalizationId());
        else if (!CarriesItsCharge(reply))
            ZVDebug::LogError("The reply to " + what + " carries no transaction; nothing is applied");
        else
            apply(reply);
        // Runs after the upgrade is applied, so on success the caller already finds the new values
        // in the model.
        if (onReply) onReply(reply);
    };
}

}  // namespace

// ---- Refusals ----

std::optional<std::string> HeroModel::RankUpRefusal(const HeroData& heroData) const {
    // An empty result means the rank-up is allowed; otherwise the text names the first obstacle
    // found. Slots count from 0, and each one up to the number of runes per rank must be filled.
    for (int slot = 0; slot < RunesPerRank(); ++slot)
        if (!heroData.IsRuneSlotFilled(slot))
            return ZVTool::Format("Cannot add rank because slot {0} isn't equipped.", slot);
    const int next = heroData.rank() + 1;
    const std::string refused = "Cannot add rank to " + heroData.id() + ": ";
    // Tested before the lookup, so that a hero at the top gets this reason and not the one about
    // missing data.
    if (heroData.rank() >= ServerVarsModel::MaxRuneRank) return refused + "it is at the highest rank";
    const HeroRankInfo* info = GetHeroRankInfo(next);
    if (!info) return refused + ZVTool::Format("rank {0} has no data", next);
    // The level belongs to the rank being entered, not the current one: if rank 3 needs level 20,
    // a rank 2 hero is refused at 19 and passes at 20.
    if (heroData.level() < info->HeroLevel)
        return refused + ZVTool::Format("rank {0} needs hero level {1}", next, info->HeroLevel);
    return std::nullopt;
}

// Shared by the star, rank and skill upgrades; an empty result means the request may be sent. It
// only compares and takes nothing from the purse.
std::optional<std::string> HeroModel::PaymentRefusal(int gold, int diamondsToSpend) {
    const PlayerModel* player = PlayerModel::instance();
    if (!player) return std::string("there is no player");
    // Has to be caught on its own: a negative amount is never above the diamonds held, so the next
    // test would let it through.
    if (diamondsToSpend < 0) return std::string("the diamonds to spend are negative");
    if (diamondsToSpend > player->Diamond())
        return ZVTool::Format("not enough diamonds: {0}/{1}", player->Diamond(), diamondsToSpend);
    // Missing gold refuses the upgrade only when no diamonds are offered. With 300 gold against a
    // price of 500, 0 diamonds is refused, while 10 diamonds out of 10 held goes on to the server,
    // which settles the price.
    if (player->Gold() < gold && diamondsToSpend == 0)
        return ZVTool::Format("not enough gold: {0}/{1}", player->Gold(), gold);
    return std::nullopt;
}

// ---- Stars ----

bool HeroModel::AddStarServer(HeroData& heroData, int diamondsToSpend, const std::function<void()>& UIBeginCallback,
                              const std::function<void()>& UICompleteCallBack,
                              std::function<void(const ServerResponse&)> onReply) {
    if (heroData.stars() >= ServerVarsModel::HeroMaxStars) {
        ZVDebug::Log(heroData.id() + " reached max stars");
        return false;
    }
    // Holds for both paths below, the unlock and the star-up. Having exactly the requirement is
    // enough: 30 of 30 passes.
    const int requirement = GetShardsRequirementForHero(heroData);
    if (heroData.shards() < requirement) {
        ZVDebug::Log(ZVTool::Format("Cannot star up {0}. Not enough shards:{1}/{2}", heroData.id(), heroData.shards(),
                                    requirement));
        return false;
    }
    // The unlock is paid in shards alone: it sends 0 diamonds whatever the caller offered and
    // skips the gold check.
    if (!heroData.IsUnlocked()) {
        // A hero not owned yet lands exactly on its unlock star once the host has made its
        // record (the reply carries it, and the next sync brings it).
        if (UIBeginCallback) UIBeginCallback();
        // This path handles its own blocker because it does not go through UpgradeReply, which
        // would insist on a transaction in the reply.
        const int blocker = ScreenBlocker::AddForRequest();
        ModelRequests::Get().starUpHero(
            heroData.id(), 0, 1,
            [heroID = heroData.id(), requirement, blocker, UICompleteCallBack,
             onReply = std::move(onReply)](const ServerResponse& reply) {
                ScreenBlocker::Remove(blocker);
                HeroModel* heroes = HeroModel::instance();
                // The record is looked up again by id, since the reply arrives later and the
                // callback must not rely on a reference from the time of the request. If the model
                // or the hero is gone, only the callbacks at the end run.
                HeroData* hero = heroes ? heroes->GetHeroData(heroID) : nullptr;
                if (!reply.IsSuccess()) {
                    ZVDebug::LogWarning("The server refused the unlock of " + heroID + ": " +
                                        reply.ErrorCode().LocalizationId());
                } else if (hero && !hero->IsUnlocked()) {
                    // Reached only while the hero is still locked: if a sync has delivered it as
                    // owned in the meantime, neither shards nor stars are booked a second time.
                    // The amount is the requirement captured when the request was sent.
                    heroes->SpendShards(heroID, requirement);
                    // Adds the difference, not a single star: a hero at 0 stars with unlock star 3
                    // gains 3.
                    heroes->AddStar(*hero, hero->GetUnlockStar() - hero->stars());
                    // Comes after the stars, so that the skill check sees the hero as unlocked.
                    hero->CheckForSkillUnlock();
                }
                // Called after a refusal too, so that whatever the begin callback started in the
                // UI can end.
                if (UICompleteCallBack) UICompleteCallBack();
                if (onReply) onReply(reply);
            });
        // True means that the request was sent; whether the hero was won is known only to the
        // reply callback.
        return true;
    }
    if (auto refusal = PaymentRefusal(GetAddStarGoldRequirements(heroData), diamondsToSpend)) {
        ZVDebug::Log("Cannot star up " + heroData.id() + ": " + *refusal);
        return false;
    }
    // Called once all checks have passed, so a refused star-up never starts the UI's waiting
    // state, and each begin is followed by a complete when the reply comes.
    if (UIBeginCallback) UIBeginCallback();
    ModelRequests::Get().starUpHero(
        heroData.id(), diamondsToSpend, 1,
        UpgradeReply(
            "the star-up of " + heroData.id(),
            [heroID = heroData.id()](const ServerResponse& reply) {
                HeroModel* heroes = HeroModel::instance();
                if (HeroData* hero = heroes ? heroes->GetHeroData(heroID) : nullptr)
                    heroes->AddStarClientHandler(*hero, reply);
            },
            [UICompleteCallBack, onReply = std::move(onReply)](const ServerResponse& reply) {
                // UpgradeReply takes a single callback, so the two are joined here; the UI
                // completes first, on success and failure alike.
                if (UICompleteCallBack) UICompleteCallBack();
                if (onReply) onReply(reply);
            }));
    return true;
}

// Runs only for an accepted reply that carries its transaction. The charge is booked first, then
// the star is added locally, and the skills are checked last because they must see the new star
// count.
void HeroModel::AddStarClientHandler(HeroData& heroData, const ServerResponse& reply) {
    ApplyCharge(reply);
    AddStar(heroData, 1);
    heroData.CheckForSkillUnlock();
}

void HeroModel::AddStar(HeroData& heroData, int numStars) {
    heroData.AddStar(numStars);
    // Told after the change, so listeners read the new stars from the record.
    HeroStarsChangedDelegate.Invoke(heroData);
}

// ---- Rank ----

bool HeroModel::AddRankServer(HeroData& heroData, int diamondsToSpend,
                              std::function<void(const ServerResponse&)> onReply) {
    // Ownership is asked here because RankUpRefusal looks only at runes, rank and level.
    if (!heroData.IsUnlocked()) {
        ZVDebug::Log("Cannot add rank to a hero you don't own");
        return false;
    }
    if (std::optional<std::string> refusal = RankUpRefusal(heroData)) {
        ZVDebug::Log(*refusal);
        return false;
    }
    if (auto refusal = PaymentRefusal(GetAddRankGoldRequirements(heroData.id()), diamondsToSpend)) {
        ZVDebug::Log("Cannot add rank to " + heroData.id() + ": " + *refusal);
        return false;
    }
    ModelRequests::Get().rankUpHero(heroData.id(), diamondsToSpend,
                                    UpgradeReply(
                                        "the rank-up of " + heroData.id(),
                                        [heroID = heroData.id()](const ServerResponse& reply) {
                                            HeroModel* heroes = HeroModel::instance();
                                            if (HeroData* hero = heroes ? heroes->GetHeroData(heroID) : nullptr)
                                                heroes->AddRankClientHandler(*hero, reply);
                                        },
                                        std::move(onReply)));
    return true;
}

// The slots are emptied while the hero still has its old rank, and the rank rises afterwards. Each
// step tells its own listeners, so those of the rune change see the old rank with empty slots, and
// those of the rank change see the finished state. The skill check needs the new rank and comes
// last.
void HeroModel::AddRankClientHandler(HeroData& heroData, const ServerResponse& reply) {
    ClearAllRuneSlots(heroData.id());
    ApplyCharge(reply);
    AddRank(heroData.id());
    heroData.CheckForSkillUnlock();
}

void HeroModel::AddRank(std::string_view id) {
    HeroData* hero = GetHeroData(id);
    // An unknown id is ignored without a log line, and no listener is told.
    if (!hero) return;
    hero->AddRank();
    HeroRankChangedDelegate.Invoke(*hero);
}

void HeroModel::ClearAllRuneSlots(std::string_view id) {
    HeroData* hero = GetHeroData(id);
    if (!hero) return;
    hero->ClearAllRuneSlots();
    HeroRuneChangedDelegate.Invoke(*hero);
}

// ---- Skill levels ----

bool HeroModel::AddSkillLevelServer(HeroData& heroData, const HeroSkillData& heroSkillData, int diamondsToSpend,
                                    std::function<void(const ServerResponse&)> onReply) {
    // The caller's skill serves only for its server id. State and level are read from the hero's
    // own record, so an outdated copy cannot decide the upgrade; a skill the hero lacks is refused
    // silently.
    const HeroSkillData* skill = heroData.GetHeroSkillDataByServerID(heroSkillData.ServerSkillID());
    if (!skill) return false;
    if (!skill->IsUnlocked()) {
        ZVDebug::LogError("Cannot upgrade a skill that hasn't been unlocked yet!");
        return false;
    }
    // The requirements are those of the level to be reached. Null means there is no data for one,
    // and the price check below reads from them, so it has to stop here.
    const HeroSkillUnlockRequirements* requirements = skill->GetNextLevelHeroSkillUnlockRequirements();
    if (!requirements) {
        ZVDebug::LogError(
            ZVTool::Format("Unlock req null. {0} : {1} : {2}", heroData.id(), skill->SkillID(), skill->Level()));
        return false;
    }
    std::optional<std::string> refusal;
    if (!heroData.CanUpgradeHeroSkill(skill->SkillID()))
        refusal = ZVTool::Format("level {0} is beyond its maximum or the hero lacks its level or scrolls",
                                 skill->GetNextLevel());
    // Asked only if the skill itself may rise, so the log gives the first reason and does not
    // overwrite it with the price.
    if (!refusal) refusal = PaymentRefusal(requirements->SoftCurrencyCost, diamondsToSpend);
    if (refusal) {
        ZVDebug::Log("Cannot upgrade skill " + skill->ServerSkillID() + " of " + heroData.id() + ": " + *refusal);
        return false;
    }
    ModelRequests::Get().upgradeHeroSkill(
        heroData.id(), skill->ServerSkillID(), diamondsToSpend,
        UpgradeReply(
            "skill " + skill->ServerSkillID() + " of " + heroData.id(),
            [heroID = heroData.id(), serverSkillID = skill->ServerSkillID()](const ServerResponse& reply) {
                HeroModel* heroes = HeroModel::instance();
                HeroData* hero = heroes ? heroes->GetHeroData(heroID) : nullptr;
                // Both hero and skill are found again from ids. A sync moves new contents into the
                // hero's record, skills included, so a skill pointer kept since the request could
                // point at nothing.
                const HeroSkillData* upgraded = hero ? hero->GetHeroSkillDataByServerID(serverSkillID) : nullptr;
                if (upgraded) heroes->AddSkillLevelClientHandler(*hero, *upgraded, reply);
            },
            std::move(onReply)));
    return true;
}

void HeroModel::AddSkillLevelClientHandler(HeroData& heroData, const HeroSkillData& heroSkillData,
                                           const ServerResponse& reply) {
    ApplyCharge(reply);
    AddSkillLevel(heroData.id(), heroSkillData.SkillID());
}

// Takes the skill's local id, while the request and its reply work with the server id; the handler
// above translates by reading the id from the record.
void HeroModel::AddSkillLevel(std::string_view heroID, std::string_view skillID) {
    HeroData* hero = GetHeroData(heroID);
    HeroSkillData* skill = hero ? hero->GetHeroSkillData(skillID) : nullptr;
    // Covers an unknown hero as well as an unknown skill, so both pointers can be used below.
    if (!skill) return;
    skill->UpgradeLevel();
    HeroSkillChangedDelegate.Invoke(*hero, *skill);
}

// ---- Runes ----

bool HeroModel::EquipRuneServer(HeroData& heroData, int slot, std::function<void(const ServerResponse&)> onReply) {
    const std::string runeId = heroData.GetRuneRequirement(slot);
    const RuneModel* runes = RuneModel::instance();
    // An empty id means that the slot asks for no rune. That, a missing rune model and a rune not
    // held all end in the same refusal.
    if (runeId.empty() || !runes || !runes->RuneExistsToEquipHeroes(runeId)) {
        ZVDebug::Log(ZVTool::Format("Cannot equip slot {0} of {1}: no rune {2} is held", slot, heroData.id(), runeId));
        return false;
    }
    // Stops a second request for a slot that is already filled, which would offer another rune for
    // nothing.
    if (heroData.IsRuneSlotFilled(slot)) {
        ZVDebug::Log(ZVTool::Format("Cannot equip slot {0} of {1}: it is equipped", slot, heroData.id()));
        return false;
    }
    ModelRequests::Get().equipHero(
        heroData.id(), runeId, slot,
        UpgradeReply(
            ZVTool::Format("the rune of slot {0} of {1}", slot, heroData.id()),
            [heroID = heroData.id(), slot](const ServerResponse& reply) {
                HeroModel* heroes = HeroModel::instance();
                if (HeroData* hero = heroes ? heroes->GetHeroData(heroID) : nullptr)
                    heroes->EquipRuneClientHandler(*hero, slot, reply);
            },
            std::move(onReply)));
    return true;
}

// The slot is filled only after the charge is applied, so listeners to the rune change find the
// inventories already up to date.
void HeroModel::EquipRuneClientHandler(HeroData& heroData, int slot, const ServerResponse& reply) {
    ApplyCharge(reply);
    EquipRune(heroData.id(), slot);
}

void HeroModel::EquipRune(std::string_view id, int slotID) {
    HeroData* hero = GetHeroData(id);
    if (!hero) return;
    // EquipRunes takes a list of slots, so the single one is wrapped in an array of one.
    const int slots[] = {slotID};
    hero->EquipRunes(slots);
    HeroRuneChangedDelegate.Invoke(*hero);
}

// Finds the heroes with an empty slot that asks for this rune, directly or as an ingredient. The
// pointers lead to the model's own records, and the caller does not own them.
std::vector<HeroData*> HeroModel::GetAllHeroesCurrentlyNeedingRune(std::string_view runeId, bool onlyUnlockedHeroes) {
    const RuneModel* runes = RuneModel::instance();
    auto needs = [&](const HeroData& hero) {
        for (int slot = 0; slot < RunesPerRank(); ++slot) {
            if (hero.IsRuneSlotFilled(slot)) continue;
            const std::string required = hero.GetRuneRequirement(slot);
            if (required.empty()) continue;
            if (required == runeId) return true;
            // Looks one recipe deep. If a slot needs A, made from B, and B is made from C, a
            // search for B finds the hero and a search for C does not. Without the rune model only
            // direct matches count.
            const RuneBaseInfo* info = runes ? runes->GetRuneBaseInfo(required) : nullptr;
            if (info && info->IsCraftable() &&
                std::any_of(info->craftingRecipes.begin(), info->craftingRecipes.end(),
                            [&](const auto& ingredient) { return ingredient.first == runeId; }))
                return true;
        }
        return false;
    };
    std::vector<HeroData*> heroes;
    // Heroes that are not to be shown are left out even when they need the rune.
    for (HeroData* hero : onlyUnlockedHeroes ? GetAllUnlockedHeroes() : GetAllHeroes())
        if (hero->HeroBaseInfo().ShowHero() && needs(*hero)) heroes.push_back(hero);
    // Stars outweigh level, and level outweighs rank, each from high to low: 5 stars at level 10
    // comes before 4 stars at level 60. Heroes equal in all three keep the order of the source
    // list.
    std::stable_sort(heroes.begin(), heroes.end(), [](const HeroData* a, const HeroData* b) {
        if (a->stars() != b->stars()) return a->stars() > b->stars();
        if (a->level() != b->level()) return a->level() > b->level();
        return a->rank() > b->rank();
    });
    return heroes;
}

// ---- Questions ----

bool HeroModel::CanStarUp(const HeroData& heroData, bool ignoreSoftCurrencyCost) const {
    // The flag drops only the gold condition; the star limit and the shards always count.
    return heroData.stars() < ServerVarsModel::HeroMaxStars &&
           heroData.shards() >= GetShardsRequirementForHero(heroData) &&
           (ignoreSoftCurrencyCost || PlayerGold() >= GetAddStarGoldRequirements(heroData));
}

bool HeroModel::CanRankUp(const HeroData& heroData, bool ignoreSoftCurrencyCost) const {
    if (RankUpRefusal(heroData)) return false;
    // The rank info cannot be null here: RankUpRefusal has just looked up the same rank and would
    // have refused if it had no data. Keep the two steps in this order.
    return ignoreSoftCurrencyCost || PlayerGold() >= GetHeroRankInfo(heroData.rank() + 1)->SoftCurrencyCost;
}

bool HeroModel::CanLevelUp(const HeroData& heroData, bool ignoreSoftCurrencyCost) const {
    const PotionModel* potions = PotionModel::instance();
    const int level = heroData.level();
    // Two separate limits apply: the highest level currently possible, and the level the potions
    // can bring this hero to. The hero must be below both.
    if (!potions || level >= FormulasModel::GetCurrentMaxHeroLevelPossible() ||
        level >= potions->GetMaxAvailableLevel(heroData))
        return false;
    // Only the price of the next single level is asked, such as from 10 to 11.
    return ignoreSoftCurrencyCost || PlayerGold() >= potions->GetSoftCurrencyNeededToLevel(level, level + 1);
}

bool HeroModel::CanLevelToMax(const HeroData& heroData) const {
    const PotionModel* potions = PotionModel::instance();
    const int cap = FormulasModel::GetCurrentMaxHeroLevelPossible();
    // True only if the potions reach the cap itself. With cap 60 and a hero at 40, potions good
    // for level 55 give false and those for 60 give true. A hero already at the cap gets false,
    // and gold plays no part.
    return potions && heroData.level() != cap && potions->GetMaxAvailableLevel(heroData) == cap;
}

// One possible upgrade is enough, and the chain stops at the first it finds. The flag goes to each
// question, so gold is either counted in all of them or in none.
bool HeroModel::CanUpgradeAnything(const HeroData& heroData, bool ignoreSoftCurrencyCost) const {
    return CanStarUp(heroData, ignoreSoftCurrencyCost) || CanLevelUp(heroData, ignoreSoftCurrencyCost) ||
           heroData.CanUpgradeAnyHeroSkill(ignoreSoftCurrencyCost) || CanRankUp(heroData, ignoreSoftCurrencyCost);
}
