/*
 * Runs enemy attacks as chains of callbacks: Activate takes a wait handle from the owner, each
 * animation or tween starts the next step when it ends, and the last step releases the handle and
 * calls Complete. The callbacks capture engine handles instead of raw pointers and look the
 * ability up again when they run, because it or its owner may be gone by then. A picked hero is
 * kept as an ITarget pointer plus a life handle, since the pointer alone cannot tell whether the
 * hero still exists. Damage goes through the action that GetOnHitAction builds.
 */
#include "src/battle/abilities/MeleeKindAbilities.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/StatusArcherAbilities.h"
#include "src/battle/abilities/TeleportAbilities.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolGeometry.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

namespace {

// Joined with a class name to form a localization key, for example
// "ENEMY_ABILITY_INFO_BullKnightChargeAbility". Changing a ClassName therefore also changes the
// text key that is looked up.
constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr const char* kMeleeIcon = "iconCoreEnemySkillMeleeAttack";
constexpr const char* kRangeIcon = "iconCoreEnemySkillRangeAttack";
using PlayType = EnemyScript::PlayType;

// The shuffles and the random stop of the charge draw from the engine's gameplay generator.
// Adding, removing or reordering a draw shifts the numbers that later draws receive.
engine::Random& Dice() { return engine::Engine::Current().gameplayRandom(); }

/// The hero still standing where `target` was picked; else another living hero near `owner`.
ITarget* LivingTarget(ITarget* target, const engine::Handle<engine::Object>& life, const EnemyAbility& ability) {
    // The life handle is tested before IsFallenHero, because that call needs a hero object that
    // still exists. When the test fails a new hero is picked around the owner's present centre, so
    // a hit can land on a different hero than the one first aimed at. The result is null when
    // there is no owner or no hero is found.
    if (target && life && !EnemyAttackAbility::IsFallenHero(target)) return target;
    if (!ability.Owner) return nullptr;
    return Targeting::GetRandomClosestHero(BattleLink::Of(ability), ability.Owner->EnemyViewCenter(), ability.Source);
}

/// The landing sounds of clumsy swordfighters heard this turn phase, shared by every
/// swordfighter of the battle: it sits on the battle's root object.
class ClumsyLandingSounds : public engine::Component {
public:
    // Raised by JumpToSword for each landing sound it plays, up to MAX_JUMP_SOUNDS, and set back
    // to 0 by ResetJumpCounter.
    int count = 0;
};

/// The battle's landing-sound counter; null without a battle root.
int* JumpCount(const engine::Component& ability) {
    CoreGameController* battle = BattleLink::Of(ability);
    engine::GameObject* root = battle ? battle->State().CoreGameGO.Get() : nullptr;
    if (!root) return nullptr;
    // The component is added on first use, so no setup step is needed. The pointer returned leads
    // into that component: use it at once and do not store it, as it lives no longer than the
    // battle's root object.
    auto* sounds = root->GetComponent<ClumsyLandingSounds>();
    if (!sounds) sounds = root->AddComponent<ClumsyLandingSounds>();
    return &sounds->count;
}

}  // namespace

// ---- the pikeman ------------------------------------------------------------------------------

void PikemanAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    // Stays null when the owner does not implement the interface. The attack still runs then, and
    // only the calls that report the ball as out or back are skipped.
    pikemanOwner = dynamic_cast<SpikeBallThrower*>(owner);
    // The shorter side of the body scales the ball and the chain: a body 3 high and 2 wide gives
    // 2. The floor of 1 keeps the ball visible whatever size is reported.
    minScaleDimension = owner ? std::max(1, std::min(owner->Height(), owner->Width())) : 1;
}

