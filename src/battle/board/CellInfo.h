#pragma once
// One cell of a stage design: where it lies in the wave (column, and the wave's row from 0 at
// the bottom) and what the battle creates there: at most one enemy, one ground terrain, one
// power-up and one wall terrain, each named by its kind's id with its own parameters.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Value.h"
#include "src/battle/board/BoardPosition.h"

class EnemyBaseInfo;

class CellInfo {
public:
    static constexpr std::string_view EnemyKey = "Enemy";
    static constexpr std::string_view GroundTerrainKey = "GroundTerrain";
    static constexpr std::string_view PowerUpKey = "PowerUp";
    static constexpr std::string_view WallTerrainKey = "WallTerrain";
    static constexpr std::string_view IDKey = "ID";
    static constexpr std::string_view DataKey = "Data";

    /// The cell of a design key "column,row" (decimal integers; parts after the second are
    /// ignored) and its cell object; nothing for a key without ",". A part that is no integer
    /// is logged and reads 0. Values are kept unclamped.
    static std::optional<CellInfo> CreateCell(std::string_view coordinateKey, const engine::Value& cellData);
    /// The column and row texts of a design key: the parts before and after the first ","
    /// (the row ending at a second one); nothing for a key without ",".
    static std::optional<std::pair<std::string_view, std::string_view>> CoordinateParts(std::string_view coordinateKey);

    CellInfo(::BoardVector position, const engine::Dictionary& cellData);

    /// Column and wave row as designed.
    const ::BoardVector& BoardVector() const { return position_; }
    /// Each id is empty when the cell has no such occupant; each data a fresh copy.
    const std::string& EnemyID() const { return enemyID_; }
    engine::Dictionary EnemyData() const { return enemyData_; }
    const std::string& GroundTerrainID() const { return groundTerrainID_; }
    engine::Dictionary GroundTerrainData() const { return groundTerrainData_; }
    const std::string& PowerUpID() const { return powerUpID_; }
    engine::Dictionary PowerUpData() const { return powerUpData_; }
    const std::string& WallTerrainID() const { return wallTerrainID_; }
    engine::Dictionary WallTerrainData() const { return wallTerrainData_; }

    /// The kind of the enemy id from the enemy model; null without an enemy or for an id the
    /// model does not know (which the model logs).
    const EnemyBaseInfo* EnemyKind() const;
    /// True when the battle creates anything here.
    bool IsOccupied() const {
        return !enemyID_.empty() || !groundTerrainID_.empty() || !powerUpID_.empty() || !wallTerrainID_.empty();
    }

private:
    ::BoardVector position_;
    std::string enemyID_;
    engine::Dictionary enemyData_;
    std::string groundTerrainID_;
    engine::Dictionary groundTerrainData_;
    std::string powerUpID_;
    engine::Dictionary powerUpData_;
    std::string wallTerrainID_;
    engine::Dictionary wallTerrainData_;
};
