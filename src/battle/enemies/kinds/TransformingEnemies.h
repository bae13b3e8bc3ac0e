#pragma once
// The kinds whose point is that an enemy becomes another one on the board: the egg, which
// cracks and then hatches its kind; the hatchling it usually hatches, a ranged fire-spitter;
// the bone pile, which rises as another kind once its cooldown has run; the transformer, which
// turns pawns into stronger kinds of the stage; and the mana flower, what a hero skill turns
// an enemy into for a few turns, giving mana when broken and the enemy back when it withers.

#include <string>

#include "src/battle/abilities/TransformAbilities.h"
#include "src/battle/enemies/EnemyScript.h"

class EggHatchAbility;
class EnemyAttackAbility;
class ExpiryUIScript;
class HatchlingAttackAbility;
class MeleeAttackAbility;

ZV_ENUM(EggEnemyAnimation, int, None = 0, Spawn = 1, Idle = 2, WalkStart = 3, WalkMid = 4, WalkEnd = 5,
        IdleToDestructReady = 6, DestructReady = 7, Destruct = 8, Damage1 = 9, Damage2 = 10, Damage3 = 11,
        Death = 12, CrackShell = 13, Hatch = 14)
ZV_ENUM(HatchlingEnemyAnim, int, Spawn = 0, Idle = 1, IdleToAttackReady = 2, AttackReady = 3, AttackStart = 4,
        AttackEnd = 5, WalkStart = 6, WalkMid = 7, WalkEnd = 8, Damage1 = 9, Damage2 = 10, Damage3 = 11, Death = 12,
        IdleToDestructReady = 13, DestructReady = 14, Destruct = 15)
ZV_ENUM(BonePileEnemyAnim, int, Spawn = 0, Idle = 1, IdleBlink = 2, WalkStart = 3, WalkMid = 4, WalkEnd = 5,
        IdleToRespawnReady = 6, RespawnReady = 7, Respawn = 8, Death = 9)
ZV_ENUM(TransformerEnemyAnim, int, None = 0, Idle = 1, IdleToAttackReady = 2, AttackReady = 3, AttackStart = 4,
        AttackEnd = 5, WalkStart = 6, WalkMid = 7, WalkEnd = 8, Damage1 = 9, Damage2 = 10, Damage3 = 11, Death = 12,
        IdleToDestructReady = 13, DestructReady = 14, Destruct = 15)
ZV_ENUM(ManaFlowerEnemyAnim, int, None = 0, Idle = 1)

class EggEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "EggEnemyScript";
    static constexpr std::string_view HATCHED_APPEND = "Cracked";

    const EnumTable& AnimationEnumType() const override;
    float GetDisplayDamage() const override;
    /// "CrackShell" once, holding a wait handle; then every animation plays in its cracked twin.
    void CrackEgg(std::function<void()> onComplete);
    /// "Hatch" once, then the egg is gone by its own hand (no death) and `onComplete` runs.
    void Hatch(std::function<void()> onComplete);
    /// The animation's name, with "Cracked" appended once the shell cracked.
    std::string AnimationName(std::string_view animation) const;
    void PlayAnimation(std::string_view animation, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                       bool completeOnInterrupt = false, float animationSpeed = 1,
                       std::function<void()> onComplete = {}) override;
    void QueueAnimation(std::string_view animation, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                        bool completeOnInterrupt = false, float animationSpeed = 1,
                        std::function<void()> onComplete = {}) override;
    /// Row 0: the destruct-ready pose; elsewhere idle.
    void PlayDefaultAnimation() override;

    bool isHatching = false;
    EggHatchAbility* eggHatchAbility = nullptr;

protected:
    void CreateAllAbilities() override;
};

class HatchlingEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "HatchlingEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    float GetDisplayDamage() const override;
    /// Row 0: the destruct-ready pose; the attack-ready pose while it will attack; else idle.
    void PlayDefaultAnimation() override;

    HatchlingAttackAbility* hatchlingAttackAbility = nullptr;

protected:
    void CreateAllAbilities() override;
};

class BonePileEnemyScript : public EnemyScript, public ITransformOnDeathAbilityUser {
public:
    static constexpr std::string_view ClassName = "BonePileEnemyScript";
    static constexpr float BLINK_CHANCE = 0.25f;

    /// Its parameters get "TransformAnimation" = "Respawn" and "CreateEnemyParameters" =
    /// {"ForceEnterAnimation": true}; it arrives intangible while balls fly.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    const EnumTable& AnimationEnumType() const override;
    /// An idle or a blink, drawn again at each end, unless one already plays.
    void PlayDefaultAnimation() override;
    TransformOnDeathAbility* GetTransformOnDeathAbility() const override { return transformOnDeathAbility; }

    TransformOnDeathAbility* transformOnDeathAbility = nullptr;

protected:
    void CreateAllAbilities() override;

private:
    engine::Handle<Effect> intangibleEffect;
    engine::Subscription ballsReturned_;
    engine::Subscription transformReady_;
};

class TransformerEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "TransformerEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    float GetDisplayDamage() const override;
    /// The transform ability's activation test.
    bool WillTransformEnemy() const;
    /// Row 0: destruct-ready; attack-ready while a transformation is possible; else idle.
    void PlayDefaultAnimation() override;

    MeleeAttackAbility* enemyDestructAttackAbility = nullptr;
    TransformEnemyAbility* transformAbility = nullptr;

protected:
    void CreateAllAbilities() override;
};

class ManaFlowerEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "ManaFlowerEnemyScript";
    static constexpr const char* UntransformPs =
        "ParticleSystem/Heroes/Skills/ActiveSkillManaBloom/ManaBloomUntransform";
    static constexpr const char* SparklesPs = "ParticleSystem/PowerUps/Sparkles";

    /// A copy of the kind with the parameters' "Cooldown" and "HPMult"; no entrance; reads
    /// "EnemyID", "EnemyHP", "ShouldTransformBackToEnemy"; the counter badge.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    const EnumTable& AnimationEnumType() const override;
    /// Withers: gone without a death (no mana), the enemy it replaced back on its cell.
    void UntransformFlower();
    void SetExpiryUI(int expiry);
    /// "Idle" looping whatever is asked; `onComplete` at once.
    void PlayAnimation(std::string_view animation, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                       bool completeOnInterrupt = false, float animationSpeed = 1,
                       std::function<void()> onComplete = {}) override;
    void QueueAnimation(std::string_view animation, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                        bool completeOnInterrupt = false, float animationSpeed = 1,
                        std::function<void()> onComplete = {}) override;
    void PlayDeathAnimation(std::function<void()> onComplete) override;

    std::string enemyToCreate = "PawnWoodSquare";
    float hpToSet = -1;
    bool shouldRevertToEnemy = true;
    bool ActivateOnDeath = false;
    ManaFlowerDeathAbility* manaFlowerDeathAbility = nullptr;

protected:
    void CreateAllAbilities() override;

private:
    engine::Handle<ExpiryUIScript> expiryUIScript;
};
