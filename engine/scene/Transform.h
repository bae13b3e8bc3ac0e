#pragma once
// Position, rotation and scale of a game object relative to its parent.
//
// The game is 2D with depth: rotation is an angle about the z axis in degrees; x and y
// follow the parent's rotation and scale, and z adds up along the chain (scaled by z).
//
// The world position, rotation and scale are cached: each is computed by walking the parent
// chain, as it would be on every query, once after a change, so a cached value has the very
// bits a fresh walk gives. A change of a local value or of the parent dirties the transform
// and its descendants. Invariant: every descendant of a dirty transform is dirty, so dirtying
// stops at one that already is; a transform is cleaned only after its ancestors.
//
// Points are mapped level by level up the chain, as the cached values are, so that every
// result has the bits of the plain walk (gameplay reads them: a composed world matrix would
// round differently); each level keeps the cosine and sine of its local rotation, so the walk
// costs a few multiplications a level and no trigonometry.

#include <cstdint>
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
    /// Sets the local position; a value of other bits dirties this transform and its
    /// descendants (O(clean descendants)).
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    /// World position: TransformPoint of the origin. O(1) when cached, else O(depth^2) at worst.
    Vec3 Position() const { return Cached().position; }
    void SetPosition(Vec3 world);
    /// World rotation in degrees about z: the local rotations summed up the chain. Cached.
    float Rotation() const { return Cached().rotation; }
    void SetRotation(float degrees);
    /// Product of the local scales along the chain. Cached.
    Vec3 LossyScale() const { return Cached().scale; }
    /// Changes whenever the world position, rotation or scale may have changed, so that what
    /// is computed from them can be kept until it does. Brings the cached values up to date
    /// first: a dirty transform counts no further change. O(1) when cached.
    uint64_t WorldVersion() const {
        Cached();
        return version_;
    }

    /// Maps a point from this transform's local space to world space. O(depth), no
    /// trigonometry while the rotations along the chain stay.
    Vec3 TransformPoint(Vec3 local) const;
    /// Maps a world point into this transform's local space. O(depth).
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
    struct WorldValues {
        Vec3 position;
        float rotation = 0;
        Vec3 scale;
    };

    void DetachFromParent();
    /// Maps `p` from this transform's space into its parent's: scale, turn, then move.
    Vec3 ApplyLocal(Vec3 p) const;
    /// The inverse of ApplyLocal: from the parent's space into this transform's.
    Vec3 UndoLocal(Vec3 p) const;
    /// The local rotation's cosine and sine, taken again after a change.
    const Rotation2D& LocalTurn() const;
    /// The cached world values, brought up to date first.
    const WorldValues& Cached() const;
    /// Marks this transform and its descendants for recomputation.
    void Dirty();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable WorldValues world_;
    mutable Rotation2D localTurn_;  // of localRotation_ unless turnStale_
    mutable bool turnStale_ = false;
    uint64_t version_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace engine
