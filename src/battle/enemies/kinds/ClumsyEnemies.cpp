/*
 * Runs enemies that lose their weapon when hit. Damage to the swordfighter clears hasSword; a
 * frame later a landing position is picked, the sword flies there and a blocking placeholder takes
 * its cells, until HideSword gives the sword back and DestroySword removes what is left on the
 * board. The archers count hits instead: once interrupted they skip their OnAction abilities, and
 * OnPostMove puts them back on their feet. In both, the default animation is chosen from these
 * flags, so a flag has to change before that animation is asked for.
 */
#include "src/battle/enemies/kinds/ClumsyEnemies.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/ArcherAttackAbilities.h"
#include "src/battle/abilities/PathAbilities.h"
#include "src/battle/abilities/StatusArcherAbilities.h"
#include "src/battle/abilities/TeleportAbilities.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/presentation/DummyGridObjectScript.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/EnemyBaseInfo.h"
#include "src/model/ServerVarsModel.h"

using Trigger = EnemyAbilityTrigger;
using PlayType = EnemyScript::PlayType;

namespace {

// Every roll here draws from the engine's gameplay generator, the purely visual ones included, so
// adding or removing a draw shifts what later draws return.
engine::Random& Dice() { return engine::Engine::Current().gameplayRandom(); }

/// The first row of the clumsy kinds' panels: `id` with a highlighted 1.
AbilityDisplayInfo KindRow(std::string_view icon, std::string_view id) {
    return AbilityDisplayInfo::Make(std::string(icon),
                                    LocalizationModel::GetFormattedString(id, EnemyAbility::WrapColorTags("1")), false,
                                    0);
}

/// Runs `next` on the next frame while `owner` lives.
engine::Routine NextFrame(engine::Handle<engine::Object> owner, std::function<void()> next) {
    // The parameters are taken by value because the coroutine outlives the call; the owner is
    // tested only after the wait, which lets callers capture a raw `this` in `next`.
    co_await engine::WaitFrames();
    if (owner) next();
}

// Flies the sword from start to end along an arc, then lets it bounce on the spot with shrinking
// strength, and finally runs the completion callback. The sword can be destroyed during any wait,
// so its handle is resolved again after each one and the routine ends quietly when it is gone.
engine::Routine BounceRoutine(engine::Handle<ClumsySwordfighterSword> self, engine::Vec3 start, engine::Vec3 end) {
    float elapsed = 0;
    using Sword = ClumsySwordfighterSword;
    while (elapsed < Sword::MOVE_TO_POS_TIME) {
        Sword* sword = self.Get();
        if (!sword) co_return;
        const float t = elapsed / Sword::MOVE_TO_POS_TIME;
        const float e = std::clamp(t, 0.0f, 1.0f);
        engine::Vec3 at = start + (end - start) * e;
        // Half a sine wave on top of the straight line: nothing added at t = 0, one unit at t =
        // 0.5, and back to nothing at t = 1.
        at.y += std::sin(t * std::numbers::pi_v<float>);
        sword->transform().SetPosition(at);
        sword->transform().SetLocalRotation(Sword::END_ROTATION * e);
        co_await engine::WaitFrames();
        elapsed += engine::Time::Current().DeltaTime();
    }
    Sword* sword = self.Get();
    if (!sword) co_return;
    // The loop's last step stops short of t = 1, so the exact end point is set here.
    sword->transform().SetPosition(end);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*sword), Sword::PoofPath, end);
    const float bounce = Sword::INIT_VEL + Dice().Range(-1.0f, 1.0f);
    for (int i = 0; i < Sword::BOUNCE_COUNT; ++i) {
        // Each bounce starts slower than the one before. With a BOUNCE_COUNT of 4 the launch
        // speeds are 1, 0.75, 0.5 and 0.25 times `bounce`.
        float speed = (1 - float(i) / float(Sword::BOUNCE_COUNT)) * bounce;
        float height = end.y;
        // The body must run once before the test, as every bounce starts at the ground height,
        // where the condition is already false. The clamp to end.y below is what makes the test
        // fail on landing, so it can compare exactly.
        do {
            co_await engine::WaitFrames();
            sword = self.Get();
            if (!sword) co_return;
            const float dt = engine::Time::Current().DeltaTime();
            speed += Sword::GRAVITY * dt;
            height = std::max(end.y, height + speed * dt);
            sword->transform().SetPosition({end.x, height, end.z});
        } while (height > end.y);
    }
    if ((sword = self.Get())) {
        // Both flight points carry the particle offset; taking it off here lays the resting sword
        // back at the depth of the board.
        sword->transform().SetPosition(end - ZVConst::ParticleSystemZOffset);
        // Moved out and cleared before the call, so that OnDestroy can't run the same callback a
        // second time.
        std::function<void()> done = std::move(sword->onCompleteAction);
        sword->onCompleteAction = {};
        if (done) done();
    }
}

}  // namespace

