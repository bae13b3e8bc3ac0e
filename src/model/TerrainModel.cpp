/*
 * Turns the "Terrains" JSON into a map of terrain records at construction and answers lookups from
 * it. ParseTerrains checks the document's shape, then stores one TerrainBaseInfo per usable entry;
 * GetTerrainInfo hands out pointers into that same map, which the model keeps owning.
 */
#include "src/model/TerrainModel.h"

#include "engine/core/Log.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

TerrainModel::TerrainModel() {
    if (auto loaded = ParseTerrains(InfoDocs::LoadAsText(TerrainsDocument)); !loaded)
        engine::Log::Exception(loaded.Error(), "TerrainModel");
}

engine::Result<void> TerrainModel::ParseTerrains(std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    if (!parsed || !parsed.Value().IsDictionary())
        return engine::Result<void>::Fail("Terrains: the document is not a JSON object");
    for (const auto& [id, record] : parsed.Value().AsDictionary()) {
        const engine::Dictionary* fields = record.TryGet<engine::Dictionary>();
        TerrainType type = ZVTool::GetValueOrDefault<TerrainType>("Type", fields, TerrainType::None);
        if (type == TerrainType::None) {
            ZVDebug::LogError("Terrain wrong type: " + ZVTool::GetEnumString(type));
            continue;
        }
        // An id already present has its record assigned in place, so a pointer from GetTerrainInfo
        // stays valid after another ParseTerrains but shows the new data.
        allTerrainBaseInfo_.insert_or_assign(
            id, TerrainBaseInfo(id, type, ZVTool::GetValueOrEmpty<engine::Dictionary>("Data", fields)));
    }
    return {};
}

const TerrainBaseInfo* TerrainModel::GetTerrainInfo(std::string_view id) const {
    // The map's transparent std::less<> compares the view directly; a string is built only for the
    // error below.
    auto found = allTerrainBaseInfo_.find(id);
    if (found != allTerrainBaseInfo_.end()) return &found->second;
    ZVDebug::LogError("Does not contain this terrain: " + std::string(id));
    return nullptr;
}

GridLayer TerrainModel::GetTerrainLayer(TerrainType terrainType) {
    switch (terrainType) {
        case TerrainType::Ground: return GridLayer::Ground;
        case TerrainType::Wall: return GridLayer::Wall;
        case TerrainType::None: break;
    }
    return GridLayer::None;
}
