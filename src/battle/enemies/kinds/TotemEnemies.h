#pragma once
// Totems: board objects that work for the heroes but are built as enemy kinds, so they stand
// on cells, move down with the board, can be hit by balls and are found by enemy queries. A
// totem lives for "Duration" turns, shown by the counter under it (the time-out's timer,
// rounded half to even, plus 1), and then vanishes in a puff; one standing on row 0 when the
// board advances times out instead of moving. Most totems carry one totem effect
// (TotemEffects.h) that does their work; the beast totems get it from their landing.
//
// The totem skips the enter animation (its own parameters say so; the dictionary its creator
// handed over is not written), hides its HP bar, number and cooldown bar, and idles forever,
// blinking a quarter of the time; requests for other animations only run their completion.

#include "engine/scene/Object.h"
#include "src/battle/enemies/EnemyScript.h"

class ExpiryUIScript;
class HeroScript;
class HeroSkill;
class LandSpawnAbility;
class TimeOutAbility;

/// Registers the totem kinds.
void RegisterTotemKinds();

ZV_ENUM(TotemEnemyAnim, int, None = 0, Idle = 1, IdleBlink = 2)
ZV_ENUM(CursedTotemEnemyAnimation, int, None = 0, Spawn = 1, Idle = 2, WalkStart = 3, WalkMid = 4, WalkEnd = 5,
        IdleToDestructReady = 6, DestructReady = 7, Destruct = 8, Damage1 = 9, Damage2 = 10, Damage3 = 11,
        Death = 12)

class TotemEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "TotemEnemyScript";
    static constexpr float BLINK_CHANCE = 0.25f;
    static constexpr float SOUND_PAUSE_DURATION = 1.0f;
    static constexpr std::string_view DestroyPrefabPath = "ParticleSystem/Enemies/Effect/Poof";

    /// The common Init, then the move delay, no enter animation, no HP display, the counter.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    const EnumTable& AnimationEnumType() const override;
    /// The landing (or the effect's arrival), then the spawn sound a second later unless the
    /// totem has gone by then.
    void OnSpawn() override;
    /// Above row 0 the common move; on row 0 the time-out fires at once.
    void OnMove() override;
    /// The common turn end (the time-out may fire), then the counter.
    void OnTurnEnd() override;
    using EnemyScript::PlayAnimation;
    /// Ignores the request: the idle goes on and `onComplete` runs at once.
    void PlayAnimation(std::string_view animation, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                       bool completeOnInterrupt = false, float animationSpeed = 1,
                       std::function<void()> onComplete = {}) override;
    /// Queues nothing; `onComplete` runs at once.
    void QueueAnimation(std::string_view animation, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                        bool completeOnInterrupt = false, float animationSpeed = 1,
                        std::function<void()> onComplete = {}) override;
    /// "Idle" or, a quarter of the time, "IdleBlink", once, then again; nothing while one plays.
    void PlayDefaultAnimation() override;
    /// The puff at the totem's centre, scaled to it; completes at once.
    void PlayDeathAnimation(std::function<void()> onComplete) override;
    /// The kind's spawn sound.
    virtual void PlaySpawnSound();
    /// Plays `animation` itself, past the overrides above.
    void PlaySpecificAnimation(std::string_view animation, PlayType playType, std::function<void()> onComplete);
    /// What the counter shows: the time-out's timer rounded half to even, plus 1.
    int ExpiryCount() const;

    /// The landing (or, for a beast totem, the effect-adding) ability; placing skills listen
    /// to its completion.
    LandSpawnAbility* landSpawnAbility = nullptr;
    TimeOutAbility* timeOutAbility = nullptr;
    /// The hero skill that placed the totem; none for crates and stage effects.
    engine::Handle<HeroSkill> Creator;
    engine::Handle<HeroScript> HeroOwner;

protected:
    /// OnSpawn: LandSpawnAbilityTotem; OnTurnEnd: TimeOutAbility.
    void CreateAllAbilities() override;
    ExpiryUIScript* expiryUI = nullptr;
};

class EssenceDrainTotemEnemyScript : public TotemEnemyScript {
public:
    static constexpr std::string_view ClassName = "EssenceDrainTotemEnemyScript";
    void PlaySpawnSound() override;

protected:
    /// The totem's, plus the drain at every turn start.
    void CreateAllAbilities() override;
};

/// The beast totems: the time-out only, and the effect-adding landing of the kind.
class BeastTotemEnemyScript : public TotemEnemyScript {
protected:
    /// OnTurnEnd: TimeOutAbility; OnSpawn: the kind's landing.
    void CreateAllAbilities() override;
    /// Binds the kind's effect-adding landing under OnSpawn.
    virtual LandSpawnAbility* CreateLandSpawnAbility() = 0;
};

class GroundingTotemEnemyScript : public BeastTotemEnemyScript {
public:
    static constexpr std::string_view ClassName = "GroundingTotemEnemyScript";
    /// It lands silently.
    void PlaySpawnSound() override {}

protected:
    LandSpawnAbility* CreateLandSpawnAbility() override;
};

class LightningTotemEnemyScript : public BeastTotemEnemyScript {
public:
    static constexpr std::string_view ClassName = "LightningTotemEnemyScript";

protected:
    LandSpawnAbility* CreateLandSpawnAbility() override;
};

class StompTotemEnemyScript : public BeastTotemEnemyScript {
public:
    static constexpr std::string_view ClassName = "StompTotemEnemyScript";
    void PlaySpawnSound() override;

protected:
    LandSpawnAbility* CreateLandSpawnAbility() override;
};

class WindFuryTotemEnemyScript : public BeastTotemEnemyScript {
public:
    static constexpr std::string_view ClassName = "WindFuryTotemEnemyScript";
    void PlaySpawnSound() override;
    /// One of the three damage animations unless dying, then the common contact.
    BallHitInfo& ProcessCollision(BallHitInfo& hitInfo) override;

protected:
    LandSpawnAbility* CreateLandSpawnAbility() override;
};

class CursedTotemEnemyScript : public TotemEnemyScript {
public:
    static constexpr std::string_view ClassName = "CursedTotemEnemyScript";

    /// The totem's, then the HP number shown again and "OnDestroyDamage" (0).
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    const EnumTable& AnimationEnumType() const override;
    /// One row: the kills that fire the curse and the curse's damage.
    std::vector<AbilityDisplayInfo> GetAllAbilityDisplayInfos() const override;

    int onDestroyDamage = 0;
    /// The kills of cursed totems that fire the stage's projectile, set by the stage effect
    /// that places them.
    int activationCount = 0;
};
