#pragma once
// PassiveSkillFieryFallout answers every completed active skill, of any hero, with a volley of
// fireballs: "TargetCount" of them rise from the heroes' launch line one after another and
// arc onto the enemies with the most HP (equal HP in a gameplay-random order), each dealing
// the skill damage. A landed fireball bounces with the chance "ActivationChance" into
// "SpreadCount" more, aimed at the enemies nearest the cell it hit, as long as its chain is
// shorter than "MaxBounces".
//
// The skill is a listener of the skill-complete phase (SkillPhaseController): the next
// listener of that phase runs, and the battle goes on, only once the last fireball of the
// volley and of its bounces has landed. Distances between enemies are counted in board cells,
// whatever the cameras show. A fireball that cannot fly lands at once, so a volley always
// reports its end.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/controller/PhaseController.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"

class EnemyScript;

/// The fireball looks, registered with the skill's class.
void RegisterFieryFalloutTemplates();

class PassiveSkillFieryFallout final : public PassiveSkill, public IHeroSkillPhaseListener {
public:
    static constexpr std::string_view Id = "PassiveSkillFieryFallout";
    static constexpr const char* EXPLODE_PATH = "ParticleSystem/Heroes/Skills/PassiveSkillFieryFallout/Explode";
    static constexpr const char* SPAWN_PATH = "ParticleSystem/Heroes/Skills/PassiveSkillFieryFallout/Spawn";
    static constexpr const char* TRAIL_PATH = "ParticleSystem/Heroes/Skills/PassiveSkillFieryFallout/Trail";
    static constexpr float PROJECTILE_DELAY = 0.2f;
    static constexpr float PROJECTILE_DURATION = 0.8f;
    static constexpr float BEZIER_CURVE_HEIGHT = 5;
    static constexpr float ATTACK_WAIT_COMPLETE_TIME = 0.1f;
    static constexpr float LOWER_RANDOM_PITCH = 0.8f, UPPER_RANDOM_PITCH = 1.1f;
    static constexpr float SoundPause = 0.05f;
    static constexpr float ParticleLife = 2;
    /// Camera trauma of a landing.
    static constexpr float LandingShake = 0.1f;

    /// The PassiveSkill initialisation, "MaxBounces" and the badge.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// In force from the battle's start (unless the rule holds it off), and a listener of the
    /// skill-complete phase.
    void OnGameStart() override;
    /// The base's removals, then the phase's.
    void UnregisterHandlers() override;

    std::optional<std::vector<TurnPhases>> PhasesToActivateOn() override;
    /// A volley when in force and handed a hero and a skill; else completed at once.
    void PhaseActivation(TurnPhases phase, const PhaseExtraParams& extraParams) override;

    /// "SKILL_DESC_PassiveSkillFieryFallout": {0} "TargetCount", {1} the skill damage, {2}
    /// "ActivationChance" in percent.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// Fireballs scheduled or flying and not yet landed.
    int FireballsCurrentlyActive() const { return fireballsCurrentlyActive; }
    /// Fireballs launched since the battle's start, bounces included.
    int FireballsLaunched() const { return fireballsLaunched; }

    int maxBounces = 0;
    TargetFilter enemyFilter;

private:
    struct Fireball {
        engine::Vec3 start{}, end{};
        engine::Handle<EnemyScript> target;
        /// Where the target stood when the fireball was aimed: the cell it lands on.
        ::BoardPosition targetCell;
        /// The width of the enemy it bounced from; 1 for a fireball of the volley.
        float bouncedFromWidth = 1;
        float damage = 0;
        int chainLength = 1;
    };

    void TriggerOnActiveSkillComplete();
    /// A fireball from `start` to `enemy`'s centre, launched `delay` seconds from now.
    void ScheduleFireball(engine::Vec3 start, EnemyScript& enemy, float damage, int chainLength, float bouncedFromWidth,
                          float delay);
    void Launch(const Fireball& fireball);
    void Land(const Fireball& fireball);
    void TriggerBonusProjectilesOnChance(const Fireball& landed);
    void FireBonusProjectiles(const Fireball& landed);
    void IndividualAttackComplete();
    void ReportCompleted();
    /// The living enemies passing the filter.
    std::vector<EnemyScript*> Candidates() const;

    int fireballsCurrentlyActive = 0;
    int fireballsLaunched = 0;
    bool volleyRunning = false;
};
