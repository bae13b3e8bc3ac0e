#pragma once
// The attacks of three melee kinds, each tied to its kind through a small interface the kind
// implements:
// - PikemanAttackAbility: throws a spike ball on a chain at a hero and pulls it back; the kind
//   reacts to hits differently while the ball is out.
// - ClumsySwordfighterAttackAbility: with its sword and in row 0 the hop attack; without it,
//   the arc jump onto the dropped sword and the pickup (even stunned or silenced, which is why
//   it bypasses the triggers). The pickup is the whole action of that turn.
// - BullKnightChargeAbility: when the lane below the knight is clear, a dash down its columns
//   into the hero line, a hit on the hero in front of it (which leaves the knight dizzy) and a
//   leap back up onto a free cell near the hero it aimed at, away from the other bull knights.
//   A charge that finds no hero still leaps back and completes.
// - SkeletonKnightChargeAbility: the same charge with the skeleton knight's animations at the
//   hero line (it strikes at the end of its own attack) and the note that its knight leaves a
//   bone pile. No kind of the data set binds it; a design binds it by name.
//
// Each holds one wait handle of its owner for the whole activation and completes on every path.
//
// Parameters: those of EnemyAttackAbility; the charge also "MinColumnWidth" (0),
// "MaxColumnWidth" (2147483647) and "LandingStartRow" (3); its cooldown starts ready whatever
// "InitialCooldown" says.

#include <climits>
#include <set>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/controller/CoreGameController.h"

class StageCell;
class StageScript;

/// The pikeman's side of its attack; its kind implements it.
class SpikeBallThrower {
public:
    virtual ~SpikeBallThrower() = default;
    /// Set while the spike ball is out.
    virtual void SetSpikeBallOut(bool out) = 0;
};

/// The clumsy swordfighter's side of its attack; its kind implements it.
class SwordRetriever {
public:
    virtual ~SwordRetriever() = default;
    virtual bool HoldsSword() const = 0;
    /// Its own attack flag, set while it leaps at a hero.
    virtual void SetSwordAttacking(bool attacking) = 0;
    /// Holds the sword again; the dropped one is hidden.
    virtual void HideSword() = 0;
    /// Marks the sword picked up this turn and removes the dropped sword and its placeholder.
    virtual void DestroySword() = 0;
};

/// The bull knight's state its charge reads and changes.
class DizzyCharger {
public:
    virtual ~DizzyCharger() = default;
    bool IsDizzy = false;
};

class PikemanAttackAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "PikemanAttackAbility";
    static constexpr float BALL_OFFSET_MULT = 0.25f;
    static constexpr float BALL_SHOOT_TIME = 0.4f;
    static constexpr float BALL_RETURN_TIME = 0.5f;
    static constexpr float LINE_WIDTH_BASE = 0.4f;
    static constexpr const char* SpikeBallPath = "Prefabs/EnemyAttack/SpikeBall";
    static constexpr const char* SpikeBallChainPath = "Prefabs/EnemyAttack/SpikeBallChain";

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Stagger, pick, throw, strike, pull back, "AttackEnd", Complete.
    void Activate() override;
    /// Damages the target of the throw (a hero fallen meanwhile is left alone).
    Action GetOnHitAction() override;
    /// The damage row and the range sentence with the cooldown.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// Destroys the ball and the chain (the pikeman's death calls it).
    void DestroySpikeBallGameObjects();
    /// The chain from the ball to the throwing point.
    void SetLinePositions();

    engine::Handle<engine::GameObject> spikeBallGO, spikeBallChainGO;
    bool isSpikeBallOut = false;
    engine::Vec3 startOffsetPosition;
    int minScaleDimension = 1;

protected:
    void Update() override { SetLinePositions(); }
    void OnDestroy() override { DestroySpikeBallGameObjects(); }

private:
    void Finish();
    SpikeBallThrower* pikemanOwner = nullptr;
    ITarget* target = nullptr;
    engine::Handle<engine::Object> targetLife;
    CoreGameController::WaitHandle wait;
};

class ClumsySwordfighterAttackAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "ClumsySwordfighterAttackAbility";
    static constexpr float HOP_TIME = 0.5f;
    static constexpr float HOP_LEG_TIME = 0.25f;
    static constexpr float MAGNITUDE = 2;
    static constexpr float Z_POS = -21;
    static constexpr int MAX_JUMP_SOUNDS = 3;

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Always: the pickup is not stopped by stun or silence.
    bool BypassTriggers() const override { return true; }
    /// Without its sword always; with it in row 0 only. The cooldown plays no part.
    bool CanActivate() override;
    /// The attack with the sword, else the pickup (see the header note).
    void Activate() override;
    /// Damages the hero of the attack.
    Action GetOnHitAction() override;
    /// The shared landing-sound counter back to 0 (the kind calls it at its turn start and end).
    void ResetJumpCounter();
    /// The point of the arc jump at `progress` (clamped to [0, 1]) from `from` to `to`.
    static engine::Vec3 ArcPoint(engine::Vec3 from, engine::Vec3 to, float progress);

    ::BoardPosition SwordPosition;

