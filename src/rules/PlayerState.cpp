/*
 * Reads the player's sync data for the rules and works out the state a reply leaves behind.
 * Lookups turn the nested sections into plain values such as Hero and CampaignStage, which are
 * copies: a rule changes a copy, has HeroSection or a similar builder make the whole new section,
 * and Replaced puts that section into a new state. Applied handles the reply's transaction
 * instead, passing its items one by one to Add on a copy. Add and its helpers write to syncData_
 * in place, so a failure midway is harmless only because Applied drops that copy.
 */
#include "src/rules/PlayerState.h"

#include <algorithm>
#include <array>

#include "engine/core/Json.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/CampaignSync.h"
#include "src/rules/DungeonSyncTags.h"
#include "src/rules/PlayerSections.h"

namespace {

using Tags = ItemTypeServerTags;

// The currencies: item types the "player" record counts under the same name, which a price
// may be charged in.
constexpr std::array<std::string_view, 12> kCurrencies = {
    Tags::SoftCurrency, Tags::HardCurrency, Tags::GuildToken,  Tags::DungeonTokens, Tags::CampaignToken,
    Tags::TournamentTokens, Tags::ShardDust, Tags::TimeStones, Tags::EnergyTokens, Tags::GauntletTokens,
    Tags::TowerAttemptTokens, Tags::TournamentAttemptTokens};

bool IsCurrency(std::string_view itemType) {
    return std::find(kCurrencies.begin(), kCurrencies.end(), itemType) != kCurrencies.end();
}

PlayerState::Hero ReadHero(const engine::Dictionary& record) {
    using H = HeroSyncTags;
    using ZVTool::GetValueOrEmpty;
    // Filled by position, so these values must keep the order in which Hero declares its fields:
    // level, rank, xp, shards and stars are all ints, and a swap would still compile.
    PlayerState::Hero hero{GetValueOrEmpty<std::string>(H::HeroID, record),
                           GetValueOrEmpty<std::string>(H::HeroUUID, record),
                           GetValueOrEmpty<int>(H::HeroLevel, record),
                           GetValueOrEmpty<int>(H::HeroRank, record),
                           GetValueOrEmpty<int>(H::HeroXP, record),
                           GetValueOrEmpty<int>(H::HeroShards, record),
                           GetValueOrEmpty<int>(H::HeroStars, record),
                           {},
                           {}};
    // One entry is pushed for each flag, even one that cannot be converted, so a slot's index here
    // stays its index in the record; HeroRecord writes the slots back in the same order.
    for (const engine::Value& flag : GetValueOrEmpty<engine::List>(RuneSyncTags::Rune, record)) {
        bool filled = false;
        ZVTool::TryConvert(flag, filled);
        hero.runeSlots.push_back(filled);
    }
    for (const engine::Value& element : GetValueOrEmpty<engine::List>(H::HeroSkills, record)) {
        const auto* skill = element.TryGet<engine::Dictionary>();
        const auto id = GetValueOrEmpty<std::string>(HeroSkillSyncTags::SkillID, skill);
        // A skill without an id is left out of the map; HeroRecord then finds no level for it and
        // leaves its entry as it was.
        if (!id.empty()) hero.skills[id] = GetValueOrEmpty<int>(HeroSkillSyncTags::Level, skill);
    }
    return hero;
}

/// The amount of the record of the list `section` whose `idKey` is `id`; 0 without one.
int StackAmount(const engine::Dictionary& state, std::string_view section, std::string_view idKey,
                std::string_view amountKey, std::string_view id) {
    // The first record with the id decides and later duplicates are not summed, which agrees with
    // Add, where a stack's change also goes to the first match.
    for (const engine::Value& element : ZVTool::GetValueOrEmpty<engine::List>(section, state)) {
        const auto* record = element.TryGet<engine::Dictionary>();
        if (record && ZVTool::GetValueOrEmpty<std::string>(idKey, record) == id)
            return ZVTool::GetValueOrDefault<int>(amountKey, record, 0);
    }
    return 0;
}

/// Whether `record` of the "item" list is the potion `potionID`.
bool IsPotion(const engine::Dictionary* record, std::string_view potionID) {
    // The "item" list mixes kinds, so an id alone does not settle the match: an item of another
    // type may carry the same id.
    return record && ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemType, record) == Tags::Potion &&
           ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemID, record) == potionID;
}

