/*
 * Drives a boss that blows the objects in front of it down the board, summons enemies or crates,
 * and makes a staged entrance. The blow is a chain of callbacks: start animation, push, a pause as
 * long as the push, the boss's own move, then AttackComplete. Summoning is a separate entry,
 * SpawnObjects, which reads the counts the last push left behind to choose between enemies and
 * crates. The entrance chains its own animations and timers and reuses the same enemy spawning.
 * Both chains hold a battle wait from their start and reach the ability through handles, since it
 * may be gone when a callback runs.
 */
#include "src/battle/abilities/PusherBossAbilities.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/AnimationCallbacks.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/kinds/PusherBossEnemies.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/presentation/MovraSprite.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/EnemyModel.h"

void RegisterPusherBossAbilityClasses() {
    EnemyAbility::RegisterClass<PusherBossPushAndSpawnAbility>();
    EnemyAbility::RegisterClass<PusherBossEnterAbility>();
}

namespace {

using PlayType = MovraSprite::PlayType;

constexpr std::string_view kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr std::string_view kNonEssential = "NonEssential";
constexpr std::string_view kBonusEarned = "BONUS_EARNED";
constexpr float kBlowShake = 0.4f;
constexpr float kBlowShakeDuration = 0.75f;
constexpr float kBlowDepth = 20;
constexpr float kBlowLifetime = 2;
constexpr float kFireworkRise = 2;
constexpr float kDropShake = 0.5f;
constexpr float kLandingShake = 1;
constexpr float kRoarShake = 0.5f;
constexpr float kBannerDelay = 0.5f;
constexpr float kEnterDelay = 3.5f;
constexpr float kPercentThreshold = 10;

const BurstLook kBlowLook{"WindHit", {0.85f, 0.95f, 1, 0.9f}, {0.6f, 0.8f, 1, 0}, 4.5f, 0.6f, 0.9f, 30};

// Looks up a dictionary nested two levels deep. A missing key or a value of another type at either
// level gives nullptr. The result points into `parameters`, so it must not outlive that
// dictionary.
const engine::Dictionary* SubDictionary(const engine::Dictionary& parameters, std::string_view key,
                                        std::string_view sub) {
    const engine::Value* outer = parameters.Find(key);
    if (!outer || !outer->IsDictionary()) return nullptr;
    const engine::Value* inner = outer->AsDictionary().Find(sub);
    return inner && inner->IsDictionary() ? &inner->AsDictionary() : nullptr;
}

// Besides returning the weights, this adds the base info of the table's enemies to `info`, which
// all the spawn tables share. A missing table gives empty weights and leaves `info` as it was.
EnemyUtils::WeightTable WeightsOf(EnemyUtils::EnemyBaseInfoDict& info, const engine::Dictionary& parameters,
                                  std::string_view sub) {
    const engine::Dictionary* table = SubDictionary(parameters, "SpawnedEnemies", sub);
    return table ? EnemyUtils::GenerateUpdatedEnemyWeightsAndBaseInfo(info, *table) : EnemyUtils::WeightTable{};
}

}  // namespace

// PushObjects asks for the gust by this name, so the builder has to be registered before the first
// blow.
void RegisterPusherBossTemplates() {
    engine::Templates::Register(std::string(PusherBossPushAndSpawnAbility::blowPS),
                                [](engine::Transform* parent) { return BuildParticleBurst(kBlowLook, true, parent); });
}

// ---- set-up -----------------------------------------------------------------------------------

void PusherBossPushAndSpawnAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    // Null when the owner is of another kind. Activate then completes at once and SpawnObjects
    // goes straight to its callback, so the turn is not held up.
    bossOwner = dynamic_cast<PusherBossEnemyScript*>(owner);
    // Any row unless the design limits it: the boss never stands in row 0.
    Range = GetValueOrDefault("Range", -1);
    spawnHealthPerTurn = GetValueOrDefault("SpawnHealthPerTurn", 0.0f);
    randomSpawnCount = GetValueOrDefault("RandomSpawnCount", 0);
    onActionSpawnCount = GetValueOrDefault("OnActionSpawnCount", 0);
    enragedSpawnCount = GetValueOrDefault("EnragedSpawnCount", 0);
    randomSpawnMult = GetValueOrDefault("RandomSpawnMult", 0.0f);
    onActionSpawnMult = GetValueOrDefault("OnActionSpawnMult", 0.0f);
    enragedSpawnMult = GetValueOrDefault("EnragedSpawnMult", 0.0f);
    spawnMinRow = GetValueOrDefault("SpawnMinRow", 0);
    spawnMaxRowOffset = GetValueOrDefault("SpawnMaxRowOffset", 0);

    // Cleared first, so a second Init does not keep entries of the earlier parameters. The default
    // enemy goes in even if no table names it: SpawnEnemies hands it to the weighted choice as the
    // default, and CreateOn refuses an id without base info.
    spawnedEnemyBaseInfo.clear();
    EnemyUtils::AddBaseInfoIfNotExists(spawnedEnemyBaseInfo, DefaultSpawningEnemy);
    spawnedRandomEnemies = WeightsOf(spawnedEnemyBaseInfo, Parameters, "Random");
    spawnedOnActionEnemies = WeightsOf(spawnedEnemyBaseInfo, Parameters, "OnAction");
    spawnedEnragedEnemies = WeightsOf(spawnedEnemyBaseInfo, Parameters, "Enraged");
    // The numbers in this table are amounts per crate kind, not weights. Its base info joins the
    // same map, so CreateOn serves crates and enemies alike.
    const engine::Dictionary* crates = SubDictionary(Parameters, "SpawnedCrates", "Base");
    spawnedCrates = crates ? EnemyUtils::GenerateEnemyBaseInfoWithCount(spawnedEnemyBaseInfo, *crates)
                           : EnemyUtils::WeightTable{};

    const CoreGameController* battle = owner ? BattleLink::Of(*owner) : nullptr;
    const StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    // Without a battle or a stage the firework position keeps the value it had.
    if (stage) {
        const engine::Vec2 centre = stage->GetStageBounds().Center();
        fireworkPosition = {centre.x, centre.y + kFireworkRise, 0};
    }
    // The bonus text is placed for the HUD camera and the firework for the board camera, so one
    // point is kept in two forms. If either camera is missing, both use the board position.
    const engine::Camera* hudCamera = ZVTool::GetHUDCamera();
    const engine::Camera* board = engine::Camera::Main();
    textPosition = hudCamera && board ? ZVTool::ConvertCameraPosition(fireworkPosition, *board, *hudCamera)
                                      : fireworkPosition;
}

// ---- the blow ---------------------------------------------------------------------------------

void PusherBossPushAndSpawnAbility::Activate() {
    CallActivateDelegate();
    PusherBossEnemyScript* boss = bossOwner;
    if (!boss || boss->IsDead) {
        Complete();
        return;
    }
    // Held until AttackComplete, so every way through the callbacks below that still finds the
    // ability has to end there.
    wait = boss->Wait();
    // Hit animations are switched off for the length of the blow, as they would replace the attack
    // animation; AttackComplete switches them on again.
    boss->AllowHitAnimation = false;
    const engine::Handle<PusherBossPushAndSpawnAbility> self(this);
    // Each step runs also when its animation is cut, and once only: the blow always ends.
    boss->PlayAnimation(ZVTool::GetEnumString(PusherBossEnemyAnim::AttackStart), PlayType::PlayOnce, 0, -1, true, 1,
                        AbilityCallbacks::OnceOnly([self] {
                            PusherBossPushAndSpawnAbility* ability = self.Get();
                            if (!ability) return;
                            ability->PushObjects();
                            // The delay equals the duration of the push tweens, so the boss starts
                            // its own move when the pushed objects have arrived.
                            ZVTool::ScheduleCallback(
                                PUSH_DURATION,
                                [self] {
                                    PusherBossPushAndSpawnAbility* pushed = self.Get();
                                    if (!pushed) return;
                                    // A boss that died during the push does not move, but the
                                    // attack is still completed, or the wait would stay held.
                                    if (PusherBossEnemyScript* mover = pushed->bossOwner; mover && !mover->IsDead)
                                        mover->RunMove([self] {
                                            if (PusherBossPushAndSpawnAbility* done = self.Get())
                                                done->AttackComplete();
                                        });
                                    else
                                        pushed->AttackComplete();
                                },
                                &ability->gameObject());
                        }));
    // Loops after the start animation while the push and the move run. SpawnObjects later replaces
    // it with the change back to idle.
    boss->QueueAnimation(ZVTool::GetEnumString(PusherBossEnemyAnim::AttackLoop), PlayType::Loop);
}

