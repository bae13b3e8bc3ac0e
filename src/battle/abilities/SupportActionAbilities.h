#pragma once
// The actions of enemies that help others or take a hero down with them: the splitter and the
// strong healer strike in melee from row 0 (always the lunge) and the healer heals the most
// wounded other enemies, or raises the maximum HP of the healthiest, from the rows its "Range"
// allows; the absorber throws itself at a hero, who dies outright, and dies with it.
//
// Neither the splitter nor the healer starts an activation it would not finish: away from row 0
// the splitter has nothing to do and the healer nothing to treat (no wounded enemy, or a
// "TargetCount" of 0), so neither fires there; each stays ready and its cooldown is untouched.

#include <memory>
#include <vector>

#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/abilities/MeleeAttackAbilities.h"

class SplitterActionAbility : public MeleeAttackAbility {
public:
    static constexpr std::string_view ClassName = "SplitterActionAbility";

    /// The melee test, in row 0 only.
    bool CanActivate() override;
    /// Always the lunge.
    void PlayAttackAnimation(Action onHitAction, Action onCompleteAction) override;
};

class StrongHealerHealAbility : public MeleeAttackAbility {
public:
    static constexpr std::string_view ClassName = "StrongHealerHealAbility";

    /// The melee Init, "HealMult" (1, the enemy's own parameters first), "TargetCount" (0) and
    /// "IsMaxHP" (false).
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The melee test; away from row 0 also something to treat.
    bool CanActivate() override;
    /// Row 0: the melee strike. Elsewhere: the heal animation with Heal at its end.
    void Activate() override;
    /// Always the lunge.
    void PlayAttackAnimation(Action onHitAction, Action onCompleteAction) override;
    /// The melee row, then the heal row ("...StrongHealerHealAbility", "Dark" appended for the
    /// maximum-HP form).
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// Treats up to targetCount of GetTargets(): the most HP lost first when healing.
    void Heal();
    /// Healing: the group's enemies that can be healed. Raising maximum HP: the whole group by
    /// HP fraction, highest first, ties by current HP, lowest first.
    std::vector<EnemyScript*> GetTargets() const;
    /// The non-boss, non-pawn enemies other than itself and the healers; when healing, only
    /// those below their maximum HP.
    std::vector<EnemyScript*> SelectTargetEnemyGroup() const;
    /// healMult x the healer's maximum HP.
    float GetHealAmount() const;

    float healMult = 1;
    int targetCount = 0;
    bool isMaxHP = false;
    std::string healEffect;
    std::shared_ptr<EnemyAbilitySource> enemyAbilitySource;
};

class AbsorberActionAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "AbsorberActionAbility";
    static constexpr const char* AttackSlicePs = "ParticleSystem/Enemies/Effect/AttackSlice";
    static constexpr float LEAP_DURATION = 0.3f;

    /// The leap onto a random closest hero, who is killed outright; the absorber dies by its
    /// own hand (no hero is credited). A taunting board object or no hero: nothing happens.
    /// Completes at once; the turn waits for the leap through a wait handle.
    void Activate() override;
};
