/*
 * Replaces one enemy by another on the board, at once or after a missile flight, and counts down
 * the turns after which a flower turns back. The transformer tags a pawn, fires at it, and on
 * landing removes it and starts a routine that creates the new enemy a frame later. The death
 * transformer removes its own owner and creates the replacement within the same call. Both check
 * the new kind's footprint before they begin and hold wait handles that their callbacks release.
 * The flower is driven by the enemy turn start event rather than by activation, which only hands
 * out its mana.
 */
#include "src/battle/abilities/TransformAbilities.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageGenerator.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/TransformingEnemies.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/EnemyModel.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr float kMaxSpawnWait = 5;
using PlayType = EnemyScript::PlayType;

/// Whether `kind` placed at `at` covers board cells holding nothing on the blocking layers but
/// `standing` (the enemy it replaces).
bool FitsInPlaceOf(const StageScript& stage, const EnemyBaseInfo& kind, ::BoardPosition at,
                   const GridObject* standing) {
    // Tests the whole footprint of the new kind, not just the cell of the old enemy. If a 1x1 pawn
    // is to become a 2x2 kind, the other three cells must be empty on the blocking layers, while
    // the pawn itself does not count as an obstacle.
    return stage.BoardMatchesPredicate(
        [standing](StageCell* cell) {
            for (GridLayer layer : GridObject::BlockingLayers())
                if (GridObject* occupant = cell->GetGridObject(layer); occupant && occupant != standing) return false;
            return true;
        },
        at.Column(), at.Row(), kind.Width(), kind.Height());
}

// The parameters are taken by value because the coroutine runs on after its caller has returned; a
// reference to the caller's kind would dangle after the first suspension.
engine::Routine CreateNextFrame(engine::Handle<CoreGameController> battle, ::BoardPosition at, EnemyBaseInfo kind,
                                int level, std::function<void()> wait) {
    co_await engine::WaitFrames();
    // Not forced: a cell taken meanwhile keeps its occupant and the creation does not happen.
    if (CoreGameController* controller = battle.Get())
        controller->CreateEnemy(at, kind, level, false, nullptr, nullptr, kMaxSpawnWait);
    // Called whether or not an enemy was created, so a vanished controller or an occupied cell
    // cannot leave the wait open.
    if (wait) wait();
}

}  // namespace

// ---- transform enemy --------------------------------------------------------------------------

const std::vector<std::string>& TransformEnemyAbility::IgnoredEnemies() {
    static const std::vector<std::string> tags = {"NonEssential", "Pawn", "Elite", "Boss"};
    return tags;
}

void TransformEnemyAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    enemyLevelMult = GetValueOrDefault("EnemyLevelMult", enemyLevelMult);
    minRow = GetValueOrDefault("MinRow", minRow);
    maxRow = GetValueOrDefault("MaxRow", maxRow);
    // Emptied first, so a second Init does not pile up kinds. Without a stage or generator the
    // list stays empty and CanActivate answers false.
    possibleTransformations.clear();
    const StageScript* stage = StageScript::Of(*this);
    if (!stage || !stage->Generator()) return;
    for (const EnemyBaseInfo& kind : stage->Generator()->GetEnemyTypesInStage()) {
        const auto tags = kind.Tags();
        // One matching tag is enough to rule a kind out.
        const bool ignored = std::any_of(IgnoredEnemies().begin(), IgnoredEnemies().end(),
                                         [&tags](const std::string& tag) { return tags.contains(tag); });
        // Kinds are compared by ID, as the stage may name one several times. With A, A, B in the
        // list, A would otherwise fill two of the three places in the draw made by Activate.
        const bool known = std::any_of(possibleTransformations.begin(), possibleTransformations.end(),
                                       [&kind](const EnemyBaseInfo& seen) { return seen.ID() == kind.ID(); });
        if (!ignored && !known) possibleTransformations.push_back(kind);
    }
}

int TransformEnemyAbility::NewLevel(int pawnLevel) const {
    // Rounds up: a multiplier of 0.5 on a level 5 pawn gives 2.5 and so level 3. The floor of 1
    // matters for a zero level or multiplier.
    return std::max(1, int(std::ceil(enemyLevelMult * float(pawnLevel))));
}

bool TransformEnemyAbility::CanActivate() {
    if (!EnemyAbility::CanActivate() || !Owner || Owner->IsDead) return false;
    // Probes with tag false, which neither marks a pawn nor draws a random number, so asking for
    // readiness changes nothing.
    return std::any_of(possibleTransformations.begin(), possibleTransformations.end(),
                       [this](const EnemyBaseInfo& kind) { return GetRandomPawn(kind, false) != nullptr; });
}

