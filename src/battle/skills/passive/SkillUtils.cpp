/*
 * Ranks empty cells, tests whether a status may land, times steps and trail flights, and builds a
 * skill's damage text. FlyTrail hands its arrival to RunAfter, so a flight of no length arrives
 * inside the call and a longer one is scheduled with the owner as its tie. The cell ranking takes
 * one gameplay random draw per empty cell, so each call moves that generator on for whoever draws
 * next.
 */
#include "src/battle/skills/passive/SkillUtils.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"

namespace SkillUtils {

bool CanAffectEnemyWithStatus(const EnemyScript* enemy) {
    // Built on the first call and reused by later ones.
    static const std::vector<std::string> immune = {std::string(EnemyTags::Intangible),
                                                    std::string(EnemyTags::ImmuneAll),
                                                    std::string(EnemyTags::ImmuneStatusEffects)};
    return enemy && !enemy->IsDead && !enemy->HasAnyTag(immune);
}

std::vector<::BoardPosition> GetMostSurroundedEmptySpace(const CoreGameController* battle, int count,
                                                         const TargetFilter& filter) {
    struct Candidate {
        ::BoardPosition position;
        size_t surrounding;
        uint32_t key;
    };
    std::vector<Candidate> candidates;
    for (ITarget* target : Targeting::GetAllEmptyCells(battle)) {
        const auto* cell = static_cast<const StageCell*>(target);
        const size_t around =
            Targeting::GetSurroundingTargets(battle, cell->BoardPosition(), 1, TargetGroup::Enemies, &filter, nullptr)
                .size();
        // The tie key is drawn once per cell before the sort; drawing inside the comparison would
        // give changing answers, which std::sort does not allow.
        candidates.push_back({cell->BoardPosition(), around, engine::Engine::Current().gameplayRandom().NextUInt()});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // Counts 3, 1, 3 with keys 9, 4, 2 come out as 3 (key 2), 3 (key 9), 1 (key 4).
        return a.surrounding != b.surrounding ? a.surrounding > b.surrounding : a.key < b.key;
    });
    std::vector<::BoardPosition> spaces;
    for (const Candidate& candidate : candidates) {
        // With a count of 0 or less nothing is returned; with fewer free cells than asked, all of
        // them are.
        if (int(spaces.size()) >= count) break;
        spaces.push_back(candidate.position);
    }
    return spaces;
}

engine::Vec3 GetEffectPoint(const EnemyScript& enemy) {
    return enemy.EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
}

void RunAfter(float seconds, const engine::Object* owner, std::function<void()> step) {
    // The step runs before RunAfter returns and the owner is not looked at on this path.
    if (seconds <= 0) return step();
    ZVTool::ScheduleCallback(seconds, std::move(step), owner);
}

void FlyTrail(engine::GameObject* trail, engine::Vec3 from, engine::Vec3 to, float secondsPerUnit,
              const engine::Object* owner, std::function<void()> onArrive) {
    // Depth is left out of the distance: from (0, 0) to (3, 4) at 0.1 seconds per unit takes 0.5
    // seconds.
    const float seconds = secondsPerUnit * std::hypot(to.x - from.x, to.y - from.y);
    if (trail) ZVTool::Move(trail, from, to, seconds);
    RunAfter(seconds, owner, std::move(onArrive));
}

std::string GetFormattedSkillDamage(const engine::Dictionary& parameters, const HeroData* heroData,
                                    const HeroScript* heroScript) {
    return HeroSkill::GetFormattedSkillDamageAmount(
        ZVTool::GetValueOrDefault("BaseDamageMult", parameters, 0.0f),
        ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f),
        ZVTool::GetValueOrDefault("GrowthRate", parameters, ServerVarsModel::SkillGrowthRate), heroData, heroScript,
        false);
}

}  // namespace SkillUtils