// ---- the dropped sword ------------------------------------------------------------------------

void ClumsySwordfighterSword::BounceClumsySword(ClumsySwordfighterEnemyScript* owner, engine::Vec3 startPos,
                                                engine::Vec3 endPos, std::function<void()> onComplete) {
    clumsyOwner = engine::Handle<ClumsySwordfighterEnemyScript>(owner);
    onCompleteAction = std::move(onComplete);
    StartRoutine(BounceRoutine(engine::Handle<ClumsySwordfighterSword>(this), startPos, endPos));
}

// A sword destroyed in mid-flight still reports completion, then has its owner clear the
// placeholder as well. DestroySword detaches the owner beforehand, so the two don't call each
// other in a circle.
void ClumsySwordfighterSword::OnDestroy() {
    std::function<void()> done = std::move(onCompleteAction);
    onCompleteAction = {};
    if (done) done();
    if (ClumsySwordfighterEnemyScript* owner = clumsyOwner.Get()) owner->DestroySword();
}

// ---- the swordfighter -------------------------------------------------------------------------

const EnumTable& ClumsySwordfighterEnemyScript::AnimationEnumType() const {
    return EnumTableOf<ClumsySwordfighterEnemyAnim>();
}

void ClumsySwordfighterEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                         ::BoardPosition position, const engine::Dictionary* parameters) {
    EnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // DestroySword passes this source when it removes the placeholder, so it has to exist before a
    // sword can be dropped.
    enemySource = std::make_shared<EnemySource>(this);
    // Plain damage has no side, so the sword goes to the nearest free column.
    damaged_ = EnemyDamagedDelegate.Subscribe(
        [this](EnemyScript*, const SourcePtr&, float, float, float) { InterruptSwordfighter(::Side::None); });
}

void ClumsySwordfighterEnemyScript::CreateAllAbilities() {
    attackAbility = CreateAbility<ClumsySwordfighterAttackAbility>(Trigger::OnAction);
    CreateAbility<ClumsySwordfighterHitAbility>(Trigger::OnHit);
    pathAbility = CreateAbility<ClumsySwordfighterPathAbility>(Trigger::OnPostAction);
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
}

void ClumsySwordfighterEnemyScript::OnTurnStart() {
    EnemyScript::OnTurnStart();
    if (attackAbility) attackAbility->ResetJumpCounter();
}

void ClumsySwordfighterEnemyScript::OnTurnEnd() {
    EnemyScript::OnTurnEnd();
    if (attackAbility) attackAbility->ResetJumpCounter();
}

void ClumsySwordfighterEnemyScript::OnPostMove() {
    EnemyScript::OnPostMove();
    // Ends the protection that DestroySword gives: from here on a hit can knock the sword away
    // again.
    pickedUpSwordThisTurn = false;
}

