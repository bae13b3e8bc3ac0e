/*
 * Applies skill hits to targets and answers questions about the board, the heroes and their
 * skills. An area hit passes from DamageSurroundingTargets, which gathers the box, through
 * DamageEnemyOrEmpty, which tells enemies from cells, to DealDamage, the one place here that calls
 * EnemyScript::Damage. The battle is either passed in or found through BattleLink::Of. When there
 * is none, tag counts and the closest column answer 0, the hero slot -1 and the cooldown search
 * null.
 */
#include "src/battle/skills/passive/common/SkillBoardUtils.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

#include "engine/app/Engine.h"
#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/TargetFilter.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/DictionaryReaders.h"

namespace SkillUtils {

// The damage and the hit sound and animation come from the enemy, the hit particle from the
// skill's view.
void DealDamage(ITarget* target, const SkillHit& hit) {
    EnemyScript* enemy = Targeting::GetEnemyFromTarget(target, false, nullptr);
    if (!enemy) return;
    std::shared_ptr<Source> source = hit.source;
    // A given source wins. Otherwise each hit gets a record of its own, so an area hit without a
    // source makes one per enemy struck. With neither source nor skill the damage goes out with a
    // null source.
    if (!source && hit.skill) source = std::make_shared<HeroSkillSource>(hit.skill);
    enemy->Damage(DamageRequest{.amount = hit.amount,
                                .source = std::move(source),
                                .playSound = hit.playHitSound,
                                .playHitAnimation = hit.playHitAnimation});
    // The enemy is read again after Damage has returned, so its object has to outlive a killing
    // hit.
    if (hit.skill && hit.playSkillParticle) hit.skill->PlayPSEffect(enemy->EnemyViewCenter(), enemy);
}

void DamageEnemyOrEmpty(ITarget* target, const SkillHit& hit) {
    if (!target) return;
    if (target->TargetGroup() == TargetGroup::Enemies) return DealDamage(target, hit);
    // A cell reaching this line is taken as empty: no enemy is looked up on it, so an occupied
    // cell passed here shows the particle but deals no damage. DealDamage does make that lookup.
    if (target->TargetGroup() == TargetGroup::StageCell && hit.skill && hit.playSkillParticle)
        hit.skill->PlayPSEffect(target->Position(), nullptr);
}

void DamageSurroundingTargets(ITarget* target, const SurroundingArea& area, const SkillHit& hit) {
    if (!target) return;
    auto* gridObject = dynamic_cast<GridObject*>(target);
    auto* cell = dynamic_cast<StageCell*>(target);
    // Only grid objects and cells have a board position to centre the box on; other targets end
    // here.
    if (!gridObject && !cell) return;
    ::BoardPosition centre = gridObject ? gridObject->BoardPosition() : cell->BoardPosition();
    const CoreGameController* battle = gridObject ? BattleLink::Of(*gridObject) : BattleLink::Of(*cell);
    const StageScript* board = battle ? battle->State().CurrentStage.Get() : nullptr;
    // Without a battle or a stage the board's size is unknown and the centre stays where it is.
    if (area.inclusivePosition && board)
        centre = GetInclusiveBoardPosition(centre, area.columnRange, area.rowRange, board->Rows, board->Columns);
    // Cells are searched along with enemies. Without this filter the cell under an enemy would be
    // found too, and the skill's hit would show there as well as on the enemy.
    TargetFilter emptyCells;
    emptyCells.SetOnlyEmptyCells(true);
    // Only an enemy passes its whole footprint; a cell or another grid object counts as the single
    // centre position.
    const GridObject* footprint = target->TargetGroup() == TargetGroup::Enemies ? gridObject : nullptr;
    const Targeting::TargetList found =
        Targeting::GetSurroundingTargets(battle, centre, area.columnRange, area.rowRange,
                                         {TargetGroup::Enemies, TargetGroup::StageCell}, &emptyCells, footprint, {.includeSelf = area.includeSelf});
    // An enemy met on several cells is hit once.
    std::set<ITarget*> hitOnce;
    // The list is complete before the first hit, so whatever a hit adds to the board is not struck
    // in this pass.
    for (ITarget* each : found)
        if (each && hitOnce.insert(each).second) DamageEnemyOrEmpty(each, hit);
}

::BoardPosition GetInclusiveBoardPosition(::BoardPosition position, int columnRange, int rowRange, int rows,
                                          int columns) {
    // With 8 rows and a row range of 1, rows 0 and 1 become 2 and row 7 becomes 6. With 7 columns
    // and a column range of 1, column 0 becomes 1 and column 6 becomes 5. Rows use <= and columns
    // <, because row 0 must stay outside the area while column 0 may be inside it.
    const int row = position.Row();
    const int column = position.Column();
    if (row <= rowRange)
        position.SetRow(rowRange + 1);
    else if (row >= rows - rowRange)
        position.SetRow(rows - rowRange - 1);
    if (column < columnRange)
        position.SetColumn(columnRange);
    else if (column >= columns - columnRange)
        position.SetColumn(columns - columnRange - 1);
    return position;
}

int GetDistance(const ::BoardPosition& a, const ::BoardPosition& b) {
    // Rows 2 and 5 with columns 3 and 4 differ by 3 and 1, so the distance is 3.
    return std::max(std::abs(a.Row() - b.Row()), std::abs(a.Column() - b.Column()));
}

int GetHeroTagCount(const std::vector<std::string>& tags, const HeroScript* owner, HeroTagCount options) {
    const CoreGameController* controller = owner ? BattleLink::Of(*owner) : nullptr;
    if (!controller) return 0;
    int count = 0;
    // This walks AllHeroes and makes no test for living ones, unlike
    // GetHighestCooldownActiveSkill, which asks for AllLivingHeroes.
    for (HeroScript* hero : controller->AllHeroes()) {
        if (hero == owner && !options.includeSelf) continue;
        const auto& heroTags = hero->Tags();
        // The two modes part on an empty list: here 0 matches equal a size of 0 and the hero
        // counts, while the any-tag test finds nothing and the hero does not.
        if (options.mustSatisfyEveryTag) {
            const std::set<std::string> distinct(tags.begin(), tags.end());
            const auto common = std::count_if(distinct.begin(), distinct.end(),
                                              [&heroTags](const std::string& tag) { return heroTags.contains(tag); });
            if (size_t(common) == tags.size()) ++count;
        } else if (std::any_of(tags.begin(), tags.end(),
                               [&heroTags](const std::string& tag) { return heroTags.contains(tag); })) {
            ++count;
        }
    }
    return count;
}

int GetHeroTagCount(const std::string& tag, const HeroScript* owner, bool includeSelf) {
    // For a single tag the any-tag and every-tag tests agree, so only includeSelf needs passing
    // on.
    return GetHeroTagCount(std::vector<std::string>{tag}, owner, {.includeSelf = includeSelf});
}

int GetHeroTagCount(const engine::Dictionary& parameters, const HeroScript* owner, HeroTagCount options) {
    std::vector<std::string> tags;
    for (const engine::Value& tag : ZVTool::GetValueOrEmpty<engine::List>("BonusHitTags", parameters)) {
        std::string text;
        // Null entries and those that do not convert to text are dropped, so the every-tag mode
        // asks only for the tags that remain.
        if (!tag.IsNull() && ZVTool::TryConvert(tag, text)) tags.push_back(std::move(text));
    }
    return GetHeroTagCount(tags, owner, options);
}

bool CanAffectEnemy(const EnemyScript* enemy) {
    // Looser than CanAffectEnemyWithStatus: an enemy tagged "ImmuneAll" but not "Intangible"
    // passes here and fails there.
    return enemy && !enemy->IsDead && !enemy->HasAnyTag({std::string(EnemyTags::Intangible)});
}

bool IsTargetableEnemy(ITarget* target) {
    const TargetFilter targetable = Targeting::TargetableEnemiesFilter();
    return Targeting::GetEnemyFromTarget(target, false, &targetable) != nullptr;
}

bool SourceComesFromEnemyDestructAbility(const Source* source) {
    // A dynamic_cast of null gives null, so a missing source, or one whose ability is gone,
    // answers false.
    const auto* abilitySource = dynamic_cast<const EnemyAbilitySource*>(source);
    return abilitySource && dynamic_cast<const EnemyDestructAttackAbility*>(abilitySource->EnemyAbility.Get());
}

int GetClosestColumn(const CoreGameController* battle, float x) {
    const StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    if (!stage) return 0;
    int closest = 0;
    float closestDistance = std::numeric_limits<float>::infinity();
    for (int column = 0; column < stage->Columns; ++column) {
        const float distance = std::abs(x - ::BoardPosition(stage, column, 0).ToVector3(stage).x);
        // The strict comparison keeps the lower column on a tie: with columns at x 0, 1 and 2, an
        // x of 0.5 gives column 0.
        if (distance < closestDistance) {
            closestDistance = distance;
            closest = column;
        }
    }
    return closest;
}

ActiveSkill* GetHighestCooldownActiveSkill(const CoreGameController* battle) {
    if (!battle) return nullptr;
    struct Candidate {
        ActiveSkill* skill;
        int cooldown;
        uint32_t key;
    };
    // Only skills still cooling down become candidates, so a ready skill uses no random draw.
    std::vector<Candidate> candidates;
    for (HeroScript* hero : battle->AllLivingHeroes())
        for (ActiveSkill* skill : hero->ActiveSkills())
            if (skill && skill->GetCooldown() > 0)
                candidates.push_back({skill, skill->GetCooldown(), engine::Engine::Current().gameplayRandom().NextUInt()});
    // The comparison puts higher cooldowns first, so the "minimum" is the highest one. Cooldowns
    // 2, 5, 5 with keys 7, 8, 3 give the third skill.
    const auto best = std::min_element(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.cooldown != b.cooldown ? a.cooldown > b.cooldown : a.key < b.key;
    });
    return best == candidates.end() ? nullptr : best->skill;
}

