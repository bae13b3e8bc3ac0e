#pragma once
// A splitter comes back as copies of itself when it is killed, while it has lives left
// (SplitterDeathAbility, on OnDeath: the copies stand on the board before the death animation
// ends). The healing splitter then heals the enemies around it, its fresh copies included; the
// spiny splitter fires one last spine at a hero. Neither runs for a splitter that ended itself.
//
// The copies take the cells of a window around the splitter, lowest row first, its own column
// first in each row and the nearest columns after it (a coin flip picks the side). A copy takes
// only a free cell, or the dying splitter's own: it never displaces a neighbour. The dying
// splitter's cell is taken last, except in row 0, so the copies spread out before they stack.
//
// Parameters (the ability's own): "HpMult" (1), "MoveDuration" (0.5), "SplitCount" (1, at
// least 1), "LifeCount" (0), "RowRange" and "ColRange" (0), "UseAnyEmpty" (false),
// "IntangibleMove" (true); the heal's "HealMult" and "Range" (0); the spine's, those of the
// archer's attack.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/battle/abilities/ArcherAttackAbilities.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/board/BoardPosition.h"

class StageCell;

class SplitterDeathAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "SplitterDeathAbility";
    static constexpr float MaxCopyWait = 5;

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Off cooldown, lives left, and some boss of the battle still standing (or none placed).
    bool CanActivate() override;
    /// One life less; the copies on the cells found, each sliding out from the splitter.
    void Activate() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// What plays while the owner dies; releases `onComplete` (the owner's wait) at once.
    virtual void OnDeathEffect(std::function<void()> onComplete);

    int LifeCount() const { return lifeCount; }
    /// Stores the count and raises OnLifeCountChanged.
    void SetLifeCount(int value);

    engine::Event<int> OnLifeCountChanged;
    float hpMult = 1;
    float moveDuration = 0.5f;
    int splitCount = 1;
    int rowRange = 0;
    int colRange = 0;
    bool useAnyEmpty = false;
    bool intangibleMove = true;
    engine::Dictionary newParameters;
    std::vector<::BoardPosition> boardPositions;
    std::vector<StageCell*> emptyCells;

private:
    /// Adds (col, row) when the list has room, lacks it and a copy's footprint there is free
    /// or held by the owner alone.
    void TryPosition(int col, int row);
    bool IsFreeForCopy(int col, int row) const;
    void FillFromAnyEmpty();

    int lifeCount = 0;
};

class HealingSplitterDeathAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "HealingSplitterDeathAbility";
    static constexpr std::string_view HEAL_MULT = "HealMult";
    static constexpr std::string_view RANGE = "Range";
    static constexpr const char* HealPath = "ParticleSystem/Enemies/Effect/Heal";

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Unless the owner ended itself.
    bool CanActivate() override;
    /// Every enemy within "Range" heals "HealMult" x the owner's maximum HP.
    void Activate() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    float GetHealAmount() const;

    float healMult = 0;
    int range = 0;
};

class SpinySplitterDeathAbility : public ArcherAttackAbility {
public:
    static constexpr std::string_view ClassName = "SpinySplitterDeathAbility";
    /// Unless the owner ended itself; the cooldown plays no part.
    bool CanActivate() override;
    bool ShouldStaggerAttack() const override { return false; }
    /// Fires as from any other row.
    void ActivateRowZero(Action onComplete) override;
    /// No animation: the hit, then the completion, at once.
    void PlayAttackAnimation(Action onHitAction, Action onCompleteAction) override;
    /// The attack's ranged damage.
    float GetCurrentDamage() const override { return GetRangedDamage(); }
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
};
