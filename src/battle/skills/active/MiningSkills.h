#pragma once
// The satchel skills: the player taps a cell below the top row, a pattern of cells around it
// receives plain satchels ("MiningCharge") and the tapped cell one special satchel.
// - ActiveSkillMiningCharge: a row line of "SpawnObjectExplosive" cells, clipped at the
//   board's edges; the special one is the big satchel (a 5 x 5 blast).
// - ActiveSkillMagicSatchel: a column line, never reaching the top row; its special satchel
//   also buffs the heroes' damage ("Amount") when it blows.
// - ActiveSkillTrapSatchel: a diagonal cross of arm "Distance", at most
//   "SpawnObjectExplosive" + 1 cells; its special satchel leaves the enemies it hits weaker
//   and more vulnerable ("DamageMultBonus", "DamageTakenMult").
//
// An occupied cell of the pattern is replaced by the closest free cell below the top row not
// used yet; a plain satchel standing in the pattern (not on the tapped cell) is turned special
// where it stands, without a drop and without blowing. The use completes when every chosen
// cell has settled: a dropped satchel when it lands, a turned one the frame after, a refused
// one at once. Satchels blow when they die and die when their fuse runs out (BomberEnemies.h).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/model/EnemyBaseInfo.h"

class HeroSkillBaseInfo;
class StageCell;
class StageScript;

class ActiveSkillMiningCharge : public ActiveSkill {
public:
    static constexpr const char* MINING_CHARGE_ENEMY_ID = "MiningCharge";
    static constexpr const char* SATCHEL_TRANSFORM_TEMPLATE_PATH = "ParticleSystem/Enemies/Death/SatchelTransform";
    static constexpr int AREA_X = 3, AREA_Y = 3, DURATION = 3, BIG_BOOM_EXTRA_RANGE = 2;
    static constexpr float HP_MULT = 0.2f;
    /// Seconds a dropped satchel may take to land before the battle stops waiting for it.
    static constexpr float MaxCreateWait = 5;

    /// The base Init, the satchel kinds (HP x 0.2) and their parameters.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The special parameters without the drop, for satchels turned in place.
    void OnGameStart() override;
    /// "SKILL_TOOLTIP_<id>" with the pattern's length and the short damage, for the three.
    std::string GetToolTipDesc() const override;
    /// The base conditions and a free cell somewhere.
    bool CanUseActiveSkill() const override;
    /// The cells that receive satchels were `target` tapped; in order, the tapped cell's own
    /// choice among them.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// Any cell below the top row, occupied or not.
    bool IsValidTarget(ITarget* target) const override;
    /// The pattern's frame; the plain frame without a board position.
    CellSelectorProperties GetCellSelectorProperties(ITarget* target) const override;
    /// The kind the tapped cell receives.
    virtual std::string specialSatchelEnemyId() const { return "BigBoomSatchel"; }
    /// The row line's first and last columns around `target`, clipped at the edges.
    std::pair<int, int> GetColumnSpan(ITarget* target) const;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    std::optional<EnemyBaseInfo> enemyBaseInfo;
    std::optional<EnemyBaseInfo> specialEnemyBaseInfo;
    engine::Dictionary createdEnemyParameters;
    engine::Dictionary specialEnemyParameters;
    engine::Dictionary noLandingEnemyParameters;
    /// Cells of the current use still to settle.
    int numEnemiesToCreate = 0;

protected:
    /// The pick of one cell.
    void Activate() override;
    /// The cells of the pattern around the tapped position, before any replacement.
    virtual std::vector<StageCell*> PatternCells(BoardPosition tapped) const;
    /// A line reserves its free cells first; the cross does not, and replaces its cells in the
    /// top row as well.
    virtual bool IsLinePattern() const { return true; }
    /// The frame of the pattern around a tapped position.
    virtual CellSelectorProperties PatternFrame(BoardPosition tapped) const;

private:
    /// The cells chosen for `tapped` and which of them takes the special satchel.
    std::vector<StageCell*> ChooseCells(BoardPosition tapped, StageCell** special) const;
    void OnCellSelected(const std::vector<ITarget*>& targets);
    void SpawnCompleteHandler();
    void BuildNoLandingParameters();
    /// The frame after the plain satchel went, the special one where it stood.
    static engine::Routine CreateEnemy(engine::Handle<ActiveSkillMiningCharge> self, BoardPosition position);

    std::vector<engine::Subscription> landings_;
};

class ActiveSkillMagicSatchel : public ActiveSkillMiningCharge {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    std::string specialSatchelEnemyId() const override { return "MagicSatchel"; }
    /// The column line's first and last rows, never the top row.
    std::pair<int, int> GetRowSpan(ITarget* target) const;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    std::vector<StageCell*> PatternCells(BoardPosition tapped) const override;
    CellSelectorProperties PatternFrame(BoardPosition tapped) const override;
};

class ActiveSkillTrapSatchel : public ActiveSkillMiningCharge {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    std::string specialSatchelEnemyId() const override { return "TrapSatchel"; }

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    std::vector<StageCell*> PatternCells(BoardPosition tapped) const override;
    bool IsLinePattern() const override { return false; }
    CellSelectorProperties PatternFrame(BoardPosition tapped) const override;
};

/// Registers the satchel, machine and graveyard skills with the effects only they create.
void RegisterMiningSkillClasses();
/// Registers the looks of their visuals; each run calls it.
void RegisterMiningSkillTemplates();