/// The list under `key`, made (empty) when absent or of another kind.
engine::List& ListAt(engine::Dictionary& dictionary, std::string_view key) {
    engine::Value* value = dictionary.Find(key);
    // A value of another kind is overwritten and its content lost, so this belongs only where the
    // caller is about to write. Read-only lookups use GetInPlace, which leaves the section as it
    // is.
    if (!value || !value->IsList()) value = &dictionary.Set(key, engine::List{});
    return value->AsList();
}

// The same for a dictionary. It lets a first grant work on a state with no "player" record: the
// record is made here, and AddCount then starts its count from 0.
engine::Dictionary& DictionaryAt(engine::Dictionary& dictionary, std::string_view key) {
    engine::Value* value = dictionary.Find(key);
    if (!value || !value->IsDictionary()) value = &dictionary.Set(key, engine::Dictionary{});
    return value->AsDictionary();
}

/// Adds `amount` to the count under `key` of `record`; false when it would fall below zero.
bool AddCount(engine::Dictionary& record, std::string_view key, int64_t amount) {
    // A missing count is taken as 0. Holding 30, an amount of -50 gives -20 and returns false with
    // the 30 still in place; an amount of -30 gives 0, which is allowed and stored.
    const int64_t now = ZVTool::GetValueOrDefault<int64_t>(key, record, 0) + amount;
    if (now < 0) return false;
    record.Set(key, now);
    return true;
}

}  // namespace

int64_t PlayerState::Balance(std::string_view itemType) const {
    // The -1 marks a type that is not a currency at all, as opposed to a currency of which the
    // player holds 0. Counts outside kCurrencies are read through PlayerCount.
    if (!IsCurrency(itemType)) return -1;
    const auto* player = ZVTool::GetInPlace<engine::Dictionary>(PlayerSyncTags::Player, syncData_);
    return player ? ZVTool::GetValueOrDefault<int64_t>(itemType, player, 0) : 0;
}

// The pointer leads into syncData_ itself, so it must not be kept across a change to the state.
// Null means that the hero section or its list is absent.
const engine::List* PlayerState::OwnedRecords() const {
    const auto* heroes = ZVTool::GetInPlace<engine::Dictionary>(HeroSyncTags::Hero, syncData_);
    return heroes ? ZVTool::GetInPlace<engine::List>(HeroSyncTags::HeroOwnedHeroes, *heroes) : nullptr;
}

// Gives a copy: changing the Hero does not touch the state until HeroSection and Replaced carry it
// back.
std::optional<PlayerState::Hero> PlayerState::OwnedHero(std::string_view heroID) const {
    if (const engine::List* owned = OwnedRecords())
        for (const engine::Value& element : *owned)
            if (const auto* record = element.TryGet<engine::Dictionary>())
                if (ZVTool::GetValueOrEmpty<std::string>(HeroSyncTags::HeroID, record) == heroID) return ReadHero(*record);
    return std::nullopt;
}

const engine::Dictionary* PlayerState::OwnedRecordByUuid(std::string_view uuid) const {
    // A record without a uuid reads as having an empty one, so an empty argument would otherwise
    // match the first such record.
    if (uuid.empty()) return nullptr;
    if (const engine::List* owned = OwnedRecords())
        for (const engine::Value& element : *owned)
            if (const auto* record = element.TryGet<engine::Dictionary>())
                if (ZVTool::GetValueOrEmpty<std::string>(HeroSyncTags::HeroUUID, record) == uuid) return record;
    return nullptr;
}

std::optional<PlayerState::Hero> PlayerState::OwnedHeroByUuid(std::string_view uuid) const {
    const engine::Dictionary* record = OwnedRecordByUuid(uuid);
    return record ? std::optional(ReadHero(*record)) : std::nullopt;
}

