#pragma once
// The stage effects that act through a debuff on every hero: the lava floor, the mana burn and
// the thorny enemies. Each hero of the battle carries the debuff from the set-up on, and a
// resurrected hero gets it again; its damage is the effect's multiplier times the stage's base
// level.

#include <string_view>

#include "src/battle/gauntlet/GauntletStageEffect.h"

class HeroScript;

namespace Gauntlet {

class GauntletHeroDebuffStageEffect : public GauntletStageEffect {
public:
    GauntletHeroDebuffStageEffect(GauntletStageEffectType type, std::string_view heroDebuffType)
        : GauntletStageEffect(type), heroDebuffType(heroDebuffType) {}

    bool Init(CoreGameController& battle) override;
    /// The debuff on `hero`, as at the set-up.
    void AddHeroDebuffEffect(HeroScript* hero);

    float HeroDebuffDamage() const { return heroDebuffDamage; }

protected:
    /// The class of the hero-side effect.
    std::string_view heroDebuffType;
    float heroDebuffDamage = 0;
};

class FloorIsLavaStageEffect : public GauntletHeroDebuffStageEffect {
public:
    FloorIsLavaStageEffect();
};

class ManaBurnStageEffect : public GauntletHeroDebuffStageEffect {
public:
    ManaBurnStageEffect();
};

class ThornyEnemiesStageEffect : public GauntletHeroDebuffStageEffect {
public:
    ThornyEnemiesStageEffect();
};

}  // namespace Gauntlet
