#pragma once
// The ground terrain kinds drawn as a floor: acid, which lays an acid effect on the enemies
// standing on it, and arctic ice, which chills them. Each lies on a layer of its own and lays
// its effect on any enemy with a tile on it (no full cover needed).
//
// Both leave the same way: the floor fades out and the object goes at the end of the fade,
// while the terrain already left the board and took its effects away as the fade began.

#include <string_view>

#include "src/battle/terrain/GroundTerrainScript.h"

class GroundTerrainView;

/// What acid and ice share: the floor view, the placement behind the cell and the exit.
class FloorTerrainScript : public GroundTerrainScript {
public:
    /// How far behind its cell the floor lies.
    static constexpr float INITIAL_OFFSET = 1.0f;

    /// The ground Init, then the floor behind the cell, its spawn, and every object already
    /// in the cell offered as arriving.
    void Init(::BoardPosition position, SourcePtr source, const engine::Dictionary& parameters) override;
    bool RequireEnemyFullyCovered() const override { return false; }
    /// Once: the floor fades out and the object goes after it; at once the terrain is cleaned
    /// up and its effects are taken away.
    void ExitAnimation() override;

private:
    GroundTerrainView* View() const;
};

class AcidTerrainScript : public FloorTerrainScript {
public:
    static constexpr GridLayer StaticLayer = GridLayer::GroundAcid;
    static constexpr std::string_view TemplateName = "AcidTerrain";

    GridLayer Layer() const override { return StaticLayer; }
    ::EffectType EffectType() const override { return ::EffectType::Acid; }
    std::string_view EnemyEffectType() const override { return "EnemyAcidEffect"; }
};

class ArcticTerrainScript : public FloorTerrainScript {
public:
    static constexpr GridLayer StaticLayer = GridLayer::GroundArctic;
    static constexpr std::string_view TemplateName = "ArcticTerrain";

    GridLayer Layer() const override { return StaticLayer; }
    ::EffectType EffectType() const override { return ::EffectType::Chilled; }
    std::string_view EnemyEffectType() const override { return "EnemyChilledEffect"; }
};
