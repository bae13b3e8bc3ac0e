/*
 * Keeps one TauntingEffect on the owner and a TauntedEffect on each enemy it holds, and keeps both
 * in step with the board. Init creates the owner's effect and subscribes to moves, spawns, deaths
 * and turn starts; Activate then takes in the ranged enemies already standing there. CheckAddTaunt
 * is the single way in, while RemoveTaunt and Forget are the ways out. The owner's TauntedTargets
 * list decides who counts as taunted; tauntEffects only remembers which effect to take off again.
 */
#include "src/battle/abilities/GroundingTauntAbility.h"

#include <algorithm>

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/TauntEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/Formatting.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";

bool IsRanged(const EnemyScript& enemy) { return enemy.HasAnyTag({"Ranged"}); }

// Tested at each attempt to taunt, not when following starts, so a followed enemy that loses an
// immunity tag can still be taunted by a later check.
bool MayBeTaunted(const EnemyScript& enemy) {
    return IsRanged(enemy) && !enemy.HasAnyTag({"ImmuneAll", "ImmuneStatusEffects", "Untargetable"});
}

// A dynamic_cast of null gives null, so callers need one test for both a vanished effect and an
// effect of another class.
TauntingEffect* AsTaunting(Effect* effect) { return dynamic_cast<TauntingEffect*>(effect); }

}  // namespace

void GroundingTotemRangedTauntAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    areaX = ParseFromParameters("AreaX", areaX);
    areaY = ParseFromParameters("AreaY", areaY);
    enemyAbilitySource = std::make_shared<EnemyAbilitySource>(this);
    // Emptied before the subscriptions below, so a repeated Init does not stack a second set of
    // callbacks.
    listeners_.clear();
    if (!Owner) return;
    // The reach is counted in cells beyond the owner's own sides, which is how
    // IsBoardPositionInRange adds it.
    rangeX = Targeting::SideLengthToRange(areaX, Owner->Width());
    rangeY = Targeting::SideLengthToRange(areaY, Owner->Height());
    tauntingEffect = Effect::CreateEffect<TauntingEffect>(
        {.target = Owner, .source = enemyAbilitySource, .duration = -1, .removeOnSourceKilled = true});
    listeners_.push_back(Owner->OnBoardPositionChanged.Subscribe(
        [this](GridObject*, ::BoardPosition, ::BoardPosition) { CheckTrackedEnemies(); }));
    if (CoreGameController* battle = BattleLink::Of(*this)) {
        listeners_.push_back(battle->Events().OnEnemySpawned.Subscribe([this](EnemyScript* enemy) { CheckAddTaunt(enemy); }));
        // The maps are keyed by raw pointers, so a destroyed enemy has to leave them here before
        // CheckTrackedEnemies would dereference it.
        listeners_.push_back(battle->Events().OnEnemyDestroyed.Subscribe(
            [this](EnemyScript* enemy, const CoreGameController::SourcePtr&) { Forget(enemy); }));
        listeners_.push_back(battle->Events().OnTurnStartPlayer.Subscribe([this] { CheckTrackedEnemies(); }));
    }
}

void GroundingTotemRangedTauntAbility::Activate() {
    CallActivateDelegate();
    if (CoreGameController* battle = BattleLink::Of(*this))
        for (EnemyScript* enemy : battle->AllEnemies())
            if (IsRanged(*enemy)) CheckAddTaunt(enemy);
    Complete();
}

// Both spans include their end cells, hence the - 1. With an owner one cell wide in column 4 and
// rangeX 1, the columns run from 3 to 5; an enemy two wide placed at column 2 covers 2 and 3 and
// is in range, at column 1 it covers 1 and 2 and is not.
bool GroundingTotemRangedTauntAbility::IsBoardPositionInRange(::BoardPosition position,
                                                              const EnemyScript& enemy) const {
    if (!Owner) return false;
    const ::BoardPosition at = Owner->BoardPosition();
    const int left = at.Column() - rangeX, right = at.Column() + Owner->Width() + rangeX - 1;
    const int bottom = at.Row() - rangeY, top = at.Row() + Owner->Height() + rangeY - 1;
    const int enemyRight = position.Column() + enemy.Width() - 1;
    const int enemyTop = position.Row() + enemy.Height() - 1;
    return position.Column() <= right && enemyRight >= left && position.Row() <= top && enemyTop >= bottom;
}

