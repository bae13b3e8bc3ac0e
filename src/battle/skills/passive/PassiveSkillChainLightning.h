#pragma once
// The static charge: the passive counts the balls' crits ("CritActivationCount" of 1 or more)
// or, failing that, their hits on enemies ("CollisionActivationCount") during a player turn,
// and at the set count sends a bolt from its hero that jumps from enemy to enemy,
// "TargetCount" strikes at most, at random among the not yet struck enemies of the first
// one's kind (its id or base type; every pawn for a pawn). At most "MaxActivations" bolts a
// turn; the counts start again at every player turn, so no count outlives its turn.
//
// A bolt holds the turn through a battle wait handle until 0.1 s after its last strike. Its
// steps are callbacks owned by the skill, so none runs once the skill has gone. Counting
// follows the balls whether or not the passive rule has switched the skill off, as the
// design wants; a bad count ("MaxActivations" or "TargetCount" 0) disables it, logged.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"

class BallHitInfo;
class BallScript;

class PassiveSkillChainLightning final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillChainLightning";
    static constexpr float CHAIN_DELAY = 0.25f;
    static constexpr float END_SKILL_DELAY = 0.1f;
    static constexpr float CHAIN_MOVE_TIME = 0.015f;
    static constexpr float PITCH_SHIFT_MIN = 1, PITCH_SHIFT_MAX = 2;
    static constexpr float ImpactVolume = 0.6f;
    /// Seconds the trail lives; a bolt's flights are shorter.
    static constexpr float TrailLifetime = 5;
    static constexpr const char* explosionResource = "ParticleSystem/Heroes/Skills/ChainLightningExplosion";
    static constexpr const char* trailResource = "ParticleSystem/Heroes/Skills/ChainLightningTrail";
    static constexpr const char* fullScreenResource = "ParticleSystem/Heroes/Skills/ChainLightningScreenEffect";

    /// The PassiveSkill initialisation, then the counts, the screen effect and the counting
    /// subscription (see the note at the top).
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;
    void OnGameStart() override;
    /// The counts start again.
    void OnTurnStartPlayer() override;
    void OnTurnEndPlayer() override;

    /// One crit or hit on `enemy` toward the next bolt; the bolt goes at the count.
    void CommonHandler(EnemyScript* enemy);
    /// The candidates of a bolt whose first enemy is `enemy`, in the battle's enemy order. O(enemies).
    std::vector<EnemyScript*> GetEnemyTargets(EnemyScript* enemy) const;
    /// The impact's pitch with `bouncesRemaining` of `targetCount` jumps left: 1 toward 2.
    static float ImpactPitch(int bouncesRemaining, int targetCount);

    /// The crit, hit or bare text by the counting the parameters choose.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    int critActivationCount = 0;
    int collisionActivationCount = 0;
    int activationCount = 0;
    int maxActivations = 0;
    int currentActivations = 0;
    int currentBounceCount = 0;
    bool isDisabled = false;
    TargetFilter newFilter{{}, {"ImmuneAll", "Intangible", "NonEssential"}};

protected:
    void OnDestroy() override;

private:
    using EnemyList = std::vector<engine::Handle<EnemyScript>>;
    /// What one bolt carries from strike to strike.
    struct Bolt {
        float damage = 0;
        EnemyList struck;
        EnemyList candidates;
        engine::Handle<engine::GameObject> trail;
        CoreGameController::WaitHandle wait;
    };

    void TriggerPassiveEffect(EnemyScript* enemy);
    void ChainTarget(engine::Handle<EnemyScript> current, int bouncesRemaining, std::shared_ptr<Bolt> bolt);
    /// Drops the struck, the gone and the dead; whether a candidate is left.
    static bool KeepCandidates(Bolt& bolt);
    /// Flies the trail onto a random candidate from `from`, which is struck then.
    void JumpFrom(engine::Vec3 from, int bouncesRemaining, std::shared_ptr<Bolt> bolt);
    void Fly(const Bolt& bolt, engine::Vec3 from, engine::Vec3 to, std::function<void()> onArrive);
    void Release(std::shared_ptr<Bolt> bolt);
    /// The count on the hero's passive icon.
    void ShowOnIcon(bool active) const;

    engine::Handle<engine::GameObject> fullScreenPS;
    engine::Subscription countSubscription_;
};
