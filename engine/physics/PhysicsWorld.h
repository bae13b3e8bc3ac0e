#pragma once
// 2D physics queries over the registered colliders: line and circle casts, overlaps,
// closest points and touch picking. No simulation: the game moves things itself.
//
// Sync rule: each collider's world shape is a snapshot of its transform. SyncTransforms()
// refreshes every snapshot whose world pose (position, rotation, lossy scale) changed; the
// frame loop calls it once per frame, before the fixed steps and before Update. A transform
// moved later in the frame is seen by queries after the next SyncTransforms(). Queries do
// not walk every transform themselves (that costs far more than the query), but they do
// rebuild the few colliders made dirty since the last sync: newly enabled ones and shape
// changes (SetSize, SetPoints, SetRadius, SetOffset). Layers, enabling and disabling take
// effect for the next query.
//
// Casts report every collider hit in order of distance, ties by registration order (the
// earlier enabled first), so a replay gives the same answers. A cast that starts inside a
// collider does not report that collider; the ones after it are reported as usual. Touching
// counts as inside: a ray from a surface point, or a circle within 1e-4 of a surface, so a
// ball moved to its contact point and cast again leaves the surface it hit.
// Hits and overlap results point at components, valid until the frame's end (destruction
// is deferred); keep a Handle to hold one longer. A collider whose component or object was
// destroyed during the frame is no longer found.

#include "engine/core/CurrentInstance.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
struct ColliderBody;

/// One collider met by a cast.
struct CastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;         ///< the contact point, on the collider's surface
    Vec2 normal;        ///< unit surface normal at the point, out of the collider
    float distance = 0; ///< how far the ray (or the circle's centre) travelled to the contact
    float fraction = 0; ///< distance / maxDistance
};

/// A mask with a bit per layer (bit n = layer n).
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t LayerBit(int layer) { return 1u << unsigned(layer); }

class PhysicsWorld : public CurrentInstance<PhysicsWorld> {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// How many colliders left the world so far (disabled, deactivated or freed): a caller
    /// that keeps a collider it found sees that none left since it last looked. O(1).
    uint64_t Removals() const;

    /// Brings every collider's world shape up to its transform. O(colliders * hierarchy
    /// depth), plus a tree update per collider that left its fat bounds.
    void SyncTransforms();

    /// Every collider crossed by the segment from `origin` along `direction` (any length,
    /// zero = no hits) up to `maxDistance` (finite), nearest first. O(log n + hits).
    std::vector<CastHit2D> RayCastAll(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask = kAllLayers);
    /// The nearest of RayCastAll's hits; clips the search as it goes.
    std::optional<CastHit2D> RayCast(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask = kAllLayers);
    /// RayCastAll's hits up to the first one farther than `minDistance`, with every hit at
    /// that same distance: the leading part of RayCastAll's list, bit for bit, that a caller
    /// skipping the hits within `minDistance` of the start needs. Clips the search at the
    /// nearest such hit as it goes, so a long cast costs about what a short one does.
    std::vector<CastHit2D> RayCastUpToNearest(Vec2 origin, Vec2 direction, float maxDistance, float minDistance,
                                              uint32_t layerMask = kAllLayers);
    /// Every collider met by a circle of `radius` (> 0) swept from `origin` along `direction`
    /// up to `maxDistance`, nearest first; `distance` is how far the centre travels to the
    /// contact. O(log n + colliders near the sweep), a GJK sweep for each of those.
    std::vector<CastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                         uint32_t layerMask = kAllLayers);

    /// The colliders containing `point` (edges included), in registration order.
    std::vector<Collider2D*> OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    /// The colliders touching the circle, in registration order.
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
    /// The colliders touching the box of `size` centred on `center`, turned `angle` degrees.
    std::vector<Collider2D*> OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t layerMask = kAllLayers);
    /// The point of `collider` nearest to `point`: `point` itself when inside, or when the
    /// collider is not registered (disabled, inactive) or has no shape.
    Vec2 ClosestPoint(const Collider2D& collider, Vec2 point);
    /// The world bounds (axis-aligned, tight) of `collider`, brought up to its transform
    /// first, so that a query right after a move sees it where it is; none when the collider
    /// is not registered (disabled, inactive) or has no shape. O(log n).
    std::optional<Rect> Bounds(Collider2D& collider);
    /// The colliders under a touch at `worldPoint`, nearest the camera first: smaller world
    /// z first, then the later registered first.
    std::vector<Collider2D*> PickAll(Vec2 worldPoint, uint32_t layerMask = kAllLayers);
    /// The first collider met by a ray from `origin` along +z (into the screen): PickAll's
    /// first at origin's x, y among those whose world z is not smaller than origin.z, or
    /// nullptr. O(log n + colliders under the point).
    Collider2D* PickRay(Vec3 origin, uint32_t layerMask = kAllLayers);

private:
    friend class Collider2D;
    struct State;

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void MarkDirty(Collider2D& collider);
    void SyncDirty();
    /// The accepted bodies containing `point`, nearest the camera first (as PickAll).
    std::vector<ColliderBody*> PickBodies(Vec2 point, uint32_t layerMask);
    /// Every hit of the segment, nearest first; the search is clipped at the nearest hit
    /// farther than `clipBeyond` (none clips when it is the largest float).
    void CastRay(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask, float clipBeyond,
                 std::vector<CastHit2D>& hits);

    std::unique_ptr<State> state_;
};

}  // namespace engine