// Damage is unsubscribed first so that no new drop can start during the teardown; the sword and
// its placeholder go before the base clean-up.
void ClumsySwordfighterEnemyScript::OnDestroy() {
    damaged_.Reset();
    DestroySword();
    EnemyScript::OnDestroy();
}

void ClumsySwordfighterEnemyScript::PlayPathingAnimation(engine::Vec3 start, engine::Vec3 end, int movementActionIndex,
                                                         int numMovementActions, float duration,
                                                         std::function<void()> onComplete) {
    EnemyKinds::PlaySteppedWalk(*this, walk, start, end, movementActionIndex, numMovementActions, duration,
                                std::move(onComplete));
}

void ClumsySwordfighterEnemyScript::PlayDefaultAnimation() {
    if (!hasSword) {
        PlayAnimation("FallenIdle", PlayType::Loop);
        return;
    }
    // The ready pose is for an armed fighter standing in row 0 that is neither in the middle of
    // its attack nor walking its path.
    const bool pathing = pathAbility && pathAbility->IsPathing;
    EnemyKinds::PlayReadyOrIdle(*this, !IsSwordAttacking && BoardPosition().Row() == 0 && !pathing,
                                "IdleToAttackReady", "AttackReady");
}

float ClumsySwordfighterEnemyScript::GetDisplayDamage() const {
    return attackAbility ? attackAbility->GetCurrentDamage() : CurrentDamage();
}

std::vector<AbilityDisplayInfo> ClumsySwordfighterEnemyScript::GetAllAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = {
        KindRow("iconCoreEnemySkillMeleeAttack", "ENEMY_ABILITY_INFO_ClumsySwordfighterEnemyScript")};
    for (AbilityDisplayInfo& row : EnemyScript::GetAllAbilityDisplayInfos()) rows.push_back(std::move(row));
    return rows;
}

// Drops the sword at most once: further hits do nothing while it is on the ground, in the turn it
// was picked up, or after death. The landing is worked out a frame later, in WaitAndSpawn. If an
// attack was ready, the waits are released and the fallen pose replaces the ready one at once.
void ClumsySwordfighterEnemyScript::InterruptSwordfighter(::Side side) {
    if (!hasSword || pickedUpSwordThisTurn || IsDead) return;
    hasSword = false;
    AudioManager::PlayOneSound(SoundEnum::DropArrow);
    WaitAndSpawn(side);
    if (attackAbility && attackAbility->CanAttack()) {
        ReleaseAllWaits();
        PlayAnimation("FallenIdle", PlayType::Loop);
    }
}

::BoardPosition ClumsySwordfighterEnemyScript::FindBoardPosition(::Side side) const {
    const ::BoardPosition here = BoardPosition();
    if (!currentStage) return here;
    const int row = here.Row(), column = here.Column(), w = Width(), h = Height();
    const int knockback = row == 0 ? MAX_KNOCKBACK_ROW0 : MAX_KNOCKBACK;
    // Reach grows with the enemy's height. For a 1x1 enemy in row 3 and a knockback of 2 the bound
    // is 3 + 2 + 1 = 6; the cap at Rows - h keeps a tall footprint from running past the last row.
    const int maxRow = std::min(row + h * knockback + 1, currentStage->Rows - h);
    std::vector<StageCell*> cells =
        currentStage->GetEmptyCells(GridObject::BlockingLayers(), row, maxRow, column - w, column + w + 1);
    struct Candidate {
        ::BoardPosition at;
        int order;
        float tie;
    };
    std::vector<Candidate> candidates;
    for (StageCell* cell : cells) {
        const ::BoardPosition at = cell->BoardPosition();
        int order;
        float tie = 0;
        // Lower order wins. Right prefers the smallest column, unless the enemy stands in column
        // 0, where the largest is preferred; Left prefers the largest, unless it stands in the
        // last column. Without a side the distance counts: from column 3, columns 2 and 4 both
        // score 1 and the random tie decides.
        if (side == ::Side::Right)
            order = column > 0 ? at.Column() : -at.Column();
        else if (side == ::Side::Left)
            order = column == currentStage->Columns - 1 ? at.Column() : -at.Column();
        else {
            order = std::abs(at.Column() - column);
            // Rolled once per candidate and stored, because a comparison that rolled afresh would
            // give std::sort an inconsistent order.
            tie = Dice().Value();
        }
        candidates.push_back({at, order, tie});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.at.Row() != b.at.Row()) return a.at.Row() > b.at.Row();
        if (a.order != b.order) return a.order < b.order;
        return a.tie < b.tie;
    });
    // The query above looked at single cells; a wide or tall enemy needs all w x h cells from the
    // candidate on to be free.
    for (const Candidate& candidate : candidates)
        if (currentStage->IsBoardEmpty(GridObject::BlockingLayers(), candidate.at.Column(), candidate.at.Row(), w, h))
            return candidate.at;
    return here;
}

