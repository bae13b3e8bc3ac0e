#pragma once
// The practice panel's team presets: the levels the practice heroes play at and the enemies'
// level. This build holds only the preset records; the panel reads them from "TeamPresetInfo"
// and starts GameController::StartPracticeMode. // waits: PracticeModePanelScript

#include <string>
#include <vector>

class TeamPresetPanel {
public:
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
        /// One entry per team slot.
        std::vector<HeroPreset> HeroPresets;

        /// "TeamPreset <ID> (enemy level <EnemyLevel>, <n> heroes)".
        std::string ToString() const {
            return "TeamPreset " + ID + " (enemy level " + std::to_string(EnemyLevel) + ", " +
                   std::to_string(HeroPresets.size()) + " heroes)";
        }
    };
};
