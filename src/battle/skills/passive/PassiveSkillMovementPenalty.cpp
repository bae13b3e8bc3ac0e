/*
 * Keeps one entry per spawned enemy in `watched` and turns that enemy's moves in the player's turn
 * into a single delayed hit. The entry's subscription feeds BoardPositionChangedHandler, which
 * adds to the displacement, takes a battle wait and restarts DamageRoutine; the routine ends in
 * LandHit, which spends the displacement and lets the wait go. Battle events keep two shared
 * counters, of the owner's running skills and of acting totems, that DamageRoutine polls before it
 * hits. Entries are passed around by enemy key and looked up again after each delay, because the
 * vector may have moved or dropped them meanwhile.
 */
#include "src/battle/skills/passive/PassiveSkillMovementPenalty.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/time/Time.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

namespace {

constexpr const char* kNonEssential = "NonEssential";
constexpr float kLowPitch = 0.98f, kHighPitch = 1.02f;

float ValueOf(const engine::Dictionary& parameters, std::string_view key, float fallback) {
    return ZVTool::GetValueOrDefault(key, parameters, fallback);
}

}  // namespace

void PassiveSkillEnemyMovementPenalty::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    displacementMax = GetParameter("DisplacementMax", 0);
    displacementMult = GetParameter("DisplacementMult", 0.0f);
    if (displacementMax == 0) ZVDebug::LogError("Damage from displacement is disabled");
}

void PassiveSkillEnemyMovementPenalty::RegisterHandlers() {
    PassiveSkill::RegisterHandlers();
    if (!CoreGameInstance) return;
    BattleEvents& events = CoreGameInstance->Events();
    battleSubscriptions.push_back(events.OnActiveSkillUsed.Subscribe([this](HeroScript* hero, ActiveSkill*) {
        if (Owner && hero == Owner) ++activeSkillCount;
    }));
    // Cancelling and completing both end a use. The turn hooks set the count to 0, so an end that
    // arrives after such a reset must not take it below: at -1 the next use would bring it only to
    // 0 and hits would not wait for that skill.
    for (auto* finished : {&events.OnActiveSkillCancelled, &events.OnActiveSkillComplete})
        battleSubscriptions.push_back(finished->Subscribe([this](HeroScript* hero, ActiveSkill*) {
            if (Owner && hero == Owner) activeSkillCount = std::max(0, activeSkillCount - 1);
        }));
    // Totems are counted whoever set them off, unlike the active skills, which count for the owner
    // alone.
    battleSubscriptions.push_back(events.OnTotemUsed.Subscribe([this](Effect*) { ++totemsActive; }));
    battleSubscriptions.push_back(
        events.OnTotemComplete.Subscribe([this](Effect*) { totemsActive = std::max(0, totemsActive - 1); }));
}

void PassiveSkillEnemyMovementPenalty::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    battleSubscriptions.clear();
}

bool PassiveSkillEnemyMovementPenalty::CanCountMoves() const {
    return CanUsePassiveSkill() && CoreGameInstance &&
           CoreGameInstance->State().CurrentTurnType == CoreGameController::TurnType::PlayerTurn;
}

// Compares addresses and never dereferences the key, so it may be asked about an enemy that is
// gone. The result points into the vector and holds only until an entry is added or erased.
PassiveSkillEnemyMovementPenalty::Watched* PassiveSkillEnemyMovementPenalty::Find(const EnemyScript* key) {
    for (Watched& each : watched)
        if (each.key == key) return &each;
    return nullptr;
}

const PassiveSkillEnemyMovementPenalty::Watched* PassiveSkillEnemyMovementPenalty::Find(const EnemyScript* key) const {
    for (const Watched& each : watched)
        if (each.key == key) return &each;
    return nullptr;
}