void PikemanAttackAbility::Activate() {
    if (!Owner) {
        Complete();
        return;
    }
    CallActivateDelegate();
    // Taken before the stagger starts, so the delay is already covered by the wait. Finish gives
    // it back.
    wait = Owner->Wait();
    const engine::Handle<PikemanAttackAbility> self(this);
    AfterStagger(ServerVarsModel::EnemyAttackWaitMax, [self] {
        PikemanAttackAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        EnemyScript* owner = ability->Owner;
        if (ability->pikemanOwner) ability->pikemanOwner->SetSpikeBallOut(true);
        // The hero is picked after the stagger, not at activation, so the choice fits the board as
        // it is when the ball leaves.
        ability->target = Targeting::GetRandomClosestHero(BattleLink::Of(*ability), owner->EnemyViewCenter(), ability->Source);
        ability->targetLife = dynamic_cast<engine::Object*>(ability->target);
        if (!ability->target) {
            ability->Finish();
            return;
        }
        // The throwing point lies below the body's centre by a quarter of its height: a body 2
        // high throws from 0.5 below. The point is stored in a field because the chain is drawn to
        // it each frame and the ball later returns to it.
        ability->startOffsetPosition = owner->EnemyViewCenter() + ZVConst::ParticleSystemZOffset +
                                       engine::Vec3{0, -BALL_OFFSET_MULT * float(owner->Height()), 0};
        owner->PlayAnimation("AttackLoop", PlayType::Loop);
        const float scale = float(ability->minScaleDimension);
        engine::GameObject* ball = CoreGameUtilities::SpawnObjectInCoreGame(BattleLink::Of(*ability), SpikeBallPath, ability->startOffsetPosition);
        engine::GameObject* chain = CoreGameUtilities::SpawnObjectInCoreGame(BattleLink::Of(*ability), SpikeBallChainPath, ability->startOffsetPosition);
        ability->spikeBallGO = ball ? ball->handle() : engine::Handle<engine::GameObject>();
        ability->spikeBallChainGO = chain ? chain->handle() : engine::Handle<engine::GameObject>();
        if (chain) {
            chain->transform().SetLocalScale({scale, scale, scale});
            // The line width does not follow the transform's scale set above, so it is scaled by
            // hand: scale 2 gives 0.4 * 2 = 0.8.
            if (auto* line = chain->GetComponent<engine::LineRenderer>()) line->width = LINE_WIDTH_BASE * scale;
        }
        ability->isSpikeBallOut = true;
        // The aim is fixed at the moment of the throw. The ball does not follow a hero that moves,
        // yet the hit makes no position test and still damages that hero.
        const engine::Vec3 aim = ability->target->Position() + ZVConst::ParticleSystemZOffset;
        // Runs when the ball reaches the aim: first the hit, then the way back. If the ball object
        // is gone by then, the closing step runs at once, so the attack still reaches Finish and
        // the wait is released.
        auto pullBack = [self] {
            PikemanAttackAbility* thrower = self.Get();
            if (!thrower) return;
            thrower->GetOnHitAction()();
            // The ball and chain are removed before "AttackEnd" starts, so that animation plays
            // without them. Finish waits for its end.
            auto returned = [self] {
                PikemanAttackAbility* back = self.Get();
                if (!back || !back->Owner) return;
                back->DestroySpikeBallGameObjects();
                back->Owner->PlayAnimation("AttackEnd", PlayType::PlayOnce, 0, -1, false, 1, [self] {
                    if (PikemanAttackAbility* done = self.Get()) done->Finish();
                });
            };
            engine::GameObject* thrown = thrower->spikeBallGO.Get();
            if (!thrown) {
                returned();
                return;
            }
            ZVTool::MoveTo(thrown, thrower->startOffsetPosition + ZVConst::ParticleSystemZOffset, BALL_RETURN_TIME,
                           engine::Ease::InOutCubic, {}, returned);
        };
        if (ball) {
            ball->transform().SetLocalScale({scale, scale, scale});
            ZVTool::Move(ball, ability->startOffsetPosition, aim, BALL_SHOOT_TIME, engine::Ease::InSine, {}, pullBack);
        } else {
            // Without a ball object the same delay is kept, so the hit falls at the same moment as
            // with one.
            ZVTool::ScheduleCallback(BALL_SHOOT_TIME, pullBack, ability);
        }
    });
}

void PikemanAttackAbility::Finish() {
    if (pikemanOwner) pikemanOwner->SetSpikeBallOut(false);
    if (Owner) Owner->PlayDefaultAnimation();
    target = nullptr;
    targetLife = nullptr;
    if (wait) {
        // The handle is moved to a local and the field cleared before the call. If the release
        // leads back into this method, it finds the field empty and the wait is not released
        // twice.
        CoreGameController::WaitHandle release = std::move(wait);
        wait = {};
        release();
    }
    Complete();
}

// Unlike the swordfighter's hit, this one picks no substitute: if the hero of the throw is gone or
// fallen, the ball does no damage. The state is read when the action runs, not when it is built,
// so GetCurrentDamage gives the value at the moment of impact.
EnemyAttackAbility::Action PikemanAttackAbility::GetOnHitAction() {
    const engine::Handle<PikemanAttackAbility> self(this);
    return [self] {
        PikemanAttackAbility* ability = self.Get();
        if (!ability || !ability->target || !ability->targetLife || IsFallenHero(ability->target)) return;
        ability->target->Damage({.amount = ability->GetCurrentDamage(),
                                 .source = std::make_shared<EnemyAbilitySource>(ability),
                                 .playSound = true});
    };
}

std::vector<AbilityDisplayInfo> PikemanAttackAbility::GetAbilityDisplayInfos() const {
    // The first row carries the damage and no cooldown, the second the sentence and the cooldown.
    // The number shown is Range + 1, so a Range of 2 reads as 3.
    return {AbilityDisplayInfo::Make(kRangeIcon, ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()), true, 0),
            AbilityDisplayInfo::Make(kRangeIcon,
                                     LocalizationModel::GetFormattedString(std::string(kInfoPrefix) + GetClassName(),
                                                                           WrapColorTags(std::to_string(Range + 1))),
                                     false, float(Cooldown))};
}

void PikemanAttackAbility::DestroySpikeBallGameObjects() {
    // Clearing the flag first stops SetLinePositions from drawing. The handles are emptied at the
    // end, so a second call, such as the one from OnDestroy after a finished throw, does nothing.
    isSpikeBallOut = false;
    if (engine::GameObject* chain = spikeBallChainGO.Get()) engine::Destroy(chain);
    if (engine::GameObject* ball = spikeBallGO.Get()) engine::Destroy(ball);
    spikeBallChainGO = {};
    spikeBallGO = {};
}

void PikemanAttackAbility::SetLinePositions() {
    // Called on each Update. Both objects are looked up through their handles because either may
    // be destroyed while the flag is still set. Only x and y go into the line.
    if (!isSpikeBallOut) return;
    engine::GameObject* ball = spikeBallGO.Get();
    engine::GameObject* chain = spikeBallChainGO.Get();
    if (!ball || !chain) return;
    if (auto* line = chain->GetComponent<engine::LineRenderer>()) {
        const engine::Vec3 at = ball->transform().Position();
        line->points = {{at.x, at.y}, {startOffsetPosition.x, startOffsetPosition.y}};
    }
}

