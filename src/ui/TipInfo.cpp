/*
 * Looks up a tip's hero by uuid, giving null without a HeroModel.
 */
#include "src/ui/TipInfo.h"

#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"

HeroData* TipInfo::Hero() const {
    HeroModel* heroes = HeroModel::instance();
    return heroes ? heroes->GetHeroDataWithUUID(heroUuid) : nullptr;
}