int PlayerState::PlayerLevel() const {
    const auto* player = ZVTool::GetInPlace<engine::Dictionary>(PlayerSyncTags::Player, syncData_);
    return player ? ZVTool::GetValueOrDefault<int>(PlayerSyncTags::Level, player, 0) : 0;
}

PlayerState::CampaignStage PlayerState::Stage(int area, int difficulty, int stage) const {
    using C = CampaignSyncTags;
    CampaignStage result;
    const auto* progression = ZVTool::GetInPlace<engine::Dictionary>(C::CampaignProgression, syncData_);
    const auto* areaEntry =
        progression ? ZVTool::GetInPlace<engine::Dictionary>(CampaignSync::AreaName(area), *progression) : nullptr;
    const auto* list =
        areaEntry ? ZVTool::GetInPlace<engine::Dictionary>(std::to_string(difficulty), *areaEntry) : nullptr;
    // A negative stage is turned away before the cast to size_t, and also because allStars would
    // otherwise unlock it. Without a list for the area and difficulty, not even stage 0 is marked
    // unlocked here.
    if (list && stage >= 0) {
        const bool allStars = ZVTool::GetValueOrDefault<bool>(C::AllStarsComplete, list, false);
        const engine::List completed = ZVTool::GetValueOrEmpty<engine::List>(C::CompletedStages, list);
        // Stages open in order, one past those completed: with 3 entries (stages 0 to 2), stage 3
        // is unlocked and stage 4 is not, unless allStars opens the whole list.
        result.unlocked = stage == 0 || allStars || size_t(stage) <= completed.size();
    }
    for (const auto& [name, count] : ZVTool::GetValueOrEmpty<engine::Dictionary>(C::CampaignStageAttempt, syncData_)) {
        const std::vector<int> parts = CampaignSync::AttemptNameParts(name);
        // The area, difficulty and stage are parts 1 to 3 of the counter's name. Part 0 is not
        // compared, and a name that does not parse gives no parts and is skipped.
        if (!parts.empty() && parts[1] == area && parts[2] == difficulty && parts[3] == stage)
            ZVTool::TryConvert(count, result.dailyAttempts);
    }
    return result;
}

engine::Dictionary PlayerState::StageAttemptsWith(int area, int difficulty, int stage, int count) const {
    engine::Dictionary counters;
    for (const auto& [name, value] :
         ZVTool::GetValueOrEmpty<engine::Dictionary>(CampaignSyncTags::CampaignStageAttempt, syncData_)) {
        const std::vector<int> parts = CampaignSync::AttemptNameParts(name);
        // Every old counter of this stage is dropped, whatever its part 0, so that the one set
        // below is the only one left for it. Counters of other stages, and names that do not
        // parse, are carried over, since the result stands for the whole section.
        if (parts.empty() || parts[1] != area || parts[2] != difficulty || parts[3] != stage) counters.Set(name, value);
    }
    counters.Set(CampaignSync::AttemptName(area, difficulty, stage), count);
    return counters;
}

std::optional<int> PlayerState::DungeonResets() const {
    const auto* progression = ZVTool::GetInPlace<engine::Dictionary>(DungeonSyncTags::Progression, syncData_);
    const engine::Value* resets = progression ? progression->Find(DungeonSyncTags::AttemptResetsAvailable) : nullptr;
    int count = 0;
    // None means the state does not tell the number, because the entry is missing or cannot be
    // read as an int; a stored 0 comes back as 0.
    return resets && ZVTool::TryConvert(*resets, count) ? std::optional(count) : std::nullopt;
}

std::optional<PlayerState::DungeonProgress> PlayerState::Dungeon(std::string_view dungeonID) const {
    const auto* progression = ZVTool::GetInPlace<engine::Dictionary>(DungeonSyncTags::Progression, syncData_);
    const auto* progress = progression ? ZVTool::GetInPlace<engine::Dictionary>(dungeonID, *progression) : nullptr;
    if (!progress) return std::nullopt;
    return DungeonProgress{ZVTool::GetValueOrDefault<int>(DungeonSyncTags::CompletedStages, progress, 0),
                           ZVTool::GetValueOrDefault<int>(DungeonSyncTags::AttemptsAvailable, progress, 0)};
}