int GetHeroPosition(const HeroScript* hero) {
    const CoreGameController* controller = hero ? BattleLink::Of(*hero) : nullptr;
    if (!controller) return -1;
    const std::vector<HeroScript*> slots = controller->AllHeroesPositions();
    // Slots are matched by pointer, and the index counts from 0 in the order AllHeroesPositions
    // returns.
    const auto found = std::find(slots.begin(), slots.end(), hero);
    return found == slots.end() ? -1 : int(found - slots.begin());
}

float GetValues(int level, std::span<const float> values) {
    assert(!values.empty() && "a value table is not empty");
    // With values 10, 15, 25, level -1 gives 10 and level 7 gives 25. An empty table would put the
    // upper bound at -1, below the lower one, which std::clamp forbids; hence the assert.
    return values[size_t(std::clamp(level, 0, int(values.size()) - 1))];
}

float GetDifferenceVal(int skillLevel, std::span<const float> values) {
    // Skill levels count from 1 and table indexes from 0. With values 10, 15, 25, levels 1, 2 and
    // 3 give 10, 5 and 10; level 4 gives 0, as both lookups are clamped to the last element.
    if (skillLevel < 2) return GetValues(skillLevel - 1, values);
    return GetValues(skillLevel - 1, values) - GetValues(skillLevel - 2, values);
}

}  // namespace SkillUtils
