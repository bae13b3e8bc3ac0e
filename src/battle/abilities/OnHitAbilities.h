#pragma once
// The abilities an enemy binds under OnPreHit and OnHit: ball contact runs them directly on
// the contact's record, without the trigger rules, the cooldown or a completion. Kinds derive
// from them to change the record (armour sides, PreHitArmour.h) or to answer the hit: a blob
// that swallows the ball, a swordfighter that drops its sword, a counter-strike at the hero
// whose ball it was.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/heroes/BallHitInfo.h"

class HeroScript;

/// Damage factor per side of an enemy's box; a side that is absent is not armoured.
using SideFactors = std::map<::Side, float>;

/// The entries of `parameters` whose key names a Side, as factors. A key that names no side
/// belongs to someone else and is skipped; a side whose value is not a number is logged and
/// skipped.
SideFactors ReadSideFactors(const engine::Dictionary& parameters);

/// A contact against the axis-aligned world bounds of the collider it touched: the four edges
/// and the point of the bounds closest to the contact.
struct HitBounds {
    float left = 0, right = 0, bottom = 0, top = 0;
    engine::Vec2 p;
    /// None for a contact without a collider.
    static std::optional<HitBounds> Of(const engine::CastHit2D& hit);
};

/// Where a contact lies on the axis-aligned bounds of the collider it touched: the side whose
/// edge holds the closest point of the bounds, Hypotenuse when the point lies inside them (a
/// slanted face). None for a contact without a collider.
::Side ExactEdgeSide(const engine::CastHit2D& hit);

class OnPreHitAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "OnPreHitAbility";
    /// Before the ball's contact events: may change the record (its DamageMult, its blocked text).
    virtual void OnPreHit(BallHitInfo& /*hitInfo*/) {}
};

class OnHitAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "OnHitAbility";
    /// After the contact events, before the hit's damage.
    virtual void OnHit(BallHitInfo& /*hitInfo*/) {}
};

/// The absorber: every ball that touches it is swallowed (its object destroyed), with a wobble
/// of the blob, a burst and a sound outside simulation battles.
class AbsorbBallAbility : public OnHitAbility {
public:
    static constexpr std::string_view ClassName = "AbsorbBallAbility";
    static constexpr std::string_view AbsorbPsPath = "ParticleSystem/Enemies/Effect/BallAbsorbPS";
    static constexpr float AbsorbPsLifetime = 2;

    void OnHit(BallHitInfo& hitInfo) override;

private:
    /// The burst at the contact, turned to point from the contact to the absorber's middle.
    void PlayAbsorbEffects(const BallHitInfo& hitInfo);
};

/// The clumsy swordfighter's side of its hit reaction; its kind implements it.
class ClumsySwordfighter {
public:
    virtual ~ClumsySwordfighter() = default;
    virtual bool HasSword() const = 0;
    virtual bool PickedUpSwordThisTurn() const = 0;
    /// Drops the sword toward `hitSide` while it is held and was not picked up this turn.
    virtual void InterruptSwordfighter(::Side hitSide) = 0;
};

/// Makes a clumsy swordfighter drop its sword toward the side the ball struck (by the exact
/// edge rule). The side factors of its parameters are read like the armour's but change no
/// damage.
class ClumsySwordfighterHitAbility : public OnHitAbility {
public:
    static constexpr std::string_view ClassName = "ClumsySwordfighterHitAbility";

    /// The base initialisation; "Shielded" when parameters are given (even empty ones).
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    void OnHit(BallHitInfo& hitInfo) override;

    SideFactors DamageMult;
};

/// A counter-strike at the hero whose ball hit the owner: the owner's current damage times
/// "DamageMult" (0 when missing), delivered at once or by a projectile when the class names
/// one. Subclasses choose the visuals through the values below. The projectile goes at its
/// arrival: the flight of SkillUtils::Fire keeps no fading trail behind.
class DamageOnHitAbility : public OnHitAbility {
public:
    static constexpr std::string_view ClassName = "DamageOnHitAbility";
    static constexpr float PsLifetime = 2;

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Nothing while the owner cannot use abilities; otherwise strikes the ball's hero.
    void OnHit(BallHitInfo& hitInfo) override;
    /// One row: "ENEMY_ABILITY_INFO_DamageOnHitAbility" with the damage it deals.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The counter-strike's damage, computed now.
    float DamageToApply() const;
    /// Damages `heroToDamage` (nothing for none or a dead one) with the hit effect at it.
    void ApplyDamage(HeroScript* heroToDamage);

    virtual std::string_view enemyCastPsPath() const { return {}; }
    virtual std::string_view heroDamagePsPath() const { return {}; }
    virtual std::string_view projectilePsPath() const { return {}; }
    virtual float projectileTravelDuration() const { return 0; }
    virtual engine::Vec3 heroDamagePsOffset() const { return {}; }

    float damageMultiplier = 0;

private:
    void PlayCastEffect(engine::Vec3 start);
};

class HotNecromancerDamageOnHitAbility : public DamageOnHitAbility {
public:
    static constexpr std::string_view ClassName = "HotNecromancerDamageOnHitAbility";

    std::string_view enemyCastPsPath() const override {
        return "ParticleSystem/Enemies/Attack/HotNecromancer/HotNecro_NecroFire";
    }
    std::string_view heroDamagePsPath() const override {
        return "ParticleSystem/Enemies/Attack/HotNecromancer/HotNecro_HeroExplosion";
    }
    std::string_view projectilePsPath() const override {
        return "ParticleSystem/Enemies/Attack/HotNecromancer/HotNecro_Bullet";
    }
    float projectileTravelDuration() const override { return 0.3f; }
    engine::Vec3 heroDamagePsOffset() const override { return {0, 0, 0.5f}; }
};