// ---- the clumsy swordfighter ------------------------------------------------------------------

void ClumsySwordfighterAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    clumsyOwner = dynamic_cast<SwordRetriever*>(owner);
    // The sword starts out in the owner's own cell. Activate compares this position with the
    // owner's to choose between a jump and a pickup on the spot, so it must name the cell where
    // the sword really lies.
    if (owner) SwordPosition = owner->BoardPosition();
}

bool ClumsySwordfighterAttackAbility::CanActivate() {
    if (!Owner || !clumsyOwner) return false;
    // Without the sword the row does not matter, as the pickup can start anywhere. With it, a
    // swordfighter in row 2 is refused and one in row 0 may attack.
    return !clumsyOwner->HoldsSword() || Owner->BoardPosition().Row() == 0;
}

void ClumsySwordfighterAttackAbility::ResetJumpCounter() {
    if (int* jumps = JumpCount(*this)) *jumps = 0;
}

engine::Vec3 ClumsySwordfighterAttackAbility::ArcPoint(engine::Vec3 from, engine::Vec3 to, float progress) {
    // The two middle control points sit MAGNITUDE above the ends, so the curve rises and falls
    // steeply. It does not reach them: between two ends of equal height the cubic curve peaks at
    // 0.75 * 2 = 1.5 above them.
    const std::array<engine::Vec3, 4> points = {from, from + engine::Vec3{0, MAGNITUDE, 0},
                                                to + engine::Vec3{0, MAGNITUDE, 0}, to};
    return ZVTool::GetPointAlongBezierCurve(progress, points);
}

void ClumsySwordfighterAttackAbility::Activate() {
    if (!Owner || !clumsyOwner) {
        Complete();
        return;
    }
    CallActivateDelegate();
    wait = Owner->Wait();
    const engine::Handle<ClumsySwordfighterAttackAbility> self(this);
    // Three cases follow: with the sword it attacks, without it in another cell it jumps to the
    // sword, and without it in the sword's own cell it picks the sword up where it stands. Each of
    // them ends in SignalCompletion, which releases the wait taken above.
    if (clumsyOwner->HoldsSword()) {
        // BypassTriggers lets this ability start in any condition for the sake of the pickup, so
        // the attack has to make this test itself. When it fails, the turn's action completes
        // without a hit.
        if (!Owner->CanUseAbilities()) {
            SignalCompletion();
            return;
        }
        AfterStagger(ServerVarsModel::EnemyAttackWaitMax, [self] {
            if (ClumsySwordfighterAttackAbility* ability = self.Get()) ability->Attack();
        });
        return;
    }
    if (Owner->BoardPosition() != SwordPosition) {
        Owner->PlayAnimation("JumpStart", PlayType::PlayOnce, 0, -1, false, 1, [self] {
            if (ClumsySwordfighterAttackAbility* ability = self.Get()) ability->JumpToSword();
        });
        return;
    }
    // The dropped sword is hidden before the animation and destroyed only after it, the same order
    // JumpToSword uses. No landing sound is played here, since there is no jump.
    clumsyOwner->HideSword();
    Owner->PlayAnimation("JumpToIdle", PlayType::PlayOnce, 0, -1, false, 1, [self] {
        ClumsySwordfighterAttackAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        ability->clumsyOwner->DestroySword();
        ability->Owner->PlayDefaultAnimation();
        ability->SignalCompletion();
    });
}

void ClumsySwordfighterAttackAbility::Attack() {
    EnemyScript* owner = Owner;
    clumsyOwner->SetSwordAttacking(true);
    StageCell* cell = owner->currentStage ? owner->currentStage->GetCell(owner->BoardPosition()) : nullptr;
    // Remembered as the end of the hop back. The cell's position is preferred to the transform's,
    // so a body that is slightly off its cell returns exactly onto it.
    startPosition = cell ? cell->Position() : owner->transform().Position();
    target = Targeting::GetRandomClosestHero(BattleLink::Of(*this), owner->EnemyViewCenter(),
                                             std::make_shared<EnemyAbilitySource>(this));
    targetLife = dynamic_cast<engine::Object*>(target);
    if (!target) {
        clumsyOwner->SetSwordAttacking(false);
        SignalCompletion();
        return;
    }
    const engine::Vec3 at = target->Position();
    // The x shift is half of the columns beyond the first: a body 1 wide stops at the hero's x,
    // one 2 wide stops 0.5 to the left of it. The body ends 1.25 above the hero.
    const engine::Vec3 hop{at.x - 0.5f * float(owner->Width() - 1), at.y + 1.25f, at.z + 1};
    const engine::Handle<ClumsySwordfighterAttackAbility> self(this);
    owner->PlayMovementAnimation(startPosition, hop, HOP_LEG_TIME, AnimationSpeed, [self] {
        ClumsySwordfighterAttackAbility* ability = self.Get();
        if (!ability) return;
        ability->PlayAttackAnimation(ability->GetOnHitAction(), [self] {
            ClumsySwordfighterAttackAbility* struck = self.Get();
            if (!struck || !struck->Owner) return;
            struck->clumsyOwner->SetSwordAttacking(true);
            if (struck->DestroyAfterAttack) {
                // A swordfighter spent by its attack does not hop back. The flag is set before
                // Kill so that it can be read during the kill, and completion comes before Kill so
                // that releasing the wait does not depend on what the kill does to the owner.
                struck->Owner->IsSelfKilled = true;
                struck->SignalCompletion();
                struck->Owner->Kill(struck->Source);
                return;
            }
            struck->Owner->PlayMovementAnimation(
                struck->Owner->transform().Position(), struck->startPosition, HOP_LEG_TIME, struck->AnimationSpeed,
                [self] {
                    ClumsySwordfighterAttackAbility* back = self.Get();
                    if (!back || !back->Owner) return;
                    back->clumsyOwner->SetSwordAttacking(false);
                    back->Owner->PlayDefaultAnimation();
                    back->target = nullptr;
                    back->targetLife = nullptr;
                    back->SignalCompletion();
                },
                {});
        });
    }, {});
}

