/*
 * Setters here only store a value and mark the shape dirty; the world calls LocalShape at its next
 * sync and applies scale, rotation and position itself. Enabling and disabling link the collider
 * to a world through `physics_`, which is null while unregistered.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() {
    // The world normally unregisters through OnDisable; this covers a collider freed
    // without it, so that no record points at freed memory.
    if (physics_) physics_->Unregister(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::MarkShapeDirty() {
    // Unregistered, nothing needs marking: Register creates a body that starts dirty.
    if (physics_) physics_->MarkDirty(*this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld::HasCurrent()) PhysicsWorld::Current().Register(*this);
}

void Collider2D::OnDisable() {
    // Null when no world was alive at enabling, or when the world died first and cleared it.
    if (physics_) physics_->Unregister(*this);
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    MarkShapeDirty();
}

ColliderShape BoxCollider2D::LocalShape() const {
    ColliderShape shape;
    // Corners lie half a size from the offset: size {2, 1} at offset {3, 0} spans x 2..4, y
    // -0.5..0.5.
    Vec2 h = size_ * 0.5f;
    Vec2 o = Offset();
    shape.count = 4;
    shape.points[0] = o + Vec2{-h.x, -h.y};
    shape.points[1] = o + Vec2{h.x, -h.y};
    shape.points[2] = o + Vec2{h.x, h.y};
    shape.points[3] = o + Vec2{-h.x, h.y};
    return shape;
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

ColliderShape CircleCollider2D::LocalShape() const {
    ColliderShape shape;
    shape.circle = true;
    shape.center = Offset();
    shape.radius = radius_;
    return shape;
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    assert(points.size() >= 3 && points.size() <= size_t(ColliderShape::kMaxPoints) &&
           "a polygon collider takes 3 to 8 points");
    points_ = std::move(points);
    MarkShapeDirty();
}

ColliderShape PolygonCollider2D::LocalShape() const {
    ColliderShape shape;
    // Keeps the fixed array in bounds where asserts are compiled out; with no points, count 0
    // yields no world shape.
    shape.count = std::min(int(points_.size()), ColliderShape::kMaxPoints);
    for (int i = 0; i < shape.count; ++i) shape.points[i] = points_[size_t(i)] + Offset();
    return shape;
}

}  // namespace engine
