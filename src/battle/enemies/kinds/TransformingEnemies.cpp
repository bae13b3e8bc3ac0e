/*
 * Gives enemies that crack, respawn, transform or wither their abilities, their poses and their
 * way off the board. Abilities are created under a trigger and kept as raw pointers, which later
 * answer for displayed damage and readiness. Two kinds edit a copy of their parameters first and
 * hand that copy to the base Init, so those edits have to come before it. Animation callbacks hold
 * an engine handle and look the enemy up again, since it may be gone when the clip ends. An enemy
 * that leaves without dying marks itself self-killed, clears its cell and then asks to be
 * destroyed, in that order.
 */
#include "src/battle/enemies/kinds/TransformingEnemies.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/World.h"
#include "src/battle/abilities/CasterAttackAbilities.h"
#include "src/battle/abilities/MeleeAttackAbilities.h"
#include "src/battle/abilities/SummonAbilities.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/IntangibleEffects.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/kinds/KindSupport.h"
#include "src/battle/presentation/widgets/ExpiryUIScript.h"
#include "src/foundation/ZVConst.h"
#include "src/model/EnemyModel.h"
#include "src/model/ServerVarsModel.h"

using Trigger = EnemyAbilityTrigger;

namespace {

// Each pair is a lead-in and the loop that follows it. The names must match entries of the
// animation enums: the egg, the hatchling and the transformer have the destruct pair, the last two
// also the attack pair.
constexpr std::string_view kDestructTransition = "IdleToDestructReady";
constexpr std::string_view kDestructLoop = "DestructReady";
constexpr std::string_view kAttackTransition = "IdleToAttackReady";
constexpr std::string_view kAttackLoop = "AttackReady";

bool InRowZero(const EnemyScript& enemy) { return enemy.BoardPosition().Row() == 0; }

/// Row 0: the destruct-ready pose; elsewhere the attack-ready pose when `ready`, else idle.
void PlayRowZeroOrReady(EnemyScript& enemy, bool ready) {
    // The row is tested first, so in row 0 the destruct pose wins even when `ready` is true.
    if (InRowZero(enemy))
        enemy.PlayTransitionalLoopingAnimation(kDestructTransition, kDestructLoop);
    else
        EnemyKinds::PlayReadyOrIdle(enemy, ready, kAttackTransition, kAttackLoop);
}

}  // namespace

// ---- egg --------------------------------------------------------------------------------------

const EnumTable& EggEnemyScript::AnimationEnumType() const { return EnumTableOf<EggEnemyAnimation>(); }

void EggEnemyScript::CreateAllAbilities() { eggHatchAbility = CreateAbility<EggHatchAbility>(Trigger::OnAction); }

// Before the ability exists the pointer is null, and the enemy's own damage is shown instead.
float EggEnemyScript::GetDisplayDamage() const {
    return eggHatchAbility ? eggHatchAbility->GetCurrentDamage() : CurrentDamage();
}

// Callers pass plain names: "Idle" stays "Idle" while the shell is whole and becomes "IdleCracked"
// afterwards. A name that already carries the suffix would get it twice.
std::string EggEnemyScript::AnimationName(std::string_view animation) const {
    return std::string(animation) + (isHatching ? std::string(HATCHED_APPEND) : std::string());
}

void EggEnemyScript::PlayAnimation(std::string_view animation, PlayType playType, int frameOffset, int maxLoopCount,
                                   bool completeOnInterrupt, float animationSpeed, std::function<void()> onComplete) {
    EnemyScript::PlayAnimation(AnimationName(animation), playType, frameOffset, maxLoopCount, completeOnInterrupt,
                               animationSpeed, std::move(onComplete));
}

void EggEnemyScript::QueueAnimation(std::string_view animation, PlayType playType, int frameOffset, int maxLoopCount,
                                    bool completeOnInterrupt, float animationSpeed, std::function<void()> onComplete) {
    EnemyScript::QueueAnimation(AnimationName(animation), playType, frameOffset, maxLoopCount, completeOnInterrupt,
                                animationSpeed, std::move(onComplete));
}