namespace {

engine::Routine ArcJump(engine::Handle<ClumsySwordfighterAttackAbility> self, engine::Vec3 from, engine::Vec3 to,
                        std::function<void()> landed) {
    // The parameters are taken by value because the routine outlives the call that starts it. If
    // the ability or its owner disappears during the jump, it ends without calling `landed`.
    float elapsed = 0;
    float progress = 0;
    while (progress < 1) {
        ClumsySwordfighterAttackAbility* ability = self.Get();
        if (!ability || !ability->Owner) co_return;
        elapsed += engine::Time::Current().DeltaTime();
        // The last step may pass 1: with 0.52 seconds elapsed it gives 0.52 / 0.5 = 1.04, which
        // ArcPoint clamps to the end point. `landed` runs after one more frame.
        progress = elapsed / ClumsySwordfighterAttackAbility::HOP_TIME;
        ability->Owner->transform().SetPosition(ClumsySwordfighterAttackAbility::ArcPoint(from, to, progress));
        co_await engine::WaitFrames();
    }
    landed();
}

}  // namespace

void ClumsySwordfighterAttackAbility::JumpToSword() {
    EnemyScript* owner = Owner;
    if (!owner) return;
    const engine::Vec3 here = owner->transform().Position();
    StageCell* swordCell = owner->currentStage ? owner->currentStage->GetCell(SwordPosition) : nullptr;
    // Without a stage or a cell for the sword the arc starts and ends in the same place. The
    // swordfighter then jumps on the spot, and the later steps run as usual.
    const engine::Vec3 cellPosition = swordCell ? swordCell->Position() : here;
    owner->PlayAnimation("JumpMid", PlayType::PlayOnce);
    const engine::Handle<ClumsySwordfighterAttackAbility> self(this);
    // The whole arc is flown at depth Z_POS. The landing step sets the full cell position, which
    // also puts the cell's own depth back.
    StartRoutine(ArcJump(self, {here.x, here.y, Z_POS}, {cellPosition.x, cellPosition.y, Z_POS}, [self, cellPosition] {
        ClumsySwordfighterAttackAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        ability->Owner->transform().SetPosition(cellPosition);
        int* jumps = JumpCount(*ability);
        // The limit is shared across the battle: with the counter at 0, 1 or 2 the landing is
        // heard, and at 3 it is silent until the counter is reset. Without a battle root there is
        // no counter and each landing is heard.
        if (!jumps || *jumps < MAX_JUMP_SOUNDS) {
            AudioManager::PlayRandomPitchSound(SoundEnum::BossHitsBottom, AudioGroup::SFX, 1, 0.98f, 1.02f);
            if (jumps) ++*jumps;
        }
        ability->clumsyOwner->HideSword();
        ability->Owner->PlayAnimation("JumpToIdle", PlayType::PlayOnce, 0, -1, false, 1, [self] {
            ClumsySwordfighterAttackAbility* landedAbility = self.Get();
            if (!landedAbility || !landedAbility->Owner) return;
            // The board position changes only now, after "JumpToIdle". Until then the board still
            // has the swordfighter in the cell it jumped from, although it is already drawn at the
            // sword.
            landedAbility->Owner->SetBoardPosition(landedAbility->SwordPosition, false);
            landedAbility->clumsyOwner->DestroySword();
            landedAbility->SignalCompletion();
        });
    }));
}

EnemyAttackAbility::Action ClumsySwordfighterAttackAbility::GetOnHitAction() {
    const engine::Handle<ClumsySwordfighterAttackAbility> self(this);
    return [self] {
        ClumsySwordfighterAttackAbility* ability = self.Get();
        if (!ability) return;
        // If the hero of the hop has fallen in the meantime, the blow goes to another living hero
        // near the owner, although the body stands at the first one. With no hero left nothing is
        // damaged.
        if (ITarget* struck = LivingTarget(ability->target, ability->targetLife, *ability))
            struck->Damage({.amount = ability->GetCurrentDamage(),
                            .source = std::make_shared<EnemyAbilitySource>(ability),
                            .playSound = true});
    };
}

void ClumsySwordfighterAttackAbility::SignalCompletion() {
    if (wait) {
        CoreGameController::WaitHandle release = std::move(wait);
        wait = {};
        release();
    }
    Complete();
}

// ---- the bull knight --------------------------------------------------------------------------

void BullKnightChargeAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    CoreGameController* battle = BattleLink::Of(*this);
    currentStage = battle ? battle->State().CurrentStage.Get() : nullptr;
    // The present field values serve as defaults, so a key that is absent leaves the header's
    // value in place.
    minColumnWidth = GetValueOrDefault("MinColumnWidth", minColumnWidth);
    maxColumnWidth = GetValueOrDefault("MaxColumnWidth", maxColumnWidth);
    landingStartRow = GetValueOrDefault("LandingStartRow", landingStartRow);
    // Has to follow the base Init, so that this 0 is the value that remains.
    SetCooldownTimer(0);
    bullOwner = dynamic_cast<DizzyCharger*>(owner);
    AnimationSpeed = 1;
}

bool BullKnightChargeAbility::CanActivate() {
    if (!CheckActivation() || !currentStage || Owner->StatusEffects().IsSilenced()) return false;
    const ::BoardPosition at = Owner->BoardPosition();
    // Tests the cells under the full width, from row 0 up to the row below the knight. A knight 2
    // wide at column 3, row 4 needs columns 3 and 4 free in rows 0 to 3, eight cells. A missing
    // cell counts as blocked, and a knight in row 0 has nothing to test.
    for (int row = 0; row < at.Row(); ++row)
        for (int column = at.Column(); column < at.Column() + Owner->Width(); ++column) {
            const StageCell* cell = currentStage->GetCell(column, row);
            if (!cell || !cell->IsEmpty(GridLayer::Block)) return false;
        }
    return true;
}

void BullKnightChargeAbility::Activate() {
    if (!Owner) {
        Complete();
        return;
    }
    CallActivateDelegate();
    animComplete = Owner->Wait();
    // The new number marks this activation. A callback that kept the old number no longer matches
    // and is ignored.
    ++charge;
    step = Step::Dashing;
    // Picked before the stagger, so the hero may fall during the delay or the dash.
    // RunIntoHeroLine tests it again for that reason.
    targetToChargeInto = Targeting::GetRandomClosestHero(BattleLink::Of(*this), Owner->EnemyViewCenter(), Source);
    targetLife = dynamic_cast<engine::Object*>(targetToChargeInto);
    const engine::Handle<BullKnightChargeAbility> self(this);
    AfterStagger(ServerVarsModel::EnemyAttackWaitMax, [self] {
        if (BullKnightChargeAbility* ability = self.Get(); ability && ability->Owner) ability->Dash();
    });
}

bool BullKnightChargeAbility::Enter(int of, Step expected, Step next) {
    // A call that fails changes nothing, so callers can try several expected steps in turn, as
    // LeapBack does. For example, a landing that kept number 3 is refused once charge 4 has begun,
    // even if that one is also leaping.
    if (of != charge || step != expected) return false;
    step = next;
    return true;
}

void BullKnightChargeAbility::Dash() {
    const ::BoardPosition from = Owner->BoardPosition();
    const ::BoardPosition end(StageScript::Of(*this), from.Column(), 0);
    StageCell* fromCell = currentStage->GetCell(from);
    StageCell* endCell = currentStage->GetCell(end);
    const engine::Vec3 start = fromCell ? fromCell->Position() : Owner->transform().Position();
    const engine::Vec3 finish = endCell ? endCell->Position() : start;
    // The board has the knight in row 0 from here on, before the first animation starts. The start
    // point was read above from the old cell, so the visible dash still begins there.
    Owner->SetBoardPosition(end, false);
    const engine::Handle<BullKnightChargeAbility> self(this);
    Owner->PlayAnimation("ChargeStart", PlayType::PlayOnce, 0, -1, false, AnimationSpeed, [self, start, finish] {
        BullKnightChargeAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        ability->Owner->PlayAnimation("ChargeMid", PlayType::Loop, 0, -1, false, ability->AnimationSpeed);
        // The duration is divided by the animation speed to keep the movement in step with the
        // animation: at speed 2 the dash takes half of EnemyMoveDuration.
        ZVTool::Move(&ability->Owner->gameObject(), start, finish,
                     ServerVarsModel::EnemyMoveDuration / ability->AnimationSpeed, engine::Ease::Linear, {}, [self] {
                         if (BullKnightChargeAbility* dashing = self.Get(); dashing && dashing->Owner)
                             dashing->RunIntoHeroLine();
                     });
    });
}

void BullKnightChargeAbility::RunIntoHeroLine() {
    if (!Enter(charge, Step::Dashing, Step::Running)) return;
    if (!targetToChargeInto || !targetLife || IsFallenHero(targetToChargeInto)) {
        // No hero to run into: the charge ends at the bottom line and the knight leaps back.
        targetToChargeInto = nullptr;
        // The step is Running here, which LeapBack accepts as well as Struck. As the target has
        // been cleared, the landing is chosen around the knight's own column.
        LeapBack();
        return;
    }
    const ::BoardPosition at = Owner->BoardPosition();
    const StageCell* cell = currentStage->GetCell(at);
    const engine::Vec3 here = cell ? cell->Position() : Owner->transform().Position();
    const engine::Vec3 hero = targetToChargeInto->Position();
    auto* heroScript = dynamic_cast<HeroScript*>(targetToChargeInto);
    // Above a hero in its own column the knight stops 1.25 short; otherwise it runs on to a random
    // point up to 1 below the hero's height. With the hero at y = -5 that is -3.75, or between -6
    // and -5. The x stays that of the knight's cell, so it never swerves towards the hero.
    const float stop = heroScript && heroScript->HeroColumn == at.Column() ? hero.y + 1.25f : hero.y + Dice().Range(-1.0f, 0.0f);
    Owner->PlayAnimation("ChargeMid", PlayType::Loop, 0, -1, false, AnimationSpeed);
    const engine::Handle<BullKnightChargeAbility> self(this);
    ZVTool::MoveTo(&Owner->gameObject(), {here.x, stop, here.z + 1}, DASH_FROM_TOP_TO_HERO_DURATION / AnimationSpeed,
                   engine::Ease::InQuad, {}, [self] {
                       if (BullKnightChargeAbility* ability = self.Get(); ability && ability->Owner)
                           ability->OnChargeToHeroComplete();
                   });
}