EnemyScript* TransformEnemyAbility::GetRandomPawn(const EnemyBaseInfo& kind, bool tag) {
    const StageScript* stage = StageScript::Of(*this);
    if (!stage) return nullptr;
    std::vector<EnemyScript*> pawns = Targeting::GetPawnEnemies(BattleLink::Of(*this));
    // A tagged pawn already has a missile on its way, so a second transformer must not choose it
    // as well.
    std::erase_if(pawns, [](EnemyScript* pawn) {
        return pawn->IsDead || pawn->HasAnyTag({std::string(TransformingTag)});
    });
    std::vector<EnemyScript*> candidates = pawns;
    std::erase_if(candidates, [](EnemyScript* pawn) { return pawn->HasAnyTag({"Shielded"}); });
    // The fallback to shielded pawns is decided before rows and footprint are looked at. One
    // unshielded pawn outside the row band is therefore enough to keep the shielded ones out, and
    // the result is then null.
    if (candidates.empty()) candidates = pawns;
    std::erase_if(candidates, [&](EnemyScript* pawn) {
        // The band is half open: with the defaults 1 and 100, rows 1 to 99 pass and a pawn in row
        // 0 is refused.
        const int row = pawn->BoardPosition().Row();
        return row < minRow || row >= maxRow || !FitsInPlaceOf(*stage, kind, pawn->BoardPosition(), pawn);
    });
    if (candidates.empty()) return nullptr;
    if (!tag) return candidates.front();
    auto& random = engine::Engine::Current().gameplayRandom();
    std::vector<std::pair<EnemyScript*, float>> keyed;
    // Each pawn gets its tie-break number once, before sorting. Drawing inside the comparison
    // would give inconsistent answers for the same pair, which std::sort does not allow.
    for (EnemyScript* pawn : candidates) keyed.emplace_back(pawn, random.Range(0.0f, 1.0f));
    const bool nearestFirst = kind.Tags().contains("Melee");
    std::sort(keyed.begin(), keyed.end(), [nearestFirst](const auto& a, const auto& b) {
        const int rowA = a.first->BoardPosition().Row(), rowB = b.first->BoardPosition().Row();
        // With pawns in rows 2, 5 and 5, a melee kind takes the one in row 2; another kind takes
        // whichever pawn in row 5 drew the lower number.
        if (rowA != rowB) return nearestFirst ? rowA < rowB : rowA > rowB;
        return a.second < b.second;
    });
    EnemyScript* chosen = keyed.front().first;
    chosen->AddTag(std::string(TransformingTag), Source);
    return chosen;
}

void TransformEnemyAbility::Activate() {
    CallActivateDelegate();
    // The draw is among the kinds that some pawn can become now, so a started transformation
    // always has its pawn.
    std::vector<const EnemyBaseInfo*> fitting;
    for (const EnemyBaseInfo& kind : possibleTransformations)
        if (GetRandomPawn(kind, false)) fitting.push_back(&kind);
    // Ends the activation before any wait handle is taken, so there is nothing to release here.
    if (!Owner || fitting.empty()) {
        Complete();
        return;
    }
    // Copied out of the list because the callbacks below use the kind long after this method has
    // returned.
    const EnemyBaseInfo kind =
        *fitting[size_t(engine::Engine::Current().gameplayRandom().Range(0, int(fitting.size())))];
    EnemyScript* pawn = GetRandomPawn(kind, true);
    // Two separate waits, since the missile's landing and the end of the attack animation are
    // independent and either may come last.
    CoreGameController::WaitHandle missileWait = Owner->Wait();
    CoreGameController::WaitHandle animationWait = Owner->Wait();
    // Both points are fixed here, so the missile flies to where the pawn stood at activation even
    // if it moves later.
    const engine::Vec3 start = Owner->EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
    const engine::Vec3 end = pawn->EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
    // The callbacks run later, when the ability or the pawn may be gone, so they hold handles and
    // look the objects up again instead of keeping raw pointers.
    const engine::Handle<TransformEnemyAbility> self(this);
    const engine::Handle<EnemyScript> target(pawn);
    Invoke(
        [self, target, kind, start, end, missileWait, animationWait] {
            TransformEnemyAbility* ability = self.Get();
            if (!ability || !ability->Owner) return;
            ability->Owner->PlayAnimation(
                "AttackStart", PlayType::PlayOnce, 0, 1, false, 1, [self, target, kind, start, end, missileWait] {
                    AudioManager::PlayOneSound(SoundEnum::TransformAbilityProjectile);
                    CoreGameUtilities::LaunchProjectile(self ? BattleLink::Of(*self.Get()) : nullptr,
                        PROJECTILE_PATH, start, end, LAUNCH_TIME, [self, target, kind, end, missileWait] {
                            CoreGameUtilities::SpawnParticleSystemInCoreGame(self ? BattleLink::Of(*self.Get()) : nullptr, EXPLOSION_PATH, end, 2);
                            TransformEnemyAbility* landed = self.Get();
                            // Transform comes before the missile's wait is released: it takes a
                            // wait of its own for the new enemy, so the two overlap and the battle
                            // does not move on between them. A pawn that has vanished arrives as
                            // null and is handled there.
                            if (landed) landed->Transform(target.Get(), kind);
                            if (missileWait) missileWait();
                            if (landed) landed->Complete();
                        });
                });
            ability->Owner->QueueAnimation("AttackEnd", PlayType::PlayOnce, 0, 1, true, 1, [animationWait] {
                if (animationWait) animationWait();
            });
        },
        LAUNCH_DELAY_MAX);
}