void PusherBossPushAndSpawnAbility::AttackComplete() {
    // Emptied after the release, so a second call cannot release the same wait twice.
    if (wait) {
        (*wait)();
        wait.reset();
    }
    if (bossOwner) bossOwner->AllowHitAnimation = true;
    Complete();
}

// Moves the objects in rows below the boss's row and records how many were pushed and how many of
// those matter little. The two counts stay in members because SpawnObjects reads them later in the
// turn.
void PusherBossPushAndSpawnAbility::PushObjects() {
    PusherBossEnemyScript* boss = bossOwner;
    CoreGameController* battle = boss ? BattleLink::Of(*boss) : nullptr;
    if (!battle) return;
    AudioController::PlaySound(SoundEnum::BossBlows);
    if (MainCameraScript* camera = MainCameraScript::instance())
        camera->ApplyCameraShakeDuration(kBlowShake, kBlowShakeDuration, 1, CameraShakeType::GrowThenShrink);
    // The gust goes once it has blown, rather than staying on the board until the battle ends.
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), std::string(blowPS),
                                                     boss->EnemyViewCenter() - engine::Vec3{0, 0, kBlowDepth},
                                                     kBlowLifetime);

    const std::vector<GridObject*> objects = battle->GetAllGridObjectsInOrder();
    // Handles rather than raw pointers: an object destroyed while the loop runs reads as null and
    // is skipped.
    std::vector<engine::Handle<GridObject>> ordered(objects.begin(), objects.end());
    // Starts at the full number and loses one for each object left in place. With 9 objects, of
    // which one is the boss, two are ground and one is a wall, 5 remain.
    gridObjectsToPush = int(ordered.size());
    nonEssentialCount = 0;
    const int bossRow = boss->BoardPosition().Row();
    for (const auto& held : ordered) {
        GridObject* object = held.Get();
        // The board's walls stay where they were built, as the floors do.
        if (!object || object == boss || GridObject::IsGroundLayer(object->Layer()) ||
            object->Layer() == GridLayer::Wall || object->BoardPosition().Row() >= bossRow) {
            --gridObjectsToPush;
            continue;
        }
        // Power-ups and enemies tagged as non-essential are pushed like the rest, but SpawnObjects
        // subtracts them. If 2 of 5 pushed objects are power-ups, 3 count.
        const auto* enemy = dynamic_cast<const EnemyScript*>(object);
        if ((enemy && enemy->Tags().contains(kNonEssential)) || dynamic_cast<const PowerUpScript*>(object))
            ++nonEssentialCount;
        bool collided = false;
        const ::BoardPosition end = EnemyUtils::GetEndPosition(*object, object->BoardPosition().Row(), collided, -1);
        // The board position changes at once while the view glides there during PUSH_DURATION.
        // Objects later in the list are therefore handled with the earlier ones already in their
        // new places.
        object->SetBoardPosition(end, false);
        ZVTool::MoveTo(&object->gameObject(), EnemyUtils::GetEndPositionMovementVector(end, *object), PUSH_DURATION,
                       engine::Ease::InOutQuint);
    }
}

// ---- summoning --------------------------------------------------------------------------------

PusherBossPushAndSpawnAbility::Situation PusherBossPushAndSpawnAbility::CurrentSituation() const {
    // The order is the priority: an enraged boss that has also used its action counts as enraged.
    // Without a boss the answer is Random.
    if (bossOwner && bossOwner->IsEnraged) return Situation::Enraged;
    if (bossOwner && bossOwner->HasUsedAction) return Situation::OnAction;
    return Situation::Random;
}