void ClumsySwordfighterEnemyScript::WaitAndSpawn(::Side side) {
    StartRoutine(NextFrame(engine::Handle<engine::Object>(this), [this, side] {
        const ::BoardPosition at = FindBoardPosition(side);
        // The attack ability is told the position even when the sword falls on the spot.
        if (attackAbility) attackAbility->SwordPosition = at;
        const engine::Vec3 launch = EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
        // A 2x1 enemy drops a sword of scale 1, since the smaller side counts.
        const float scale = float(std::min(Height(), Width()));
        engine::GameObject* sword = CoreGameUtilities::SpawnObjectInCoreGame(BattleLink::Of(*this),
                                                                             SwordDropPath, launch, scale, scale);
        swordDropObject = sword ? sword->handle() : engine::Handle<engine::GameObject>();
        auto* flight = sword ? sword->GetComponent<ClumsySwordfighterSword>() : nullptr;
        // Nowhere to go: the sword bounces in place, and no placeholder is made because the
        // fighter itself stands on these cells.
        if (at == BoardPosition()) {
            if (flight) flight->BounceClumsySword(this, launch, launch, {});
            return;
        }
        const StageCell* first = currentStage->GetCell(at);
        const StageCell* last = currentStage->GetCell(at.Column() + Width() - 1, at.Row() + Height() - 1);
        // The middle between the two corner cells centres the sword on the footprint: with cells
        // at x = 2 and x = 3 it lands at 2.5.
        if (flight && first && last)
            flight->BounceClumsySword(this, launch, (first->Position() + last->Position()) * 0.5f + ZVConst::ParticleSystemZOffset, {});
        if (CoreGameController* battle = BattleLink::Of(*this))
            if (DummyGridObjectScript* placeholder = battle->CreateDummyGridObject(at, Width(), Height(), GridLayer::Block))
                dummyGridObject = engine::Handle<DummyGridObjectScript>(placeholder);
    }));
}

// Arms the fighter again but only hides the object. The handle and the placeholder stay, so the
// cells remain blocked until DestroySword runs.
void ClumsySwordfighterEnemyScript::HideSword() {
    hasSword = true;
    if (engine::GameObject* sword = swordDropObject.Get()) sword->SetActive(false);
}

void ClumsySwordfighterEnemyScript::DestroySword() {
    // Set even when there is no sword to remove; it blocks a new drop until OnPostMove clears it.
    pickedUpSwordThisTurn = true;
    if (engine::GameObject* sword = swordDropObject.Get()) {
        // The handle is emptied and the sword's owner cleared before Destroy, as the sword's
        // OnDestroy would otherwise call back into this method.
        swordDropObject = {};
        if (auto* flight = sword->GetComponent<ClumsySwordfighterSword>()) flight->clumsyOwner = {};
        engine::Destroy(sword);
    }
    if (DummyGridObjectScript* placeholder = dummyGridObject.Get()) {
        dummyGridObject = {};
        placeholder->KillOrDestroy(enemySource, false);
    }
}

