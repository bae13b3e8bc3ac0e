#include "src/battle/gauntlet/GauntletHeroDebuffStageEffects.h"

#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/GauntletHeroEffects.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/Formatting.h"

namespace Gauntlet {

bool GauntletHeroDebuffStageEffect::Init(CoreGameController& battle) {
    if (!GauntletStageEffect::Init(battle)) return false;
    const StageScript* stage = battle.State().CurrentStage.Get();
    heroDebuffDamage = damageMult * float(stage ? stage->BaseLevel() : 1);
    for (HeroScript* hero : battle.AllHeroes()) AddHeroDebuffEffect(hero);
    EffectDescription =
        LocalizationModel::GetFormattedString(effectDescKey, ZVTool::GetShortStringEnemyDamage(heroDebuffDamage));
    subscriptions.push_back(battle.Events().OnHeroResurrected.Subscribe([this](HeroScript* hero) { AddHeroDebuffEffect(hero); }));
    return true;
}

void GauntletHeroDebuffStageEffect::AddHeroDebuffEffect(HeroScript* hero) {
    if (!hero) return;
    Effect::CreateEffect(heroDebuffType, {.target = hero,
                                          .source = Source,
                                          .removeOnSourceKilled = true,
                                          .showInUI = true,
                                          .showViewIcon = true,
                                          .parameters = std::make_shared<engine::Dictionary>(engine::Dictionary{
                                              {std::string(DamageOverTimeEffect::DamageKey), heroDebuffDamage}})});
}

FloorIsLavaStageEffect::FloorIsLavaStageEffect()
    : GauntletHeroDebuffStageEffect(GauntletStageEffectType::FloorIsLava, GauntletFloorIsLavaEffect::ClassName) {}

ManaBurnStageEffect::ManaBurnStageEffect()
    : GauntletHeroDebuffStageEffect(GauntletStageEffectType::ManaBurn, GauntletManaBurnEffect::ClassName) {}

ThornyEnemiesStageEffect::ThornyEnemiesStageEffect()
    : GauntletHeroDebuffStageEffect(GauntletStageEffectType::ThornyEnemies, GauntletThornyEnemiesEffect::ClassName) {}

}  // namespace Gauntlet
