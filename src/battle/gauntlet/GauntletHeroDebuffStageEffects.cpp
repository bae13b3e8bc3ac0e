/*
 * Puts one damage-carrying debuff on the heroes and renews it when a hero is resurrected. The
 * shared Init works out the damage, applies the debuff to the battle's heroes and subscribes to
 * resurrections; the three concrete classes choose the effect type and the debuff class. The lava
 * variant also spawns a particle frame on the new-game event and destroys it at clean-up.
 */
#include "src/battle/gauntlet/GauntletHeroDebuffStageEffects.h"

#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/GauntletHeroEffects.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/Formatting.h"
#include "engine/scene/World.h"

namespace Gauntlet {

bool GauntletHeroDebuffStageEffect::Init(CoreGameController& battle) {
    if (!GauntletStageEffect::Init(battle)) return false;
    const StageScript* stage = battle.State().CurrentStage.Get();
    // Must be set before the loop, since AddHeroDebuffEffect reads it: a multiplier of 0.5 at base
    // level 20 gives 10. Without a current stage the level counts as 1.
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

bool FloorIsLavaStageEffect::Init(CoreGameController& battle) {
    if (!GauntletHeroDebuffStageEffect::Init(battle)) return false;
    // Subscribed only after the shared set-up succeeded, so an effect without a record never
    // spawns the frame.
    subscriptions.push_back(battle.Events().OnNewGame.Subscribe([this] { NewGameHandler(); }));
    return true;
}

void FloorIsLavaStageEffect::NewGameHandler() {
    bottomFrame = engine::Handle<engine::GameObject>(CoreGameUtilities::SpawnParticleSystemInCoreGame(
        coreGameInstance, std::string(LAVA_FRAME_PS), lavaBottomPos, 0));
}

void FloorIsLavaStageEffect::CleanUp() {
    // The subscriptions go first, so no new-game event can store another frame afterwards.
    // Emptying the handle lets a second call pass without destroying anything.
    GauntletHeroDebuffStageEffect::CleanUp();
    if (engine::GameObject* frame = bottomFrame.Get()) engine::Destroy(frame);
    bottomFrame = {};
}

ManaBurnStageEffect::ManaBurnStageEffect()
    : GauntletHeroDebuffStageEffect(GauntletStageEffectType::ManaBurn, GauntletManaBurnEffect::ClassName) {}

ThornyEnemiesStageEffect::ThornyEnemiesStageEffect()
    : GauntletHeroDebuffStageEffect(GauntletStageEffectType::ThornyEnemies, GauntletThornyEnemiesEffect::ClassName) {}

}  // namespace Gauntlet
