#pragma once
// Base of every component the renderer draws: where it goes in the drawing order, and how it
// turns itself into draw records for one camera.
//
// The order is: sorting layer, then order in layer, then depth (larger z first, since the
// camera looks along +z), then creation order. The creation sequence is counted per
// component so that ties are broken the same way in every run.
//
// Visibility: once per frame the renderer marks a component visible while it is drawable
// and some camera that draws its layer sees its bounds (a component without bounds is seen
// by every such camera), and raises onBecameVisible / onBecameInvisible on each change;
// headless only while a visibility watch lives (Renderer::WatchVisibility).

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

class RenderComponent : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Render;
    RenderComponent();

    int sortingLayer = 0;  ///< lower layers draw first
    int sortingOrder = 0;  ///< within a layer, lower orders draw first
    /// World rectangle outside which nothing of this component is drawn; UI masks set it.
    std::optional<Rect> maskClip;

    /// Increases with every render component made in this process.
    uint64_t CreationSequence() const { return sequence_; }

    /// The material this renderer shares with others; none: its own defaults.
    std::shared_ptr<const Material> sharedMaterial;
    /// Replaces this renderer's own properties (a copy is kept). O(properties).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    /// Copies this renderer's own properties into `out`.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock_; }

    /// True since the renderer last found a camera seeing this component (headless: while
    /// some visibility watch lives, else it stays as it was).
    bool IsVisible() const { return visible_; }
    Event<> onBecameVisible;
    Event<> onBecameInvisible;

    /// The world rectangle this component draws into, or nothing when it cannot say.
    virtual std::optional<Rect> WorldBounds() const { return std::nullopt; }

protected:
    friend class Renderer;
    friend class Visibility;
    /// Appends what this component draws as seen by `camera`.
    virtual void Record(const Camera& camera, std::vector<DrawRecord>& out) const = 0;
    void EnlistInWorld() final;
    /// A visible renderer stays in the registry until the visibility pass saw it hidden.
    bool StaysListed() const final { return visible_; }

    /// The property block's value of `name`, else the material's. O(log properties).
    std::optional<Color> PropertyColor(std::string_view name) const;
    std::optional<Vec4> PropertyVector(std::string_view name) const;
    std::optional<float> PropertyFloat(std::string_view name) const;
    std::optional<std::string> PropertyTexture(std::string_view name) const;

private:
    uint64_t sequence_;
    MaterialPropertyBlock propertyBlock_;
    bool visible_ = false;
};

/// The common part of two rectangles; of zero size where they do not meet. O(1).
Rect IntersectRects(Rect a, Rect b);

}  // namespace engine
