/*
 * Reads the live models for the rules, in two ways: Capture and its helpers write what the player
 * holds into one dictionary under the sync tags, and the lookups below return design figures such
 * as costs, requirements and rewards. The models are reached through instance() at each call and
 * may be null. A section shown here is then left out of the snapshot, and a lookup answers with
 * nullopt, zero, an empty value or, for the hero level cap, the server variable. Capture starts
 * from the currencies and passes the same dictionary through its helpers.
 */
#include "src/net/ModelRules.h"

#include <array>

#include "src/foundation/SyncTags.h"
#include "src/model/BaseItem.h"
#include "src/model/Item.h"
#include "src/model/DungeonModel.h"
#include "src/model/HeroModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/rules/Rulebook.h"

PlayerState ModelRules::CaptureCurrencies() {
    const PlayerModel* player = PlayerModel::instance();
    // With no player the result is a default state, which Capture still takes as its base for the
    // other models' sections.
    if (!player) return PlayerState();
    using T = ItemTypeServerTags;
    return PlayerState(engine::Dictionary{
        {std::string(PlayerSyncTags::Player),
         engine::Dictionary{{std::string(T::SoftCurrency), player->Gold()},
                            {std::string(T::HardCurrency), player->Diamond()},
                            {std::string(T::GuildToken), player->GuildTokens()},
                            {std::string(T::DungeonTokens), player->DungeonTokens()},
                            {std::string(T::CampaignToken), player->CampaignTokens()},
                            {std::string(T::TournamentTokens), player->TournamentTokens()},
                            {std::string(T::ShardDust), player->ShardDust()},
                            {std::string(T::TimeStones), player->TimeStones()},
                            {std::string(T::EnergyTokens), player->EnergyTokens()},
                            {std::string(T::GauntletTokens), player->GauntletTokens()},
                            {std::string(T::TowerAttemptTokens), player->TowerAttemptTokens()}}}});
}

engine::Dictionary ModelRules::HeroRecord(const HeroData& hero) {
    engine::List runes;
    // One flag per slot in slot order, so the position in the list is the slot number: slots 0 and
    // 2 filled out of three gives true, false, true.
    for (bool filled : hero.runeSlots()) runes.emplace_back(filled);
    engine::List skills;
    // Skills are named by their server id, the same id by which SkillLevel looks up a skill's
    // requirements.
    for (const HeroSkillData* skill : hero.GetAllHeroSkills())
        skills.emplace_back(engine::Dictionary{{std::string(HeroSkillSyncTags::SkillID), skill->ServerSkillID()},
                                               {std::string(HeroSkillSyncTags::Level), skill->Level()}});
    // The Rune tag has two meanings: inside a hero's record it holds the slot flags, while at the
    // top level of Capture's state it holds the owned rune stacks.
    return engine::Dictionary{{std::string(HeroSyncTags::HeroID), hero.id()},
                              {std::string(HeroSyncTags::HeroUUID), hero.uuid()},
                              {std::string(HeroSyncTags::HeroLevel), hero.level()},
                              {std::string(HeroSyncTags::HeroRank), hero.rank()},
                              {std::string(HeroSyncTags::HeroXP), hero.xp()},
                              {std::string(HeroSyncTags::HeroShards), hero.shards()},
                              {std::string(HeroSyncTags::HeroStars), hero.stars()},
                              {std::string(RuneSyncTags::Rune), std::move(runes)},
                              {std::string(HeroSyncTags::HeroSkills), std::move(skills)}};
}

