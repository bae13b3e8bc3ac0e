#pragma once
// Splitters multiply: killed with lives left, a splitter comes back as copies of itself
// (SplitterDeathAbilities.h), shown by a life counter under it. A copy receives the lives left
// through its "LifeCount" parameter. The variants add an explosion, a heal of the enemies
// around, or a last spine when they die.

#include "engine/core/Event.h"
#include "src/battle/enemies/EnemyScript.h"

class EnemyAttackAbility;
class ExpiryUIScript;
class SplitterDeathAbility;

ZV_ENUM(SplitterEnemyAnim, int, None = 0, Idle = 1, WalkStart = 2, WalkMid = 3, WalkEnd = 4, Damage1 = 5,
        Damage2 = 6, Damage3 = 7, Death = 8, IdleToDestructReady = 9, DestructReady = 10, Destruct = 11,
        IdleToSplitReady = 12, SplitReady = 13, Split = 14)

class SplitterEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "SplitterEnemyScript";
    static constexpr std::string_view LifeCountKey = "LifeCount";

    const EnumTable& AnimationEnumType() const override;
    /// The enemy's set-up; a "LifeCount" of its own parameters replaces the design's; then the
    /// life counter.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    /// Row 0: destruct-ready; ready to attack: split-ready; else idle.
    void PlayDefaultAnimation() override;
    /// The action's damage.
    float GetDisplayDamage() const override;
    /// The counter shows `count`.
    void UpdateExpiryUI(int count);

    EnemyAttackAbility* splitterActionAbility = nullptr;
    SplitterDeathAbility* splitterDeathAbility = nullptr;

protected:
    /// OnAction: SplitterActionAbility; OnDeath: SplitterDeathAbility.
    void CreateAllAbilities() override;

    engine::Handle<ExpiryUIScript> expiryUIScript;

private:
    engine::Subscription lifeCountChanged_;
};

class ExplosiveSplitterEnemyScript : public SplitterEnemyScript {
public:
    static constexpr std::string_view ClassName = "ExplosiveSplitterEnemyScript";

protected:
    void CreateAllAbilities() override;
};

class HealingSplitterEnemyScript : public SplitterEnemyScript {
public:
    static constexpr std::string_view ClassName = "HealingSplitterEnemyScript";

protected:
    void CreateAllAbilities() override;
};

class SpinySplitterEnemyScript : public SplitterEnemyScript {
public:
    static constexpr std::string_view ClassName = "SpinySplitterEnemyScript";
    static constexpr std::string_view SpineTemplate = "SpinySplitterAttack";

protected:
    void CreateAllAbilities() override;
};