// Takes the base count of the situation and adds its multiplier times the share of health lost.
// With a count of 2, a multiplier of 4 and 30% health left, 4 * 0.7 = 2.8 rounds to 3, which gives
// 5. At full health the base count stands alone.
int PusherBossPushAndSpawnAbility::GetSpawnCount() const {
    int count = randomSpawnCount;
    float mult = randomSpawnMult;
    switch (CurrentSituation()) {
        case Situation::Enraged: count = enragedSpawnCount, mult = enragedSpawnMult; break;
        case Situation::OnAction: count = onActionSpawnCount, mult = onActionSpawnMult; break;
        case Situation::Random: break;
    }
    // The clamp keeps health above the maximum from lowering the count. A multiplier of 5 at half
    // health gives 2.5, which becomes 2 and not 3.
    const float missing = Owner ? std::clamp(1 - Owner->PercentHP(), 0.0f, 1.0f) : 0;
    // The default rounding mode sends halves to the even neighbour.
    return count + int(std::nearbyint(mult * missing));
}

// Picks by the same situation as GetSpawnCount, so number and table belong together. The reference
// is to a member that Init refills; don't keep it across an Init.
const EnemyUtils::WeightTable& PusherBossPushAndSpawnAbility::GetEnemyDict() const {
    switch (CurrentSituation()) {
        case Situation::Enraged: return spawnedEnragedEnemies;
        case Situation::OnAction: return spawnedOnActionEnemies;
        case Situation::Random: break;
    }
    return spawnedRandomEnemies;
}

// Brings the boss out of its attack loop first and chooses what to summon when that animation
// ends, so the choice uses the boss's state at that later moment. Call it after the push, whose
// counts it reads.
void PusherBossPushAndSpawnAbility::SpawnObjects(std::function<void()> onComplete) {
    PusherBossEnemyScript* boss = bossOwner;
    if (!boss) {
        if (onComplete) onComplete();
        return;
    }
    const engine::Handle<PusherBossPushAndSpawnAbility> self(this);
    boss->PlayAnimation(ZVTool::GetEnumString(PusherBossEnemyAnim::AttackToIdle), PlayType::PlayOnce, 0, -1, true, 1,
                        AbilityCallbacks::OnceOnly([self, onComplete = std::move(onComplete)] {
                            PusherBossPushAndSpawnAbility* ability = self.Get();
                            PusherBossEnemyScript* owner = ability ? ability->bossOwner : nullptr;
                            // The callback is captured by value, so it runs even if the ability
                            // itself is gone by now, and the caller is not left waiting.
                            if (!owner || owner->IsDead) {
                                if (onComplete) onComplete();
                                return;
                            }
                            // Rage comes first and brings enemies whatever was pushed. Otherwise a
                            // boss that has used its action drops crates when the blow moved
                            // nothing that counts: 3 pushed with 3 of them non-essential gives 0,
                            // which is below 1. Every other case brings enemies.
                            if (owner->IsEnraged) {
                                owner->PlayAttackReadyAnimation();
                                ability->SpawnEnemies(onComplete);
                            } else if (owner->HasUsedAction &&
                                       ability->gridObjectsToPush - ability->nonEssentialCount < 1) {
                                owner->PlayDefaultAnimation();
                                ability->SpawnCrates(onComplete);
                            } else {
                                owner->PlayDefaultAnimation();
                                ability->SpawnEnemies(onComplete);
                            }
                        }));
}

std::vector<StageCell*> PusherBossPushAndSpawnAbility::SpawnCells() const {
    const CoreGameController* battle = Owner ? BattleLink::Of(*Owner) : nullptr;
    const StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    if (!stage || !Owner) return {};
    // The upper row limit follows the boss: in row 8 with an offset of -2 it is 6.
    return stage->GetEmptyCells(GridObject::BlockingLayers(), spawnMinRow,
                                Owner->BoardPosition().Row() + spawnMaxRowOffset, 0, -1);
}

// Creates one enemy or crate at the boss's level. Callers must expect null, which comes back
// without a battle or for an id that Init did not put into the base info; the latter is also
// logged.
EnemyScript* PusherBossPushAndSpawnAbility::CreateOn(StageCell& cell, std::string_view id) {
    CoreGameController* battle = Owner ? BattleLink::Of(*Owner) : nullptr;
    if (!battle) return nullptr;
    const auto info = spawnedEnemyBaseInfo.find(id);
    if (info == spawnedEnemyBaseInfo.end()) {
        ZVDebug::LogError(std::string(id) + " was not in enemyBaseInfo", this);
        return nullptr;
    }
    return battle->CreateEnemy(cell.BoardPosition(), info->second, Owner->Level(), false, nullptr, nullptr,
                               CoreGameController::MAX_WAIT_TIME);
}

