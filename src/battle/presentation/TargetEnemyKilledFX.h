#pragma once
// The flying icon of a counted kill: a copy of the enemy's icon bursts out of the enemy on
// the board (a one-second pop with a white glow behind it), then flies straight into its
// counter on the HUD, faster over shorter distances, and tells its owner when it lands. It
// decides nothing: the owner counts in the completion. It destroys itself when it lands; its
// spawner destroys it after a few seconds in any case.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

class TargetEnemyKilledFX : public engine::Component {
public:
    /// The effect's template, in the battle's templates.
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/TargetEnemyKilledFX";
    static constexpr float ANIMATION_TIME = 1.0f;
    static constexpr float HALF_ANIMATION_TIME = 0.5f;
    /// Seconds of flight per world unit (x and y only).
    static constexpr float TRAVEL_TIME_MULTIPLIER = 0.05f;
    static constexpr engine::Vec3 finalDestinationScale{0.7f, 0.7f, 0.5f};

    // ---- parts and looks (set by the template) ----
    engine::Handle<engine::SpriteRenderer> enemyIcon;
    engine::Color enemyIconStart, enemyIconMid, enemyIconEnd;
    engine::Handle<engine::SpriteRenderer> whiteBlur;
    engine::Color whiteBlurStart, whiteBlurEnd;
    engine::Vec3 translationTo{};
    engine::Vec3 scaleTo{1, 1, 1};
    engine::Ease scaleType = engine::Ease::Linear;

    /// Shows the sprite `iconCollection`/`iconName` bursting at `startPos`, then flying to
    /// `endPos` (world); `onComplete` runs as it lands, just before the effect goes.
    void Play(const std::string& iconCollection, const std::string& iconName, engine::Vec3 startPos, engine::Vec3 endPos,
              std::function<void()> onComplete);

    /// Seconds of the flight from `start` to `end` after the burst.
    static float TravelTime(engine::Vec3 start, engine::Vec3 end);

private:
    void Fly(engine::Vec3 endPos, float travelTime, std::function<void()> onComplete);
};

/// Registers the effect's template (TemplatePath). Start-up calls it with the HUD's.
void RegisterTargetEnemyKilledFXTemplate();
