#pragma once
// The start of a gauntlet battle, a component of a Gauntlet battle's session: the node's stage
// effect, the merchant's start-of-battle effects and its hero buffs on every living hero and
// again on every resurrected one, for as long as the battle lasts.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/battle/gauntlet/GauntletStageEffectsController.h"

class CoreGameController;
class HeroScript;

class CoreGameGauntlet {
public:
    explicit CoreGameGauntlet(CoreGameController& controller) : controller_(controller) {}
    CoreGameGauntlet(const CoreGameGauntlet&) = delete;
    CoreGameGauntlet& operator=(const CoreGameGauntlet&) = delete;

    /// After the heroes are created: the node's stage effect ("stage_effect"), the merchant's
    /// start-of-battle effects, and its hero buffs on every living hero and, from now on, on
    /// every resurrected one.
    void InitGauntlet(const engine::Dictionary& parameters);
    /// The Mana potions' charge added to the team's charge and the Readiness potions' turns
    /// taken off every living hero's active skills (GauntletMerchantEffects).
    void InitGauntletMerchantStartOfGameEffects();
    /// The merchant's stat buffs on `hero` (GauntletMerchantEffects::HeroBuffs); nothing for none.
    void InitGauntletMerchantHeroBuffEffects(HeroScript* hero);
    /// One buff effect on `hero`: {"BonusType": key, "Amount": value}, the battle as its
    /// source, removed when its source is killed, shown in the effect display.
    void InitGauntletMerchantBuffEffect(const std::string& buffEffectKey, float buffValue, HeroScript* hero);
    /// The stage effect in force, which the banner, the stage effect button and its panel
    /// show; null without one.
    const Gauntlet::GauntletStageEffect* CurrentStageEffect() const { return stageEffects_.CurrentStageEffect(); }
    const GauntletStageEffectsController& StageEffects() const { return stageEffects_; }
    /// The battle's clean-up: the stage effect's handlers and objects go.
    void CleanUp() { stageEffects_.CleanUp(); }

private:
    CoreGameController& controller_;
    GauntletStageEffectsController stageEffects_;
    engine::Subscription resurrections_;
};
