#pragma once
// Passive skills that answer battle events with damage or debuffs:
// - PassiveSkillCloneError: a ball that breaks on its durability splashes damage onto up to
//   "TargetCount" enemies around the cell nearest it.
// - PassiveSkillDamageOnHit: an enemy ability that hurts the owner is answered with damage and
//   a damage-taken debuff, or, when that damage kills the attacker, with a heal.
// - PassiveSkillDebuffOnKillAndEvade: standing evasion for the owner; a ball kill may weaken
//   the enemies around the victim, each enemy once per battle.
// - PassiveSkillDifficultTerrain: an enemy moved two cells or more since the last check is hit
//   by a bursting mushroom. The board's own advance, which every enemy takes alike in the enemy
//   turn's move, is no movement of the enemy's: only the cells beyond it count.
//
// The two that fly projectiles or play mushrooms hold one battle wait handle for all of them,
// released when the last lands, so the turn goes on once the damage is dealt.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"

class BallScript;
class EnemyScript;

/// Registers the classes of this file.
void RegisterReactionSkillClasses();

class PassiveSkillCloneError final : public StandingPassiveSkill {
public:
    static constexpr std::string_view PS_PATH_HIT = "ParticleSystem/Heroes/Skills/PassiveSkillCloneError/CloneErrorHit";

    /// The PassiveSkill initialisation and the badge.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnBallsReady() override;
    void OnAdditionalBallsReady() override;
    void UnregisterHandlers() override;

    /// Cells reached around the ball's cell for a square `areaX` wide: (areaX - 1) / 2, at
    /// least 0.
    static int Reach(int areaX);

    /// {0} the base damage factor in percent, {1} "TargetCount", {2} and {3} "AreaX".
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

private:
    void Follow(const std::vector<BallScript*>& balls);
    void OnBallDestroyed(BallScript* ball);

    std::vector<engine::Subscription> ballSubscriptions_;
};

class PassiveSkillDamageOnHit final : public PassiveSkill {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;

    /// The fixed English sentences of the keys present.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override { damagedSubscription_ = {}; }

private:
    void OnOwnerDamaged(const SourcePtr& source);

    engine::Dictionary debuffParams;
    engine::Subscription damagedSubscription_;
};

class PassiveSkillDebuffOnKillAndEvade final : public StandingPassiveSkill {
public:
    static constexpr std::string_view ImpactPath =
        "ParticleSystem/Heroes/Skills/PassiveSkillDebuffOnKillAndEvade/PaS_DebuffImpact";
    static constexpr float EvasionTable[10] = {0.05f, 0.06f, 0.07f, 0.07f, 0.08f, 0.09f, 0.09f, 0.12f, 0.15f, 0.15f};
    static constexpr float DebuffTable[10] = {0.1f, 0.1f, 0.1f, 0.15f, 0.15f, 0.15f, 0.2f, 0.2f, 0.2f, 0.2f};
    static constexpr float DurationTable[10] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2};

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;

    float EvadeChance() const;
    float DamageMultReduction() const;

    /// {0} "DamageMultReduction", {1} "EvadeChance" as a whole number.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// Evasion for levels 1 to 4 and 6 to 8, the reduction for 5, the turns for 9; empty (and
    /// logged outside 1 .. 10) otherwise.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override { evasionBuff.RemoveAll(); }

private:
    void Weaken(EnemyScript* enemy);

    std::shared_ptr<HeroSkillSource> skillSource;
    engine::Dictionary evasionParams;
    engine::Dictionary debuffParams;
    float debuffChance = 0.2f;
    SkillEffects evasionBuff;
    EnemyHandleSet weakened;
};

class PassiveSkillDifficultTerrain final : public PassiveSkill {
public:
    static constexpr int MAX_MOVEMENT_RANGE = 2;
    static constexpr std::string_view BurstPath = "ParticleSystem/Heroes/Skills/PassiveSkillDifficultTerrain/PSDifficultTerrain";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnTurnEndEnemy() override;
    void OnEnemySpawned(EnemyScript* enemy) override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;
    void UnregisterHandlers() override;

    /// The cells `enemy` moved since the last check that counted it.
    int MovedCells(const EnemyScript* enemy) const;

    /// {0} the skill damage text.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

private:
    /// Springs a mushroom under every enemy moved far enough; `turnEnd` forgets all movement,
    /// otherwise only that of the enemies it sprang for.
    void Check(bool turnEnd);
    void OnShroomDone(const engine::Handle<EnemyScript>& enemy, engine::Vec3 centre, float damage);

    struct Moved {
        engine::Handle<EnemyScript> enemy;
        int cells = 0;
        engine::Subscription subscription;
    };
    std::vector<Moved> movement;
    int pendingShrooms = 0;
    CoreGameController::WaitHandle wait_;
    engine::Subscription skillCompleteSubscription_;
    /// Between the enemies' actions and the end of their move: the rows the board advances.
    bool boardAdvancing = false;
    std::vector<engine::Subscription> advanceSubscriptions_;
};