// A second spawn event for a watched enemy is ignored; another entry would count each of its moves
// twice.
void PassiveSkillEnemyMovementPenalty::OnEnemySpawned(EnemyScript* enemy) {
    if (!enemy || enemy->Tags().contains(kNonEssential) || Find(enemy)) return;
    // An enemy gone without its destruction event leaves nothing pending: its routine has
    // released its wait (or will, finding it gone).
    std::erase_if(watched, [](const Watched& each) { return !each.enemy && !each.wait; });
    Watched& entry = watched.emplace_back();
    entry.key = enemy;
    entry.enemy = engine::Handle<EnemyScript>(enemy);
    // The handler captures the key and not the entry, whose address changes when the vector grows.
    entry.moved = enemy->OnBoardPositionChanged.Subscribe(
        [this, key = static_cast<const EnemyScript*>(enemy)](GridObject*, ::BoardPosition from, ::BoardPosition to) {
            BoardPositionChangedHandler(key, from, to);
        });
}

// The pointer serves for comparison only. The routine is stopped before its wait is released, so
// no hit is left to land for the erased entry.
void PassiveSkillEnemyMovementPenalty::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr&) {
    const auto found = std::find_if(watched.begin(), watched.end(), [enemy](const Watched& each) { return each.key == enemy; });
    if (found == watched.end()) return;
    StopRoutine(found->routine);
    WaitTable::Release(found->wait);
    watched.erase(found);  // the subscription goes with the entry
}

// Adds the step to what earlier moves left, up to the cap: with a cap of 5, a displacement of 4
// and a move of 3 cells give 5. A negative cap works as 0.
void PassiveSkillEnemyMovementPenalty::BoardPositionChangedHandler(const EnemyScript* key, ::BoardPosition oldPosition,
                                                                   ::BoardPosition newPosition) {
    if (!CanCountMoves()) return;
    // Rows and columns are added, so a diagonal step counts as two cells: from row 2, column 3 to
    // row 4, column 2 is 2 + 1 = 3.
    const int distance =
        std::abs(oldPosition.Row() - newPosition.Row()) + std::abs(oldPosition.Column() - newPosition.Column());
    if (distance == 0) return;
    Watched* entry = Find(key);
    if (!entry) return;
    // The whole step is taken even for an enemy the move has killed: its routine, finding it
    // gone or dead, lets the wait go, so no path leaves the battle held.
    entry->displacement = std::min(entry->displacement + distance, std::max(displacementMax, 0));
    // Kept apart from the displacement, which stays 0 under a cap of 0; LandHit tests this flag,
    // so such a move still earns its hit.
    entry->counted = true;
    WaitTable::Release(entry->wait);
    entry->wait = CoreGameInstance->Wait();
    // Restarting the routine starts the delay anew, so several moves in quick succession end in
    // one hit for their sum.
    StopRoutine(entry->routine);
    entry->routine = StartRoutine(DamageRoutine(this, key));
}

engine::Routine PassiveSkillEnemyMovementPenalty::DamageRoutine(PassiveSkillEnemyMovementPenalty* self,
                                                                const EnemyScript* key) {
    co_await engine::WaitSeconds(HitDelay);
    // The owner's own skill may still be moving enemies, a totem may still be acting: the hit
    // waits for them, at most as long as the battle waits for anything.
    float held = 0;
    // Both counters are read again each frame, and the time limit runs from the end of the hit
    // delay.
    while (self->HoldsHitsBack() && held < CoreGameController::MAX_WAIT_TIME) {
        co_await engine::WaitFrames(1);
        held += engine::Time::Current().DeltaTime();
    }
    self->LandHit(key);
}

