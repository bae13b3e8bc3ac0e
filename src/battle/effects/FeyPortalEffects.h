#pragma once
// The fey portal: an aimer effect that makes every ball of the next shots enter the board from
// the top. The instant a ball is shot it is moved to just under the board's top edge with its
// vertical speed reversed, so it flies down along the mirror image of the aim. A mimic aimer at
// the top shows that path while the battle's aimer is hidden. The portal needs a free cell in
// the top row: without one the shot flies normally and the mimic is hidden until a turn end
// finds one again. Every ball of a shot also carries a portal ball effect that marks it.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/ShotBuffEffects.h"

class AimerMimicScript;
class BallScript;
class FiringScript;

class FeyPortalHeroBuffEffect : public AimerEffect {
public:
    static constexpr std::string_view ClassName = "FeyPortalHeroBuffEffect";
    static constexpr const char* PortalTemplate = "ParticleSystem/Heroes/Skills/ActiveSkillPortal/PortalBlue";
    static constexpr float AIMER_Z_POS = -10;
    /// How far under the board's top edge a ball leaves the portal.
    static constexpr float BALL_RELEASE_OFFSET = 0.2f;

    ::EffectType EffectType() const override { return ::EffectType::FeyPortal; }
    std::string GetIconString() const override { return "FeyPortal"; }
    /// "EFFECT_DESC_FeyPortal" with the hero's skill damage; empty without a hero.
    std::string GetDescriptionString() const override;
    /// The hero-buff Init, its keys, the portal visual, the mimic aimer placed, the battle's
    /// aimer hidden.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// Every ball of the shot gets the portal ball effect and, while a portal is free, the
    /// transport at its shot.
    void OnBallsReady() override;
    /// The base count-down, then the mimic placed again and the visuals on.
    void OnTurnEnd() override;
    void OnEffectRemoved() override;

    /// Places the mimic over the aim's top column when free, else over the centre of the
    /// nearest free top column (the left one on a tie); hides it when the top row is full.
    void SetMimicAimerColumn();
    /// The x the mimic aims from; meaningful while portalAvailable.
    float MimicX() const { return mimicX_; }

    bool isActive = false;
    bool portalAvailable = true;
    float stageMinX = 0, stageMaxX = 0;
    float growthRate = 1, baseDamageMult = 0, damageMult = 0;

protected:
    void OnDestroy() override;

private:
    /// The ball's vertical speed reversed, the ball put under the board's top at its own x.
    static void Transport(BallScript* ball);
    void SetVisuals(bool on);
    AimerMimicScript* Mimic() const;

    engine::Handle<engine::GameObject> aimerGO_, instantiatedAimerBuffGO_;
    engine::Handle<FiringScript> firing_;
    float mimicX_ = 0;
    std::vector<engine::Subscription> ballHooks_;
};

/// Marks a ball of a portal shot; no contact behaviour.
class FeyPortalBallBuffEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "FeyPortalBallBuffEffect";
    ::EffectType EffectType() const override { return ::EffectType::BallBuff; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "FeyPortalBall"; }
    std::string GetDescriptionString() const override;
    /// The base Init, then its owner hero from a hero-skill source ("Did not find owner for
    /// PortalBallBuffEffect" without one) and its keys.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;

    engine::Handle<HeroScript> heroOwner;
    float growthRate = 1, baseDamageMult = 0, damageMult = 0;
};