void TransformEnemyAbility::Transform(EnemyScript* pawn, const EnemyBaseInfo& kind) {
    CoreGameController* battle = BattleLink::Of(*this);
    // A pawn that died or went while the missile flew is left as it is.
    if (!pawn || pawn->IsDead || pawn->IsDestroyRequested() || !battle) return;
    // Position and level are read before the pawn is cleared and destroyed, as the routine needs
    // them afterwards.
    const ::BoardPosition at = pawn->BoardPosition();
    const int level = NewLevel(pawn->Level());
    // Gone, not killed: no death abilities, no kill.
    pawn->IsSelfKilled = true;
    // Frees the pawn's cells; the creation is not forced, so a pawn still on the board would block
    // its own replacement.
    pawn->ClearFromBoard();
    engine::Destroy(&pawn->gameObject());
    // The transformer may have gone while its missile flew; the controller then supplies the wait.
    CoreGameController::WaitHandle wait = Owner ? Owner->Wait() : battle->Wait();
    // The routine is started on the controller and carries its own copies, so it needs nothing
    // from this ability.
    battle->StartRoutine(CreateNextFrame(engine::Handle<CoreGameController>(battle), at, kind, level, wait),
                         std::string(CoreGameController::CoreGameRoutineTag));
}

std::vector<AbilityDisplayInfo> TransformEnemyAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillMagicAbility",
                                     LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + GetClassName()),
                                     false, float(Cooldown))};
}

// ---- transform on death -----------------------------------------------------------------------

void TransformOnDeathAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    // Cleared first, so an empty or unknown id leaves no target, and Activate then completes
    // without touching the owner.
    enemyToTransformTo.reset();
    const std::string id = GetValueOrDefault("EnemyToTransformTo", std::string());
    const EnemyModel* model = EnemyModel::instance();
    if (!id.empty() && model)
        if (const EnemyBaseInfo* info = model->GetEnemyBaseInfo(id)) enemyToTransformTo = info->Clone();
    transformAnimation = ParseFromParameters("TransformAnimation", std::string());
    createEnemyParameters = ParseFromParameters("CreateEnemyParameters", engine::Dictionary());
}

bool TransformOnDeathAbility::CanActivate() { return EnemyAbility::CanActivate() && CanEnemyTransform; }

void TransformOnDeathAbility::ProcessCooldown(float timeElapsed, bool isTurnEnd) {
    EnemyAbility::ProcessCooldown(timeElapsed, isTurnEnd);
    // Raised on every call made while the ability is ready, not only on the one where the cooldown
    // runs out, so listeners must cope with repeats. Clearing CanEnemyTransform silences it.
    if (CanActivate()) OnTransformReady.Invoke();
}

void TransformOnDeathAbility::Activate() {
    CallActivateDelegate();
    StageScript* stage = StageScript::Of(*this);
    if (!enemyToTransformTo || !Owner || !stage ||
        !FitsInPlaceOf(*stage, *enemyToTransformTo, Owner->BoardPosition(), Owner)) {
        Complete();
        return;
    }
    // Kept as values because the owner is off the board by the time the replacement is created.
    const ::BoardPosition at = Owner->BoardPosition();
    const int level = Owner->Level();
    // Releases a wait left from an earlier activation before taking a new one. The exchange
    // empties the member before the call, so one handle cannot be called twice.
    if (waitForAnimation) std::exchange(waitForAnimation, {})();
    waitForAnimation = Owner->Wait();
    if (transformAnimation.empty()) {
        DestroyAndSpawnNewEnemy(at, level);
        return;
    }
    const engine::Handle<TransformOnDeathAbility> self(this);
    Owner->PlayAnimation(transformAnimation, PlayType::PlayOnce, 0, 1, true, 1, [self, at, level] {
        if (TransformOnDeathAbility* ability = self.Get()) ability->DestroyAndSpawnNewEnemy(at, level);
    });
}