engine::Dictionary PlayerState::DungeonProgressionWith(int resets,
                                                       const std::map<std::string, int, std::less<>>& attempts) const {
    const auto* section = ZVTool::GetInPlace<engine::Dictionary>(DungeonSyncTags::Progression, syncData_);
    // Starts from a copy of the section, so completed stages and dungeons not named in `attempts`
    // keep their values.
    engine::Dictionary next = section ? *section : engine::Dictionary{};
    next.Set(DungeonSyncTags::AttemptResetsAvailable, resets);
    // A dungeon without a progress record is passed over, not created, so Dungeon still answers
    // none for it afterwards.
    for (const auto& [dungeonID, count] : attempts)
        if (engine::Value* progress = next.Find(dungeonID); progress && progress->IsDictionary())
            progress->AsDictionary().Set(DungeonSyncTags::AttemptsAvailable, count);
    return next;
}

bool PlayerState::InfinityStone() const {
    const auto* bonuses =
        ZVTool::GetInPlace<engine::Dictionary>(PurchaseBonusUnlocksTags::PurchaseBonusUnlocks, syncData_);
    return bonuses && ZVTool::GetValueOrDefault<bool>(PurchaseBonusUnlocksTags::InfinityStone, bonuses, false);
}

engine::Dictionary PlayerState::HeroRecord(const Hero& hero) const {
    const engine::Dictionary* owned = OwnedRecordByUuid(hero.uuid);
    if (!owned) return {};
    using H = HeroSyncTags;
    // The stored record is the base, so fields that Hero does not carry survive the rewrite. A
    // hero whose uuid is not owned gives an empty dictionary instead.
    engine::Dictionary record = *owned;
    record.Set(H::HeroLevel, hero.level);
    record.Set(H::HeroXP, hero.xp);
    record.Set(H::HeroRank, hero.rank);
    record.Set(H::HeroShards, hero.shards);
    record.Set(H::HeroStars, hero.stars);
    engine::List runes;
    for (bool filled : hero.runeSlots) runes.emplace_back(filled);
    record.Set(RuneSyncTags::Rune, std::move(runes));
    // Only levels of skills already in the record are updated; an id that is in hero.skills but
    // not in the record is not added.
    for (engine::Value& element : ListAt(record, H::HeroSkills))
        if (auto* skill = element.TryGet<engine::Dictionary>()) {
            const auto id = ZVTool::GetValueOrEmpty<std::string>(HeroSkillSyncTags::SkillID, skill);
            const auto level = hero.skills.find(id);
            if (level != hero.skills.end()) skill->Set(HeroSkillSyncTags::Level, level->second);
        }
    return record;
}

engine::Dictionary PlayerState::HeroSection(const std::vector<Hero>& heroes) const {
    const auto* section = ZVTool::GetInPlace<engine::Dictionary>(HeroSyncTags::Hero, syncData_);
    engine::Dictionary next = section ? *section : engine::Dictionary{};
    for (engine::Value& element : ListAt(next, HeroSyncTags::HeroOwnedHeroes)) {
        const auto* record = element.TryGet<engine::Dictionary>();
        // The uuid is read before the element is replaced, because `record` points into that
        // element.
        const auto uuid = ZVTool::GetValueOrEmpty<std::string>(HeroSyncTags::HeroUUID, record);
        // Without the check for an empty uuid, a hero and a record both lacking one would match,
        // and HeroRecord's empty result would wipe the record. Heroes that match no record are
        // ignored, so this never adds one.
        for (const Hero& hero : heroes)
            if (!uuid.empty() && hero.uuid == uuid) element = HeroRecord(hero);
    }
    return next;
}

PlayerState PlayerState::Replaced(const engine::Dictionary& sections) const {
    PlayerState next = *this;
    // Each section is replaced whole, not merged: a key missing from the new section is gone. That
    // is why HeroSection, StageAttemptsWith and DungeonProgressionWith return complete sections.
    for (const auto& [key, value] : sections) next.syncData_.Set(key, value);
    return next;
}

