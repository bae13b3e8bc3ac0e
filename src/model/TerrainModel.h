#pragma once
// The design data of the terrain kinds, from the "Terrains" document (JSON, id -> kind), read
// once when the singleton is created. Ground terrain covers a cell's floor; wall terrain puts
// wall pieces on a cell's sides.
//
// A "Terrains" document that is not a JSON object is fatal to the run, reported as an
// exception to the engine log; the model then stays without kinds.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Value.h"
#include "src/model/GridLayer.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(TerrainType, int, None = 0, Ground = 1, Wall = 2)

/// One terrain kind.
class TerrainBaseInfo {
public:
    TerrainBaseInfo(std::string id, TerrainType type, engine::Dictionary data)
        : id_(std::move(id)), terrainType_(type), data_(std::move(data)) {}

    const std::string& ID() const { return id_; }
    TerrainType GetTerrainType() const { return terrainType_; }
    /// A fresh copy of the kind's parameters on every call.
    engine::Dictionary Data() const { return data_; }

private:
    std::string id_;
    TerrainType terrainType_;
    engine::Dictionary data_;
};

class TerrainModel : public Singleton<TerrainModel> {
public:
    static constexpr std::string_view TerrainsDocument = "Terrains";

    /// Reads "Terrains".
    TerrainModel();

    /// Adds the kinds of a "Terrains" text ("Type" a TerrainType, "Data" its parameters); a
    /// kind of type None (missing or unreadable) logs "Terrain wrong type: None" and is left
    /// out. Fails when the text is not a JSON object.
    engine::Result<void> ParseTerrains(std::string_view text);

    const std::map<std::string, TerrainBaseInfo, std::less<>>& AllTerrainBaseInfo() const {
        return allTerrainBaseInfo_;
    }
    /// The kind's record, or null with the error "Does not contain this terrain: <id>".
    const TerrainBaseInfo* GetTerrainInfo(std::string_view id) const;

    /// The board layer a terrain of the type occupies: Ground, Wall, or None for any other.
    static GridLayer GetTerrainLayer(TerrainType terrainType);

private:
    std::map<std::string, TerrainBaseInfo, std::less<>> allTerrainBaseInfo_;
};
