#pragma once
// The death curse's glyph wheel over the cursed enemy: glyphs pop up one by one around a
// turning wheel, tremble, collapse into the centre and explode; then the completion actions
// run (the skill's execution) and the wheel goes 3 s later, once the explosion has played.
// The three phases take spawnTime + rumbleTime + implodeTime seconds and a frame or two: that
// is the length of an execution. The trembling is cosmetic randomness only.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class DeathCurse : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/ActiveSkill/DeathCurse";
    static constexpr const char* ExplosionTemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillDeathCurse/CurseExplosion";
    static constexpr const char* GlyphSpawnTemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillDeathCurse/GlyphSpawn";
    /// Seconds the wheel stays after the explosion.
    static constexpr float LingerTime = 3;
    /// How far a trembling glyph strays at the end of the trembling, in local units.
    static constexpr float RumbleReach = 0.2f;

    static void RegisterTemplates();

    /// Adds `onComplete` to the completion actions, lays the glyphs out on their circle and
    /// runs the phases; returns at once. Each action runs once, at the explosion.
    void StartDeathCurse(std::function<void()> onComplete);
    /// One frame's turn of the wheel; the glyphs stay upright on it.
    void RotateWheel();
    /// Where glyph `index` of `count` sits on the circle.
    engine::Vec3 GlyphPlace(size_t index) const;

    std::vector<engine::Handle<engine::SpriteRenderer>> glyphs;
    engine::Handle<engine::GameObject> wheel;
    float glyphSpawnDistance = 0.42f;
    float wheelSpinSpeed = 70;  ///< degrees per second
    float spawnTime = 1.8f;
    float individualGlyphSpawnTime = 0.35f;
    float implodeTime = 0.8f;
    float rumbleTime = 1.4f;
    std::string_view explosionFX = ExplosionTemplatePath, spawnFX = GlyphSpawnTemplatePath;
    float wheelRot = 0;  ///< the wheel's angle about the view axis, degrees
    std::vector<std::function<void()>> onComplete;

private:
    static engine::Routine SpawnGlyphs(DeathCurse* self);
    static engine::Routine RumbleGlyphs(DeathCurse* self);
    static engine::Routine ImplodeGlyphs(DeathCurse* self);
    void Explode();
};