void BullKnightChargeAbility::ShakeCamera() const {
    if (MainCameraScript* camera = MainCameraScript::instance())
        camera->ApplyCameraShakeTrauma(BULL_LANDING_CAMERA_SHAKE_VALUE, MAX_CAMERA_SHAKE_VALUE);
}

void BullKnightChargeAbility::OnChargeToHeroComplete() {
    if (!Enter(charge, Step::Running, Step::Struck)) return;
    // The hit comes before the shake and "ChargeEnd". The shake and the leap follow even when the
    // hit action finds no hero in the column.
    GetOnHitAction()();
    ShakeCamera();
    const engine::Handle<BullKnightChargeAbility> self(this);
    Owner->PlayAnimation("ChargeEnd", PlayType::PlayOnce, 0, -1, false, AnimationSpeed, [self] {
        if (BullKnightChargeAbility* ability = self.Get(); ability && ability->Owner) ability->LeapBack();
    });
}

EnemyAttackAbility::Action BullKnightChargeAbility::GetOnHitAction() {
    const engine::Handle<BullKnightChargeAbility> self(this);
    return [self] {
        BullKnightChargeAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        CoreGameController* battle = BattleLink::Of(*ability);
        auto source = std::make_shared<EnemyAbilitySource>(ability);
        // The hero is looked up afresh by distance and need not be the one the charge aimed at.
        // Its x is turned into a column and compared with the knight's BoardPosition column, so a
        // near hero in a different column is missed and the knight does not become dizzy.
        ITarget* hero = Targeting::GetClosestHero(battle, ability->Owner->EnemyViewCenter(), source);
        if (!hero || SkillUtils::GetClosestColumn(battle, hero->Position().x) != ability->Owner->BoardPosition().Column())
            return;  // a miss
        // Set before Damage, so anything the damage sets off already sees a dizzy knight. LeapBack
        // and ResetCooldown read the flag later.
        if (ability->bullOwner) ability->bullOwner->IsDizzy = true;
        hero->Damage({.amount = ability->GetCurrentDamage(), .source = source, .playSound = false});
    };
}

int BullKnightChargeAbility::BandHalfWidth(int otherKnights) const {
    // The upper limit is applied first, so the minimum wins if the two conflict. With limits 0 and
    // 2, three knights give 2; with a minimum of 2, one knight also gives 2.
    return std::max(std::min(otherKnights, maxColumnWidth), minColumnWidth);
}

std::vector<StageCell*> BullKnightChargeAbility::LandingCandidates() const {
    // Reads the column sets that ChooseLandingCell fills, so they must be up to date before this
    // call. The shuffle below needs an integer Range that leaves out its upper bound, because `i`
    // starts at the size of the list.
    std::vector<StageCell*> cells = CoreGameUtilities::GetEmptyCellList(BattleLink::Of(*this), 
        landingStartRow, Owner->Height(), Owner->Width(), bullKnightOpenCols, includeCols);
    // Highest row first, ties in random order.
    for (size_t i = cells.size(); i > 1; --i) std::swap(cells[i - 1], cells[size_t(Dice().Range(0, int(i)))]);
    // The sort has to be stable to keep the shuffled order within a row. Cells in rows 3, 5 and 5
    // come out as the two of row 5 in random order, then row 3.
    std::stable_sort(cells.begin(), cells.end(), [](const StageCell* a, const StageCell* b) {
        return a->BoardPosition().Row() > b->BoardPosition().Row();
    });
    return cells;
}

StageCell* BullKnightChargeAbility::PickOpenColumnCell(const std::vector<StageCell*>& cells) const {
    std::vector<StageCell*> open;
    for (StageCell* cell : cells)
        if (Targeting::IsColumnOpenBelowCell(cell)) open.push_back(cell);
    // This shuffle drops the row order of the list it is given, so an open cell is chosen at
    // random, not by height. The row order counts only for the fallbacks in ChooseLandingCell.
    for (size_t i = open.size(); i > 1; --i) std::swap(open[i - 1], open[size_t(Dice().Range(0, int(i)))]);
    for (StageCell* cell : open)
        if (!bullKnightCols.contains(cell->BoardPosition().Column())) return cell;
    return open.empty() ? nullptr : open.front();
}

