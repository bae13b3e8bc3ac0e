#pragma once
// The ogres' abilities (the kinds are OgreEnemies.h) and the flight of the thrown ogre.
//
// The angry ogre strikes with the melee hop at one and a half times the speed and takes no hit
// animation until it is back; 0.1 s after it is set up it becomes permanently enraged
// (EnragedOldEffect with "DamageReductionMult" and "DamageMult", both 0 by default).
//
// The ogre boss: its entrance drops it in (BossDropEntrance.h). Its frost missile
// (OgreBossPreActionAbility) flies at a random closest living hero and, on a hit, chills it
// with "StatusEffect" for "Duration" turns ("DamageTakenMultAdd" as the status's "Amount").
// Its smash (OgreBossActionAbility) leaps at a random closest living hero and back, striking on
// the hit frame. Both ignore evasion. Its hop (OgreBossMoveAbility) goes "MoveColumnRange"
// columns toward the nearest living hero's column (away from a hero in its own column, as the
// column rule says: right only when the hero stands to the right) and "MoveRowRange" rows down,
// kept on the board; 0.15 s after the hop starts what stands where it lands is killed, bosses
// spared.

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/abilities/MeleeAttackAbilities.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/model/EffectType.h"

class ITarget;
class OgreBossEnemyScript;

/// Registers the classes of this file with the ability registry.
void RegisterOgreAbilityClasses();

/// Flies its object from one point to another along a curve that rises MAGNITUDE above both in
/// the plane z = Z_POS, in TRAVEL_TIME; then `onComplete` and the object goes. An object
/// destroyed during the flight never calls it.
class OgreSpawnProjectile : public engine::Component {
public:
    static constexpr float TRAVEL_TIME = 1;
    static constexpr float MAGNITUDE = 4;
    static constexpr float Z_POS = -21;

    void Fire(engine::Vec3 startPosition, engine::Vec3 endPosition, std::function<void()> onComplete);
    /// The point of the flight at `progress` (0 to 1).
    static engine::Vec3 PointAt(engine::Vec3 startPosition, engine::Vec3 endPosition, float progress);

private:
    engine::Routine FireProjectile(engine::Vec3 startPosition, engine::Vec3 endPosition,
                                   std::function<void()> onComplete);
};

class OgreAngryAttackAbility : public MeleeAttackAbility {
public:
    static constexpr std::string_view ClassName = "OgreAngryAttackAbility";
    static constexpr float ANIMATION_SPEED = 1.5f;
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// No hit animation from the hop's start until it is back.
    void Activate() override;
    /// "AttackStart" and "AttackEnd" at ANIMATION_SPEED.
    void PlayAttackAnimation(Action onHit, Action onComplete) override;
    /// The melee completion with hit animations allowed again.
    void Complete() override;
};

class OgreAngryEnterAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "OgreAngryEnterAbility";
    static constexpr float ENRAGE_DELAY = 0.1f;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override { return {}; }
    /// The two keys, the enrage 0.1 s later (dropped with the ogre), the attack's keys.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;

    float damageReductionMult = 0;
    float damageMult = 0;
};

/// The two-part strike of the ogre boss's attacks: "AttackStart" then "AttackEnd" at 1.5x with
/// `onHit` as the second begins; `onComplete` at once when the owner or the target is gone.
class OgreBossAttack : public EnemyAttackAbility {
public:
    static constexpr float ANIMATION_SPEED = 1.5f;
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    void PlayAttackAnimation(Action onHit, Action onComplete) override;

protected:
    /// Releases the activation's wait, Complete, hit animations back on.
    void Finish();
    /// A random closest living hero (offered to the redirect hooks); null when none lives.
    ITarget* PickTarget();
    bool TargetStands() const;

    OgreBossEnemyScript* bossOwner = nullptr;
    ITarget* target = nullptr;
    engine::Handle<engine::Object> targetLife;
    CoreGameController::WaitHandle wait;
};

class OgreBossPreActionAbility : public OgreBossAttack {
public:
    static constexpr std::string_view ClassName = "OgreBossPreActionAbility";
    static constexpr std::string_view MissileTemplate = "ParticleSystem/Enemies/Attack/OgreFrostMissile";
    static constexpr std::string_view ExplosionTemplate = "ParticleSystem/Enemies/Attack/OgreFrostNova2";
    static constexpr float MISSILE_LIFETIME = 4;
    static constexpr float EXPLOSION_LIFETIME = 2;

    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Stagger, pick, the throw with the missile at its hit frame, finish.
    void Activate() override;
    /// The missile at `target`; the damage and the chill on arrival.
    Action GetOnHitAction() override;

    ::EffectType statusEffectType = ::EffectType::None;
    int statusDuration = 0;
    float damageTakenMultAdd = 0;
};

class OgreBossActionAbility : public OgreBossAttack {
public:
    static constexpr std::string_view ClassName = "OgreBossActionAbility";
    static constexpr float EARLY_SHAKE_MULT = 0.85f;
    static constexpr float MOVE_TIME = 0.3f;
    static constexpr float DEFAULT_SHAKE_DELAY = 0.3f;

    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// Stagger, pick, the leap, the strike, the leap back (or the boss's end), finish.
    void Activate() override;
    /// The blow on `target`.
    Action GetOnHitAction() override;

    /// `WalkStart` at 1.5x x 0.85 + 0.3 s, computed on the first use.
    float ScreenShakeDelay();

private:
    std::optional<float> screenShakeDelay;
};

class OgreBossEnterAbility : public OgreBossActionAbility {
public:
    static constexpr std::string_view ClassName = "OgreBossEnterAbility";
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override { return {}; }
    /// The drop-in entrance, closing with the sixteen steps.
    void Activate() override;
};

class OgreBossMoveAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "OgreBossMoveAbility";
    static constexpr float ANIMATION_SPEED = 1.5f;
    static constexpr float MAX_SCALE_INCREASE = 1.15f;
    static constexpr float MOVE_TIME = 0.3f;
    static constexpr float MOVE_HALF_TIME = 0.15f;

    /// The base's, "MoveColumnRange" and "MoveRowRange".
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The hop (see the note above); completes when the boss has landed.
    void Activate() override;
    /// Where the hop lands for a boss anchored at `anchor` aiming at column `aim`.
    ::BoardPosition Destination(::BoardPosition anchor, int aim) const;
    /// Shared with the smash: the delay of the landing's crash.
    float ScreenShakeDelay();

    int moveColumnRange = 0;
    int moveRowRange = 0;

private:
    void FinishMove();
    void ScaleUpThenDown();

    OgreBossEnemyScript* bossOwner = nullptr;
    CoreGameController::WaitHandle wait;
    std::optional<float> screenShakeDelay;
};
