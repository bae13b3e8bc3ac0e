#pragma once
// Two small self-running pop-ins of the menus:
// - PlayerLevelUpInfoContainerScript: on the level-up panel, the "level up" banner and the
//   level's badge spring in from white as the panel first shows.
// - AreaUnlockedAnimation: on the world map, a newly opened area's picture gathers light
//   while it trembles harder and harder for 2 s, then pops and bursts into its colours.
// Each runs once per start and keeps no state beyond its run.

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class PlayerLevelUpInfoContainerScript : public engine::Component {
public:
    static constexpr float BANNER_START_SCALE = 0.7f;
    static constexpr float BANNER_DURATION = 0.5f;
    static constexpr float NUMBER_SCALE_DURATION = 0.7f;
    static constexpr float NUMBER_FADE_DURATION = 1;

    // ---- parts (from the template) ----
    engine::Handle<engine::SpriteRenderer> LevelUpBanner, LevelUpNumber;

protected:
    void Start() override;
};

class AreaUnlockedAnimation : public engine::Component {
public:
    /// Seconds of the gathering light and the tremble before the burst.
    static constexpr float implodeTime = 2;
    /// The tremble's largest offset, in local units.
    static constexpr float shakeAmount = 0.1f;
    static constexpr float BURST_SCALE = 1.13f;
    static constexpr float BURST_DURATION = 0.8f;

    // ---- parts (from the template) ----
    /// The light gathering on the area while it trembles, and the burst as it opens.
    engine::Handle<engine::ParticleSystem> implodePS, explodePS;

    /// Plays the unlock on `areaSprite`; a null sprite plays nothing.
    void PlayUnlockAreaFX(engine::SpriteRenderer* areaSprite);

    const engine::Handle<engine::SpriteRenderer>& Sprite() const { return sprite; }
    engine::Vec3 OriginPos() const { return originPos; }
    engine::Vec3 OriginScale() const { return originScale; }

private:
    static engine::Routine Shake(AreaUnlockedAnimation& self);
    void Burst();

    engine::Handle<engine::SpriteRenderer> sprite;
    engine::Vec3 originPos{}, originScale{1, 1, 1};
    engine::RoutineHandle shaking;
};
