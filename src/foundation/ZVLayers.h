#pragma once
// The project's layer setup: which engine layer number (0..31) carries which name.
//
// The engine numbers layers only; the game names them here once, and every layer constant
// (ZVConst::LAYER_...) is derived from this table, so a renumbering is one edit.

#include <array>
#include <string_view>

namespace ZVLayers {

/// Layer names by number; an empty name is an unused layer.
inline constexpr std::array<std::string_view, 32> kNames = {
    "Default", "UI", "HUD", "Balls", "EndZone", "Enemy", "IntangibleEnemy", "PowerUp", "Wall", "BattleHUD",
};

/// The number of the layer called `name`, or -1 when no layer has that name. O(32).
constexpr int NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return int(i);
    return -1;
}

}  // namespace ZVLayers
