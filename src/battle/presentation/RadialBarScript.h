#pragma once
// A ring of dots around an icon that shows a share from 0 (none lit) to 1 (the whole ring),
// lit clockwise from the top. The ring is the least a radial bar needs to read at a glance on a
// 540 x 960 screen: a fixed number of dot sprites under one pivot, each on or off, so it costs
// one sprite per dot and no custom mesh.
//
// The pivot keeps the rotation it had when the bar woke (its initial offset); the test setter
// puts it back there, for trying the bar out after something turned it.

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class RadialBarScript : public engine::Component {
public:
    /// Dots in a full ring.
    static constexpr int DotCount = 16;
    static constexpr const char* Collection = "HUD";
    static constexpr const char* DotSprite = "radialRingDot";

    /// Shows `progress` of the ring (clamped to 0..1). O(dots).
    void SetProgress(float progress);
    /// SetProgress, then the pivot back at its initial rotation offset.
    void SetProgressForTesting(float progress);
    /// The share last set, clamped.
    float Progress() const { return progress_; }
    /// Every dot drawn in `tint`.
    void SetTint(engine::Color tint);
    /// Dots lit now: the share rounded to whole dots.
    int LitDots() const;

    /// Makes a ring of `radius` world units on `parent`'s object, drawn at `order`.
    static RadialBarScript* Build(engine::Transform& parent, float radius, int order);

protected:
    void Awake() override;

private:
    float progress_ = 0;
    float initialRotationOffset_ = 0;
    std::vector<engine::Handle<engine::SpriteRenderer>> dots_;
};