namespace {

/// The server word of an item kind; empty for a kind without one.
std::string_view ServerWordOf(ItemType type) {
    using S = ItemTypeServerTags;
    // The words ServerWordOf can answer with. A kind whose word is not listed here gets an empty
    // word, so a new item kind needs its word added.
    static constexpr std::array kWords = {
        S::CampaignToken, S::CampaignMedal, S::ChestKey,    S::Chests,        S::DungeonTokens,
        S::Energy,        S::EnergyTokens,  S::LegendaryHeroEventEnergy,      S::HolidayEventEnergy,
        S::GauntletTokens, S::GuildToken,   S::HardCurrency, S::HeroShards,   S::HeroXP,
        S::LockedChest,   S::Perk,          S::PlayerXP,    S::Potion,        S::QuestPoints,
        S::Rune,          S::Scroll,        S::ShardDust,   S::SoftCurrency,  S::TimeStones,
        S::TournamentAttemptTokens, S::TournamentTokens, S::TowerAttemptTokens};
    // Finds the word by running the forward conversion on each candidate, which keeps the mapping
    // itself in BaseItem alone. If two words converted to the same kind, the earlier one in the
    // list would win.
    for (std::string_view word : kWords)
        if (BaseItem::ServerStringToItemType(word) == type) return word;
    return {};
}

/// A design item as a transaction item: its model object names its id under its kind's key.
engine::Dictionary DesignItem(const Item& item) {
    // Stays absent when the kind has no model key or the item has no id; the item is then
    // described by its word and amount only.
    std::optional<engine::Dictionary> modelObject;
    if (const std::string_view key = BaseItem::GetModelKey(item.itemType); !key.empty() && !item.itemId.empty())
        modelObject = engine::Dictionary{{std::string(key), item.itemId}};
    return Rulebook::ServerItem(ServerWordOf(item.itemType), item.amount, std::move(modelObject));
}

}  // namespace

void ModelRules::CaptureCampaign(engine::Dictionary& state) {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    // Without a campaign neither key is set. With one, both are set at the end, even if their
    // dictionaries are empty.
    if (!campaign) return;
    using C = CampaignSyncTags;
    engine::Dictionary progression;
    engine::Dictionary attempts;
    for (const AreaInfo& area : campaign->GetAllAreas()) {
        engine::Dictionary lists;
        for (const DifficultyInfo& list : area.AllDifficultyInfo()) {
            // Entries up to the last stage unlocked or completed: entry i unlocks stage i + 1.
            int entries = -1;
            for (const CampaignStageInfo& stage : list.AllStageInfo()) {
                const CampaignStageData& record = stage.StageData;
                // Attempts are gathered for every stage, before the test that may skip the list's
                // progression, and only when above zero. A stage missing from the dictionary
                // therefore has no attempts counted.
                if (record.StageDailyAttempts > 0)
                    attempts.Set(
                        CampaignSync::AttemptName(area.AreaIndex, list.DifficultyIndex, record.StageKey.StageIndex),
                        record.StageDailyAttempts);
                // An unlocked stage needs the entries before it, a completed one needs its own as
                // well. With stages 0 to 2 completed and 3 unlocked, stage 2 gives 2 + 1 = 3 and
                // stage 3 gives 3, so entries 0, 1 and 2 are written. Taking the maximum makes the
                // order of the stages irrelevant.
                if (record.StageUnlocked) entries = std::max(entries, record.StageKey.StageIndex);
                if (record.StageCompleted) entries = std::max(entries, record.StageKey.StageIndex + 1);
            }
            // -1 means nothing in this list is unlocked or completed, and the difficulty is left
            // out. 0 means only stage 0 is unlocked: the difficulty is still written, with an
            // empty list, which keeps the two cases apart.
            if (entries < 0) continue;
            engine::List completed;
            // Each position below the count gets a record, whatever that stage's own completed
            // flag says, because the position in the list stands for the stage index. The access
            // to Stages relies on the same rule: StageIndex must equal the stage's position there,
            // or the count could run past the end.
            for (int i = 0; i < entries; ++i)
                completed.emplace_back(engine::Dictionary{
                    {std::string(C::StarsReceived), list.Stages[size_t(i)].StageData.StarsReceived}});
            lists.Set(std::to_string(list.DifficultyIndex),
                      engine::Dictionary{{std::string(C::CompletedStages), std::move(completed)}});
        }
        // An area appears only if at least one of its difficulties was written.
        if (!lists.Empty()) progression.Set(CampaignSync::AreaName(area.AreaIndex), std::move(lists));
    }
    state.Set(C::CampaignProgression, std::move(progression));
    state.Set(C::CampaignStageAttempt, std::move(attempts));
}