// The flag changes at the end of the clip, so "CrackShell" itself still plays under its plain
// name. Completion is also asked for on an interrupt, or a cut clip would leave the wait handle
// held.
void EggEnemyScript::CrackEgg(std::function<void()> onComplete) {
    CoreGameController::WaitHandle wait = Wait();
    const engine::Handle<EggEnemyScript> self(this);
    PlayAnimation("CrackShell", PlayType::PlayOnce, 0, 1, true, 1, [self, wait, onComplete] {
        // Set before `onComplete`, so that whatever the callback plays already gets the cracked
        // name. The two calls below run even when the egg is gone.
        if (EggEnemyScript* egg = self.Get()) egg->isHatching = true;
        if (wait) wait();
        if (onComplete) onComplete();
    });
}

// The name goes through AnimationName: after CrackEgg the clip is "HatchCracked", without it plain
// "Hatch".
void EggEnemyScript::Hatch(std::function<void()> onComplete) {
    CoreGameController::WaitHandle wait = Wait();
    const engine::Handle<EggEnemyScript> self(this);
    PlayAnimation("Hatch", PlayType::PlayOnce, 0, 1, true, 1, [self, wait, onComplete] {
        if (EggEnemyScript* egg = self.Get()) {
            // Gone by its own hand, not killed: no death, no kill credited.
            egg->IsSelfKilled = true;
            // The cell is given up before `onComplete` runs, so a callback can put the hatched
            // enemy there.
            egg->ClearFromBoard();
            engine::Destroy(&egg->gameObject());
        }
        if (wait) wait();
        if (onComplete) onComplete();
    });
}

// Outside row 0, when idling is not allowed, nothing is started and the current animation goes on.
void EggEnemyScript::PlayDefaultAnimation() {
    if (InRowZero(*this))
        PlayTransitionalLoopingAnimation(kDestructTransition, kDestructLoop);
    else if (ShouldPlayIdleAnimation())
        PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop);
}

// ---- hatchling --------------------------------------------------------------------------------

const EnumTable& HatchlingEnemyScript::AnimationEnumType() const { return EnumTableOf<HatchlingEnemyAnim>(); }

void HatchlingEnemyScript::CreateAllAbilities() {
    hatchlingAttackAbility = CreateAbility<HatchlingAttackAbility>(Trigger::OnAction);
}

float HatchlingEnemyScript::GetDisplayDamage() const {
    return hatchlingAttackAbility ? hatchlingAttackAbility->GetCurrentDamage() : CurrentDamage();
}

// Readiness is asked at the moment of the call, so the pose changes only when this runs again.
void HatchlingEnemyScript::PlayDefaultAnimation() { PlayRowZeroOrReady(*this, WillAttack()); }

// ---- bone pile --------------------------------------------------------------------------------

void BonePileEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                               ::BoardPosition position, const engine::Dictionary* parameters) {
    // The caller's dictionary is const and may be null, so the two settings go into a copy, and
    // the base Init is given that copy.
    engine::Dictionary own = parameters ? *parameters : engine::Dictionary();
    own.Set("TransformAnimation", engine::Value(std::string("Respawn")));
    own.Set("CreateEnemyParameters",
            engine::Value(engine::Dictionary{{std::string(EnemyParametersTags::ForceEnterAnimation), true}}));
    EnemyScript::Init(enemyInfo, level, width, height, position, &own);
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    if (battle->State().AreBallsActive)
        intangibleEffect = Effect::CreateEffect<IntangibleEffect>(
            {.target = this, .source = std::make_shared<EnemySource>(this), .duration = 1});
    // Subscribed whether or not the effect was made. Once the balls are back the handle is
    // emptied, so later returns find nothing to remove. The lambda holds a plain `this`, which is
    // why the subscription lives in a member of the pile.
    ballsReturned_ = battle->Events().OnBallsReturned.Subscribe([this] {
        if (Effect* intangible = intangibleEffect.Get()) RemoveEffect(intangible, true);
        intangibleEffect = nullptr;
    });
}

const EnumTable& BonePileEnemyScript::AnimationEnumType() const { return EnumTableOf<BonePileEnemyAnim>(); }

void BonePileEnemyScript::CreateAllAbilities() {
    transformOnDeathAbility = CreateAbility<TransformOnDeathAbility>(Trigger::OnAction);
    // The loop is queued rather than played, so that the lead-in is seen to its end.
    transformReady_ = transformOnDeathAbility->OnTransformReady.Subscribe([this] {
        PlayAnimation("IdleToRespawnReady", PlayType::PlayOnce);
        QueueAnimation("RespawnReady", PlayType::Loop);
    });
}

