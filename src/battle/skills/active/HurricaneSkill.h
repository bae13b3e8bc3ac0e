#pragma once
// ActiveSkillHurricane: a whirlwind runs up the hero's column from row 0 to row "Rows" - 1
// in two seconds and blows every blocking object of that stretch out of the column, each to
// the nearest free place beside it (a search alternating left and right by row), else to a
// random free cell off the stretch and below the top row. The board changes at once; each
// view waits for the whirlwind to reach its row, shakes meanwhile, then flies spinning to its
// new cell. No damage, no effect; used at once, it completes two seconds after the wind
// starts.

#include <string>
#include <unordered_set>

#include "engine/core/Math.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/skills/active/ActiveSkill.h"

class GridObject;
class StageScript;

class ActiveSkillHurricane : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillHurricane";
    static constexpr const char* PS_PATH = "ParticleSystem/Heroes/Skills/ActiveSkillHurricane/ActiveSkillHurricane";
    /// Seconds the whirlwind takes over the swept stretch, and from its start to completion.
    static constexpr float HURRICANE_CELL_TRAVEL_DURATION = 2.0f;
    static constexpr float FlightTime = 0.6f, MaxTilt = 10;
    static constexpr int zPos = -30, zBlockPos = -35;
    static constexpr int randomRotationMultipliers[4] = {-3, -2, 2, 3};

    /// The base test, and an enemy stands in the swept stretch of the hero's column.
    bool CanUseActiveSkill() const override;
    /// The stretch's cells of the target's column.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// Row offset k for the sign s: 0, -s, +s, -2s, +2s, ... for k = 0, 1, 2, 3, 4, ...
    static int GetRowDelta(int sign, int k);
    /// Seconds until the whirlwind passes `row`; 0 for a stretch of no rows.
    float RowDelay(int row) const;
    /// The nearest anchor beside the column for `object` scanned at `start`: distance by
    /// distance, the column on the `sign` side first, rows by GetRowDelta; never in the top
    /// row, never leaving a cell in the stretch. `start` itself when none fits.
    BoardPosition GetClosestBoardPosition(const GridObject& object, BoardPosition start, int sign) const;
    /// Whether `object` anchored at `proposed` would still cover the stretch of start's column.
    bool IsBossStillInColumn(const GridObject& object, BoardPosition start, BoardPosition proposed) const;

protected:
    void Activate() override;

private:
    int HeroColumn() const;
    bool IsEnemyInRange() const;
    void BeginHurricane(int column);
    /// Moves the object scanned at (column, row) off the stretch; false when it stays.
    bool BlowAway(GridObject& object, int column, int row);
    /// A random cell off the stretch, below the top row, holding no enemy, that the object
    /// can move to; `fallback` when none.
    BoardPosition RandomFreePosition(const GridObject& object, int column, BoardPosition fallback) const;
    void AnimateBlock(GridObject& object, int row);
};