private:
    void Attack();
    void JumpToSword();
    void SignalCompletion();
    SwordRetriever* clumsyOwner = nullptr;
    ITarget* target = nullptr;
    engine::Handle<engine::Object> targetLife;
    engine::Vec3 startPosition;
    CoreGameController::WaitHandle wait;
};

class BullKnightChargeAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "BullKnightChargeAbility";
    static constexpr float BULL_LANDING_CAMERA_SHAKE_VALUE = 0.5f;
    static constexpr float MAX_CAMERA_SHAKE_VALUE = 0.6f;
    static constexpr float JUMPING_Z_POS = -32;
    static constexpr float DASH_FROM_TOP_TO_HERO_DURATION = 0.3f;
    static constexpr float JUMP_BACK_DURATION = 0.7f;
    static constexpr float JUMP_BACK_HALF_DURATION = 0.35f;
    static constexpr float JUMP_SCALE_FACTOR = 1.5f;

    /// The base's, the three keys, the timer at 0 and AnimationSpeed 1.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The attack's test, no Block occupant below the knight's footprint, and not silenced.
    bool CanActivate() override;
    /// The charge (see the header note).
    void Activate() override;
    /// The base's, then the wait handle is released.
    void Complete() override;
    /// The base restart; one turn longer while the knight is dizzy.
    void ResetCooldown() override;
    /// The hit on the hero nearest the knight, when it stands in the knight's column.
    Action GetOnHitAction() override;
    /// The damage row and the charge sentence with the cooldown.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// Where the leap back lands (see the header note); the knight's cell when nowhere else.
    ::BoardPosition ChooseLandingCell();
    /// The landing band's half-width for `otherKnights` bull knights up the board.
    int BandHalfWidth(int otherKnights) const;

    int minColumnWidth = 0;
    int maxColumnWidth = INT_MAX;
    int landingStartRow = 3;

protected:
    /// At the hero line: the hit, the shake, "ChargeEnd", then the leap back.
    virtual void OnChargeToHeroComplete();
    /// The leap back has landed. The bull knight's dizziness comes from the hit, not from here.
    virtual void OnJumpBack() {}
    /// The hit's camera shake.
    void ShakeCamera() const;
    void LeapBack();

    /// The charge's steps, each entered once per activation: a callback that comes again, or
    /// late from an earlier charge, finds the charge past its step and does nothing.
    enum class Step { Idle, Dashing, Running, Struck, Leaping };
    /// Moves to `next` when the charge of `charge` stands at `expected`.
    bool Enter(int charge, Step expected, Step next);
    int charge = 0;

private:
    void Dash();
    void RunIntoHeroLine();
    /// The landing among `cells`: an open column no other bull knight stands in, else any
    /// open column, else nothing.
    StageCell* PickOpenColumnCell(const std::vector<StageCell*>& cells) const;
    std::vector<StageCell*> LandingCandidates() const;

    Step step = Step::Idle;
    DizzyCharger* bullOwner = nullptr;
    StageScript* currentStage = nullptr;
    ITarget* targetToChargeInto = nullptr;
    engine::Handle<engine::Object> targetLife;
    std::set<int> bullKnightCols, bullKnightOpenCols, includeCols;
    CoreGameController::WaitHandle animComplete;
};

class SkeletonKnightChargeAbility : public BullKnightChargeAbility {
public:
    static constexpr std::string_view ClassName = "SkeletonKnightChargeAbility";
    static constexpr const char* DeathIcon = "iconCoreEnemySkillDeath";

    /// The charge's two rows and the bone pile's row.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// Raised each time the knight has landed back up the board.
    engine::Event<> OnJumpBackCompleted;

protected:
    /// "ChargeEnd", "AttackStart", the hit with the shake and "AttackEnd", "JumpStart", then the
    /// leap back; all at speed 1.
    void OnChargeToHeroComplete() override;
    void OnJumpBack() override { OnJumpBackCompleted.Invoke(); }
};

/// Registers the ability classes of the melee, archer and teleport families.
void RegisterMeleeKindAbilities();
/// Registers the templates those abilities throw and play.
void RegisterMeleeKindAbilityTemplates();
