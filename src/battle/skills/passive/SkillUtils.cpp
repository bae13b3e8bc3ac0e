#include "src/battle/skills/passive/SkillUtils.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/CharacterTags.h"

namespace SkillUtils {

bool CanAffectEnemyWithStatus(const EnemyScript* enemy) {
    static const std::vector<std::string> immune = {std::string(EnemyTags::Intangible),
                                                    std::string(EnemyTags::ImmuneAll),
                                                    std::string(EnemyTags::ImmuneStatusEffects)};
    return enemy && !enemy->IsDead && !enemy->HasAnyTag(immune);
}

std::vector<::BoardPosition> GetMostSurroundedEmptySpace(int count, const TargetFilter& filter) {
    struct Candidate {
        ::BoardPosition position;
        size_t surrounding;
        uint32_t key;
    };
    std::vector<Candidate> candidates;
    for (ITarget* target : Targeting::GetAllEmptyCells()) {
        const auto* cell = static_cast<const StageCell*>(target);
        const size_t around =
            Targeting::GetSurroundingTargets(cell->BoardPosition(), 1, TargetGroup::Enemies, &filter, false, nullptr, false)
                .size();
        candidates.push_back({cell->BoardPosition(), around, engine::Engine::Current().gameplayRandom().NextUInt()});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.surrounding != b.surrounding ? a.surrounding > b.surrounding : a.key < b.key;
    });
    std::vector<::BoardPosition> spaces;
    for (const Candidate& candidate : candidates) {
        if (int(spaces.size()) >= count) break;
        spaces.push_back(candidate.position);
    }
    return spaces;
}

}  // namespace SkillUtils
