#include "src/net/ModelRules.h"

#include "src/foundation/SyncTags.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/model/ServerVarsModel.h"

PlayerState ModelRules::CaptureCurrencies() {
    const PlayerModel* player = PlayerModel::instance();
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
                            {std::string(T::GauntletTokens), player->GauntletTokens()}}}});
}

engine::Dictionary ModelRules::HeroRecord(const HeroData& hero) {
    engine::List runes;
    for (bool filled : hero.runeSlots()) runes.emplace_back(filled);
    engine::List skills;
    for (const HeroSkillData* skill : hero.GetAllHeroSkills())
        skills.emplace_back(engine::Dictionary{{std::string(HeroSkillSyncTags::SkillID), skill->ServerSkillID()},
                                               {std::string(HeroSkillSyncTags::Level), skill->Level()}});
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

PlayerState ModelRules::Capture() {
    engine::Dictionary state = CaptureCurrencies().SyncData();
    if (const HeroModel* heroes = HeroModel::instance()) {
        engine::List owned;
        for (const auto& [id, hero] : heroes->AllHeroData())
            if (hero->IsUnlocked()) owned.emplace_back(HeroRecord(*hero));
        state.Set(HeroSyncTags::Hero, engine::Dictionary{{std::string(HeroSyncTags::HeroOwnedHeroes), std::move(owned)}});
    }
    if (const RuneModel* runes = RuneModel::instance()) {
        engine::List stacks;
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
    return PlayerState(std::move(state));
}

RuleDesign::Values ModelRules::Constants() const {
    using SV = ServerVarsModel;
    return Values{SV::HeroMaxStars, SV::MaxRuneRank, std::max(SV::RunesPerRank, 0), SV::TimeStoneBoostCost,
                  SV::TimeStoneBoostAmount};
}

std::optional<RuleDesign::RankStep> ModelRules::Rank(int rank) const {
    const HeroModel* heroes = HeroModel::instance();
    const HeroRankInfo* info = heroes ? heroes->GetHeroRankInfo(rank) : nullptr;
    if (!info) return std::nullopt;
    return RankStep{info->HeroLevel, info->SoftCurrencyCost};
}

std::optional<RuleDesign::SkillStep> ModelRules::SkillLevel(std::string_view serverSkillID, int level) const {
    const HeroModel* heroes = HeroModel::instance();
    std::shared_ptr<HeroSkillBaseInfo> skill = heroes ? heroes->GetHeroSkillBaseInfoByServerID(serverSkillID) : nullptr;
    if (!skill || level > skill->GetMaxLevel()) return std::nullopt;
    const HeroSkillLevelInfo* info = skill->GetHeroSkillLevelInfo(level);
    if (!info || !info->UnlockRequirements) return std::nullopt;
    const HeroSkillUnlockRequirements& requirements = *info->UnlockRequirements;
    return SkillStep{requirements.HeroLevelReq, requirements.SoftCurrencyCost, requirements.ScrollCost};
}

std::optional<RuleDesign::Recipe> ModelRules::RuneRecipe(std::string_view runeID) const {
    const RuneModel* runes = RuneModel::instance();
    const RuneBaseInfo* rune = runes ? runes->GetRuneBaseInfo(runeID) : nullptr;
    if (!rune || !rune->IsCraftable()) return std::nullopt;
    Recipe recipe{runes->GetCraftRuneGoldRequirements(runeID), {}};
    for (const auto& [ingredient, count] : rune->craftingRecipes) recipe.ingredients.emplace_back(ingredient, count);
    return recipe;
}
