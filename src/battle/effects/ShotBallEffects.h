#pragma once
// The two shot effects that change every ball of the next shots at its first contact, each a
// hero buff (ShotBuffEffects.h) that hands a ball effect to the shot's balls when they are
// ready (OnBallsReady), for that one turn.
//
// Explosive ball: the ball deals no contact damage; its first enemy contact destroys it and
// blasts every enemy in an "AreaX" by "AreaY" block around the enemy touched (each once, a
// large enemy too) for the ball's damage x "BaseDamageMult". A wall first only destroys it.
//
// Split shot: only the first "SplitBallCount" balls of the shot fly, as carriers; the others
// are held back (BallScript::SkipLaunch). Each carrier bursts at its first contact (wall or
// enemy, whose normal hit it still deals) into a full ring of new balls for every hero, as
// many as the owner's balls of the shot divided by "SplitBallCount". The buff also multiplies
// its hero's ball count by "SplitBallCountMult" x "SplitBallCount" (StartingBallsMult).

#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/ShotBuffEffects.h"

class BallHitInfo;
class BallScript;
class EnemyScript;
class WallScript;

class ExplosiveBallHeroBuff : public ShotEffect {
public:
    static constexpr std::string_view ClassName = "ExplosiveBallHeroBuff";
    ::EffectType EffectType() const override { return ::EffectType::ExplosiveBall; }
    std::string GetIconString() const override { return "ExplosiveBallHeroBuff"; }
    std::string GetDescriptionString() const override;
    /// Every ball of the shot, any hero's, explodes at its first enemy contact this turn.
    void OnBallsReady() override;
};

/// The ball side of the explosive ball; ends with its ball.
class ExplosiveBallBallEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "ExplosiveBallBallEffect";
    static constexpr const char* PS_PATH_BALL = "ParticleSystem/Heroes/Skills/ActiveSkillExplosiveBall/SoftFireTrail";
    static constexpr const char* PS_PATH_IMPACT =
        "ParticleSystem/Heroes/Skills/ActiveSkillExplosiveBall/ExplodingBall_Impact";

    ::EffectType EffectType() const override { return ::EffectType::BallBuff; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "ExplosiveBall"; }
    std::string GetDescriptionString() const override;
    /// The base Init, the ball's fire look, the contact handlers and the blast's size ("AreaX",
    /// "AreaY", each default 1).
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;
    /// Blasts the block around `enemy`; "Trying to activate ExplosiveBall on null enemy" for none.
    void Explode(EnemyScript* enemy);

    int areaX = 1, areaY = 1;
    /// (side - 1) / 2 of each side.
    int columnRange = 0, rowRange = 0;

private:
    void OnEnemyHit(BallHitInfo& hitInfo);
    void OnWallHit();
    BallScript* ballOwner() const { return ball_.Get(); }

    engine::Handle<BallScript> ball_;
    engine::Handle<engine::GameObject> ballPS_;
    engine::Subscription enemyHit_, wallHit_;
};

class SplitShotHeroBuff : public ShotEffect {
public:
    static constexpr std::string_view ClassName = "SplitShotHeroBuff";
    static constexpr std::string_view SplitBallCountKey = "SplitBallCount";
    static constexpr std::string_view SplitBallCountMultKey = "SplitBallCountMult";

    ::EffectType EffectType() const override { return ::EffectType::SplitShot; }
    std::string GetIconString() const override { return "SplitShotHeroBuff"; }
    std::string GetDescriptionString() const override;
    /// The hero-buff Init, then the carriers' count; a count below 1 logs "Splitter ball count
    /// was {0}", lays no bonus, splits nothing and ends the buff at this turn's end.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// Makes carriers of the first balls of the shot and holds the others back.
    void OnBallsReady() override;

    int splitBallCount = 0;
};

/// The carrier side of the split shot; ends with its ball.
class SplitShotBallEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "SplitShotBallEffect";
    static constexpr const char* PS_PATH_BALL = "ParticleSystem/Heroes/Skills/ActiveSkillSplitShot/SplitShot_BallOverlay";
    static constexpr const char* PS_PATH_IMPACT = "ParticleSystem/Heroes/Skills/ActiveSkillSplitShot/SplitShot_Impact";
    static constexpr float POSITION_OFFSET = 0.05f;
    struct Tags {
        /// The balls of one burst, written by the hero buff.
        static constexpr std::string_view BallCount = "SplitShotBallEffectBallCount";
    };

    ::EffectType EffectType() const override { return ::EffectType::SplitShotBall; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "SplitShotBall"; }
    std::string GetDescriptionString() const override { return "SplitShotBall"; }
    /// The base Init, the carrier look and the burst on its first contact; on another carrier
    /// than a ball "ballOwner is null.  Canceling Init" and the effect does nothing.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;

private:
    void SplitBalls(BallScript* ball);

    engine::Handle<BallScript> ball_;
    engine::Handle<engine::GameObject> ballPS_;
    engine::Subscription collided_;
};