// ---- the clumsy archers -----------------------------------------------------------------------

const EnumTable& ClumsyArcherEnemyScript::AnimationEnumType() const { return EnumTableOf<ClumsyArcherEnemyAnim>(); }

void ClumsyArcherEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                   ::BoardPosition position, const engine::Dictionary* parameters) {
    EnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    damaged_ = EnemyDamagedDelegate.Subscribe(
        [this](EnemyScript*, const SourcePtr&, float, float, float) { EnemyDamagedHandler(); });
    if (CoreGameController* battle = BattleLink::Of(*this))
        playerTurn_ = battle->Events().OnTurnStartPlayer.Subscribe([this] { ResetCurrentReductionCount(); });
}

void ClumsyArcherEnemyScript::Start() { MoveAnimationSpeed = ArcherMoveAnimationSpeed; }

void ClumsyArcherEnemyScript::CreateAllAbilities() {
    auto* attack = CreateAbility<ArcherAttackAbility>(Trigger::OnAction);
    attack->SetArrowPrefab("ClumsyArrow");
    archerAttackAbility = attack;
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
}

// The status archers replace the base CreateAllAbilities rather than extend it, so they get this
// one attack and neither the spawn teleport nor the "ClumsyArrow" prefab.
template <class Attack>
void ClumsyArcherEnemyScript::BindStatusArrows() {
    archerAttackAbility = CreateAbility<Attack>(Trigger::OnAction);
}

void DOTArcherEnemyScript::CreateAllAbilities() { BindStatusArrows<DOTArcherAttackAbility>(); }
void PoisonArcherEnemyScript::CreateAllAbilities() { BindStatusArrows<PoisonArcherAttackAbility>(); }
void StunArcherEnemyScript::CreateAllAbilities() { BindStatusArrows<StunArcherAttackAbility>(); }

void StunArcherEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                 ::BoardPosition position, const engine::Dictionary* parameters) {
    ClumsyArcherEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    const engine::Vec3 at = transform().Position() - engine::Vec3{0, 0, 0.1f};
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), IcePath, at, -1, {}, 1, 1, &transform());
}

// True only in row 0 and for a kind with a positive DestructMult. An archer there can't be
// interrupted and shows the destruct-ready pose.
bool ClumsyArcherEnemyScript::IsInSelfDestructPosition() const {
    return BoardPosition().Row() == 0 && EnemyBaseInfo().DestructMult() > 0;
}

void ClumsyArcherEnemyScript::UseAbility(EnemyAbilityTrigger trigger, std::function<void()> onComplete) {
    if (trigger == Trigger::OnAction && InterruptedThisTurn) {
        // The callback must still run, or whoever waits for the action to finish would never go
        // on. Other triggers work as usual while the archer is down.
        if (onComplete) onComplete();  // the shot is skipped
        return;
    }
    EnemyScript::UseAbility(trigger, std::move(onComplete));
}

void ClumsyArcherEnemyScript::OnPostMove() {
    if (InterruptedThisTurn) {
        // Cleared before the animation starts, since PlayDefaultAnimation runs at its end and
        // would otherwise choose the fallen pose again.
        InterruptedThisTurn = false;
        if (archerAttackAbility) archerAttackAbility->ResetCooldown();
        const engine::Handle<EnemyScript> self(this);
        PlayAnimation("FallenToIdle", PlayType::PlayOnce, 0, -1, false, 1, [self] {
            if (EnemyScript* archer = self.Get()) archer->PlayDefaultAnimation();
        });
    }
    EnemyScript::OnPostMove();
}

void ClumsyArcherEnemyScript::EnemyDamagedHandler() {
    // Counted before the conditions are tested, so hits taken while down or in the self-destruct
    // position add up too. With a hitCountMax of 3, the third counted hit interrupts the archer.
    ++currentHitcount;
    if (currentHitcount >= hitCountMax && !InterruptedThisTurn && !IsInSelfDestructPosition() && !IsDead)
        InterruptArcher();
}

