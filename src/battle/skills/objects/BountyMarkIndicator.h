#pragma once
// The hunter's mark over an enemy: a pink crosshair of four turning parts. The effects view
// (EffectsView.h) makes it when the enemy gets its first hunter's mark, hands it the effect
// and asks it to go when the last one ends. It pops in part by part, punches at every hit on
// the enemy and, when it goes, leaves its enemy where it stands and shrinks away, so it ends
// the same way whether the mark ran out or the enemy died. It only shows.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "src/battle/presentation/EffectsView.h"

class EnemyScript;

class BountyMarkIndicatorScript : public BaseEffectPSScript {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Skills/PassiveSkillBountyMark/BountyMarkIndicator";
    static constexpr engine::Color crosshairColor{1, 0.69f, 0.94f, 1};
    static constexpr engine::Color crosshairColorClear{1, 0.69f, 0.94f, 0};
    /// Degrees per frame about the view axis.
    static constexpr float CIRCLE_INNER_ROT_SPEED = -0.25f, CIRCLE_OUTER_ROT_SPEED = 0.2f;
    static constexpr float CROSSHAIR_INNER_ROT_SPEED = -0.55f, CROSSHAIR_OUTER_ROT_SPEED = 0.55f;
    static constexpr float HIT_SCALE = 1.3f;
    static constexpr float SPAWN_TIME = 0.7f, HIDE_TIME = 0.1f, HIT_TIME = 0.4f, SPAWN_OFFSET_TIME = 0.1f;
    /// Seconds of the white flash of a hit.
    static constexpr float HIT_FADE_TIME = 0.3f;

    static void RegisterTemplate();

    /// Takes the effect's owner as the marked enemy, follows its hits and pops in; on anything
    /// but an enemy it logs "BountyMarkIndicator should only be placed on enemies" and stays
    /// invisible.
    void Init(Effect* effect) override;
    /// Stops following the enemy, stays where it is and shrinks away; gone HIDE_TIME later.
    void Destroy() override;

    void Spawn();
    /// The punch of a hit on the enemy: from scale 1 and white again, whatever ran before.
    void Hit();
    void Exit();
    void ColorCrosshair(engine::Color colour);

    engine::Handle<engine::SpriteRenderer> crosshairInner, crosshairOuter, circleInner, circleOuter;
    /// Crosshair inner, circle inner, circle outer, crosshair outer.
    std::vector<engine::Handle<engine::SpriteRenderer>> spriteList;
    engine::Handle<EnemyScript> owner;

protected:
    void Update() override;
    void Cleanup() override;

private:
    engine::Subscription damaged_;
};
