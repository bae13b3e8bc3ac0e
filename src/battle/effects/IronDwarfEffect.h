#pragma once
// The iron dwarf's look on its hero while the skill's buffs last: a burst of sparks, and 2.35 s
// later the hero turns to iron (its figure tinted steel), grows to 1.6 times its size and
// stands 0.3 higher; when the effect ends the figure returns to its colour, size and place.
// Setting the duration again, as a renewed use does, replays the sparks without growing the
// figure a second time. The effect shows in no list: the buffs beside it do.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"

class HeroScript;
class HeroView;

class IronDwarfEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "IronDwarfEffect";
    static constexpr float SCALE_VIEW = 1.6f;
    static constexpr float SCALE_TIME = 0.2f;
    static constexpr float Y_OFFSET = 0.3f;
    static constexpr double IRON_DWARF_PS_DELAY_TIMING = 2.35;
    static constexpr float TransformPsLife = 2.8f;
    static constexpr const char* TransformPs = "ParticleSystem/Heroes/ActiveSkills/IronDwarf";
    /// The multiplicative tint of the armoured figure.
    static constexpr engine::Color ArmouredTint{0.62f, 0.68f, 0.8f, 1};

    ::EffectType EffectType() const override { return ::EffectType::None; }
    bool IsBuff() const override { return true; }
    /// The base Init (never shown in the list), then the transformation.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// The sparks again, then the base.
    void SetDuration(int turns) override;
    /// Whether the figure has turned to iron.
    bool IsArmoured() const { return armoured_; }

protected:
    /// The figure comes back unless the game is quitting.
    void OnDestroy() override;

private:
    void PlayTransformation();
    void PutOnArmour();

    engine::Handle<HeroScript> heroScript;
    engine::Handle<HeroView> heroView;
    engine::Vec3 previousScale{1, 1, 1};
    engine::Vec3 previousPosition{};
    bool armoured_ = false;
};