// Makes up to `count` enemies on random free cells. The count is a number of attempts: one that
// meets a filled cell, draws the empty id or fails to create is used up, so fewer may appear. With
// no free cells or a count of 0, DropEnemies just calls back.
void PusherBossPushAndSpawnAbility::SpawnEnemies(std::function<void()> onComplete) {
    std::vector<StageCell*> cells = SpawnCells();
    spawnedObjects.clear();
    const EnemyUtils::WeightTable& table = GetEnemyDict();
    const int count = GetSpawnCount();
    // Later summons are tougher: 0.1 per turn on turn 5 gives a health multiplier of 1.5. At 1 or
    // below no bonus is added.
    const float bonus = 1 + spawnHealthPerTurn * float(Owner ? Owner->TurnCount : 0);
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    std::vector<EnemyScript*> created;
    for (int attempt = 0; attempt < count && !cells.empty(); ++attempt) {
        const size_t index = size_t(random.Range(0, int(cells.size())));
        StageCell* cell = cells[index];
        // The list of cells was taken before this loop began creating, so a cell on it may have
        // been filled since.
        if (cell->GetAnyGridObject(GridObject::BlockingLayers())) continue;
        const std::string id = EnemyUtils::WeightedRandomChoice(table, DefaultSpawningEnemy);
        // A table can hold this id to leave some summons out. The cell stays in the list for the
        // next attempt.
        if (id == EnemyUtils::EmptySpawnId) continue;
        EnemyScript* enemy = CreateOn(*cell, id);
        if (!enemy) continue;
        if (bonus > 1) enemy->AddBonus(BonusType::HPMult, bonus);
        spawnedObjects.emplace_back(enemy);
        created.push_back(enemy);
        // The cell leaves the list after a successful creation, so no later draw picks it again.
        cells.erase(cells.begin() + std::ptrdiff_t(index));
    }
    DropEnemies(created, std::move(onComplete));
}

// Works through the crate table kind by kind with the same cell draw as SpawnEnemies, but without
// the health bonus. Kinds late in the table get nothing once the cells run out.
void PusherBossPushAndSpawnAbility::SpawnCrates(std::function<void()> onComplete) {
    std::vector<StageCell*> cells = SpawnCells();
    spawnedObjects.clear();
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    std::vector<EnemyScript*> created;
    for (const auto& [id, number] : spawnedCrates) {
        // Fractions round up: 1.2 gives two attempts, while 0 gives none.
        const int attempts = int(std::ceil(number));
        for (int attempt = 0; attempt < attempts && !cells.empty(); ++attempt) {
            const size_t index = size_t(random.Range(0, int(cells.size())));
            StageCell* cell = cells[index];
            if (cell->GetAnyGridObject(GridObject::BlockingLayers())) continue;
            EnemyScript* crate = CreateOn(*cell, id);
            if (!crate) continue;
            spawnedObjects.emplace_back(crate);
            created.push_back(crate);
            cells.erase(cells.begin() + std::ptrdiff_t(index));
        }
        if (cells.empty()) break;
    }
    // The bonus text and fireworks are left out when no crate could be placed.
    if (!created.empty()) SkillUtils::SpawnFireworks(std::string(kBonusEarned), textPosition, fireworkPosition);
    DropEnemies(created, std::move(onComplete));
}

// Calls back as soon as the fall has been started, not when the enemies land. DropRoutine takes a
// wait of its own to cover the fall.
void PusherBossPushAndSpawnAbility::DropEnemies(const std::vector<EnemyScript*>& enemies,
                                                std::function<void()> onComplete) {
    if (enemies.empty()) {
        if (onComplete) onComplete();
        return;
    }
    // The routine runs on after this call returns, so it gets its own list of handles instead of
    // the caller's vector.
    std::vector<engine::Handle<EnemyScript>> held(enemies.begin(), enemies.end());
    StartRoutine(DropRoutine(std::move(held)));
    if (onComplete) onComplete();
}