// Starts a chain that renews itself: the end of a clip calls this again, which draws the next one.
void BonePileEnemyScript::PlayDefaultAnimation() {
    // Without a player nothing plays and each end would come at once, again and again.
    const MovraSprite* sprite = GetSprite();
    if (!sprite) return;
    const std::optional<std::string> playing = sprite->CurrentAnimationName();
    // A call from elsewhere while an idle or a blink runs leaves it alone instead of starting it
    // over.
    if (playing && (*playing == "Idle" || *playing == "IdleBlink")) return;
    // A draw of 0.2 gives a blink, 0.6 a plain idle. The cosmetic generator is used so that the
    // blinking does not shift the gameplay draws.
    const bool blink = engine::Engine::Current().cosmeticRandom().Range(0.0f, 1.0f) <= BLINK_CHANCE;
    // Completion on interrupt is off: when another animation, such as the respawn pose, cuts the
    // idle, the chain stops and does not play over it.
    PlayAnimation(blink ? "IdleBlink" : "Idle", PlayType::PlayOnce, 0, -1, false, 1,
                  [self = engine::Handle<BonePileEnemyScript>(this)] {
                      if (BonePileEnemyScript* pile = self.Get()) pile->PlayDefaultAnimation();
                  });
}

// ---- transformer ------------------------------------------------------------------------------

const EnumTable& TransformerEnemyScript::AnimationEnumType() const { return EnumTableOf<TransformerEnemyAnim>(); }

// The triggers differ, so the attack and the transformation belong to separate phases of the turn.
void TransformerEnemyScript::CreateAllAbilities() {
    enemyDestructAttackAbility = CreateAbility<MeleeAttackAbility>(Trigger::OnAction);
    transformAbility = CreateAbility<TransformEnemyAbility>(Trigger::OnPostAction);
}

float TransformerEnemyScript::GetDisplayDamage() const {
    return enemyDestructAttackAbility ? enemyDestructAttackAbility->GetCurrentDamage() : CurrentDamage();
}

bool TransformerEnemyScript::WillTransformEnemy() const { return transformAbility && transformAbility->CanActivate(); }

void TransformerEnemyScript::PlayDefaultAnimation() { PlayRowZeroOrReady(*this, WillTransformEnemy()); }

// ---- mana flower ------------------------------------------------------------------------------

void ManaFlowerEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                 ::BoardPosition position, const engine::Dictionary* parameters) {
    // A copy of the kind, so that this flower's settings stay with it.
    ::EnemyBaseInfo own = enemyInfo.Clone();
    engine::Dictionary given = parameters ? *parameters : engine::Dictionary();
    // Without a given "Cooldown" the kind's own setting stands. With 2 recorded and 5 given, the
    // entry ends at 5. The entry's other settings are kept, and a kind without such an entry gets
    // one. This has to come before the base Init, which receives `own`.
    if (given.Find("Cooldown")) {
        engine::Dictionary abilities = own.AbilityParams();
        const std::string deathName(ManaFlowerDeathAbility::ClassName);
        engine::Dictionary entry = ZVTool::GetValueOrDefault(deathName, abilities, engine::Dictionary());
        const int recorded = ZVTool::GetValueOrDefault("Cooldown", entry, 0);
        entry.Set("Cooldown", engine::Value(ZVTool::GetValueOrDefault("Cooldown", given, recorded)));
        abilities.Set(deathName, engine::Value(std::move(entry)));
        own.SetAbilityParams(std::move(abilities));
    }
    if (given.Find("HPMult")) own.SetHpMult(ZVTool::GetValueOrDefault("HPMult", given, own.HpMult()));
    given.Set(EnemyParametersTags::SkipEnterAnimation, engine::Value(true));
    EnemyScript::Init(own, level, width, height, position, &given);
    MoveAnimationDelay = ServerVarsModel::ObjectMoveAnimationDelay;
    // A missing key keeps the field's default: "PawnWoodSquare", -1 and true. UntransformFlower
    // uses these values when the flower withers.
    enemyToCreate = ZVTool::GetValueOrDefault("EnemyID", given, enemyToCreate);
    hpToSet = ZVTool::GetValueOrDefault("EnemyHP", given, hpToSet);
    shouldRevertToEnemy = ZVTool::GetValueOrDefault("ShouldTransformBackToEnemy", given, shouldRevertToEnemy);
    ActivateOnDeath = true;
    // The badge starts at the ability's duration, so it needs both the UI and the ability made
    // during the base Init.
    if (UI && manaFlowerDeathAbility)
        expiryUIScript = engine::Handle<ExpiryUIScript>(UI->CreateExpiryUI(manaFlowerDeathAbility->flowerDuration));
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                     SparklesPs, transform().Position() + engine::Vec3{0, 0, -1}, 0,
                                                     {}, float(width), float(height), &transform());
}

