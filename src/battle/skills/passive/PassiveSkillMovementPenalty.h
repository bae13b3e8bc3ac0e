#pragma once
// PassiveSkillEnemyMovementPenalty punishes enemies for being moved in the player's turn: each
// move of a watched enemy (a push, a pull, a toss, by any hero's skill) adds the cells it
// travelled to that enemy's displacement, capped at "DisplacementMax". A tenth of a second
// after its last move, once the owner's own active skills have completed and no totem is
// acting, the enemy takes one skill hit of ("DisplacementMult" x displacement + 1) x the skill
// damage, and its displacement starts again from 0.
//
// While a hit is pending the skill holds one battle wait handle for the enemy, so the turn
// does not move on before the damage lands. Every path lets it go: the hit, an enemy that is
// gone or untargetable by then, the enemy's destruction, the enemy turn's start and the
// skill's own end. The wait for the owner's skills and the totems gives up after the battle's
// wait cap, so a count left unbalanced never holds a hit (or the battle) for good.
//
// Moves are not counted during the enemy turn, nor while the owner is dead, stunned, asleep
// or silenced. Enemies are watched from their spawn; "NonEssential" ones never.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/skills/passive/PassiveSkill.h"

class EnemyScript;
class GridObject;

class PassiveSkillEnemyMovementPenalty final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillEnemyMovementPenalty";
    static constexpr const char* DAMAGE_PS_PATH = "ParticleSystem/Enemies/Death/EnemyExitPS";
    /// Seconds between an enemy's last move and its hit.
    static constexpr float HitDelay = 0.1f;
    static constexpr float ParticleLife = 2;

    /// The PassiveSkill initialisation, the badge, "DisplacementMax" and "DisplacementMult";
    /// a "DisplacementMax" of 0 logs "Damage from displacement is disabled" (every hit then
    /// deals the plain skill damage).
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The base's handlers, then the owner's active skill uses, completions and cancels and
    /// the totems' runs.
    void RegisterHandlers() override;
    void UnregisterHandlers() override;

    void OnTurnStartPlayer() override { activeSkillCount = 0; }
    void OnTurnEndPlayer() override { activeSkillCount = 0; }
    /// Drops every pending hit and releases its wait.
    void OnTurnStartEnemy() override { ClearDicts(); }
    /// Starts watching the enemy's moves, unless it is "NonEssential".
    void OnEnemySpawned(EnemyScript* enemy) override;
    /// Forgets the enemy: its pending hit, its displacement, its wait and its watch.
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;

    /// The base rule, and only in the player's turn.
    bool CanCountMoves() const;

    /// ("{0}") the plain hit, ("{1}") the damage per counted cell and ("{2}") the largest hit,
    /// in "SKILL_DESC_PassiveSkillEnemyMovementPenalty2".
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The displacement counted for `enemy` and not yet turned into a hit (0 when none).
    int Displacement(const EnemyScript* enemy) const;
    /// Whether a wait handle is held for `enemy`'s pending hit.
    bool HoldsWaitFor(const EnemyScript* enemy) const;
    /// The wait handles held now, of every enemy.
    size_t HeldWaits() const;
    bool IsWatching(const EnemyScript* enemy) const;

    float displacementMult = 0;
    int displacementMax = 0;
    int activeSkillCount = 0;
    int totemsActive = 0;

protected:
    void OnDestroy() override;

private:
    /// One watched enemy. The key only names it; the handle says whether it still exists.
    struct Watched {
        const EnemyScript* key = nullptr;
        engine::Handle<EnemyScript> enemy;
        engine::Subscription moved;
        bool counted = false;  ///< has a displacement entry
        int displacement = 0;
        CoreGameController::WaitHandle wait;
        engine::RoutineHandle routine;
    };

    Watched* Find(const EnemyScript* key);
    const Watched* Find(const EnemyScript* key) const;
    void BoardPositionChangedHandler(const EnemyScript* key, ::BoardPosition oldPosition, ::BoardPosition newPosition);
    /// The pending hit of one enemy, after the delay and the wait for skills and totems.
    static engine::Routine DamageRoutine(PassiveSkillEnemyMovementPenalty* self, const EnemyScript* key);
    bool HoldsHitsBack() const { return activeSkillCount > 0 || totemsActive > 0; }
    void LandHit(const EnemyScript* key);
    /// Stops every pending hit, releases every wait and drops every displacement.
    void ClearDicts();
    void PulseBadge();

    std::vector<Watched> watched;
    std::vector<engine::Subscription> battleSubscriptions;
    engine::RoutineHandle pulseRoutine;
};