engine::Routine PusherBossPushAndSpawnAbility::DropRoutine(std::vector<engine::Handle<EnemyScript>> enemies) {
    // Shared with the tween callbacks, which may still fire after the routine has stopped waiting
    // and its locals are gone.
    auto arrived = std::make_shared<int>(0);
    std::optional<CoreGameController::WaitHandle> held;
    if (Owner) held = Owner->Wait();
    const CoreGameController* battle = Owner ? BattleLink::Of(*Owner) : nullptr;
    const StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    const float top = stage ? stage->GetStageBounds().y + stage->GetStageBounds().height : 0;
    for (const auto& handle : enemies) {
        EnemyScript* enemy = handle.Get();
        // An enemy that is already gone counts as landed; otherwise the loop below would wait for
        // it until the time limit.
        if (!enemy) {
            ++*arrived;
            continue;
        }
        // The place where the enemy was created is where it must land. Its view is lifted above
        // the stage's top edge and falls back to this height, while its board position stays
        // untouched.
        const engine::Vec3 rest = enemy->transform().Position();
        enemy->transform().SetPosition({rest.x, top + DROP_HEIGHT, rest.z});
        ZVTool::MoveToY(&enemy->gameObject(), rest.y, DROP_DURATION, engine::Ease::InExpo, {}, [handle, arrived] {
            ++*arrived;
            if (EnemyScript* landed = handle.Get()) landed->PlayEnterAnimation();
        });
    }
    float waited = 0;
    // An enemy removed during its fall may not report a landing, so the wait also ends at
    // DROP_MAX_WAIT. The release and the shake below follow in both cases.
    while (*arrived < int(enemies.size()) && waited < DROP_MAX_WAIT) {
        co_await engine::WaitSeconds(DROP_POLL);
        waited += DROP_POLL;
    }
    if (held) (*held)();
    MainCameraScript::ShakeMain(kDropShake);
}

// The numbers are worked out at the time of the call, so the shown count changes with the boss's
// health and situation.
std::vector<AbilityDisplayInfo> PusherBossPushAndSpawnAbility::GetAbilityDisplayInfos() const {
    const std::string prefix = std::string(kInfoPrefix) + GetClassName();
    std::vector<AbilityDisplayInfo> rows = {
        AbilityDisplayInfo::Make("iconCoreEnemySkillSpawn", LocalizationModel::GetLocalizedString(prefix + "1"), false,
                                 float(Cooldown)),
        AbilityDisplayInfo::Make(
            "iconCoreEnemySkillSpawn",
            LocalizationModel::GetFormattedString(prefix + "2", FormatSkillValueForDisplay(float(GetSpawnCount()), true)),
            false, 0)};
    if (spawnHealthPerTurn > 0) {
        // The row shows the bonus gathered so far and then the gain per turn: 0.05 per turn on
        // turn 4 passes 0.2 and 0.05.
        const float turns = float(Owner ? Owner->TurnCount : 0);
        rows.push_back(AbilityDisplayInfo::Make(
            "iconCoreEnemySkillSpawn",
            LocalizationModel::GetFormattedString(
                prefix + "3", FormatSkillValueAsPercentageForDisplay(spawnHealthPerTurn * turns, true, kPercentThreshold),
                FormatSkillValueAsPercentageForDisplay(spawnHealthPerTurn, true, kPercentThreshold)),
            false, 0));
    }
    return rows;
}

// ---- entrance ---------------------------------------------------------------------------------