const EnumTable& ManaFlowerEnemyScript::AnimationEnumType() const { return EnumTableOf<ManaFlowerEnemyAnim>(); }

// Bound to death, so a flower that withers through UntransformFlower has to leave the board
// without being killed.
void ManaFlowerEnemyScript::CreateAllAbilities() {
    manaFlowerDeathAbility = CreateAbility<ManaFlowerDeathAbility>(Trigger::OnDeath);
}

void ManaFlowerEnemyScript::SetExpiryUI(int expiry) {
    if (ExpiryUIScript* badge = expiryUIScript.Get()) badge->SetExpiryTurnCount(expiry);
}

void ManaFlowerEnemyScript::UntransformFlower() {
    // Destruction is a request, so a second call could still come in and would bring the enemy
    // back twice.
    if (IsDestroyRequested()) return;
    CoreGameController* battle = BattleLink::Of(*this);
    // Cell, level and centre are read while the flower still stands on the board.
    const ::BoardPosition at = BoardPosition();
    const int level = Level();
    const engine::Vec3 where = EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
    // Gone without a death: no mana.
    IsSelfKilled = true;
    // The cell must be free before CreateEnemy puts the old enemy on it.
    ClearFromBoard();
    engine::Destroy(&gameObject());
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), UntransformPs, where, 1);
    // From here on a missing battle or an unknown kind means that the flower goes and nothing
    // comes back. The flower's fields are still read after engine::Destroy, which relies on the
    // object living on for the rest of this call.
    if (!shouldRevertToEnemy || !battle || !battle->State().CoreGameGO) return;
    const EnemyModel* model = EnemyModel::instance();
    const ::EnemyBaseInfo* kind = model ? model->GetEnemyBaseInfo(enemyToCreate) : nullptr;
    if (!kind) return;
    EnemyScript* back =
        battle->CreateEnemy(at, *kind, level, false, nullptr, nullptr, CoreGameController::MAX_WAIT_TIME);
    // With 37 the enemy returns at 37 health; at 0 or the default -1 it keeps what CreateEnemy
    // gave it.
    if (back && hpToSet > 0) back->SetCurrentHP(hpToSet);
}

void ManaFlowerEnemyScript::PlayAnimation(std::string_view /*animation*/, PlayType /*playType*/, int /*frameOffset*/,
                                          int /*maxLoopCount*/, bool /*completeOnInterrupt*/, float /*animationSpeed*/,
                                          std::function<void()> onComplete) {
    const MovraSprite* sprite = GetSprite();
    // An idle already running is not restarted, and when nothing plays the empty name differs from
    // "Idle", so it starts. The call names the base class because a plain one would come back into
    // this override.
    if (sprite && sprite->CurrentAnimationName() != std::optional<std::string>(IDLE_ANIMATION_STRING))
        EnemyScript::PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop);
    if (onComplete) onComplete();
}

void ManaFlowerEnemyScript::QueueAnimation(std::string_view /*animation*/, PlayType /*playType*/, int /*frameOffset*/,
                                           int /*maxLoopCount*/, bool /*completeOnInterrupt*/,
                                           float /*animationSpeed*/, std::function<void()> onComplete) {
    // The idle loops without end, so a queued clip would not get its turn. The callback still
    // runs, so a caller's chain moves on.
    if (onComplete) onComplete();
}

// The kind has no death clip, so the death goes on at once.
void ManaFlowerEnemyScript::PlayDeathAnimation(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}
