/*
 * Builds the hero model's tables, answers roster queries and turns incoming hero xp and shards
 * into changed records. Start-up hands the record and formula classes pointers into this model,
 * then fills the tables; teardown takes those pointers back. Queries by id share one lookup, which
 * does the logging. Xp flows from an inventory item through the level arithmetic into SyncLevelXP,
 * whose event makes the handler write foreign records back and ask for a save. Amounts are summed
 * in 64 bits and narrowed only at the end.
 */
#include "src/model/HeroModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/FormulasModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerCurrencies.h"

// Index: creation; static lookups; roster; xp arithmetic; inventory.

namespace {

/// Seconds after a level, xp or skill change at which the model asks for a save.
constexpr double kSaveDelay = 1;
/// The model-object key of the level a HeroXP item levels up to.
constexpr std::string_view kTargetLevelKey = "level";

// Clamps before narrowing, so a sum past the int range sticks at its end instead of wrapping:
// 2147483640 xp plus 100 gives 2147483647.
int SaturateToInt(int64_t value) {
    return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// The listed records (ShowHero) of `ids` that pass `keep`, in the order of `ids`.
template <class Keep>
std::vector<HeroData*> ListedInOrder(const HeroModel::HeroMap& roster, const std::vector<std::string>& ids, Keep keep) {
    std::vector<HeroData*> heroes;
    // Walking the ids rather than the map gives the caller's order. An id without a record is
    // skipped silently, so the result is empty while the roster is. The roster is const, but its
    // shares point to mutable records, which lets const and non-const queries both use this.
    for (const std::string& id : ids) {
        auto found = roster.find(id);
        if (found != roster.end() && found->second->HeroBaseInfo().ShowHero() && keep(*found->second))
            heroes.push_back(found->second.get());
    }
    return heroes;
}

}  // namespace

// ---- Creation ----

void HeroModel::Awake() {
    if (GameSpine* spine = GameSpine::current())
        subscriptions_.push_back(spine->GameLoadedDelegate.Subscribe([this] { GameLoadedHandler(); }));
    // Subscribed here, the handler hears every raise of this event, including one for a record
    // that is not the map's own.
    subscriptions_.push_back(
        HeroXPLevelChangedDelegate.Subscribe([this](HeroData& hero) { HeroXPLevelChangedHandler(hero); }));
    subscriptions_.push_back(
        HeroSkillChangedDelegate.Subscribe([](HeroData&, const HeroSkillData&) { ZVTool::ScheduleSave(kSaveDelay); }));
    // An equipped rune sends no request, whose reply would save: the change asks for the save.
    subscriptions_.push_back(HeroRuneChangedDelegate.Subscribe([](HeroData&) { ZVTool::ScheduleSave(kSaveDelay); }));

    // The records and the formulas read the tables through these; set before any record exists.
    HeroData::SetStaticData(&heroStatic_, &skillStatic_);
    // The lookup captures this model, so it must be cleared before the model goes; OnDestroy does
    // that.
    HeroData::SetAssignableSkillLookup(
        [this](std::string_view serverSkillID, HeroSkillType type) { return GetAssignableSkill(serverSkillID, type); });
    FormulasModel::SetHeroTables(&heroStatic_);

    // Document order of the model's creation: progression tables, skills, then heroes (which
    // name skills) and ranks. A defect stops the reading there, as a fatal error of the run.
    engine::Result<void> loaded =
        heroStatic_.LoadProgressionTables(&FormulasModel::GetHeroXpRequirement, &FormulasModel::GetHeroGoldRequirement);
    // Each step runs only while the one before succeeded, so the first error is the one left in
    // the result and logged below.
    if (loaded) loaded = skillStatic_.Load();
    if (loaded) loaded = heroStatic_.LoadHeroes();
    if (!loaded) engine::Log::Exception(loaded.Error(), "HeroModel");

    // Without a router the model still works, but no shard or xp item is routed to it from here.
    if (InventoryResponseHandler* router = InventoryResponseHandler::instance()) {
        router->Register(ItemType::Shard, *this);
        router->Register(ItemType::HeroXP, *this);
    }
}

void HeroModel::OnDestroy() {
    // Handlers go first, so no event reaches a model being torn down. The static pointers below
    // lead into this object's members and would dangle after it, since records held as shares can
    // outlive the model.
    subscriptions_.clear();
    HeroData::SetStaticData(nullptr, nullptr);
    HeroData::SetAssignableSkillLookup({});
    FormulasModel::SetHeroTables(nullptr);
}

// ---- Static lookups ----

int HeroModel::GetAddStarGoldRequirements(std::string_view heroID) const {
    // 0 also stands for an unknown hero, so a caller cannot tell a missing record from a step
    // without cost.
    const HeroData* hero = GetHeroData(heroID);
    return hero ? GetAddStarGoldRequirements(*hero) : 0;
}

int HeroModel::GetAddRankGoldRequirements(std::string_view heroId) const {
    const HeroData* hero = GetHeroData(heroId);
    return hero ? heroStatic_.GetAddRankGoldRequirements(heroId, hero->rank()) : 0;
}

int HeroModel::GetAddRankHeroLevelRequirement(std::string_view heroId) const {
    const HeroData* hero = GetHeroData(heroId);
    return hero ? heroStatic_.GetAddRankHeroLevelRequirement(heroId, hero->rank()) : 0;
}

// ---- Roster ----

const std::shared_ptr<HeroData>* HeroModel::FindRecord(std::string_view heroID) const {
    // The result points at the map's own share, so one lookup serves both the raw pointer and the
    // shared form. It stays valid while the entry exists, as std::map does not move its nodes. An
    // empty id is an error, an unknown one only a plain log.
    if (heroID.empty()) {
        ZVDebug::LogError("Passed in empty string for hero ID double check!");
        return nullptr;
    }
    auto found = allHeroData_.find(heroID);
    if (found != allHeroData_.end()) return &found->second;
    ZVDebug::Log("HeroID does not exist in allHeroData: " + std::string(heroID));
    return nullptr;
}

const HeroData* HeroModel::GetHeroData(std::string_view heroID) const {
    const std::shared_ptr<HeroData>* record = FindRecord(heroID);
    return record ? record->get() : nullptr;
}

HeroData* HeroModel::GetHeroData(std::string_view heroID) {
    // as_const picks the const overload; without it this function would call itself forever.
    // Casting const away is sound because the model is not const here and the map holds mutable
    // records.
    return const_cast<HeroData*>(std::as_const(*this).GetHeroData(heroID));
}

std::shared_ptr<HeroData> HeroModel::GetSharedHeroData(std::string_view heroID) {
    const std::shared_ptr<HeroData>* record = FindRecord(heroID);
    return record ? *record : nullptr;
}

HeroData* HeroModel::GetHeroDataWithUUID(std::string_view uuid) {
    // Tested before the map, so a mock uuid yields null without an error in the log.
    if (uuid.starts_with(HeroData::MOCK_HERO_UUID_PREFIX)) return nullptr;
    if (uuid.empty()) {
        ZVDebug::LogError("Passed in empty string for uuid, double check!");
        return nullptr;
    }
    auto found = uuidToHeroDataDict_.find(uuid);
    // The second step goes through GetHeroData, so a mapped id that has no record is logged there
    // and gives null.
    if (found != uuidToHeroDataDict_.end()) return GetHeroData(found->second);
    ZVDebug::LogError("UUID does not correspond to a hero id, UUID: " + std::string(uuid));
    return nullptr;
}

void HeroModel::SetUUID(HeroData& heroData, std::string_view uuid) {
    // Only the given uuid is remapped. A hero that gets "a" and later "b" is still found by both,
    // while its record answers with "b".
    uuidToHeroDataDict_.insert_or_assign(std::string(uuid), heroData.id());
    heroData.SetUUId(uuid);
}

std::vector<HeroData*> HeroModel::GetAllHeroes() {
    std::vector<HeroData*> heroes;
    // Map order compares ids as text, so "Hero10" comes before "Hero2".
    for (const auto& [id, hero] : allHeroData_)
        if (hero->HeroBaseInfo().ShowHero()) heroes.push_back(hero.get());
    return heroes;
}

std::vector<HeroData*> HeroModel::GetAllUnlockedHeroes() {
    return ListedInOrder(allHeroData_, heroStatic_.AllHeroIDs(),
                         [](const HeroData& hero) { return hero.IsUnlocked(); });
}

// The copies come from HeroData's copy constructor, so their assignable slots are empty and they
// carry no bonuses. Changing one leaves the roster alone.
std::vector<HeroData> HeroModel::CopyAllUnlockedHeroes() const {
    std::vector<HeroData> copies;
    for (const HeroData* hero :
         ListedInOrder(allHeroData_, heroStatic_.AllHeroIDs(), [](const HeroData& hero) { return hero.IsUnlocked(); }))
        copies.emplace_back(*hero);
    return copies;
}

std::vector<HeroData*> HeroModel::GetAllLockedHeroes() {
    return ListedInOrder(allHeroData_, heroStatic_.AllHeroIDs(),
                         [](const HeroData& hero) { return !hero.IsUnlocked(); });
}

std::vector<HeroData*> HeroModel::GetUnlockableHeroes() {
    std::vector<HeroData*> heroes;
    // ShowHero is not asked here, unlike in the other lists. The stable sort keeps the map's id
    // order among heroes of equal unlock star.
    for (const auto& [id, hero] : allHeroData_)
        if (CanBeUnlocked(*hero)) heroes.push_back(hero.get());
    std::stable_sort(heroes.begin(), heroes.end(),
                     [](const HeroData* a, const HeroData* b) { return a->GetUnlockStar() > b->GetUnlockStar(); });
    return heroes;
}

// A level above the cap counts as well, which matters if the cap falls below a level already
// reached.
bool HeroModel::IsHeroAtMaxLevel(int level) const { return level >= FormulasModel::GetCurrentMaxHeroLevelPossible(); }

bool HeroModel::IsHeroAtMaxLevelAndXP(const HeroData& heroData) const {
    return heroData.xp() >= GetXPReqToLevelUp(heroData.level()) && IsHeroAtMaxLevel(heroData);
}

bool HeroModel::AreAllHeroesMaxLevel(bool limitByPlayerLevel) {
    const int cap = limitByPlayerLevel ? FormulasModel::GetCurrentMaxHeroLevelPossible() : MaxHeroLevel();
    // Heroes not owned yet are included, so one locked hero below the cap makes the answer false.
    std::vector<HeroData*> heroes = GetAllHeroes();
    return std::all_of(heroes.begin(), heroes.end(), [cap](const HeroData* hero) { return hero->level() >= cap; });
}

void HeroModel::SyncLevelXP(std::string_view id, int level, int xp) {
    HeroData* hero = GetHeroData(id);
    if (!hero) return;
    // Compared before the write, since afterwards the old values are gone. The raw arguments
    // count, not the clamped level: with a cap of 10, asking for 12 on a level 10 hero still
    // raises the event.
    const bool unchanged = level == hero->level() && xp == hero->xp();
    hero->SyncLevelXP(level, xp);
    if (!unchanged) HeroXPLevelChangedDelegate.Invoke(*hero);
}

void HeroModel::HeroXPLevelChangedHandler(HeroData& heroData) {
    // The event may carry a working copy. An unknown hero is added as a new record, a foreign
    // record is copied into the map's one so that existing pointers stay valid, and the map's own
    // record needs no copying.
    auto found = allHeroData_.find(heroData.id());
    if (found == allHeroData_.end())
        allHeroData_.emplace(heroData.id(), std::make_shared<HeroData>(heroData));
    else if (found->second.get() != &heroData)
        found->second->CopyHeroData(heroData);
    ZVTool::ScheduleSave(kSaveDelay);
}

// ---- Xp arithmetic ----

HeroModel::LevelXP HeroModel::GetNewLevelXP(int currentLevel, int currentXP, int additionalXP, int targetLevel) const {
    // A target below the current level never lowers the hero: the loop does not run and the xp is
    // simply added.
    const int stop = std::min(targetLevel, FormulasModel::GetCurrentMaxHeroLevelPossible());
    int level = std::max(currentLevel, 1);
    int64_t xp = int64_t(currentXP) + additionalXP;
    while (level < stop) {
        const int requirement = GetXPReqToLevelUp(level);
        // The check for less than 1 stops at a level without a requirement, which would otherwise
        // be passed for free. Example: level 1 with 50 xp gains 200, and the levels need 100 and
        // 120; 250 becomes 150 at level 2, then 30 at level 3.
        if (requirement < 1 || xp < requirement) break;
        ++level;
        xp -= requirement;
    }
    return {level, SaturateToInt(xp)};
}

HeroModel::LevelXP HeroModel::RemoveXp(const HeroData& heroData, int amount) const {
    int level = heroData.level();
    int64_t xp = heroData.xp();
    int64_t left = amount;
    // Each turn pays all xp of the level plus the one point that crosses into the level below,
    // landing on that level's highest xp. Example: level 3 with 10 xp loses 25, and level 2 needs
    // 100; 11 are paid, 14 remain, and 99 - 14 leaves 85 at level 2.
    while (xp < left) {
        if (level <= 1) {
            ZVDebug::LogError("Trying to set negetive xp / level");
            return {1, 0};
        }
        --level;
        left -= xp + 1;
        xp = GetXPReqToLevelUp(level) - 1;
    }
    // The loop never brings the remainder below 0, so the lower bound acts only on a negative
    // amount, which then takes nothing and adds nothing.
    return {level, SaturateToInt(xp - std::max<int64_t>(left, 0))};
}

int HeroModel::GetXpWasted(const HeroData& heroData, int amount) const {
    const int cap = FormulasModel::GetCurrentMaxHeroLevelPossible();
    int64_t total = int64_t(amount) + heroData.xp();
    int level = heroData.level();
    // The body runs at least once, so a hero already at the cap first fills that level's own
    // requirement. Example: at the cap with 80 xp and a requirement of 100, adding 50 wastes 30.
    do {
        const int requirement = GetXPReqToLevelUp(level);
        if (total < requirement) return 0;
        total -= requirement;
        ++level;
    } while (level < cap);
    return SaturateToInt(total);
}

// ---- Inventory ----

HeroData HeroModel::Snapshot(const HeroData& heroData) {
    // The null skill map leaves each skill at level 0, so a snapshot is fit for comparing
    // progress, not skills. It is a separate record, untouched by later changes.
    return HeroData(heroData.id(), heroData.id(), heroData.level(), heroData.rank(), heroData.xp(), heroData.shards(),
                    heroData.stars(), heroData.runeSlots(), nullptr, heroData.HeroBaseInfo());
}

std::optional<ItemManifest> HeroModel::AddItem(const Item& item) {
    const engine::Dictionary* model = item.ModelObjectOrNull();
    if (!model) {
        ZVDebug::LogError("Model Object doesn't exist");
        return std::nullopt;
    }
    if (!model->Contains(HeroSyncTags::HeroID)) {
        ZVDebug::LogError("Bad format for given item. hero_id is required");
        return std::nullopt;
    }
    const std::string heroID = ZVTool::GetValueOrEmpty<std::string>(HeroSyncTags::HeroID, model);
    auto found = allHeroData_.find(heroID);
    if (found == allHeroData_.end()) {
        ZVDebug::LogError("HeroData null for " + heroID);
        return std::nullopt;
    }
    HeroData& hero = *found->second;
    // Must be taken before the change, because the record is modified in place.
    HeroData before = Snapshot(hero);
    std::optional<ItemManifest> applied;
    if (item.itemType == ItemType::HeroXP)
        applied =
            AddXP(heroID, item.amount, ZVTool::GetValueOrDefault<int>(kTargetLevelKey, model, hero.level()), heroID);
    else if (item.itemType == ItemType::Shard)
        applied = AddShards(heroID, item.amount, heroID);
    // An item type other than the two above, or a refused change, ends here without a manifest.
    // The inner manifest serves only as this success sign; the caller gets the two snapshots
    // instead.
    if (!applied) return std::nullopt;
    return ItemManifest(std::move(before), Snapshot(hero), item.itemType, heroID);
}

std::optional<ItemManifest> HeroModel::ConsumeItem(const Item& item) {
    const engine::Dictionary* model = item.ModelObjectOrNull();
    if (!model || !model->Contains(HeroSyncTags::HeroID)) {
        ZVDebug::LogError("Bad format for given item. hero_id is required");
        return std::nullopt;
    }
    // Hero xp can be added as an item but not consumed as one.
    if (item.itemType != ItemType::Shard) return std::nullopt;
    return SpendShards(ZVTool::GetValueOrEmpty<std::string>(HeroSyncTags::HeroID, model), item.amount);
}

std::optional<ItemManifest> HeroModel::AddShards(std::string_view id, int amount, std::string_view uuid) {
    HeroData* hero = GetHeroData(id);
    if (!hero) return std::nullopt;
    const int old = hero->shards();
    hero->AddShards(amount);
    // The uuid is set before the event, so listeners already see it on the record.
    if (!uuid.empty()) SetUUID(*hero, uuid);
    HeroShardChangedDelegate.Invoke(*hero);
    return ItemManifest(old, hero->shards(), ItemType::Shard, hero->id());
}

std::optional<ItemManifest> HeroModel::SpendShards(std::string_view id, int amount) {
    HeroData* hero = GetHeroData(id);
    if (!hero) return std::nullopt;
    const int old = hero->shards();
    // The count may go below zero; nothing is checked here.
    hero->SpendShards(amount);
    HeroShardChangedDelegate.Invoke(*hero);
    return ItemManifest(old, hero->shards(), ItemType::Shard, hero->id());
}

std::optional<ItemManifest> HeroModel::AddXP(std::string_view id, int amount, int targetLevel, std::string_view uuid) {
    // Refused before the lookup, so a negative amount changes nothing and raises no event.
    if (RefuseNegativeAmount(amount)) return std::nullopt;
    HeroData* hero = GetHeroData(id);
    if (!hero) return std::nullopt;
    const LevelXP old{hero->level(), hero->xp()};
    const auto [level, xp] = GetNewLevelXP(old.first, old.second, amount, targetLevel);
    SyncLevelXP(id, level, xp);
    if (!uuid.empty()) SetUUID(*hero, uuid);
    // Read back from the record rather than taken from the computed pair, because SyncLevelXP
    // clamps the level. An amount of 0 may raise no event but still yields a manifest.
    return ItemManifest(old, LevelXP{hero->level(), hero->xp()}, ItemType::HeroXP, hero->id());
}
