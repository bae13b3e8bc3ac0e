#pragma once
// The enemy's view as the enemy core sees it: the component on the enemy's "View" child that
// plays the kind's animations by name, and the status-effect templates the enemy shows.
//
// Until the animated sprites come, the view holds no animation data: it remembers what it was
// asked to play, a one-shot animation has zero length and completes at once, and a loop plays
// until it is stopped or replaced. The enemy core and the effects ask it exactly what they will
// ask the animated view, so they need not change when the art arrives.

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "src/battle/effects/EffectType.h"

class EnemyScript;

class EnemyView : public engine::Component {
public:
    enum class PlayType { Loop, PlayOnce, SingleFrame };

    /// Plays `animation`; a one-shot (PlayOnce, SingleFrame) has no frames yet and runs
    /// `onComplete` at once, leaving the view playing nothing.
    void PlayAnimation(std::string_view animation, PlayType playType, std::function<void()> onComplete = {});
    /// Stops what plays; the view then plays nothing (the pose freezes).
    void StopAnimation();
    /// The name of the animation playing; empty when none is.
    const std::string& PlayingAnimation() const { return playing_; }
    bool IsPlaying() const { return !playing_.empty(); }

    /// The view of `enemy` (on its view transform), or null when it has none.
    static EnemyView* Of(EnemyScript& enemy);

private:
    std::string playing_;
};

/// The template path of the board visual of a status effect on an enemy: LivingBomb,
/// EnemyPushback, Stun, Silence and Root have one; any other kind logs "Bad effectType passed
/// into EnemyScript GetStatusEffectPrefab: <kind>" and answers empty (no visual).
std::string GetStatusEffectPrefab(EffectType effectType);
