// The account's start as the game's models hold it at a first start.

#include <optional>
#include <string>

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
    const HeroModel* heroes = HeroModel::instance();
    if (!heroes) return start;
    for (const std::string& id : ServerVarsModel::DefaultStartingHeroes) {
        const HeroBaseInfo* info = heroes->StaticData().GetHeroBaseInfo(id);
        if (!info) continue;
        StartingHero hero{id, {}};
        for (const HeroSkillData* skill : HeroData(id, *info).GetAllHeroSkills()) hero.skills.push_back(skill->ServerSkillID());
        start.heroes.push_back(std::move(hero));
    }
    return start;
}
