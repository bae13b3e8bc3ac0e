/*
 * Turns one entry of a stage design's cell object into a typed record. CreateCell splits the key
 * into column and row, converts both to integers and hands them with the cell object to the
 * constructor, which reads the four occupant entries by the same helper. A missing entry leaves an
 * empty id, and that is what EnemyKind and IsOccupied test.
 */
#include "src/battle/board/CellInfo.h"

#include "src/foundation/DictionaryReaders.h"
#include "src/model/EnemyModel.h"

namespace {

// One occupant entry {"ID": text, "Data": object}: its id (empty when absent) and data.
void ReadOccupant(const engine::Dictionary& cellData, std::string_view key, std::string& id,
                  engine::Dictionary& data) {
    // An absent entry gives an empty dictionary, so the two reads below then yield an empty id and
    // empty data without a separate check.
    const engine::Dictionary entry = ZVTool::GetValueOrEmpty<engine::Dictionary>(key, cellData);
    id = ZVTool::GetValueOrEmpty<std::string>(CellInfo::IDKey, entry);
    data = ZVTool::GetValueOrEmpty<engine::Dictionary>(CellInfo::DataKey, entry);
}

// A key part as an integer, converted by the same rules as every other design number.
int32_t ReadCoordinate(std::string_view part) {
    int32_t coordinate = 0;
    ZVTool::TryConvert(engine::Value(part), coordinate);
    return coordinate;
}

}  // namespace

std::optional<CellInfo> CellInfo::CreateCell(std::string_view coordinateKey, const engine::Value& cellData) {
    const auto parts = CoordinateParts(coordinateKey);
    if (!parts) return std::nullopt;
    const engine::Dictionary* cell = cellData.TryGet<engine::Dictionary>();
    // A value that is no dictionary still gives a cell at its position, only with no occupants.
    return CellInfo(::BoardVector(ReadCoordinate(parts->first), ReadCoordinate(parts->second)),
                    cell ? *cell : engine::Dictionary());
}

std::optional<std::pair<std::string_view, std::string_view>> CellInfo::CoordinateParts(std::string_view coordinateKey) {
    const size_t comma = coordinateKey.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view rowPart = coordinateKey.substr(comma + 1);
    // Key "3,12,9" gives "3" and "12"; without a second comma, find returns npos and substr keeps
    // the rest. Both views point into the key's text and must not outlive it.
    return std::pair(coordinateKey.substr(0, comma), rowPart.substr(0, rowPart.find(',')));
}

CellInfo::CellInfo(::BoardVector position, const engine::Dictionary& cellData) : position_(position) {
    ReadOccupant(cellData, EnemyKey, enemyID_, enemyData_);
    ReadOccupant(cellData, GroundTerrainKey, groundTerrainID_, groundTerrainData_);
    ReadOccupant(cellData, PowerUpKey, powerUpID_, powerUpData_);
    ReadOccupant(cellData, WallTerrainKey, wallTerrainID_, wallTerrainData_);
}

const EnemyBaseInfo* CellInfo::EnemyKind() const {
    if (enemyID_.empty()) return nullptr;
    EnemyModel* enemies = EnemyModel::instance();
    return enemies ? enemies->GetEnemyBaseInfo(enemyID_) : nullptr;
}
