#pragma once
// The passives that lay damage-dealing effects at their own moments:
//
// PassiveSkillHuntersMark: every "Cooldown" player turns (-1 every turn, 0 never) it marks the
//   "TargetCount" strongest targetable enemies that carry no mark (never pawns or
//   non-essential ones; bosses only after every other enemy). A mark (HuntersMarkEffect.h)
//   gathers the damage its enemy takes and bursts once that reaches "DamageMax". A turn
//   without candidates does not use the marking up: the next turn tries again.
// PassiveSkillLivingBomb: at each player turn's start every enemy at or below
//   "HealthThreshold" of its HP gets a bomb (EnemyLivingBombEffect, SpreadingEffects.h) that
//   blasts the "Columns" x "Rows" ranges around it when it dies. Each enemy is bombed once while
//   it lives; the skill keeps handles of the enemies it bombed, never their names, so two
//   enemies that share a name are two enemies.
// PassiveSkillLightningConductor: each shot or aimer buff the owner gains charges it with a
//   lightning conductor (LightningConductorEffect.h) for "Duration" turns.
//
// Switched off (the owner dead, stunned, asleep or silenced), none of them lays anything new;
// what was laid stays until it ends. The skills hold the enemies they marked or bombed only by
// handle, so an enemy that dies first leaves nothing behind in them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"

class EnemyScript;

/// Registers the mark, bomb, conductor, kill, ball and pawn passive classes.
void RegisterMarkAndKillSkillClasses();

/// Shows `owner`'s passive badge active and pulses it, staying active, each time `effect`
/// fires; the pulses stop when the returned subscription goes.
engine::Subscription ShowBadgeWhileEffectFires(HeroScript* owner, Effect& effect);

class PassiveSkillHuntersMark final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillHuntersMark";
    /// Design defaults, for the data's authors; the skill reads its parameters only.
    struct HuntersMarkDefaultValues {
        static constexpr float BaseDamageMult = 1, DamageMult = 1.25f, MaxDamageMult = 30;
        static constexpr int Cooldown = 2, TargetCount = 2, Duration = 1;
    };

    /// The PassiveSkill initialisation, in force from the start with no turn counted, the
    /// enemy filter and the badge.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// Counts the turn while in force and marks on every "Cooldown"th.
    void OnTurnStartPlayer() override;

    /// The enemies a marking picks now, in the order it marks them: unmarked ones passing the
    /// filter, non-bosses first, then by current HP (highest first), equals in a
    /// gameplay-random order. O(enemies log enemies).
    std::vector<EnemyScript*> Candidates() const;
    int CurrentTurnCount() const { return currentTurnCount; }

    /// "SKILL_DESC_PassiveSkillHuntersMark": {0} TargetCount, {1} Duration, {2} the damage that
    /// sets a mark off, {3} the burst's damage (DamageMultBonus x the crit rate).
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    /// Counting restarts: the next turn is the second of the cycle.
    void PutEffectInForce() override { currentTurnCount = 1; }

private:
    bool IsMarkingTurn() const;
    void MarkEnemies();
    void Mark(EnemyScript& enemy);

    int currentTurnCount = 0;
    TargetFilter enemyFilter;
};

class PassiveSkillLivingBomb final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillLivingBomb";

    /// The PassiveSkill initialisation, the badge and the bomb's "Duration", "Columns" and
    /// "Rows".
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override { ApplyPassiveEffect(); }
    /// While in force: a bomb on every weakened enemy without one.
    void OnTurnStartPlayer() override;
    /// The destroyed enemy leaves the bombed list.
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;

    /// Whether `enemy` is at or below the threshold of its HP; false for an enemy without HP.
    bool IsWeakened(const EnemyScript& enemy) const;
    /// Whether the skill has bombed `enemy` and it still lives.
    bool HasBombed(const EnemyScript* enemy) const;

    /// "SKILL_DESC_PassiveSkillLivingBomb": {0} HealthThreshold in percent, {1} Duration, {2} the
    /// blast's damage, {3} 2 x Columns + 1, {4} 2 x Rows + 1.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

private:
    /// Plants a bomb on `enemy` unless it may not carry one or has had one; true when planted.
    bool TryBomb(EnemyScript& enemy);

    engine::Dictionary bombParams;
    std::vector<engine::Handle<EnemyScript>> enemiesWithEffect;
};

class PassiveSkillLightningConductor final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillLightningConductor";

    /// The PassiveSkill initialisation, the badge and the owner's effect events.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;
    void OnGameStart() override { ApplyPassiveEffect(); }

    /// Whether `effect` is a shot or aimer buff (ShotEffect or AimerEffect, subclasses too).
    static bool IsShotOrAimerEffect(const Effect* effect);
    /// The newest conductor this skill charged, while it lasts.
    Effect* ConductorEffect() const { return conductorEffect.Get(); }

    /// "SKILL_DESC_PassiveSkillLightningConductor": {0} Duration, {1} the strike's damage,
    /// {2} TargetCount.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

private:
    void OnOwnerEffectAdded(Effect* effect);
    void OnOwnerEffectRemoved(Effect* effect);

    engine::Handle<Effect> conductorEffect;
    engine::Subscription conductorActivated_;
    std::vector<engine::Subscription> ownerSubscriptions_;
};
