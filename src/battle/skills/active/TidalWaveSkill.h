#pragma once
// The tidal wave runs up the board from the hero side. The player picks a cell; its column is
// the wave's middle. Row by row, TIDAL_WAVE_ROW_DELAY apart, the wave splashes three cells of
// the row (the middle cell and two arms that spread one column per row and fold back off the
// board's sides), floods them with water and hits the enemies in them: each enemy once per
// row, with the sum of what its cells gathered. The hit is the skill damage of "DamageMult";
// an enemy that already stood in water (laid before this row; a cell the row lists again
// does not count the row's own water) and is submerged takes the skill damage of
// "DamageMultBonus" on top. The wave comes again at each of the next player-turn starts while
// "Duration" lasts: one use makes max(1, "Duration") waves, each laying water that lasts the
// waves still to come.
//
// The wave of the use completes the skill. A later wave holds the turn start as a phase
// listener (TurnPhaseController) and a persistent effect, and reports when its last row is
// done; a turn start with no wave left answers at once and leaves, so the phase never waits.
// The rows run as a routine of the skill, so they stop with it and with the battle.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/controller/PhaseController.h"
#include "src/battle/skills/active/ActiveSkill.h"

class StageCell;

class ActiveSkillTidalWave : public ActiveSkill, public IHeroSkillPhaseListener, public AutoRegisterToPhaseController {
public:
    static constexpr std::string_view Id = "ActiveSkillTidalWave";
    static constexpr const char* tidalWaveParticle = "ParticleSystem/Heroes/ActiveSkills/TidalWaveExplosion";
    static constexpr float TIDAL_WAVE_ROW_DELAY = 0.25f;
    static constexpr float SplashPitchMin = 0.75f, SplashPitchMax = 1.5f;
    static constexpr std::string_view ImmuneAllTag = "ImmuneAll", NonEssentialTag = "NonEssential";

    /// The base, then the board's extent: rows 0 to maxRow - 1 (maxRow = min(rows - 1,
    /// "Distance")) and the last column.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    std::string GetToolTipDesc() const override;
    /// Every cell the wave through the target's column splashes; none without a target.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// A board cell below row maxRow.
    bool IsValidTarget(ITarget* target) const override;
    std::optional<std::vector<TurnPhases>> PhasesToActivateOn() override;
    /// The turn-start wave, while waves are left.
    void PhaseActivation(TurnPhases phase, const PhaseExtraParams& extraParams) override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The column folded back onto columns 0 .. maxColumn off either side; 0 on a board of
    /// one column (or none).
    int GetDiagonalColumnBounce(int column) const;
    /// The arm, middle and arm columns of `row` for the wave's middle column.
    std::vector<int> GetRowColumns(int row, int middle) const;
    /// The cells of those columns in `row`, in that order; the same cell may come twice.
    std::vector<StageCell*> GetRowStageCells(int row, int middle) const;

    int maxRow = 0;
    int maxColumn = 0;
    /// Waves still to come, counting the one under way.
    int remainingTurns = 0;
    ::BoardPosition targetPos;
    /// The wave's hit: the skill damage of "DamageMult", fixed at the pick.
    float currentDamage = 0;
    /// The extra hit on a submerged enemy that stood in old water.
    float bonusDamage = 0;
    engine::Dictionary waterTerrainParameters;

protected:
    void Activate() override;

private:
    void OnPicked(const std::vector<ITarget*>& chosen);
    /// The rows of one wave; `ofTheUse` for the wave the pick makes.
    static engine::Routine SpawnTidalWave(ActiveSkillTidalWave* self, bool ofTheUse);
    void SplashRow(int row);
    void AddEnemyDamage(EnemyScript* enemy, float damage);
    void DamageEnemies();
    void MeasureBoard();
    void LeavePlayerTurnStart();

    std::vector<std::pair<engine::Handle<EnemyScript>, float>> enemyDamageAmounts;
};