void PusherBossEnterAbility::Activate() {
    CallActivateDelegate();
    PusherBossEnemyScript* boss = bossOwner;
    if (!boss || boss->IsDead) {
        Complete();
        return;
    }
    // Kept through the landing and released by a timer in OnEnterEndComplete, separately from the
    // completion of the ability.
    wait = boss->Wait();
    // Stays set through the whole entrance and is cleared when the change from roar to idle has
    // ended.
    boss->IsEntering = true;
    // The boss is already on the board but unseen; its view and UI come back together after
    // kEnterDelay, just before the entrance animation starts.
    if (boss->view) boss->view->gameObject().SetActive(false);
    if (EnemyUI* ui = boss->UI.Get()) ui->gameObject().SetActive(false);
    const engine::Handle<PusherBossEnterAbility> self(this);
    ZVTool::ScheduleCallback(
        kEnterDelay,
        [self] {
            PusherBossEnterAbility* ability = self.Get();
            PusherBossEnemyScript* owner = ability ? ability->bossOwner : nullptr;
            if (!owner) return;
            if (owner->view) owner->view->gameObject().SetActive(true);
            if (EnemyUI* ui = owner->UI.Get()) ui->gameObject().SetActive(true);
            owner->PlayAnimation(ZVTool::GetEnumString(PusherBossEnemyAnim::EnterStart), PlayType::PlayOnce, 0, -1,
                                 true, 1, AbilityCallbacks::OnceOnly([self] {
                                     if (PusherBossEnterAbility* entering = self.Get()) entering->OnEnterStartComplete();
                                 }));
        },
        &boss->gameObject());
}

// The landing. The first enemies are spawned here with an empty callback, so the entrance goes on
// without waiting for their fall.
void PusherBossEnterAbility::OnEnterStartComplete() {
    PusherBossEnemyScript* boss = bossOwner;
    if (!boss) return;
    AudioController::PlaySound(SoundEnum::BossEnters);
    MainCameraScript::ShakeMain(kLandingShake);
    SpawnEnemies({});
    const engine::Handle<PusherBossEnterAbility> self(this);
    boss->PlayAnimation(ZVTool::GetEnumString(PusherBossEnemyAnim::EnterEnd), PlayType::PlayOnce, 0, -1, true, 1,
                        AbilityCallbacks::OnceOnly([self] {
                            if (PusherBossEnterAbility* entering = self.Get()) entering->OnEnterEndComplete();
                        }));
}

// Starts the roar and sets three timers from the same moment: the banner, the release of the wait
// and the end of the roar. They don't trigger one another, so changing one delay leaves the others
// in place.
void PusherBossEnterAbility::OnEnterEndComplete() {
    PusherBossEnemyScript* boss = bossOwner;
    if (!boss) return;
    AudioController::PlaySound(SoundEnum::BossRoars);
    MainCameraScript::ShakeMain(kRoarShake);
    boss->PlayAnimation(ZVTool::GetEnumString(PusherBossEnemyAnim::RoarLoop), PlayType::Loop);
    const engine::Handle<PusherBossEnterAbility> self(this);
    // The timers are tied to the boss's game object, and each callback still checks its handle
    // because the ability may go separately.
    const engine::Object* cancelWith = &boss->gameObject();
    ZVTool::ScheduleCallback(
        kBannerDelay,
        [self] {
            PusherBossEnterAbility* ability = self.Get();
            PusherBossEnemyScript* owner = ability ? ability->bossOwner : nullptr;
            if (CoreGameController* battle = owner ? BattleLink::Of(*owner) : nullptr) battle->ShowBossFightBanner();
        },
        cancelWith);
    ZVTool::ScheduleCallback(
        ENTRANCE_WAIT_RELEASE,
        [self] {
            PusherBossEnterAbility* ability = self.Get();
            // Emptied after use, as in AttackComplete, so the wait is given back once.
            if (ability && ability->wait) {
                (*ability->wait)();
                ability->wait.reset();
            }
        },
        cancelWith);
    ZVTool::ScheduleCallback(
        ROAR_DURATION,
        [self] {
            PusherBossEnterAbility* ability = self.Get();
            PusherBossEnemyScript* owner = ability ? ability->bossOwner : nullptr;
            if (!owner) return;
            owner->PlayAnimation(ZVTool::GetEnumString(PusherBossEnemyAnim::RoarToIdle), PlayType::PlayOnce, 0, -1,
                                 true, 1, AbilityCallbacks::OnceOnly([self] {
                                     PusherBossEnterAbility* entered = self.Get();
                                     if (!entered) return;
                                     if (PusherBossEnemyScript* calm = entered->bossOwner) {
                                         calm->IsEntering = false;
                                         calm->PlayDefaultAnimation();
                                     }
                                     // Outside the check for the boss, so the ability completes
                                     // even if its owner pointer is null by then.
                                     entered->Complete();
                                 }));
        },
        cancelWith);
}