int PlayerState::RuneCount(std::string_view runeID) const {
    return StackAmount(syncData_, RuneSyncTags::Rune, RuneSyncTags::RuneID, RuneSyncTags::RuneAmount, runeID);
}

int PlayerState::ScrollCount(std::string_view scrollID) const {
    return StackAmount(syncData_, ScrollSyncTags::Scroll, ScrollSyncTags::ScrollID, ScrollSyncTags::Amount, scrollID);
}

int PlayerState::PotionCount(std::string_view potionID) const {
    // StackAmount does not serve here, since it compares the id alone and this list needs the type
    // as well.
    for (const engine::Value& element : ZVTool::GetValueOrEmpty<engine::List>(ItemSyncTags::Item, syncData_))
        if (const auto* record = element.TryGet<engine::Dictionary>(); IsPotion(record, potionID))
            return ZVTool::GetValueOrDefault<int>(ItemSyncTags::ItemAmount, record, 0);
    return 0;
}

// `amount` is signed: a grant is positive and a spend negative. On false, `failure` holds the end
// of a sentence that Applied begins.
bool PlayerState::Add(const engine::Dictionary& item, int64_t amount, std::string& failure) {
    const auto type = ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemType, item);
    const auto* modelObject = ZVTool::GetInPlace<engine::Dictionary>(ZVConst::SERVER_MODEL_OBJECT, item);
    // An empty optional means the item is not of a kind handled there and the next branch may try;
    // a value, true or false, is final. The same holds for AddGranted below.
    if (std::optional<bool> added = AddStoreItem(type, item, amount, failure)) return *added;
    if (IsCurrency(type)) {
        if (AddCount(DictionaryAt(syncData_, PlayerSyncTags::Player), type, amount)) return true;
        failure = "spends more " + type + " than the player holds";
        return false;
    }
    if (std::optional<bool> added = AddGranted(type, modelObject, amount, failure)) return *added;
    // A stack of a list section, found by its id (and its "item_type" in the mixed "item" list);
    // a new stack takes the model object's record id.
    auto addToStack = [&](std::string_view section, std::string_view idKey, std::string_view amountKey,
                          std::string_view itemType = {}) {
        const auto id = ZVTool::GetValueOrEmpty<std::string>(idKey, modelObject);
        // An item without an id is refused before ListAt, so it does not create an empty section.
        if (id.empty()) {
            failure = "names no " + std::string(idKey);
            return false;
        }
        engine::List& stacks = ListAt(syncData_, section);
        for (engine::Value& element : stacks) {
            auto* record = element.TryGet<engine::Dictionary>();
            if (!record || ZVTool::GetValueOrEmpty<std::string>(idKey, record) != id) continue;
            // The search goes on after an id match of the wrong type, as the right stack may come
            // later in the list.
            if (!itemType.empty() && ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemType, record) != itemType)
                continue;
            if (AddCount(*record, amountKey, amount)) return true;
            failure = "spends more of " + id + " than the player holds";
            return false;
        }
        // Reached when no stack matched. A spend is refused here, while an amount of 0 or more
        // opens a stack; spending a stack down to 0 leaves its record in place.
        if (amount < 0) {
            failure = "spends " + id + ", which the player does not hold";
            return false;
        }
        const auto uuid = ZVTool::GetValueOrEmpty<std::string>(ZVConst::SERVER_UUID, modelObject);
        // The item's id stands in as the record id when the model object gives none, so a new
        // stack does not start with an empty one.
        engine::Dictionary stack{{std::string(idKey), id},
                                 {std::string(amountKey), amount},
                                 {std::string(ZVConst::SERVER_UUID), uuid.empty() ? id : uuid}};
        if (!itemType.empty()) stack.Set(ItemSyncTags::ItemType, itemType);
        stacks.emplace_back(std::move(stack));
        return true;
    };
    if (type == Tags::Rune) return addToStack(RuneSyncTags::Rune, RuneSyncTags::RuneID, RuneSyncTags::RuneAmount);
    if (type == Tags::Scroll) return addToStack(ScrollSyncTags::Scroll, ScrollSyncTags::ScrollID, ScrollSyncTags::Amount);
    if (type == Tags::Potion)
        return addToStack(ItemSyncTags::Item, ItemSyncTags::ItemID, ItemSyncTags::ItemAmount, type);
    // AddGranted has already taken shards that name a hero not owned, keeping them apart, so this
    // branch serves shards added to or spent from an owned hero's record.
    if (type == Tags::HeroShards) {
        const auto heroID = ZVTool::GetValueOrEmpty<std::string>(ZVConst::SERVER_HERO_ID, modelObject);
        // Plain lookups are used, since making an empty hero list would not help: shards need an
        // existing record to go to.
        engine::Value* heroes = syncData_.Find(HeroSyncTags::Hero);
        engine::Value* owned = heroes && heroes->IsDictionary() ? heroes->AsDictionary().Find(HeroSyncTags::HeroOwnedHeroes) : nullptr;
        if (owned && owned->IsList())
            for (engine::Value& element : owned->AsList()) {
                auto* record = element.TryGet<engine::Dictionary>();
                if (!record || ZVTool::GetValueOrEmpty<std::string>(HeroSyncTags::HeroID, record) != heroID) continue;
                if (AddCount(*record, HeroSyncTags::HeroShards, amount)) return true;
                failure = "spends more shards of " + heroID + " than the hero holds";
                return false;
            }
        failure = "names " + heroID + ", a hero the player does not own";
        return false;
    }
    // A spend of campaign medals or hero xp that AddStoreItem does not take ends here too, since
    // AddGranted accepts those two only with an amount of 0 or more.
    failure = "is of a type the rules do not hold";
    return false;
}