// Drops the arrow and marks the archer as down until the next OnPostMove. Only an archer that was
// ready to shoot changes pose here; the count starts again from zero.
void ClumsyArcherEnemyScript::InterruptArcher() {
    AudioManager::PlayOneSound(SoundEnum::DropArrow);
    WaitAndSpawn();
    if (archerAttackAbility && archerAttackAbility->CanAttack()) {
        ReleaseAllWaits();
        PlayTransitionalLoopingAnimation("AttackReadyToFallenIdle", "FallenIdle");
    }
    currentHitcount = 0;
    InterruptedThisTurn = true;
}

void ClumsyArcherEnemyScript::WaitAndSpawn() {
    StartRoutine(NextFrame(engine::Handle<engine::Object>(this), [this] {
        // The position is read after the one-frame wait, so the arrow appears where the archer is
        // by then.
        const engine::Vec3 at = transform().Position();
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                         ArrowDropPrefab(), {at.x, at.y + yOffset, -2});
    }));
}

void ClumsyArcherEnemyScript::PlayDefaultAnimation() {
    if (IsInSelfDestructPosition())
        PlayTransitionalLoopingAnimation("IdleToDestructReady", "DestructReady");
    else if (InterruptedThisTurn)
        PlayAnimation("FallenIdle", PlayType::Loop);
    else
        EnemyKinds::PlayReadyOrIdle(*this, archerAttackAbility && archerAttackAbility->CanAttack(),
                                    "IdleToAttackReady", "AttackReady");
}

// The same choice as PlayDefaultAnimation but without the attack-ready pose, even when a shot is
// ready.
void ClumsyArcherEnemyScript::PlayNonAttackIdleAnimation() {
    if (IsInSelfDestructPosition())
        PlayTransitionalLoopingAnimation("IdleToDestructReady", "DestructReady");
    else
        PlayAnimation(InterruptedThisTurn ? "FallenIdle" : IDLE_ANIMATION_STRING, PlayType::Loop);
}

// A standing archer uses the common hit reaction. One that is down or in the self-destruct
// position flashes and plays a random fallen reaction instead, then returns to its default pose; a
// dying one does neither, so its death isn't disturbed.
void ClumsyArcherEnemyScript::PlayEnemyHitAnimation() {
    if (!InterruptedThisTurn && !IsInSelfDestructPosition()) {
        EnemyScript::PlayEnemyHitAnimation();
        return;
    }
    if (IsDying()) return;
    FlashColour(enemyHitFlashColor, ServerVarsModel::EnemyHitFlashDuration, 0, true);
    static constexpr std::array<std::string_view, 3> fallenDamageAnimations = {"FallenDamage1", "FallenDamage2",
                                                                                "FallenDamage3"};
    const engine::Handle<EnemyScript> self(this);
    // The roll indexes the three names above, so its range has to follow the array's size.
    PlayAnimation(fallenDamageAnimations[size_t(Dice().Range(0, 3))], PlayType::PlayOnce, 0, -1, false, 1, [self] {
        if (EnemyScript* archer = self.Get()) archer->PlayDefaultAnimation();
    });
}

float ClumsyArcherEnemyScript::GetDisplayDamage() const {
    return archerAttackAbility ? archerAttackAbility->GetCurrentDamage() : CurrentDamage();
}

std::vector<AbilityDisplayInfo> ClumsyArcherEnemyScript::GetAllAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = {
        KindRow("iconCoreEnemySkillRangeAttack", "ENEMY_ABILITY_INFO_ClumsyArcherEnemyScript")};
    // The kind's own row stays first in the panel, with the common rows after it.
    for (AbilityDisplayInfo& row : EnemyScript::GetAllAbilityDisplayInfos()) rows.push_back(std::move(row));
    return rows;
}
