#pragma once
// Two abilities that change an enemy's presence on the board. PhaseAbility switches its
// enemy between visible and intangible on each action (balls pass an intangible enemy); in
// row 0 a kind with a destruct factor self-destructs instead. TimeOutAbility gives a
// short-lived board object (totems, charges) a life span: when it runs out the owner leaves
// the board and dies, killed by the ability itself, so no hero is credited with it.

#include "engine/scene/Object.h"
#include "src/battle/abilities/DestructAttackAbilities.h"

class Effect;

/// Registers the classes of this file with the ability registry.
void RegisterPresenceAbilityClasses();

class PhaseAbility : public EnemyDestructAttackAbility {
public:
    static constexpr std::string_view ClassName = "PhaseAbility";

    /// The attack's initialisation, then "Duration" (1) as the turns of each intangibility.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The toggle: the intangibility it made last is removed when it is still on the owner;
    /// otherwise every intangibility goes and a new one of `duration` turns is laid, with a
    /// copy of the ability's parameters. Completes at once; the effect plays the change.
    void ActivateNormal(Action onComplete) override;
    /// The destruct rows, then the phase row.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// The intangibility it laid last, while it lasts.
    Effect* IntangibleEffect() const { return intangibleEffect_.Get(); }

    int duration = 1;

private:
    engine::Handle<Effect> intangibleEffect_;
};

class TimeOutAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "TimeOutAbility";

    /// Fires, and counts down, while the owner is stunned or silenced too.
    bool BypassTriggers() const override { return true; }
    /// The base's, then "Duration" D (1, the owner's parameters first): cooldown and timer
    /// D - 1. D of -1 or less never times out while the ability fires every turn end.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Unless the timer is below -1: the owner leaves the board and is killed with a source
    /// of this ability. Always completes.
    void Activate() override;
};
