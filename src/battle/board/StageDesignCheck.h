#pragma once
// The check a stage design passes before a battle plays it.
//
// The design reader is lenient by definition (the stage editor writes the same format): it
// drops a cell key without ",", reads a key part or a number that does not convert as 0 or
// as its default, keeps positions off the board and ids nobody knows. The battle then fails
// far from the cause: a condition type without a rule throws in the battle's set-up, an
// unknown enemy is looked up and logged on every row and the wave is passed without it, a
// huge row count is cut to the board without a word. So the battle asks this check first
// and refuses a design with problems (CoreGameController's BattleRefused path), naming each.
//
// The check reads the stage object as it was written (StageDesignInfo::Document), because
// the parsed records no longer show what the reader dropped, and reads it through the
// reader's own keys and conversions, so both see the same numbers. It changes nothing; a
// number that does not convert is logged by the converter, as when the design was loaded.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "src/battle/board/StageDesignInfo.h"

class EnemyModel;

class StageDesignCheck {
public:
    /// The board a design is laid out on.
    struct Board {
        int Rows = 0;
        int Columns = 0;
    };

    /// Checks against `board` and the kinds of `enemies`, which must outlive the check.
    StageDesignCheck(Board board, const EnemyModel& enemies) : board_(board), enemies_(enemies) {}
    /// The check a battle makes: the board of ServerVarsModel's stage size and the enemy
    /// model; nothing while the game is quitting (no enemy model).
    static std::optional<StageDesignCheck> ForBattle();

    /// One message per problem of `design`, in document order, each naming the stage and the
    /// key: a condition type that is unknown or has no rule in the battle; an enemy id that the
    /// enemy model does not know (named by a condition, a wave's cell or a chunk's cell); a row
    /// count that is not a whole number or is negative, an InitialRowCount above the board's
    /// rows; a cell key that is not "column,row" in whole numbers, lies off the board or
    /// outside its chunk's rows, or whose enemy reaches past the board's last column. Empty
    /// for a playable design. O(cells).
    std::vector<std::string> Problems(const StageDesignInfo& design) const;

private:
    using Findings = std::vector<std::string>;
    /// A chunk's design rows: the first one and how many.
    using RowSpan = std::pair<int, int>;

    void CheckConditions(const engine::Dictionary& stage, const std::string& where, Findings& problems) const;
    void CheckWave(const engine::Dictionary& wave, bool random, const std::string& where, Findings& problems) const;
    void CheckChunk(const engine::Dictionary& chunk, const std::string& where, Findings& problems) const;
    /// Checks every cell of a cell object; a chunk's cells must also lie in `chunkRows`.
    void CheckCells(const engine::Dictionary& cells, std::optional<RowSpan> chunkRows, const std::string& where,
                    Findings& problems) const;
    void CheckEnemy(const std::string& enemyID, int column, const std::string& where, Findings& problems) const;
    bool KnowsEnemy(std::string_view enemyID) const;

    Board board_;
    const EnemyModel& enemies_;
};
