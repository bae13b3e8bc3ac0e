#pragma once
// The targeted strikes: active skills that strike chosen enemies by their own rules.
//
// - ActiveSkillAssassinate: ice crushers close in on a chosen enemy from every empty cell
//   around it; each open neighbour adds "DamageMultBonus" to the hit, and an enemy standing
//   wholly alone takes "IsolationDamageMult" times the whole. Positions beyond the board
//   count as open when every neighbour that exists is empty.
// - ActiveSkillBarrage: "WaveCount" volleys of arrows fly up a band of "Columns" columns
//   centred on a chosen cell; each arrow climbs its column cell by cell and hits the first
//   enemy it can affect (untargetable ones too, intangible or dead ones never). The use ends
//   when the last arrow is gone: every arrow counted at the start is ended exactly once.
// - ActiveSkillBounty: marks the chosen enemy and the "TargetCount" healthiest unmarked ones
//   with a hunter's mark (HuntersMarkEffect.h), then an arrow volley hits every marked enemy.
//
// Each opens the targeting view's pick in Activate; the use starts when the pick arrives.

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/TargetFilter.h"
#include "src/foundation/CharacterTags.h"

class Effect;
class HeroData;
class IceCrush;

class ActiveSkillAssassinate : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillAssassinate";
    struct Tags {
        static constexpr const char* IsolationDamageMult = "IsolationDamageMult";
    };

    /// What one strike on an enemy amounts to, from the cells around it.
    struct Opening {
        /// Positions around the footprint: (W + 2) x (H + 2) - W x H.
        int ringSize = 0;
        /// The open positions the hit counts.
        int open = 0;
        bool isolated = false;
        /// Rows from the row above the enemy down, columns from the one to its left: true at
        /// each empty neighbouring cell.
        std::vector<std::vector<bool>> attackGrid;
    };

    /// ActiveSkill::Init, then "IsolationDamageMult" and the hidden ice crush.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    bool IsValidTarget(ITarget* target) const override;
    bool CanUseActiveSkill() const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The cells around `enemy` as the hit counts them. O(ring).
    static Opening ReadOpening(const EnemyScript& enemy);
    /// The hit on an enemy with that opening.
    float StrikeDamage(const Opening& opening) const;

    float isolationDamageMult = 1;

protected:
    void Activate() override;
    void OnDestroy() override;

private:
    void Strike(const StrikeSkills::TargetList& chosen);
    void Hit(const engine::Handle<EnemyScript>& target, float damage);

    engine::Handle<engine::GameObject> iceCrushObject_;
    engine::Handle<IceCrush> iceCrushScript_;
};

class ActiveSkillBarrage : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillBarrage";
    static constexpr const char* ArrowTemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillBarrage/BarrageArrow";
    static constexpr const char* ArrowHitTemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillBarrage/BarrageHit";
    static constexpr float TIME_BETWEEN_VOLLEYS = 0.05f;       ///< seconds between two arrows
    static constexpr float ARROW_CELL_TRAVEL_DURATION = 0.1f;  ///< an arrow's flight per cell
    static constexpr float CELL_COLLISION_OFFSET = 0.3f;       ///< an arrow stops this far below a cell
    static constexpr float BACK_WALL_COLLISION_OFFSET = 0.5f;  ///< and this far above the top cell
    static constexpr float ARROW_DEVIATION = 0.2f;  ///< greatest sideways spread of a start

    /// ActiveSkill::Init, then the half width of the band and the board's bottom centre.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The band's reach: in each of its columns the lowest enemy and the cells below it, or
    /// the whole column without one. O(band x rows).
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The band's first column and the column after its last, inside the board, for a target
    /// in `column`.
    std::pair<int, int> Band(int column) const;

    int halfDistance = 0;
    ::BoardPosition bottomCentreBoardPosition;
    TargetFilter intangibleFilter{{}, {std::string(EnemyTags::Intangible)}};
    /// Arrows of the current use not yet ended.
    int arrowsSpawned = 0;

protected:
    void Activate() override;

private:
    void Strike(const StrikeSkills::TargetList& chosen);
    static engine::Routine SpawnWaves(ActiveSkillBarrage* self, int first, int end);
    void SpawnArrow(int column);
    void ArrowStep(const engine::Handle<engine::GameObject>& arrow, int column, int row);
    void EndArrow(engine::GameObject* arrow);
};

class ActiveSkillBounty : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillBounty";
    static constexpr const char* HuntersMarkAttackTemplatePath = "ParticleSystem/Heroes/ActiveSkills/HuntersMarkAttack";

    /// ActiveSkill::Init, then the filter of the enemies it marks.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// Every marked enemy and the target's, for a target with an enemy; else the target.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* target) const override;
    bool CanUseActiveSkill() const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The targetable enemies without pawns.
    TargetFilter enemyFilter;

protected:
    void Activate() override;

private:
    void Strike(const StrikeSkills::TargetList& chosen);
    /// Lays a new mark on `enemy` in place of `replaced` (or none), which passes on its id.
    void Mark(EnemyScript& enemy, Effect* replaced);
    /// The volley over the marked enemies, then the completion.
    void ShootVolley(const std::vector<EnemyScript*>& marked);
};
