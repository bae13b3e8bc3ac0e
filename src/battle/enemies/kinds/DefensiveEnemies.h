#pragma once
// Two defensive kinds. The phaser turns itself intangible on one action and solid on the
// next; while it is phased out its view plays the invisible twin of every animation (the name
// followed by "Invisible"), except the two fades between the states. The rotating shield
// blocks balls on two opposite sides and turns a quarter after a number of hits on its open
// sides; its view has a vertical and a horizontal set of every animation, and the kind maps
// the common names (walk, damage, death) onto the set of its orientation as they are played,
// so every common path plays the right set.

#include <string>

#include "src/battle/abilities/PreHitArmour.h"
#include "src/battle/enemies/EnemyScript.h"

class PhaseAbility;
class EnemyDestructAttackAbility;

/// Registers the kinds of this file.
void RegisterDefensiveKinds();

ZV_ENUM(PhaserEnemyAnim, int, None = 0, Idle = 1, WalkStart = 2, WalkMid = 3, WalkEnd = 4, Damage1 = 5,
        Damage2 = 6, Damage3 = 7, Death = 8, IdleToDestructReady = 9, DestructReady = 10, Destruct = 11,
        VisibleToInvisible = 12, InvisibleToVisible = 13)
ZV_ENUM(RotatingShieldEnemyAnim, int, Idle = 0, IdleVertical = 1, VerticalToHorizontal = 2, IdleHorizontal = 3,
        HorizontalToVertical = 4, WalkStartVeritcal = 5, WalkMidVertical = 6, WalkEndVertical = 7,
        WalkStartHorizontal = 8, WalkMidHorizontal = 9, WalkEndHorizontal = 10, Damage1Vertical = 11,
        Damage2Vertical = 12, Damage3Vertical = 13, DeathVertical = 14, Damage1Horizontal = 15,
        Damage2Horizontal = 16, Damage3Horizontal = 17, DeathHorizontal = 18, IdleToDestructReadyVertical = 19,
        DestructReadyVertical = 20, DestructVertical = 21, IdleToDestructReadyHorizontal = 22,
        DestructReadyHorizontal = 23, DestructHorizontal = 24)

class PhaserEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "PhaserEnemyScript";
    static constexpr std::string_view PHASED_OUT_APPEND = "Invisible";

    /// The common Init, then the handlers that follow its intangibility.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    const EnumTable& AnimationEnumType() const override;
    using EnemyScript::PlayAnimation;
    /// The animation's name, with "Invisible" appended while phased out (not for the fades).
    void PlayAnimation(std::string_view animation, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                       bool completeOnInterrupt = false, float animationSpeed = 1,
                       std::function<void()> onComplete = {}) override;
    void QueueAnimation(std::string_view animation, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                        bool completeOnInterrupt = false, float animationSpeed = 1,
                        std::function<void()> onComplete = {}) override;
    /// In row 0 the destruct-ready pose; elsewhere "Idle" looping unless it already plays.
    void PlayDefaultAnimation() override;
    /// The phase ability's damage.
    float GetDisplayDamage() const override;
    /// The name the view plays for `animation` in the current state.
    std::string StateAnimationName(std::string_view animation) const;

    bool IsPhasedOut = false;
    PhaseAbility* phaseAbility = nullptr;

protected:
    /// OnAction: PhaseAbility.
    void CreateAllAbilities() override;

private:
    /// Follows an intangibility coming or going: the fade animation, then the default one.
    void OnIntangibilityChanged(Effect* effect, bool added);

    std::vector<engine::Subscription> effectSubscriptions_;
};

class RotatingShieldEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "RotatingShieldEnemyScript";

    /// The common Init, then the ability's starting orientation and the default animation.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    const EnumTable& AnimationEnumType() const override;
    using EnemyScript::PlayAnimation;
    /// The common walk, damage and death names are played from the orientation's set.
    void PlayAnimation(std::string_view animation, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                       bool completeOnInterrupt = false, float animationSpeed = 1,
                       std::function<void()> onComplete = {}) override;
    void QueueAnimation(std::string_view animation, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                        bool completeOnInterrupt = false, float animationSpeed = 1,
                        std::function<void()> onComplete = {}) override;
    /// The destruct-ready pose of the orientation while it will attack, else its idle.
    void PlayDefaultAnimation() override;
    /// The view follows the shield's quarter turn.
    void Rotate();
    /// The name the view plays for `animation` in the current orientation.
    std::string OrientedAnimationName(std::string_view animation) const;

    RotatingShieldAbility* rotatingShieldAbility = nullptr;
    EnemyDestructAttackAbility* destructAttackAbility = nullptr;
    ShieldOrientation currentOrientation = ShieldOrientation::Vertical;

protected:
    /// OnAction: EnemyDestructAttackAbility; OnPreHit: RotatingShieldAbility.
    void CreateAllAbilities() override;

private:
    std::string_view Suffix() const;
    engine::Subscription rotateSubscription_;
};
