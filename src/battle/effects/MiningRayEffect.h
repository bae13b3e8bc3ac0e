#pragma once
// The mining ray's marker on its hero: an aimer effect for the skill's armed turns. It adds
// the bonuses of its skill keys like every aimer effect (none in the mining ray's data) and,
// while it lasts, keeps the other aimer skills from starting; the skill shows its own beam.

#include <string>
#include <string_view>

#include "src/battle/effects/ShotBuffEffects.h"

class MiningRayEffect : public AimerEffect {
public:
    static constexpr std::string_view ClassName = "MiningRayEffect";

    ::EffectType EffectType() const override { return ::EffectType::MiningRay; }
    /// "EFFECT_DESC_MiningRay", localized.
    std::string GetDescriptionString() const override;
};
