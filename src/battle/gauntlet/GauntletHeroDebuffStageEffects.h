#pragma once
// The stage effects that act through a debuff on every hero: the lava floor, the mana burn and
// the thorny enemies. Each hero of the battle carries the debuff from the set-up on, and a
// resurrected hero gets it again; its damage is the effect's multiplier times the stage's base
// level.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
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

/// The lava also glows along the bottom of the board for the whole battle.
class FloorIsLavaStageEffect : public GauntletHeroDebuffStageEffect {
public:
    static constexpr std::string_view LAVA_FRAME_PS = "ParticleSystem/Gauntlet/FloorIsLavaBottomFrame";
    static constexpr engine::Vec3 lavaBottomPos{0, -7.44f, 1};

    FloorIsLavaStageEffect();
    bool Init(CoreGameController& battle) override;
    void CleanUp() override;

private:
    void NewGameHandler();
    engine::Handle<engine::GameObject> bottomFrame;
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