::BoardPosition BullKnightChargeAbility::ChooseLandingCell() {
    // The sets are fields and keep their content between leaps. Without clearing them, columns of
    // an earlier leap would widen the band and count as taken.
    includeCols.clear();
    bullKnightCols.clear();
    bullKnightOpenCols.clear();
    if (CoreGameController* battle = BattleLink::Of(*this))
        for (EnemyScript* enemy : battle->AllEnemies()) {
            if (enemy->EnemyBaseInfo().ID() != Owner->EnemyBaseInfo().ID()) continue;
            // With a LandingStartRow of 3, knights in row 2 and above count. The leaping knight is
            // in row 0 after its dash, so it does not count itself there.
            if (enemy->BoardPosition().Row() < landingStartRow - 1) continue;
            bullKnightCols.insert(enemy->BoardPosition().Column());
            if (Targeting::IsColumnOpenBelowEnemy(enemy)) bullKnightOpenCols.insert(enemy->BoardPosition().Column());
        }
    // Counts distinct columns, not knights: two knights in one column widen the band by one.
    const int band = BandHalfWidth(int(bullKnightCols.size()));
    auto* hero = dynamic_cast<HeroScript*>(targetToChargeInto);
    const int aimed = hero ? hero->HeroColumn : Owner->BoardPosition().Column();
    // Aimed at column 2 with a band of 1, this adds columns 1, 2 and 3. Near the edge it may also
    // add numbers off the board, such as -1 for column 0.
    for (long column = long(aimed) - band; column <= long(aimed) + band; ++column) includeCols.insert(int(column));
    std::vector<StageCell*> cells = LandingCandidates();
    StageCell* landing = PickOpenColumnCell(cells);
    // Second try, when the narrow band offers no open column: the band grows to maxColumnWidth.
    // Walking the stage's real columns keeps the loop short even with the default of INT_MAX,
    // which admits the whole board. The new list replaces the narrow one for the fallbacks too.
    if (!landing && band < maxColumnWidth && currentStage) {
        for (int column = 0; column < currentStage->Columns; ++column)
            if (long(std::abs(column - aimed)) <= long(maxColumnWidth)) includeCols.insert(column);
        cells = LandingCandidates();
        landing = PickOpenColumnCell(cells);
    }
    if (!landing)
        for (StageCell* cell : cells)
            if (!bullKnightCols.contains(cell->BoardPosition().Column())) {
                landing = cell;
                break;
            }
    // No cell is both in an open column and in the lists so far, and none is in a column free of
    // knights, so the highest candidate is taken. If the list is empty, the next search runs
    // without the column sets.
    if (!landing && !cells.empty()) landing = cells.front();
    if (!landing)
        landing = CoreGameUtilities::GetEmptyCell(BattleLink::Of(*this), landingStartRow, Owner->Height(), Owner->Width(), nullptr);
    return landing ? landing->BoardPosition() : Owner->BoardPosition();
}

void BullKnightChargeAbility::LeapBack() {
    // Struck is the way here after a hit, Running the way without a hero. The first success moves
    // the step to Leaping, so a second call during the same charge returns before it can choose
    // another cell.
    if (!Enter(charge, Step::Struck, Step::Leaping) && !Enter(charge, Step::Running, Step::Leaping)) return;
    AudioController::PlaySound(SoundEnum::BossHitsBottom);
    const ::BoardPosition landing = ChooseLandingCell();
    // The landing cell is claimed before the flight. Another knight that chooses its landing
    // meanwhile already reads this position.
    Owner->SetBoardPosition(landing, false);
    const StageCell* cell = currentStage ? currentStage->GetCell(landing) : nullptr;
    const engine::Vec3 landed = cell ? cell->Position() : Owner->transform().Position();
    engine::GameObject* object = &Owner->gameObject();
    const engine::Vec3 scale = object->transform().LocalScale();
    const engine::Vec3 here = object->transform().Position();
    Owner->PlayAnimation("JumpMid", PlayType::PlayOnce, 0, -1, false, AnimationSpeed);
    // Grows to 1.5 times the size and shrinks back, 0.35 seconds each way, which matches the 0.7
    // second flight at AnimationSpeed 1. These times are not divided by the speed. The original
    // scale is captured up front, so the knight ends at exactly that size.
    ZVTool::Scale(object, scale, scale * JUMP_SCALE_FACTOR, JUMP_BACK_HALF_DURATION, engine::Ease::Linear, {},
                  [object = object->handle(), scale] {
                      if (engine::GameObject* jumping = object.Get())
                          ZVTool::ScaleTo(jumping, scale, JUMP_BACK_HALF_DURATION);
                  });
    const engine::Handle<BullKnightChargeAbility> self(this);
    // The charge number is captured by value, so a landing left over from an earlier charge fails
    // Enter and cannot move or complete the present one.
    ZVTool::Move(object, {here.x, here.y, JUMPING_Z_POS}, {landed.x, landed.y, JUMPING_Z_POS},
                 JUMP_BACK_DURATION / AnimationSpeed, engine::Ease::OutQuad, {}, [self, landed, of = charge] {
                     BullKnightChargeAbility* ability = self.Get();
                     if (!ability || !ability->Owner || !ability->Enter(of, Step::Leaping, Step::Idle)) return;
                     AudioController::PlaySound(SoundEnum::BossHitsBottom);
                     ability->Owner->transform().SetPosition(landed);
                     ability->OnJumpBack();
                     // Without dizziness the ability completes at once on landing. A dizzy knight
                     // plays "JumpEnd" first, and the battle keeps waiting until that ends.
                     if (!ability->bullOwner || !ability->bullOwner->IsDizzy) {
                         ability->Owner->PlayNonAttackIdleAnimation();
                         ability->Complete();
                         return;
                     }
                     ability->Owner->PlayAnimation("JumpEnd", PlayType::PlayOnce, 0, -1, false, ability->AnimationSpeed,
                                                   [self, of] {
                                                       BullKnightChargeAbility* done = self.Get();
                                                       // The step is already Idle by now, so only the
                                                       // charge number can show whether this callback still
                                                       // belongs to the running charge.
                                                       if (done && done->charge == of) done->Complete();
                                                   });
                 });
}