void PassiveSkillEnemyMovementPenalty::LandHit(const EnemyScript* key) {
    Watched* entry = Find(key);
    if (!entry) return;
    // The calling routine is at its last step, so the entry stops referring to it before anything
    // else happens.
    entry->routine = {};
    EnemyScript* enemy = entry->enemy.Get();
    if (!enemy || enemy->IsDead || !entry->counted || !entry->wait || !SkillUtils::IsTargetableEnemy(enemy) ||
        enemy->Tags().contains(kNonEssential)) {
        // The displacement stays: a later counted move in this turn adds to it.
        WaitTable::Release(entry->wait);
        return;
    }
    // With a displacementMult of 0.5 and 3 cells the factor is 0.5 x 3 + 1 = 2.5; with no
    // displacement it is 1, the plain skill damage.
    const float damage = (displacementMult * float(entry->displacement) + 1) *
                         HeroSkill::GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
    // Cleared before the damage, so a move made during that call counts from 0 and is not wiped
    // afterwards.
    entry->displacement = 0;
    // The hit may end the enemy, and its destruction event forgets the entry: nothing of it is
    // read after the damage.
    CoreGameController::WaitHandle wait = std::exchange(entry->wait, {});
    // Read while the enemy surely exists; the particles below need the point even if the damage
    // ends it.
    const engine::Vec3 at = SkillUtils::GetEffectPoint(*enemy);
    enemy->Damage({.amount = damage, .source = Source});
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, DAMAGE_PS_PATH, at, ParticleLife);
    AudioManager::PlayRandomPitchSound(SoundEnum::SkullBash, AudioGroup::SFX, 1, kLowPitch, kHighPitch);
    // Released after the damage and its effects, so the battle is held until then. The entry gave
    // this handle up above, so its destruction event cannot release it a second time.
    if (wait) wait();
    PulseBadge();
}

void PassiveSkillEnemyMovementPenalty::PulseBadge() {
    // Hits of one frame give one pulse.
    StopRoutine(pulseRoutine);
    // The skill is passed as a parameter because a coroutine copies its parameters into its frame,
    // while a capture would be lost with the temporary lambda at the first wait.
    pulseRoutine = StartRoutine([](PassiveSkillEnemyMovementPenalty* self) -> engine::Routine {
        co_await engine::WaitFrames(1);
        if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(self->Owner)) badge->Pulse(true);
    }(this));
}

// Entries and their move subscriptions stay, so the same enemies are still watched in the next
// player turn.
void PassiveSkillEnemyMovementPenalty::ClearDicts() {
    // A released wait may let the battle step on: the table is not walked meanwhile.
    std::vector<CoreGameController::WaitHandle> held;
    for (Watched& each : watched) {
        StopRoutine(each.routine);
        each.routine = {};
        if (each.wait) held.push_back(std::exchange(each.wait, {}));
        each.displacement = 0;
        each.counted = false;
    }
    for (CoreGameController::WaitHandle& wait : held) wait();
}

// The waits are released while the entries still hold them; clearing the table then ends the move
// subscriptions, whose handlers use this object.
void PassiveSkillEnemyMovementPenalty::OnDestroy() {
    ClearDicts();
    watched.clear();
    PassiveSkill::OnDestroy();
}

int PassiveSkillEnemyMovementPenalty::Displacement(const EnemyScript* enemy) const {
    const Watched* entry = Find(enemy);
    return entry ? entry->displacement : 0;
}

bool PassiveSkillEnemyMovementPenalty::HoldsWaitFor(const EnemyScript* enemy) const {
    const Watched* entry = Find(enemy);
    return entry && entry->wait;
}

size_t PassiveSkillEnemyMovementPenalty::HeldWaits() const {
    return size_t(std::count_if(watched.begin(), watched.end(), [](const Watched& each) { return bool(each.wait); }));
}

bool PassiveSkillEnemyMovementPenalty::IsWatching(const EnemyScript* enemy) const { return Find(enemy) != nullptr; }

// The three amounts differ only in their base multiplier. With a base of 2, 0.5 per cell and a cap
// of 4 they are 2, 1 and (0.5 x 4 + 1) x 2 = 6, the plain hit plus four cells.
std::string PassiveSkillEnemyMovementPenalty::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                     const HeroData* heroData,
                                                                     const HeroScript* heroScript) {
    const float base = ValueOf(parameters, "BaseDamageMult", 1);
    const float mult = ValueOf(parameters, "DamageMult", 1);
    const float growth = ValueOf(parameters, "GrowthRate", ServerVarsModel::SkillGrowthRate);
    const float perCell = ValueOf(parameters, "DisplacementMult", 0);
    const float cap = ValueOf(parameters, "DisplacementMax", 0);
    const auto amount = [&](float baseMult) {
        return HeroSkill::GetFormattedSkillDamageAmount(baseMult, mult, growth, heroData, heroScript, false);
    };
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillEnemyMovementPenalty2", amount(base),
                                                 amount(perCell * base), amount((perCell * cap + 1) * base));
}
