/*
 * Resolves an id and uuid to a hero record, asking the hero model first and the gauntlet tavern's
 * recruits only when the uuid does not fit.
 */
#include "src/features/heroes/TeamHeroLookup.h"

#include "src/model/GauntletModel.h"
#include "src/model/HeroModel.h"

HeroData* FindTeamHero(std::string_view id, std::string_view uuid) {
    if (id.empty()) return nullptr;
    HeroModel* heroes = HeroModel::instance();
    HeroData* own = heroes ? heroes->GetHeroData(id) : nullptr;
    if (uuid.empty() || (own && own->uuid() == uuid)) return own;
    // A recruit must match in both uuid and id. When none does, the hero model's record is still
    // returned although its uuid differs, and it is null if the model had none.
    if (GauntletModel* gauntlet = GauntletModel::instance())
        for (const GauntletModel::HeroPtr& recruit : gauntlet->GetTavernHeroes())
            if (recruit && recruit->uuid() == uuid && recruit->id() == id) return recruit.get();
    return own;
}
