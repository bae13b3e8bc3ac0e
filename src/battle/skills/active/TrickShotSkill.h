#pragma once
// The trick shot: one arrow flies from the hero through a chain of neighbouring enemies. The
// player picks the first enemy; while the finger hovers over enemies the skill shows the chain
// the arrow will take, and the chain shown is the chain flown. Hit k of the chain (k = 0 for
// the picked enemy) deals the skill damage of "DamageMult" + k x "DamageMultBonus"; a full
// chain, "TargetCount" bounces after the first hit, ends with the last hit's damage on up to
// "SpreadCount" enemies around the last one.
//
// A chain holds at most "TargetCount" + 1 enemies, each within one cell of the one before.
// Of 100 random chains the skill keeps one ending on a non-pawn with the most HP, and takes
// the longest of 100 more when that one is shorter. The chain of a first enemy is kept while
// the player looks, so it does not change under the finger; any damage to an enemy, any
// completed active skill, a player-turn start and the end of this use forget it.
//
// The hits land on the skill's clock, one per segment time of the arrow
// (TrickShotArrowAnimator), as callbacks tied to the battle root. An enemy that is dead or
// no longer targetable when its turn comes is passed over without a hit; it still uses up a
// bounce and raises the multiplier, and the use completes after the last living entry.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/active/ActiveSkill.h"

class TrickShotArrowAnimator;

/// The level text's values when the parameters lack them.
struct TrickShotDefaultValues {
    static constexpr int TargetCount = 4;
    static constexpr float DamageMultBonus = 0.1f;
};

class ActiveSkillTrickShot : public ActiveSkill {
public:
    static constexpr std::string_view Id = "ActiveSkillTrickShot";
    static constexpr const char* arrowAnimatorTemplate = "ParticleSystem/Heroes/ActiveSkills/TrickShotArrowAnimator";
    /// Random chains drawn per first enemy, by each of the two rules.
    static constexpr int ChainAttempts = 100;
    /// The segment time when the arrow cannot be shown.
    static constexpr float DefaultPathTravelTime = 0.3f;
    static constexpr float HitVolumeBase = 0.5f, HitPitchStep = 0.4f;

    using Chain = std::vector<engine::Handle<EnemyScript>>;

    void UnregisterHandlers() override;
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnTurnStartPlayer() override;
    std::string GetToolTipDesc() const override;
    /// The base test and at least one targetable enemy.
    bool CanUseActiveSkill() const override;
    void FireTargetingStartDelegate() override;
    void FireActiveSkillCompleteDelegate() override;
    /// The chain of the enemy under the target, kept for the rest of the look; a target that
    /// is no cell alone; an empty cell nothing.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* target) const override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// A chain from `enemy`: none for none, the enemy alone when it is not targetable.
    /// Draws from the gameplay generator.
    std::vector<EnemyScript*> GetEnemyTargets(EnemyScript* enemy) const;
    /// Which chain to keep, by the enemies at their ends: a non-pawn over a pawn, else the new
    /// one only when its last enemy has strictly more HP.
    static std::vector<ITarget*> CompareChain(const std::vector<ITarget*>& newChain,
                                              const std::vector<ITarget*>& currentChain);
    /// Forgets every kept chain.
    void ResetSavedTargeting() const;
    /// The damage of a hit with multiplier `mult`.
    float ChainDamage(float mult) const;
    /// Seconds between two hits: the arrow's segment time.
    float PathTravelTime() const;

    engine::Handle<TrickShotArrowAnimator> arrowAnimator;
    float currentDamageMult = 0;
    /// The chain of the current use, the last one shown; it shrinks as the arrow goes.
    mutable Chain allTargets;
    /// The entries still to be hit, in chain order; rebuilt after each hit.
    Chain validTargets;

protected:
    void Activate() override;

private:
    void OnPicked(const std::vector<ITarget*>& chosen);
    /// One hit of the chain on `current`, then the next one or the end of the use.
    void ChainTarget(engine::Handle<EnemyScript> current, float damage, int bouncesRemaining, Chain targetsHit);
    /// The final hit's splash around `last`.
    void Splash(EnemyScript& last, float damage);
    /// Schedules ChainTarget on `next` one segment time from now.
    void ScheduleHit(engine::Handle<EnemyScript> next, float damage, int bouncesRemaining, Chain targetsHit);
    TrickShotArrowAnimator* Animator();
    const Chain& SavedChain(EnemyScript* enemy) const;

    mutable std::vector<std::pair<engine::Handle<EnemyScript>, Chain>> savedEnemyChains;
    engine::Subscription enemyDamaged_, skillCompleted_;
};
