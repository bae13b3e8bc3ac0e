#pragma once
// The charging bull boss's action and entrance.
//
// The action is a charge: the bull runs straight down its column to below row 0 while its
// board position steps down a row at a time, each step killing or destroying what its
// footprint meets in its new lowest row (bosses are spared). At the bottom it strikes the hero
// in front of it (its footprint widened by "ColumnRange" columns on each side), then leaps
// back to the row below its own height from the top and lands there. When no free place is
// left in that row it lands on one all the same and crushes the enemies it lands on, bosses
// included. The owner's wait handle holds the enemy phase from Activate to Complete, and the
// bull shows no hit animation meanwhile.
//
// Each charge's steps are entered once: a callback of an earlier charge, or one that comes
// again, finds the charge past its step and does nothing, so a charge completes exactly once.
//
// The entrance (its own class, reading the same keys) hides the bull for the boss lead-in,
// then plays its arrival, its roar and the boss-fight banner, holding the battle until shortly
// after the roar begins.
//
// Parameters: "ColumnRange" (1), "StatusEffect" (None), "StatusDuration" (0), "EffectMult"
// (0: with ArcherAcid, the acid's "Damage" is the bull's current damage x this), "AttackPS"
// (the strike effect's name under "ParticleSystem/Enemies/BossEffects/"), with those of the
// attack base.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/model/EffectType.h"

class ChargingBullEnemyScript;
class StageCell;
class StageScript;

class ChargingBullBossActionAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "ChargingBullBossActionAbility";
    static constexpr float JUMPING_Z_POS = -32;
    static constexpr float CHARGE_DURATION = 0.5f;
    /// How far below row 0's cell the charge's run ends.
    static constexpr float CHARGE_OVERRUN = 1.5f;
    static constexpr std::string_view AttackPSFolder = "ParticleSystem/Enemies/BossEffects/";

    /// The base's, the owner as the bull, the keys, the board and its row count.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Off cooldown.
    bool CanActivate() override;
    /// The charge; on an owner that is no bull, nothing but a completion.
    void Activate() override;
    /// The base's, then the wait handle goes, IsActivated clears and hit animations return.
    void Complete() override;
    /// The strike on the hero in front of the bull.
    Action GetOnHitAction() override;
    /// The damage row, the charge row (strike width, cooldown) and the status row, if any.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The bull's current damage x EffectMult.
    float GetDotDamage() const;
    /// The columns the strike reaches: the footprint widened by ColumnRange on each side.
    int StrikeWidth() const;

    bool IsActivated = false;
    int columnRange = 1;
    int statusDuration = 0;
    ::EffectType statusEffect = ::EffectType::None;
    float effectMult = 0;
    std::string attackPS;

protected:
    ChargingBullEnemyScript* bossOwner = nullptr;
    StageScript* currentStage = nullptr;
    float offsetPositionZ = 0;
    /// The owner's wait handle, from the activation to its completion.
    CoreGameController::WaitHandle wait;

private:
    enum class Step { Idle, Charging, Returning, Leaping };
    /// Moves to `next` when the charge `of` stands at `expected`.
    bool Enter(int of, Step expected, Step next);
    /// One row down: what the footprint meets there is killed or destroyed, bosses spared.
    void StepDown();
    /// The strike, then the leap to the return row.
    void MoveBackUp();
    void Land();
    /// The return row's cells the bull's footprint fits from, without a boss on them.
    std::vector<StageCell*> ReturnCandidates() const;

    Step step = Step::Idle;
    int charge = 0;
    int stepsLeft = 0;
    float stepInterval = 0;
    /// Where the charge started, for the strike's columns.
    int chargeColumn = 0;
    ::BoardPosition landing;
    std::vector<engine::Handle<EnemyScript>> enemiesToKillOnLanding;
};

class ChargingBullBossEnterAbility : public ChargingBullBossActionAbility {
public:
    static constexpr std::string_view ClassName = "ChargingBullBossEnterAbility";
    /// Seconds from the roar's start to the release of the battle.
    static constexpr float ROAR_RELEASE_DELAY = 1.05f;
    /// Seconds from the roar's start to its closing animation.
    static constexpr float ROAR_DURATION = 2.6f;

    /// The entrance; its own cooldown does not hold it back.
    bool CanActivate() override { return true; }
    void Activate() override;
    /// The entrance lists no rows.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override { return {}; }

private:
    void Arrive();
    void Roar();
};

/// Registers the bull's abilities; the central list calls it once.
void RegisterChargingBullAbilities();
