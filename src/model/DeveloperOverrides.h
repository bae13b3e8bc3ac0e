#pragma once
// What the developer test buttons may change for one run: the skill levels the battle's hero
// information panel shows instead of the real ones (0: no override) and whether the stage
// editor is open. Only developer operations set them; nothing is saved.

#include "engine/core/RunState.h"
#include "src/model/HeroSkillBaseInfo.h"

struct DeveloperOverrides {
    int heroActiveSkillLevelOverride = 0;
    int heroPassiveSkillLevelOverride = 0;
    int heroLeaderSkillLevelOverride = 0;
    /// Stage editor panels alive: one is made by a simulator operation while another is open.
    int openEditors = 0;
    /// True from the moment a stage editor's panel is made until the last one goes.
    bool IsEditorOpen() const { return openEditors > 0; }

    static DeveloperOverrides& OfRun() { return engine::RunState::CurrentOrProcess().Get<DeveloperOverrides>(); }

    /// The override for a skill of `type`: the leader's, the passive's, and the active's for
    /// any other type.
    int GetSkillLevelOverride(HeroSkillType type) const {
        switch (type) {
            case HeroSkillType::Leader: return heroLeaderSkillLevelOverride;
            case HeroSkillType::Passive: return heroPassiveSkillLevelOverride;
            default: return heroActiveSkillLevelOverride;
        }
    }
};
