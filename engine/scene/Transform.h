#pragma once
// Position, rotation and scale of a game object relative to its parent.
//
// The game is 2D with depth: rotation is an angle about the z axis in degrees; x and y
// follow the parent's rotation and scale, and z adds up along the chain (scaled by z).

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    /// World position; walks the parent chain (O(depth)).
    Vec3 Position() const { return TransformPoint({0, 0, 0}); }
    void SetPosition(Vec3 world);
    /// World rotation in degrees about z.
    float Rotation() const;
    void SetRotation(float degrees);
    /// Product of the local scales along the chain.
    Vec3 LossyScale() const;

    /// Maps a point from this transform's local space to world space.
    Vec3 TransformPoint(Vec3 local) const;
    /// Maps a world point into this transform's local space.
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* Parent() const { return parent_; }
    /// Re-parents; with `keepWorld` the world position, rotation and scale stay as they were.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(size_t(index)); }
    /// The direct child with this name, or nullptr.
    Transform* Find(const std::string& name) const;
    /// The topmost ancestor (this one when it has no parent).
    Transform& Root();
    /// True when `other` is this transform or one of its ancestors.
    bool IsChildOf(const Transform& other) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

private:
    friend class World;
    void DetachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