const std::vector<std::string_view>& PlayerState::TransactionSections() {
    // These are the sections that the branches of Add and AddGranted write to. The list is static,
    // so the returned reference stays valid after the call.
    static const std::vector<std::string_view> sections = {PlayerSyncTags::Player,       HeroSyncTags::Hero,
                                                           RuneSyncTags::Rune,           ScrollSyncTags::Scroll,
                                                           ItemSyncTags::Item,           PlayerSections::UnownedHeroShards};
    return sections;
}

// All or nothing: the items change `next`, and a failure returns only the message while this state
// stays as it was. A reply without a transaction gives an unchanged copy. Sections a reply
// replaces are not read here; Replaced handles those.
engine::Result<PlayerState> PlayerState::Applied(const engine::Dictionary& reply) const {
    PlayerState next = *this;
    const auto* transaction = ZVTool::GetInPlace<engine::Dictionary>(ZVConst::SERVER_TRANSACTION, reply);
    if (!transaction) return next;
    // Costs come off before rewards go on, so a reward cannot pay for its own price: holding 100,
    // a cost of 150 fails even beside a reward of 200 of the same currency.
    for (auto [key, sign] : {std::pair{ZVConst::SERVER_CONSUMED, -1}, std::pair{ZVConst::SERVER_REWARD, 1}}) {
        const auto* items = ZVTool::GetInPlace<engine::List>(key, *transaction);
        if (!items) continue;
        for (const engine::Value& element : *items) {
            const auto* item = element.TryGet<engine::Dictionary>();
            // An item that is no dictionary or has no readable amount gets -1 and fails like a
            // negative one. Negative amounts must be stopped before the sign is applied, as a
            // consumed -5 would become a grant of 5.
            const int64_t amount = item ? ZVTool::GetValueOrDefault<int64_t>(ZVConst::SERVER_AMOUNT, item, -1) : -1;
            std::string failure = amount < 0 ? "has no amount of zero or more" : "";
            // Add runs only when the amount passed, which also ensures that `item` is not null
            // when it is dereferenced.
            if (failure.empty() && next.Add(*item, sign * amount, failure)) continue;
            return engine::Result<PlayerState>::Fail("The " + std::string(key) + " item " + engine::ToJson(element) +
                                                     " " + failure);
        }
    }
    return next;
}
