#pragma once
// Two small damage skills.
//
// - ActiveSkillPointBlankShot: no pick. "WaveCount" waves of arrows fly up the "Columns"
//   columns in front of the hero, one per column and wave, each climbing cell by cell up to
//   row "Rows" - 1 and striking the first enemy it can affect (intangible ones it passes).
//   The damage falls off with the row: 1 - "FalloffMult" x (row / "FalloffRange", whole
//   division), never below "FalloffMin". With "Pushback" a struck 1 x 1 enemy slides back
//   over the free cells behind it. Every arrow counted at the start ends exactly once (a
//   column without a cell counts as ended at once), so the use always completes.
// - ActiveSkillPop: the player picks an enemy (no pawn) whose health, cut to its whole part,
//   is at most the skill damage of "DestroyDamageMult"; two seconds later it dies and
//   max(1, "ManaRecover") mana orbs fly from it to the mana bar, 0.3 s apart. The use
//   completes when the last orb lands, or at once when the enemy is gone before it dies.

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"
#include "src/foundation/CharacterTags.h"

class ActiveSkillPointBlankShot : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillPointBlankShot";
    struct Tags {
        static constexpr const char* FalloffRange = "FalloffRange";
        static constexpr const char* FalloffMin = "FalloffMin";
        static constexpr const char* Pushback = "Pushback";
        static constexpr const char* FalloffMult = "FalloffMult";
    };
    static constexpr const char* arrowResource = "ParticleSystem/Heroes/Skills/ActiveSkillPointBlankShot/Arrow";
    static constexpr const char* arrowHitResource = "ParticleSystem/Heroes/Skills/ActiveSkillPointBlankShot/Hit";
    static constexpr float TIME_BETWEEN_VOLLEYS = 0.05f;
    static constexpr float ARROW_CELL_TRAVEL_DURATION = 0.05f;
    static constexpr float ENEMY_CELL_TRAVEL_DURATION = 0.075f;
    static constexpr float CELL_COLLISION_OFFSET = 0.3f;
    static constexpr float BACK_WALL_COLLISION_OFFSET = 0.5f;
    static constexpr float ARROW_DEVIATION = 0.1f;

    /// The share of the damage an arrow striking in `row` deals. O(1).
    static float FalloffFactor(int row, float falloffMult, int falloffRange, float falloffMin);

    /// ActiveSkill::Init, then the falloff keys, the pushback and the last row.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The base test and an enemy in range.
    bool CanUseActiveSkill() const override;
    /// The preview: the band's cells up to the first enemy of each column.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The column range of a shot from where the hero stands now.
    void SetColumns();
    bool IsEnemyInRange();

    int halfDistance = 0;
    int arrowsSpawned = 0;
    float falloffMult = 1;
    float falloffMin = 1;
    int falloffRange = 1;
    bool pushback = false;
    int ownerColumn = 0, minColumn = 0, maxColumn = 0;
    int maxRow = 0;
    TargetFilter intangibleFilter{{}, {std::string(EnemyTags::Intangible)}};

protected:
    void Activate() override;
    void OnDestroy() override;

private:
    void BeginShot();
    static engine::Routine SpawnWaves(ActiveSkillPointBlankShot* self);
    void SpawnArrow(int column);
    void ArrowStep(const engine::Handle<engine::GameObject>& arrow, int column, int row);
    void HitEnemy(EnemyScript& enemy, int row);
    void DestroyArrow(engine::GameObject* arrow);

    engine::RoutineHandle spawnWavesCoroutine_;
};

class ActiveSkillPop : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillPop";
    static constexpr const char* ps_ImpactTemplate = "ParticleSystem/Heroes/ActiveSkills/DirectDamage";
    static constexpr float KILL_DELAY = 2;
    static constexpr float ORB_INTERVAL = 0.3f;
    static constexpr float ORB_FLIGHT = 0.5f;

    /// ActiveSkill::Init, then the filter.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    bool CanUseActiveSkill() const override;
    /// An enemy, no pawn, with whole HP at most the threshold.
    bool IsValidTarget(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The skill damage of "DestroyDamageMult": the health at or below which an enemy pops.
    float Threshold() const;

    TargetFilter targetFilter;

protected:
    void Activate() override;

private:
    void Pop(const std::vector<ITarget*>& chosen);
    static engine::Routine SendOrbs(ActiveSkillPop* self, engine::Vec3 from);
};
