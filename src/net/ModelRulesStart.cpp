// The account's start as the game's models hold it at a first start.

#include <optional>
#include <string>
#include <string_view>

#include "src/foundation/SyncTags.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ModelRules.h"

RuleDesign::StartingHoldings ModelRules::Starting() const {
    StartingHoldings start;
    start.runeSlots = Constants().runesPerRank;
    if (const std::optional<EnergyPoolDesign> energy = EnergyPoolOf(ItemTypeServerTags::Energy, 1))
        start.energy = energy->maximum;
    for (const std::string& id : ServerVarsModel::DefaultStartingHeroes)
        if (std::optional<StartingHero> hero = NewHero(id)) start.heroes.push_back(std::move(*hero));
    return start;
}

std::optional<RuleDesign::StartingHero> ModelRules::NewHero(std::string_view heroID) const {
    const HeroModel* heroes = HeroModel::instance();
    const HeroBaseInfo* info = heroes ? heroes->StaticData().GetHeroBaseInfo(heroID) : nullptr;
    if (!info) return std::nullopt;
    StartingHero hero{std::string(heroID), {}, info->UnlockStar()};
    // A fresh record of the hero holds the skills it starts with (kept alive while they are read).
    const HeroData fresh(std::string(heroID), *info);
    for (const HeroSkillData* skill : fresh.GetAllHeroSkills()) hero.skills.push_back(skill->ServerSkillID());
    return hero;
}
