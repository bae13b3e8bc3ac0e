#pragma once
// Collider components: a box, a convex polygon or a circle on a game object, seen by the
// PhysicsWorld queries while the component is enabled and its object is active in the
// hierarchy. A collider belongs to its object's layer, read at query time.
//
// The world shape is the local shape scaled by the object's lossy x/y scale, rotated by its
// world z rotation and moved to its world position. A shape that scales to nothing (zero
// size or scale, collinear points) is never hit. The collider registers with the current
// PhysicsWorld when enabled and leaves it when disabled or destroyed; enabled while no
// PhysicsWorld is alive, it stays unseen until it is enabled again.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
struct ColliderBody;

/// A collider's shape in its object's local space, before the object's scale.
struct ColliderShape {
    static constexpr int kMaxPoints = 8;  ///< the most corners one convex polygon may have

    bool circle = false;
    Vec2 points[kMaxPoints]{};  ///< polygon corners in any order (their convex hull is used)
    int count = 0;
    Vec2 center{};  ///< circle centre
    float radius = 0;
};

class Collider2D : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Collider;
    Collider2D() : Component(kKind) {}
    ~Collider2D() override;

    Vec2 Offset() const { return offset_; }
    /// Moves the shape within its object; seen by the next query.
    void SetOffset(Vec2 offset);

protected:
    /// The shape to place in the world; called again after MarkShapeDirty.
    virtual ColliderShape LocalShape() const = 0;
    /// Makes the next query (or SyncTransforms) rebuild this collider's world shape. O(1).
    void MarkShapeDirty();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    Vec2 offset_{};
    PhysicsWorld* physics_ = nullptr;  // the world this collider is registered with
    ColliderBody* body_ = nullptr;     // its record there
};

/// An axis-aligned (in local space) box of `size`, centred on the offset.
class BoxCollider2D final : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}

    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    ColliderShape LocalShape() const override;

private:
    Vec2 size_;
};

/// A circle of `radius`, scaled by the larger of the object's |x| and |y| scale.
class CircleCollider2D final : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    ColliderShape LocalShape() const override;

private:
    float radius_;
};

/// One convex polygon: the hull of 3..8 local points (plus the offset). Without points it
/// is never hit.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points) { SetPoints(std::move(points)); }

    const std::vector<Vec2>& Points() const { return points_; }
    /// Replaces the corners (3..8 of them); seen by the next query.
    void SetPoints(std::vector<Vec2> points);

protected:
    ColliderShape LocalShape() const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
