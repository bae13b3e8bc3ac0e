#pragma once
// A practice team preset (a row of the design table "TeamPresetInfo", or the default preset
// made from the player's last selected team): the levels, stars, ranks and skill levels the
// practice heroes play at, and the enemies' level. The practice panel shows and edits them;
// the practice battle's starter makes its heroes from them.

#include <optional>
#include <string>
#include <vector>

/// The levels one practice hero plays at.
struct HeroPreset {
    int HeroLevel = 1;
    int StarLevel = 0;
    int HeroRank = 0;
    int ActiveSkillLevel = 0;
    int PassiveSkillLevel = 0;
};

struct TeamPreset {
    std::string ID;
    int EnemyLevel = 0;
    /// One entry per team slot; an empty slot's entry is empty.
    std::vector<std::optional<HeroPreset>> HeroPresets;

    void SetEnemyLevel(int level) { EnemyLevel = level; }
    /// "TeamPreset <ID> (enemy level <EnemyLevel>, <n> heroes)".
    std::string ToString() const {
        return "TeamPreset " + ID + " (enemy level " + std::to_string(EnemyLevel) + ", " +
               std::to_string(HeroPresets.size()) + " heroes)";
    }
};