void BullKnightChargeAbility::Complete() {
    // The base completes first and the wait is released last, so whoever was waiting finds the
    // ability finished and its target cleared. A second call finds the handle empty and releases
    // nothing.
    EnemyAttackAbility::Complete();
    targetToChargeInto = nullptr;
    targetLife = nullptr;
    if (animComplete) {
        CoreGameController::WaitHandle release = std::move(animComplete);
        animComplete = {};
        release();
    }
}

void BullKnightChargeAbility::ResetCooldown() {
    EnemyAttackAbility::ResetCooldown();
    // Overwrites the timer the base has just set, so it must come second. With a Cooldown of 3 a
    // dizzy knight gets 4.
    if (bullOwner && bullOwner->IsDizzy) SetCooldownTimer(float(Cooldown + 1));
}

std::vector<AbilityDisplayInfo> BullKnightChargeAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make(kMeleeIcon, ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()), true, 0),
            AbilityDisplayInfo::Make(
                kMeleeIcon, LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + std::string(ClassName)), false,
                float(Cooldown))};
}

// ---- the skeleton knight ----------------------------------------------------------------------

void SkeletonKnightChargeAbility::OnChargeToHeroComplete() {
    if (!Enter(charge, Step::Running, Step::Struck)) return;
    const engine::Handle<SkeletonKnightChargeAbility> self(this);
    // Each step goes on only while the same charge is at the hero line.
    auto then = [self, of = charge](auto next) {
        // Wraps a step into a callback that first checks the ability, its owner and the charge
        // number. The steps are defined last to first, because each one captures the next: they
        // play as attack, strike, jump and then LeapBack.
        return [self, of, next] {
            SkeletonKnightChargeAbility* ability = self.Get();
            if (ability && ability->Owner && ability->charge == of) next(*ability);
        };
    };
    // LeapBack still passes through Enter, so even if this callback came twice there would be only
    // one leap.
    auto jump = then([then](SkeletonKnightChargeAbility& ability) {
        ability.Owner->PlayAnimation("JumpStart", PlayType::PlayOnce, 0, -1, false, 1,
                                     then([](SkeletonKnightChargeAbility& leaping) { leaping.LeapBack(); }));
    });
    // Passed as the end callback of "AttackStart", so damage and shake fall when the swing ends,
    // not when the knight arrives at the hero line.
    auto strike = then([jump](SkeletonKnightChargeAbility& ability) {
        ability.GetOnHitAction()();
        ability.ShakeCamera();
        ability.Owner->PlayAnimation("AttackEnd", PlayType::PlayOnce, 0, -1, false, 1, jump);
    });
    auto attack = then([strike](SkeletonKnightChargeAbility& ability) {
        ability.Owner->PlayAnimation("AttackStart", PlayType::PlayOnce, 0, -1, false, 1, strike);
    });
    Owner->PlayAnimation("ChargeEnd", PlayType::PlayOnce, 0, -1, false, 1, attack);
}

std::vector<AbilityDisplayInfo> SkeletonKnightChargeAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = BullKnightChargeAbility::GetAbilityDisplayInfos();
    // Keyed by GetClassName(), unlike the charge sentence above it, so this row has its own text,
    // with the bone pile's localized name filled in.
    rows.push_back(AbilityDisplayInfo::Make(
        DeathIcon,
        LocalizationModel::GetFormattedString(std::string(kInfoPrefix) + GetClassName(),
                                              LocalizationModel::GetPluralizedString("ENEMY_NAME_BonePile", 1)),
        false, float(Cooldown)));
    return rows;
}

// ---- registration -----------------------------------------------------------------------------

void RegisterMeleeKindAbilities() {
    EnemyAbility::RegisterClass<EnemyTeleportAbility>();
    EnemyAbility::RegisterClass<EnemySpawnTeleportAbility>();
    EnemyAbility::RegisterClass<DOTArcherAttackAbility>();
    EnemyAbility::RegisterClass<PoisonArcherAttackAbility>();
    EnemyAbility::RegisterClass<StunArcherAttackAbility>();
    EnemyAbility::RegisterClass<PikemanAttackAbility>();
    EnemyAbility::RegisterClass<ClumsySwordfighterAttackAbility>();
    // The base and the derived charge each need an entry, as a registration covers just the class
    // it names.
    EnemyAbility::RegisterClass<BullKnightChargeAbility>();
    EnemyAbility::RegisterClass<SkeletonKnightChargeAbility>();
}

void RegisterMeleeKindAbilityTemplates() {
    RegisterTeleportTemplates();
    // Registered under the same path constant that Activate spawns from, so the two cannot drift
    // apart.
    engine::Templates::Register(PikemanAttackAbility::SpikeBallPath, [](engine::Transform* parent) {
        return engine::GameObject::Create("SpikeBall", parent);
    });
    engine::Templates::Register(PikemanAttackAbility::SpikeBallChainPath, [](engine::Transform* parent) {
        engine::GameObject* chain = engine::GameObject::Create("SpikeBallChain", parent);
        // The line renderer must be part of the template. Activate and SetLinePositions look it up
        // on the spawned chain and skip their work without it, which would leave the chain
        // undrawn.
        auto* line = chain->AddComponent<engine::LineRenderer>();
        line->color = {0.55f, 0.5f, 0.45f, 1};
        return chain;
    });
}