// Builds the full snapshot section by section in one dictionary. Each model is tested on its own,
// so a missing one costs only its section and the rest is still captured.
PlayerState ModelRules::Capture() {
    engine::Dictionary state = CaptureCurrencies().SyncData();
    if (const PlayerModel* player = PlayerModel::instance()) {
        // The level goes inside the record that CaptureCurrencies made, so that currencies and
        // level share one Player entry. The record is looked up and its type tested before it is
        // written to.
        if (engine::Value* record = state.Find(PlayerSyncTags::Player); record && record->IsDictionary())
            record->AsDictionary().Set(PlayerSyncTags::Level, player->Level());
        state.Set(PurchaseBonusUnlocksTags::PurchaseBonusUnlocks,
                  engine::Dictionary{
                      {std::string(PurchaseBonusUnlocksTags::InfinityStone), player->IsInfinityStoneUnlocked()}});
    }
    if (const HeroModel* heroes = HeroModel::instance()) {
        engine::List owned;
        // Locked heroes are passed over entirely, including any shards collected for them.
        for (const auto& [id, hero] : heroes->AllHeroData())
            if (hero->IsUnlocked()) owned.emplace_back(HeroRecord(*hero));
        state.Set(HeroSyncTags::Hero, engine::Dictionary{{std::string(HeroSyncTags::HeroOwnedHeroes), std::move(owned)}});
    }
    if (const RuneModel* runes = RuneModel::instance()) {
        engine::List stacks;
        // Runes are kept as a count per id, so a whole stack shares the one uuid looked up by that
        // id. The count is not filtered here: an entry of zero would be written too.
        for (const auto& [id, count] : runes->RuneCount())
            stacks.emplace_back(engine::Dictionary{{std::string(RuneSyncTags::RuneID), id},
                                                   {std::string(RuneSyncTags::RuneAmount), count},
                                                   {std::string(RuneSyncTags::RuneUUID), runes->GetRuneUuid(id)}});
        state.Set(RuneSyncTags::Rune, std::move(stacks));
    }
    if (const ScrollModel* scrolls = ScrollModel::instance()) {
        engine::List stacks;
        for (const ScrollData& scroll : scrolls->AllScrollData())
            stacks.emplace_back(engine::Dictionary{{std::string(ScrollSyncTags::UUID), scroll.uuid},
                                                   {std::string(ScrollSyncTags::ScrollID), scroll.scrollID},
                                                   {std::string(ScrollSyncTags::Amount), scroll.Amount()}});
        state.Set(ScrollSyncTags::Scroll, std::move(stacks));
    }
    if (const PotionModel* potions = PotionModel::instance()) {
        engine::List items;
        // Walks the designed potion kinds and not the held ones, so the list follows the design's
        // order, kinds without held data are skipped, and a held potion that the design does not
        // know would not appear.
        for (const PotionBaseInfo& kind : potions->AllPotionBaseInfo())
            if (const PotionData* held = potions->GetPotionData(kind.PotionID))
                items.emplace_back(engine::Dictionary{{std::string(ItemSyncTags::ItemType), ItemTypeServerTags::Potion},
                                                      {std::string(ItemSyncTags::ItemID), held->PotionID()},
                                                      {std::string(ItemSyncTags::ItemUUID), held->dummyUUID},
                                                      {std::string(ItemSyncTags::ItemAmount), held->Amount}});
        state.Set(ItemSyncTags::Item, std::move(items));
    }
    // The helpers from here on write into the same dictionary by reference, so they must all run
    // before it is moved into the returned state.
    CaptureTeams(state);
    CaptureCampaign(state);
    if (const DungeonModel* dungeons = DungeonModel::instance()) {
        // The count of resets sits in the same dictionary as the records keyed by dungeon id, so
        // code that walks the progression must expect one entry that is not a dungeon.
        engine::Dictionary progression{
            {std::string(DungeonSyncTags::AttemptResetsAvailable), dungeons->AttemptResetsAvailable}};
        for (const DungeonProgressItem& progress : dungeons->AllDungeonProgress())
            progression.Set(
                progress.DungeonId,
                engine::Dictionary{{std::string(DungeonSyncTags::CompletedStages), progress.StagesCompleted},
                                   {std::string(DungeonSyncTags::AttemptsAvailable), progress.AttemptsAvailable}});
        state.Set(DungeonSyncTags::Progression, std::move(progression));
    }
    CaptureSeasonalRewards(state);
    CaptureStore(state);
    CaptureKept(state);
    CaptureProfile(state);
    return PlayerState(std::move(state));
}

