#pragma once
// The looks of terrain: the floor of acid and ice and the surface of water. A view holds the
// base sprite and its effects on child objects: the base grows in over SPAWN_TIME while it
// fades to its colour, splashes when an enemy sinks in or comes out, and shrinks away over
// REMOVE_TIME. The terrain asks for each animation and is told when the grow or the shrink
// ends. A sprite the collection does not have is drawn as a labelled box.

#include <functional>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Transform;
}

/// What both terrain views share: the base, its idle effect, the two splashes and the effect
/// that plays while an enemy stands in the terrain.
class TerrainSurfaceView : public engine::Component {
public:
    static constexpr float SPAWN_TIME = 0.75f;
    static constexpr float REMOVE_TIME = 0.75f;

    engine::Handle<engine::SpriteRenderer> waterBase;
    engine::Handle<engine::ParticleSystem> waterBaseFx;
    engine::Handle<engine::ParticleSystem> splashIn, splashOut;
    engine::Handle<engine::ParticleSystem> submergeFx;

    /// Shows the base and grows it from nothing over SPAWN_TIME (then `onComplete`) while it
    /// fades from clear white to its colour; a running grow or shrink is cut off first, its
    /// completion never called.
    void Spawn(std::function<void()> onComplete = {});
    /// An enemy entered: the splash in, and the submerge effect until it leaves.
    void PlayFilled();
    /// The enemy left: the splash out, and the submerge effect stops.
    void PlayEmptied();
    /// Cuts off a running grow, then shrinks the base to nothing over REMOVE_TIME (then
    /// `onComplete`) while it fades to its clear colour; the idle and submerge effects stop.
    void FadeOut(std::function<void()> onComplete);

    /// The colour the base fades in to, and the one it fades out to.
    virtual engine::Color BaseColor() const = 0;
    virtual engine::Color BaseColorClear() const = 0;

protected:
    /// The idle and submerge effects stopped, the base hidden until the spawn.
    void Awake() override;
    /// Called at the start of every Spawn.
    virtual void BeforeSpawn() {}

private:
    engine::GameObject* Base() const;
};

/// The floor of acid and ice: it fades in to the tile's own colour and out to the water's
/// clear colour, whatever the tile.
class GroundTerrainView : public TerrainSurfaceView {
public:
    static constexpr engine::Color waterBaseColorClear{0, 0.79f, 0.78f, 0};

    engine::Color BaseColor() const override { return waterBaseColor_; }
    engine::Color BaseColorClear() const override { return waterBaseColorClear; }

protected:
    void BeforeSpawn() override;

private:
    // The tile's own colour, taken from the base at the first spawn: a later spawn must not
    // take the half-faded colour of the one before.
    engine::Color waterBaseColor_;
    bool colorTaken_ = false;
};

/// The surface of water.
class DeepWaterTerrain : public TerrainSurfaceView {
public:
    static constexpr engine::Color waterBaseColor{0, 0.79f, 0.78f, 0.75f};
    static constexpr engine::Color waterBaseColorClear{0, 0.79f, 0.78f, 0};

    engine::Color BaseColor() const override { return waterBaseColor; }
    engine::Color BaseColorClear() const override { return waterBaseColorClear; }
};

/// Builds a view V under `parent`: a child "View" carrying V, its base sprite `sprite` of the
/// terrain collection drawn at `sortingOrder`, and the generated effects. Answers the view.
template <class V>
V* BuildTerrainView(engine::Transform& parent, const char* sprite, int sortingOrder);
