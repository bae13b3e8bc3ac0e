/*
 * Applies what a gauntlet run brings into a battle, in one pass at the start and then on each
 * resurrection event. The stage effect goes first, then the one-time charge and cooldown changes,
 * then the stat buffs, which become ordinary effects on the heroes. Merchant perks are read from
 * the gauntlet model at the moment of use, and without a model the merchant steps do nothing while
 * the stage effect is still set up.
 */
#include "src/battle/controller/CoreGameGauntlet.h"

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/GauntletMerchantEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/model/GauntletModel.h"
#include "src/model/GauntletNodeInfo.h"
#include "src/foundation/ResourceTags.h"

namespace {

/// The gauntlet starter's plain key of the node's stage effect.
constexpr std::string_view kStageEffectKey = "stage_effect";
/// The class of the merchant's stat buffs.
constexpr std::string_view kBuffEffectClass = "BuffEffectScript";

}  // namespace

void CoreGameGauntlet::InitGauntlet(const engine::Dictionary& parameters) {
    stageEffects_.Init(ZVTool::GetValueOrDefault(kStageEffectKey, parameters, GauntletStageEffectType::None), controller_);
    InitGauntletMerchantStartOfGameEffects();
    for (HeroScript* hero : controller_.AllLivingHeroes()) InitGauntletMerchantHeroBuffEffects(hero);
    // Resurrection brings back the stat buffs only; the charge and cooldown changes are not
    // repeated. The handler captures this component, so its subscription is held in a member.
    resurrections_ =
        controller_.Events().OnHeroResurrected.Subscribe([this](HeroScript* hero) { InitGauntletMerchantHeroBuffEffects(hero); });
}

void CoreGameGauntlet::InitGauntletMerchantStartOfGameEffects() {
    const GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet) return;
    const auto effects = GauntletMerchantEffects::StartOfGameEffects(gauntlet->GetGauntletMerchantPerkEffectsObtained());
    if (::Player* player = controller_.State().Player.Get(); player && effects.charge != 0)
        player->SetCurrentCharge(player->CurrentCharge() + effects.charge);
    // This exit must stay below the charge step, or perks that give charge but no cooldown
    // reduction would be lost.
    if (effects.cooldownReduction == 0) return;
    // The reduction is not shared out: with a value of 2, a hero with two active skills gets 2 off
    // each.
    for (HeroScript* hero : controller_.AllLivingHeroes())
        for (ActiveSkill* skill : hero->ActiveSkills()) skill->ReduceCooldown(effects.cooldownReduction);
}

void CoreGameGauntlet::InitGauntletMerchantHeroBuffEffects(HeroScript* hero) {
    const GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet || !hero) return;
    for (const auto& buff : GauntletMerchantEffects::HeroBuffs(gauntlet->GetGauntletMerchantPerkEffectsObtained()))
        InitGauntletMerchantBuffEffect(buff.bonusType, buff.amount, hero);
}

void CoreGameGauntlet::InitGauntletMerchantBuffEffect(const std::string& buffEffectKey, float buffValue,
                                                      HeroScript* hero) {
    // A new dictionary for each call, handed over to the effect below, so no two buffs share
    // parameters.
    auto parameters = std::make_shared<engine::Dictionary>();
    parameters->Set(SharedEffectJSONTags::BonusType, buffEffectKey);
    parameters->Set(SharedEffectJSONTags::Amount, buffValue);
    Effect::CreateEffect(kBuffEffectClass, {.target = hero,
                                            .source = controller_.GetCoreGameSource(),
                                            .removeOnSourceKilled = true,
                                            .showInUI = true,
                                            .showViewIcon = true,
                                            .parameters = std::move(parameters)});
}