void TransformOnDeathAbility::DestroyAndSpawnNewEnemy(::BoardPosition at, int level) {
    CoreGameController* battle = BattleLink::Of(*this);
    if (Owner) {
        Owner->IsSelfKilled = true;
        // The owner must leave its cells before CreateEnemy below, which is not forced and would
        // find them taken.
        Owner->ClearFromBoard();
    }
    if (waitForAnimation) std::exchange(waitForAnimation, {})();
    if (Owner) engine::Destroy(&Owner->gameObject());
    EnemyScript* created = nullptr;
    if (battle && enemyToTransformTo)
        created = battle->CreateEnemy(at, *enemyToTransformTo, level, false, &createEnemyParameters, nullptr,
                                      kMaxSpawnWait);
    // The argument is null when there is no controller or no target kind, so listeners must accept
    // null.
    OnTransformationComplete.Invoke(created);
    Complete();
}

std::vector<AbilityDisplayInfo> TransformOnDeathAbility::GetAbilityDisplayInfos() const {
    // The text depends on the cooldown: above 0 the key ends in
    // "TransformOnDeathAbility_OnAction", otherwise in "TransformOnDeathAbility_OnDeath".
    const std::string id =
        std::string(kInfoPrefix) + "TransformOnDeathAbility_" + (Cooldown > 0 ? "OnAction" : "OnDeath");
    const std::string name =
        enemyToTransformTo ? LocalizationModel::GetPluralizedString("ENEMY_NAME_" + enemyToTransformTo->ID(), 1) : "";
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillDeath", LocalizationModel::GetFormattedString(id, name), false,
                                     float(Cooldown))};
}

// ---- mana flower ------------------------------------------------------------------------------

void ManaFlowerDeathAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    // Null for an owner of another class; activation is then refused and the turn countdown does
    // nothing.
    manaFlowerEnemyScript = dynamic_cast<ManaFlowerEnemyScript*>(owner);
    manaAmount = ParseFromParameters("ManaRecover", 0);
    flowerDuration = ParseFromParameters("Duration", 0);
    expiryDelay = ParseFromParameters("Cooldown", 0);
    timeRemaining = flowerDuration;
    if (CoreGameController* battle = BattleLink::Of(*this))
        turnStart_ = battle->Events().OnTurnStartEnemy.Subscribe([this] { TurnElapsedLogic(); });
}

// The base check is left out on purpose of the flag: only ActivateOnDeath decides, whatever the
// cooldown says.
bool ManaFlowerDeathAbility::CanActivate() { return manaFlowerEnemyScript && manaFlowerEnemyScript->ActivateOnDeath; }

void ManaFlowerDeathAbility::Activate() {
    CallActivateDelegate();
    if (manaFlowerEnemyScript && manaFlowerEnemyScript->ActivateOnDeath) GivePlayerMana();
    Complete();
}

void ManaFlowerDeathAbility::GivePlayerMana() {
    if (!Owner) return;
    SkillUtils::FireAndGainMana(BattleLink::Of(*this), Owner->transform().Position(), true, manaAmount, {},
                                MANA_FLIGHT_TIME);
}

// With Duration 3 and Cooldown 1, the first turn brings the delay to 0 and changes nothing else;
// the next three find it below 0 and take the remaining turns to 2, 1 and 0, so the flower turns
// back on the fourth.
void ManaFlowerDeathAbility::TurnElapsedLogic() {
    if (!manaFlowerEnemyScript || manaFlowerEnemyScript->IsDead) return;
    --expiryDelay;
    if (expiryDelay < 0) {
        --timeRemaining;
        manaFlowerEnemyScript->SetExpiryUI(timeRemaining);
    }
    // Checked every turn, even while the delay still runs, so a flower in row 0 or one with a
    // duration of 0 turns back at the next enemy turn start.
    if (timeRemaining < 1 || manaFlowerEnemyScript->BoardPosition().Row() == 0)
        manaFlowerEnemyScript->UntransformFlower();
}

std::vector<AbilityDisplayInfo> ManaFlowerDeathAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make(
        "iconCoreEnemySkillDeath",
        LocalizationModel::GetFormattedString(std::string(kInfoPrefix) + GetClassName(), std::to_string(flowerDuration),
                                              std::to_string(manaAmount)),
        false, 0)};
}