bool GroundingTotemRangedTauntAbility::IsTaunted(const EnemyScript* enemy) const {
    const TauntingEffect* taunting = AsTaunting(tauntingEffect.Get());
    return taunting && taunting->IsTaunting(enemy);
}

void GroundingTotemRangedTauntAbility::CheckAddTaunt(EnemyScript* enemy) {
    if (!enemy || enemy == Owner || enemy->IsDestroyRequested()) return;
    // Following starts before the range and tag tests, so an enemy that fails them now is still
    // noticed when it moves. The contains test keeps it to one subscription per enemy.
    if (!trackedEnemies.contains(enemy))
        trackedEnemies[enemy] = enemy->OnBoardPositionChanged.Subscribe(
            [this, enemy](GridObject*, ::BoardPosition from, ::BoardPosition to) {
                const bool was = IsBoardPositionInRange(from, *enemy), is = IsBoardPositionInRange(to, *enemy);
                if (!was && is)
                    CheckAddTaunt(enemy);
                else if (was && !is)
                    RemoveTaunt(enemy);
            });
    // IsTaunted stops a second effect on an enemy already held, which matters because this runs
    // again at each turn start.
    TauntingEffect* taunting = AsTaunting(tauntingEffect.Get());
    if (!taunting || IsTaunted(enemy) || !MayBeTaunted(*enemy) ||
        !IsBoardPositionInRange(enemy->BoardPosition(), *enemy))
        return;
    Effect* taunted = Effect::CreateEffect<TauntedEffect>(
        {.target = enemy, .source = enemyAbilitySource, .duration = -1, .removeOnSourceKilled = true});
    if (taunted) tauntEffects[enemy] = engine::Handle<Effect>(taunted);
    taunting->TauntedTargets.emplace_back(enemy);
}

void GroundingTotemRangedTauntAbility::RemoveTaunt(EnemyScript* enemy) {
    // Handles whose enemy is gone are swept out along with the one asked for.
    if (TauntingEffect* taunting = AsTaunting(tauntingEffect.Get()))
        std::erase_if(taunting->TauntedTargets, [enemy](const engine::Handle<EnemyScript>& held) {
            return !held.Get() || held.Get() == enemy;
        });
    // The enemy stays in trackedEnemies, so walking back in taunts it again.
    if (auto found = tauntEffects.find(enemy); found != tauntEffects.end()) {
        if (Effect* taunted = found->second.Get()) enemy->RemoveEffect(taunted, true);
        tauntEffects.erase(found);
    }
}

void GroundingTotemRangedTauntAbility::CheckTrackedEnemies() {
    // The pointers are copied first, so the loop does not walk the map while the calls below add
    // or remove taunts.
    std::vector<EnemyScript*> tracked;
    for (const auto& [enemy, subscription] : trackedEnemies) tracked.push_back(enemy);
    for (EnemyScript* enemy : tracked) {
        const bool inRange = IsBoardPositionInRange(enemy->BoardPosition(), *enemy);
        if (IsTaunted(enemy) && !inRange)
            RemoveTaunt(enemy);
        else if (inRange)
            CheckAddTaunt(enemy);
    }
}

// Unlike RemoveTaunt, this leaves the effect on the dying enemy alone and also ends the following.
void GroundingTotemRangedTauntAbility::Forget(EnemyScript* enemy) {
    if (TauntingEffect* taunting = AsTaunting(tauntingEffect.Get()))
        std::erase_if(taunting->TauntedTargets, [enemy](const engine::Handle<EnemyScript>& held) {
            return !held.Get() || held.Get() == enemy;
        });
    tauntEffects.erase(enemy);
    trackedEnemies.erase(enemy);
}

// The callbacks capture this, so they are dropped before the base is torn down.
void GroundingTotemRangedTauntAbility::OnDestroy() {
    listeners_.clear();
    trackedEnemies.clear();
    EnemyAbility::OnDestroy();
}

std::vector<AbilityDisplayInfo> GroundingTotemRangedTauntAbility::GetAbilityDisplayInfos() const {
    // The text shows the full side lengths, not the reach derived from them.
    const std::string text = LocalizationModel::GetFormattedString(std::string(kInfoPrefix) + GetClassName(),
                                                                   std::to_string(areaX), std::to_string(areaY));
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillMagicAttack", text, false, 0)};
}
