#pragma once
// The ninja boss's entrance, attack and leap (the boss kind is NinjaEnemies.h).
//
// The attack (NinjaBossActionAbility) throws a fan of three sais at the marked hero's column and
// the two beside it; only the sai in the marked hero's column can hit, and it ignores evasion.
// The leap (NinjaBossMoveAbility) makes the boss intangible, drops hidden sais straight down as
// it takes off (only one in the nearest living hero's column can hit, and that can be evaded),
// and lands on a random one of the farther half of its candidate anchors, killing what stands
// there (bosses spared). A calm boss only lands where no living enemy stands unless every
// candidate is taken; an enraged one lands anywhere. Candidate anchors lie in the rows from
// "MinJumpRowNum" to "MaxJumpRowNum" - height - 1 and never touch the outer columns.
//
// No sai ever flies at a fallen hero: the attack re-marks the nearest living hero when the
// marked one has fallen, and throws nothing when none lives.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/controller/CoreGameController.h"

class Effect;
class EnemyArrowProjectile;
class HeroScript;
class NinjaBossEnemyScript;
class StageScript;

/// Registers the classes of this file with the ability registry.
void RegisterNinjaBossAbilityClasses();
/// Registers the looks that stay while they are shown: the target marker and the boss's smoke.
void RegisterNinjaBossTemplates();

class NinjaBossActionAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "NinjaBossActionAbility";
    static constexpr std::string_view SaiTemplate = "Prefabs/EnemyAttack/NinjaBossStrongSai";
    static constexpr int NUM_TARGETS = 3;
    static constexpr float MAX_SHOT_DELAY = 0.2f;
    static constexpr float MAX_SHOT_HALF_DELAY = 0.1f;
    static constexpr float TRAVEL_TIME_FACTOR = 0.8f;
    static constexpr float COMPLETE_DELAY = 0.2f;

    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The throw animation with the fan at its second half; completes 0.2 s after it.
    void Activate() override;
    /// "ThrowStart", then "ThrowEnd" with `onHit` as it begins, then the default animation;
    /// holds a wait handle of the boss throughout.
    void PlayAttackAnimation(Action onHit, Action onComplete) override;
    /// The fan of sais at the mark (see the note above).
    Action GetOnHitAction() override;

    /// `sai` lands near `position` (up to 1 below, 0.4 to either side) and hurts nobody.
    static void ShootAndMiss(EnemyArrowProjectile& sai, engine::Vec3 position);
    /// The columns of the fan for a mark in column `column`, in throwing order.
    static std::vector<int> FanColumns(int column);

protected:
    void AttackComplete();
    /// A sai at the boss's view, sized to it, initialised with this ability's damage.
    EnemyArrowProjectile* SpawnSai(float travelTimeFactor, bool shown);

    NinjaBossEnemyScript* bossOwner = nullptr;
    CoreGameController::WaitHandle attackComplete;
};

class NinjaBossEnterAbility : public NinjaBossActionAbility {
public:
    static constexpr std::string_view ClassName = "NinjaBossEnterAbility";
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override { return {}; }
    /// The drop-in entrance, closing with "WalkEndAttack".
    void Activate() override;
};

class NinjaBossMoveAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "NinjaBossMoveAbility";
    static constexpr float MAX_SHOT_DELAY = 0.2f;
    static constexpr float TRAVEL_TIME_FACTOR = 0.6f;
    static constexpr float TAKE_OFF_DELAY = 0.5f;
    static constexpr float SMOKE_LIFETIME = 2;
    static constexpr float SMOKE_DROP = 20;
    static constexpr float SMOKE_DROP_TIME = 0.8f;

    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The base's, "MinJumpRowNum" and "MaxJumpRowNum" (at most the board's rows).
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The leap (see the note above); completes when the boss has landed.
    void Activate() override;
    /// The drop volley (see the note above).
    Action GetOnHitAction() override;

    /// Which cells a leap may land on.
    struct JumpSearch {
        bool onlyEmptyCells = false;
        bool skipOwnerColumn = false;
    };
    /// Appends the candidate anchors, rows then columns ascending.
    void GetPotentialJumpPositions(JumpSearch search);
    /// The candidates of a leap, farthest from the boss's view centre first (stable).
    void OrderByDistance();
    /// The landing anchor drawn from the farther half of the candidates.
    ::BoardPosition ChooseJumpPosition() const;

    int minJumpRowNum = 0;
    int maxJumpRowNum = 0;
    std::vector<::BoardPosition> potentialJumpPositions;
    ::BoardPosition jumpPosition;

private:
    void StartJump();
    void JumpStartCompleted();
    void JumpMidCompleted();
    void AttackComplete();

    NinjaBossEnemyScript* bossOwner = nullptr;
    CoreGameController::WaitHandle attackComplete;
    engine::Handle<Effect> effect;
};