RuleDesign::Values ModelRules::Constants() const {
    using SV = ServerVarsModel;
    const HeroModel* heroes = HeroModel::instance();
    // Zero stands for no hero model, and makes the level cap below fall back to the server
    // variable.
    const int tablesTop = heroes ? heroes->StaticData().MaxHeroLevel() : 0;
    // The values are matched to the members of Values by position, so a new or moved member must
    // be changed in both places. A negative RunesPerRank becomes 0. The hero level cap prefers the
    // loaded tables: a top level of 60 there wins over MaxHeroLevel, while a top below 1 leaves
    // MaxHeroLevel in force.
    return Values{SV::HeroMaxStars,
                  SV::MaxRuneRank,
                  std::max(SV::RunesPerRank, 0),
                  SV::TimeStoneBoostCost,
                  SV::TimeStoneBoostAmount,
                  tablesTop >= 1 ? tablesTop : SV::MaxHeroLevel,
                  SV::MaxHeroLevelBeforeLimit,
                  SV::StageCapResetCost,
                  SV::DungeonAttemptResetCost,
                  SV::DungeonAttemptResetDailyMax,
                  SV::DungeonUnlockLevel,
                  SV::DailyQuestsUnlockLevel};
}

std::optional<RuleDesign::RankStep> ModelRules::Rank(int rank) const {
    const HeroModel* heroes = HeroModel::instance();
    const HeroRankInfo* info = heroes ? heroes->GetHeroRankInfo(rank) : nullptr;
    // An unknown rank and a missing hero model look the same to the caller: no step.
    if (!info) return std::nullopt;
    return RankStep{info->HeroLevel, info->SoftCurrencyCost};
}

// Gives what a skill level demands: hero level, rank, gold and scrolls. An unknown skill, a level
// above the skill's maximum and a level without unlock requirements all give nullopt, so nullopt
// must not be read as a free upgrade.
std::optional<RuleDesign::SkillStep> ModelRules::SkillLevel(std::string_view serverSkillID, int level) const {
    const HeroModel* heroes = HeroModel::instance();
    std::shared_ptr<HeroSkillBaseInfo> skill = heroes ? heroes->GetHeroSkillBaseInfoByServerID(serverSkillID) : nullptr;
    if (!skill || level > skill->GetMaxLevel()) return std::nullopt;
    const HeroSkillLevelInfo* info = skill->GetHeroSkillLevelInfo(level);
    if (!info || !info->UnlockRequirements) return std::nullopt;
    // This refers to data reached through skill, whose shared pointer stays in scope until the
    // figures have been copied into the result.
    const HeroSkillUnlockRequirements& requirements = *info->UnlockRequirements;
    return SkillStep{requirements.HeroLevelReq, requirements.Rank, requirements.SoftCurrencyCost,
                     requirements.ScrollCost};
}

std::optional<RuleDesign::Recipe> ModelRules::RuneRecipe(std::string_view runeID) const {
    const RuneModel* runes = RuneModel::instance();
    const RuneBaseInfo* rune = runes ? runes->GetRuneBaseInfo(runeID) : nullptr;
    // A rune that exists but cannot be crafted is answered like an unknown one, so a returned
    // recipe always belongs to a craftable rune.
    if (!rune || !rune->IsCraftable()) return std::nullopt;
    // The gold cost comes from the model and the ingredients from the rune's own recipe; the
    // braces start the ingredient list empty before the loop fills it.
    Recipe recipe{runes->GetCraftRuneGoldRequirements(runeID), {}};
    for (const auto& [ingredient, count] : rune->craftingRecipes) recipe.ingredients.emplace_back(ingredient, count);
    return recipe;
}

