#pragma once
// The molten rain: the player picks a cell, the skill marks a zone of "AreaX" x "AreaY" cells
// around it (moved inward until it fits the board) and "TargetCount" comets fall on the best
// enemies of the zone. The zone keeps burning: each of the next "Duration" player turns starts
// with another volley on the same zone, and each turn end in between sets "SpreadCount"
// enemies of the whole board that do not burn yet on fire (MoltenBurn).
//
// Four bonuses ride on the count of "Human" heroes, which the skill fixes at 4 at the battle
// start, so all are live from then on, used or not: the spread of the burn (1); fireballs from
// an enemy a comet kills and from any burning enemy that dies (2); an extra hit on a burning
// enemy struck by a ball or a hero skill (3, the burn's own source, so it never chains); and a
// burning enemy's death takes "CooldownReduction" turns off the slowest active skill (4).
//
// A volley counts its comets and fireballs in flight and reports once the last has landed: the
// volley of the use completes the use, a later one ends the persistent effect and reports its
// turn phase. A volley with nothing to strike reports 0.1 s later, so no wait outlasts it.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/battle/controller/PhaseController.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"
#include "src/model/HeroSkillDescriptionLookup.h"

class EnemyScript;
class HeroData;
class StageCell;

class ActiveSkillMoltenRain : public ActiveSkill,
                              public IHeroSkillPhaseListener,
                              public AutoRegisterToPhaseController {
public:
    static constexpr const char* Id = "ActiveSkillMoltenRain";
    static constexpr const char* cloudsPath = "ParticleSystem/Heroes/Skills/ActiveSkillMoltenRain/Clouds";
    static constexpr const char* cometPath = "ParticleSystem/Heroes/Skills/ActiveSkillMoltenRain/MoltenRainComet";
    static constexpr const char* flameOnHitPath =
        "ParticleSystem/Heroes/Skills/ActiveSkillMoltenRain/OnFireBurningLingerIgnite";
    static constexpr const char* fieldBurnPath = "ParticleSystem/Heroes/Skills/ActiveSkillMoltenRain/FireAoe";
    static constexpr const char* spreadFireTrailPath =
        "ParticleSystem/Heroes/Skills/ActiveSkillMoltenRain/FireballTrailSmall";
    static constexpr const char* cometExplosionPath = "ParticleSystem/Heroes/Skills/ActiveSkillMoltenRain/CometExplosion";
    static constexpr const char* screenDimmerPath = "ParticleSystem/Heroes/Skills/ActiveSkillMoltenRain/ScreenDimmer";
    /// The look of the burn the rain leaves on an enemy (the effects view shows it).
    static constexpr const char* enemyFireLingerPath =
        "ParticleSystem/Heroes/Skills/ActiveSkillMoltenRain/EnemyFireLinger";

    static constexpr const char* PerTagBonusTargetTag = "Human";
    static constexpr const char* MOLTEN_RAIN_HOURGLASS = "HourglassMoltenRain";
    static constexpr engine::Vec3 screenDimmerZPos{0, 0, -25};
    static constexpr engine::Vec3 cloudsYOffset{0, 1.333f, 0};
    static constexpr int DOT_DURATION = 3;
    static constexpr float DOT_DAMAGE_MULT = 0.5f, SPREAD_DAMAGE_MULT = 0.75f;
    static constexpr float TIME_BETWEEN_COMETS = 0.2f, TIME_BETWEEN_PROJECTILES = 0.2f;
    static constexpr float FALLING_COMET_SOUND_WAIT_DURATION = 0.5f, PROJECTILE_TRAVEL_TIME = 0.8f;
    static constexpr float SMALL_FIREBALL_SCALE = 0.65f, COMET_SCALE = 1.25f, EXPLOSION_Z_POS = -2;
    static constexpr float DESTROY_COMET_DURATION = 1.5f, DESTROY_CLOUD_DURATION = 5;
    static constexpr float ATTACK_WAIT_COMPLETE_TIME = 0.1f, EXPLOSION_LIFETIME = 2, FLAME_LIFETIME = 2;
    static constexpr float LOWER_RANDOM_PITCH = 0.8f, UPPER_RANDOM_PITCH = 1.1f;
    static constexpr float MINIMUM_AUDIO_PAUSE = 0.1f, COOLDOWN_AUDIO_PAUSE = 0.05f;
    /// The tiers' thresholds of the hero tag count, and the count the skill fixes.
    static constexpr int LEVEL_1 = 1, LEVEL_2 = 2, LEVEL_3 = 3, LEVEL_4 = 4, FixedHumanTagCount = 4;

    // ---- life cycle ----

    /// ActiveSkill::Init, then the zone's half sizes, the comet filter and the clean-up at
    /// each completed wave.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// Fixes the tier count at 4 and subscribes the damage hook, and the kill hook from tier 2.
    void ApplyHeroTagCount() override;
    /// The base removals, then the damage, kill and wave hooks.
    void UnregisterHandlers() override;
    /// One turn less of burning; the zone's show ends at 0, else the burn spreads (tier 1).
    void OnTurnEnd() override;

    // ---- the turn phase ----

    std::optional<std::vector<TurnPhases>> PhasesToActivateOn() override { return {{TurnPhases::PlayerTurnStart}}; }
    /// The volley of a player turn while the zone burns; once it no longer does, the skill
    /// leaves the phase.
    void PhaseActivation(TurnPhases phase, const PhaseExtraParams& extraParams) override;

    // ---- targeting ----

    /// Every cell can be picked.
    bool IsValidTarget(ITarget* /*target*/) const override { return true; }
    /// The enemies and cells of the zone the target would give, untargetable ones shown too.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// The zone's frame once clamped to the board; the base frame without a board position.
    CellSelectorProperties GetCellSelectorProperties(ITarget* target) const override;
    /// The first and last column (row) of the zone around the target, inside the board; (0, 0)
    /// without a board position.
    std::pair<int, int> GetColumnSpan(ITarget* target) const;
    std::pair<int, int> GetRowSpan(ITarget* target) const;

    // ---- texts ----

    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    static std::optional<HeroSkillPerTagBonusLocalizationInfo> GetSkillPerTagBonusLocalizationInfo(
        const engine::Dictionary& parameters, int skillLevel, const HeroData* heroData, const HeroScript* heroScript);

    /// The enemy carries a Burn or a MoltenBurn.
    static bool HasBurnEffect(const EnemyScript* enemy);

    // ---- state ----

    /// The zone; empty until the first use.
    std::vector<engine::Handle<StageCell>> cells;
    engine::Handle<StageCell> targetCell;
    /// Turns the zone still burns: "Duration" + 1 at a use, one less at each turn end.
    int remainingTurns = 0;
    /// The tier count: 0 until the battle starts, then 4.
    int humanTagCount = 0;
    int columnRange = 0, rowRange = 0;
    /// Comets and fireballs launched and not landed; never below 0.
    int fireballsCurrentlyActive = 0;
    /// A volley is under way and its completion is still to be reported.
    bool isFiringComet = false;
    /// Targetable enemies, "Untargetable" ones left out.
    TargetFilter enemyFilter;

protected:
    void Activate() override;

private:
    void OnPicked(const std::vector<ITarget*>& chosen);
    /// The volley on the zone.
    void FireComets();
    /// The zone's cells whose enemy may be struck, best first, "TargetCount" at most.
    std::vector<StageCell*> AttackCells(float damage) const;
    void CometImpact(const engine::Handle<StageCell>& cell, const engine::Handle<engine::GameObject>& comet,
                     float damage);
    /// After every comet and fireball landing: the last landing of a volley reports it.
    void IndividualAttackComplete();
    void ReportVolleyComplete();
    /// Fireballs from `from` to the nearest living enemies (tier 2).
    void FireRandomProjectiles(engine::Vec3 from);
    void TriggerOnEnemyDamaged(EnemyScript* enemy, const SourcePtr& source);
    void OnEnemyKilledHandler(EnemyScript* enemy);
    void SpreadBurn();
    void FadeAndDestroyPSs();
    void DestroyFieldBurnGO(engine::GameObject* visual);
    /// The battle's root, which the delayed calls of the volley are tied to; null outside one.
    engine::GameObject* BattleRoot() const;
    /// The damage of `multiplier` of this skill for its owner.
    float Damage(float multiplier) const;

    engine::Handle<engine::GameObject> fieldBurnGO_, cloudsGO_, screenDimmer_;
    engine::Subscription damagedSubscription_, killedSubscription_, waveSubscription_;
};

/// Registers the molten rain with its descriptions; the skill catalogue calls it once.
void RegisterMoltenRainSkillClasses();
