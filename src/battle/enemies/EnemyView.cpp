/*
 * Keeps one piece of state, the name of the looping animation, and reports every one-shot as
 * finished within the call that starts it. The status-effect lookup at the end is a free function
 * and uses none of that state.
 */
#include "src/battle/enemies/EnemyView.h"

#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

void EnemyView::PlayAnimation(std::string_view animation, PlayType playType, std::function<void()> onComplete) {
    // A loop has no end, so `onComplete` is dropped uncalled; a caller must not wait on it.
    if (playType == PlayType::Loop) {
        playing_ = std::string(animation);
        return;
    }
    // Cleared before the callback: a loop that `onComplete` starts would otherwise be wiped on
    // return.
    playing_.clear();
    if (onComplete) onComplete();
}

void EnemyView::StopAnimation() { playing_.clear(); }

EnemyView* EnemyView::Of(EnemyScript& enemy) { return enemy.ViewParent().gameObject().GetComponent<EnemyView>(); }

std::string GetStatusEffectPrefab(EffectType effectType) {
    switch (effectType) {
        case EffectType::LivingBomb: return "Prefabs/CoreGame/EnemyStatusEffects/EnemyLivingBomb";
        case EffectType::EnemyPushback: return "Prefabs/CoreGame/EnemyStatusEffects/EnemyPushback";
        case EffectType::Stun: return "Prefabs/CoreGame/EnemyStatusEffects/StunSquare";
        case EffectType::Silence: return "Prefabs/CoreGame/EnemyStatusEffects/Silence";
        case EffectType::Root: return "Prefabs/CoreGame/EnemyStatusEffects/RootSquare";
        default:
            ZVDebug::LogError("Bad effectType passed into EnemyScript GetStatusEffectPrefab: " +
                              ZVTool::GetEnumString(effectType));
            return {};
    }
}