std::optional<int> ModelRules::RuneHeroLevel(std::string_view runeID) const {
    const RuneModel* runes = RuneModel::instance();
    const RuneBaseInfo* rune = runes ? runes->GetRuneBaseInfo(runeID) : nullptr;
    // Keeps an unknown rune (nullopt) distinct from a known one whose minimum level is 0.
    return rune ? std::optional(int(rune->MinHeroLevel())) : std::nullopt;
}

std::string ModelRules::RuneSlot(std::string_view heroID, int rank, int slot) const {
    const HeroModel* heroes = HeroModel::instance();
    const HeroBaseInfo* hero = heroes ? heroes->GetHeroBaseInfo(heroID) : nullptr;
    // An unknown hero gives an empty string. The rank and slot are passed on unchecked, so their
    // range is up to GetRequiredRuneForSlot.
    return hero ? hero->GetRequiredRuneForSlot(rank, slot) : std::string();
}

std::optional<RuleDesign::LevelStep> ModelRules::HeroLevel(int level) const {
    const HeroModel* heroes = HeroModel::instance();
    // A step leads from the given level to the next, so the top level has none. With a maximum of
    // 60, levels 1 to 59 have a step, while 0 and 60 give nullopt.
    if (!heroes || level < 1 || level >= heroes->StaticData().MaxHeroLevel()) return std::nullopt;
    return LevelStep{heroes->GetXPReqToLevelUp(level), heroes->GetSoftCurrencyCostReqToLevelUp(level)};
}

std::optional<RuleDesign::StarStep> ModelRules::Star(std::string_view heroID, int stars) const {
    const HeroModel* heroes = HeroModel::instance();
    const HeroBaseInfo* hero = heroes ? heroes->GetHeroBaseInfo(heroID) : nullptr;
    // Only the hero is checked here; the star count goes to both tables as given. Both figures
    // depend on the hero as well as on the stars.
    if (!hero) return std::nullopt;
    const HeroStaticData& tables = heroes->StaticData();
    return StarStep{tables.GetAddStarGoldRequirements(*hero, stars), tables.GetShardsRequirementForHero(*hero, stars)};
}

std::optional<int> ModelRules::PotionXp(std::string_view potionID) const {
    const PotionModel* potions = PotionModel::instance();
    const PotionBaseInfo* potion = potions ? potions->GetPotionBaseInfo(potionID) : nullptr;
    return potion ? std::optional(int(potion->XpAmount)) : std::nullopt;
}

int ModelRules::CampaignStageCount(int area, int difficulty) const {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    // Zero when there is no campaign model, so a loop over the stages simply does not run.
    return campaign ? campaign->GetStageCount(area, difficulty) : 0;
}

RuleDesign::DungeonDay ModelRules::DungeonsToday() const {
    const DungeonModel* dungeons = DungeonModel::instance();
    // No model gives a default DungeonDay. A model without a schedule for today still reports the
    // current day, with no attempts listed.
    if (!dungeons) return {};
    DungeonDay today{dungeons->CurrentDungeonDay, {}};
    if (const auto* schedule = dungeons->GetDungeonScheduleItemForToday())
        for (const auto& [dungeonID, info] : *schedule) today.attempts.emplace(dungeonID, info.DailyAttempts);
    return today;
}

std::optional<engine::List> ModelRules::DungeonFarmRewards(std::string_view dungeonID, int stage) const {
    const DungeonModel* dungeons = DungeonModel::instance();
    const DungeonStageInfo* info = dungeons ? dungeons->GetDungeonStageInfo(dungeonID, stage, false) : nullptr;
    // Nullopt means the stage was not found, whereas a stage found without farm rewards gives an
    // empty list; callers can tell the two apart.
    if (!info) return std::nullopt;
    engine::List rewards;
    // DesignItem puts each reward into the form of a transaction item, in the design's order.
    for (const Item& item : info->FarmRewards) rewards.emplace_back(DesignItem(item));
    return rewards;
}
