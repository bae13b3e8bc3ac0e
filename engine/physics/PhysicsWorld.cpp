// The physics world: Box2D shapes and its dynamic tree behind our own types.
// Index: helpers; ColliderBody (one collider's world shape); State (the tree and the
// bodies); registration and sync; casts; overlaps and picking.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
// A circle cast starting this close to a collider starts inside it: the game moves a ball to
// the contact point, and rounding may leave it a hair outside the surface.
constexpr float kStartSkin = 1e-4f;
// Circle-cast contacts are refined until the remaining gap is below this.
constexpr float kContactTolerance = 1e-5f;
constexpr int kRefineSteps = 4;
// How far beyond its start a cast up to the nearest hit looks first (a few cells of a board).
constexpr float kNearReach = 2;
// Box2D welds polygon corners closer than half a linear slop; a hull thinner than this
// could collapse, so such a shape is treated as empty.
constexpr float kMinExtent = 2 * b2_linearSlop;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

/// True when the points have length and width enough for Box2D to hull them.
bool IsSolid(const b2Vec2* points, int count) {
    // The longest chord, then the farthest point from it.
    int a = 0, b = 0;
    float span = 0;
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            float d = b2DistanceSquared(points[i], points[j]);
            if (d > span) {
                span = d;
                a = i;
                b = j;
            }
        }
    span = std::sqrt(span);
    if (span < kMinExtent) return false;
    b2Vec2 axis = points[b] - points[a];
    float width = 0;
    for (int i = 0; i < count; ++i) width = std::max(width, std::fabs(b2Cross(axis, points[i] - points[a])) / span);
    return width >= kMinExtent;
}

/// True when the segment a + t*d, t in [0, 1], meets the box. Slab test; cheap enough to
/// spare most narrow-phase sweeps of a long cast.
bool SegmentMeetsBox(b2Vec2 a, b2Vec2 d, const b2AABB& box) {
    float tmin = 0, tmax = 1;
    for (int axis = 0; axis < 2; ++axis) {
        float origin = axis ? a.y : a.x, delta = axis ? d.y : d.x;
        float lo = axis ? box.lowerBound.y : box.lowerBound.x, hi = axis ? box.upperBound.y : box.upperBound.x;
        if (std::fabs(delta) < 1e-12f) {
            if (origin < lo || origin > hi) return false;
            continue;
        }
        float t1 = (lo - origin) / delta, t2 = (hi - origin) / delta;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

/// Adapts a lambda to the callbacks b2DynamicTree expects; only the one a query uses is
/// instantiated.
template <class F>
struct TreeVisitor {
    const b2DynamicTree& tree;
    F visit;
    ColliderBody& Body(int32 proxy) const { return *static_cast<ColliderBody*>(tree.GetUserData(proxy)); }
    bool QueryCallback(int32 proxy) {
        visit(Body(proxy));
        return true;
    }
    float RayCastCallback(const b2RayCastInput& input, int32 proxy) { return visit(input, Body(proxy)); }
};

/// The nearest point of a shape's surface to a point, and how far it is (0 when inside).
struct SurfacePoint {
    Vec2 point;
    float distance = 0;
};
}  // namespace

/// Where a collider stood when last synced: a change moves or rebuilds its world shape.
struct ColliderPose {
    Vec3 position;
    float rotation = 0;
    Vec2 scale;
    bool operator==(const ColliderPose&) const = default;
};

/// A registered collider's world shape and broad-phase proxy. The shape is kept in the
/// object's frame with the scale baked in, so moving or turning only changes `xf`.
struct ColliderBody {
    Collider2D* collider = nullptr;
    uint64_t order = 0;         // registration sequence: breaks ties deterministically
    int32 proxy = b2_nullNode;  // none while the shape is empty
    bool dirty = true;          // shape to rebuild at the next sync
    uint64_t transformVersion = 0;  // the transform's WorldVersion at the last sync
    bool isCircle = false;
    ColliderPose pose;
    b2Transform xf;
    b2AABB bounds;  // tight, unlike the tree's fat one
    b2PolygonShape polygon;
    b2CircleShape circle;

    const b2Shape& Shape() const { return isCircle ? static_cast<const b2Shape&>(circle) : polygon; }
    bool HasShape() const { return proxy != b2_nullNode; }

    /// The shape for GJK. Polygons go without Box2D's skin radius so that hits are on the
    /// real edges; `circleSkin` is added to a circle's radius.
    b2DistanceProxy Proxy(float circleSkin = 0) const {
        b2DistanceProxy p;
        if (isCircle)
            p.Set(&circle.m_p, 1, circle.m_radius + circleSkin);
        else
            p.Set(polygon.m_vertices, polygon.m_count, 0);
        return p;
    }

    SurfacePoint ClosestOnSurface(Vec2 point) const {
        if (isCircle) {
            Vec2 c = FromB2(b2Mul(xf, circle.m_p));
            Vec2 d = point - c;
            float len = d.Length();
            if (len <= circle.m_radius) return {point, 0};
            return {c + d * (circle.m_radius / len), len - circle.m_radius};
        }
        b2DistanceInput input;
        b2Vec2 p = ToB2(point);
        input.proxyA.Set(&p, 1, 0);
        input.proxyB = Proxy();
        input.transformA.SetIdentity();
        input.transformB = xf;
        input.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &input);
        return {FromB2(out.pointB), out.distance};
    }
};

struct PhysicsWorld::State {
    b2DynamicTree tree;
    std::vector<std::unique_ptr<ColliderBody>> bodies;  // in registration order
    std::vector<ColliderBody*> candidates;              // broad-phase scratch
    uint64_t nextOrder = 0;
    uint64_t removals = 0;
    bool anyDirty = false;

    const std::vector<ColliderBody*>& Gather(const b2AABB& box) {
        candidates.clear();
        auto add = [this](ColliderBody& b) { candidates.push_back(&b); };
        TreeVisitor<decltype(add)> visitor{tree, add};
        tree.Query(&visitor, box);
        return candidates;
    }

    static bool Accepts(const ColliderBody& b, uint32_t layerMask) {
        const GameObject& go = b.collider->gameObject();
        return (layerMask & LayerBit(go.Layer())) && !b.collider->IsDestroyRequested() && !go.IsDestroyRequested();
    }

    /// Rebuilds the shape in the object's scale; false when it scales to nothing.
    static bool BuildShape(ColliderBody& b) {
        ColliderShape local = b.collider->LocalShape();
        Vec2 s = b.pose.scale;
        b.isCircle = local.circle;
        if (local.circle) {
            b.circle.m_p = {local.center.x * s.x, local.center.y * s.y};
            b.circle.m_radius = local.radius * std::max(std::fabs(s.x), std::fabs(s.y));
            return b.circle.m_radius > 0;
        }
        b2Vec2 points[ColliderShape::kMaxPoints];
        for (int i = 0; i < local.count; ++i) points[i] = {local.points[i].x * s.x, local.points[i].y * s.y};
        if (local.count < 3 || !IsSolid(points, local.count)) return false;
        b.polygon.Set(points, local.count);
        return true;
    }

    /// Brings one body up to its transform and shape.
    void Refresh(ColliderBody& b) {
        const Transform& t = b.collider->transform();
        // Most colliders stand still: an unchanged version says the pose is as synced.
        const uint64_t version = t.WorldVersion();
        if (!b.dirty && version == b.transformVersion) return;
        b.transformVersion = version;
        Vec3 scale = t.LossyScale();
        ColliderPose pose{t.Position(), t.Rotation(), {scale.x, scale.y}};
        bool rebuild = b.dirty || pose.scale != b.pose.scale;
        if (!rebuild && pose == b.pose) return;
        b2Vec2 moved = ToB2(pose.position.xy() - b.pose.position.xy());
        b.pose = pose;
        b.dirty = false;
        b.xf.Set(ToB2(pose.position.xy()), pose.rotation * kDegToRad);
        bool solid = rebuild ? BuildShape(b) : b.HasShape();
        if (!solid) {
            if (b.HasShape()) tree.DestroyProxy(b.proxy);
            b.proxy = b2_nullNode;
            return;
        }
        b.Shape().ComputeAABB(&b.bounds, b.xf, 0);
        if (b.HasShape())
            tree.MoveProxy(b.proxy, b.bounds, moved);
        else
            b.proxy = tree.CreateProxy(b.bounds, &b);
    }

    static void SortHits(std::vector<CastHit2D>& hits) {
        std::sort(hits.begin(), hits.end(), [](const CastHit2D& a, const CastHit2D& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.collider->body_->order < b.collider->body_->order;
        });
    }

    /// The accepted bodies in `box` that pass `touches`, in registration order.
    template <class F>
    std::vector<ColliderBody*> Collect(const b2AABB& box, uint32_t layerMask, F&& touches) {
        std::vector<ColliderBody*> found;
        for (ColliderBody* b : Gather(box))
            if (Accepts(*b, layerMask) && touches(*b)) found.push_back(b);
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->order < b->order; });
        return found;
    }

    /// The accepted bodies whose shape contains `point` (edges included), in registration order.
    std::vector<ColliderBody*> Containing(Vec2 point, uint32_t layerMask) {
        b2Vec2 p = ToB2(point);
        return Collect({p, p}, layerMask, [p](const ColliderBody& b) { return b.Shape().TestPoint(b.xf, p); });
    }

    static std::vector<Collider2D*> Colliders(const std::vector<ColliderBody*>& bodies) {
        std::vector<Collider2D*> out;
        out.reserve(bodies.size());
        for (ColliderBody* b : bodies) out.push_back(b->collider);
        return out;
    }
};

// ---- Registration and sync -------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<State>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : state_->bodies) {
        b->collider->physics_ = nullptr;
        b->collider->body_ = nullptr;
    }
}



void PhysicsWorld::Register(Collider2D& collider) {
    assert(!collider.physics_ && "collider registered twice");
    auto body = std::make_unique<ColliderBody>();
    body->collider = &collider;
    body->order = state_->nextOrder++;
    collider.physics_ = this;
    collider.body_ = body.get();
    state_->bodies.push_back(std::move(body));
    state_->anyDirty = true;
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    ColliderBody* body = collider.body_;
    if (body->HasShape()) state_->tree.DestroyProxy(body->proxy);
    std::erase_if(state_->bodies, [body](auto& b) { return b.get() == body; });
    ++state_->removals;
    collider.physics_ = nullptr;
    collider.body_ = nullptr;
}

uint64_t PhysicsWorld::Removals() const { return state_->removals; }

void PhysicsWorld::MarkDirty(Collider2D& collider) {
    collider.body_->dirty = true;
    state_->anyDirty = true;
}

void PhysicsWorld::SyncTransforms() {
    for (auto& b : state_->bodies) state_->Refresh(*b);
    state_->anyDirty = false;
}

void PhysicsWorld::SyncDirty() {
    if (!state_->anyDirty) return;
    for (auto& b : state_->bodies)
        if (b->dirty) state_->Refresh(*b);
    state_->anyDirty = false;
}

// ---- Casts -----------------------------------------------------------------------------

void PhysicsWorld::CastRay(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask, float clipBeyond,
                           std::vector<CastHit2D>& hits) {
    assert(std::isfinite(maxDistance) && "cast distances must be finite");
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !(maxDistance > 0)) return;
    SyncDirty();
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + dir * maxDistance);
    auto visit = [&](const b2RayCastInput& sub, ColliderBody& b) {
        b2RayCastOutput out;
        if (!State::Accepts(b, layerMask) || !b.Shape().RayCast(&out, sub, b.xf, 0)) return sub.maxFraction;
        if (b.Shape().TestPoint(b.xf, sub.p1)) return sub.maxFraction;  // started inside: skipped
        float distance = out.fraction * maxDistance;
        hits.push_back({b.collider, origin + dir * distance, FromB2(out.normal), distance, out.fraction});
        // A shape's fraction does not depend on the clip (the clip only rejects shapes beyond
        // it), so a clipped search finds the hits before the clip with the same bits.
        return distance > clipBeyond ? out.fraction : sub.maxFraction;
    };
    TreeVisitor<decltype(visit)> visitor{state_->tree, visit};
    // A search clipped beyond a skin looks near its start first: most contacts lie there, and a
    // search within a short reach visits far fewer of the tree's nodes. The segment stays whole,
    // so every fraction is the whole cast's; the reach only rejects shapes beyond it, as a clip
    // does. Once that search finds a hit beyond the skin, every hit of the whole cast up to it
    // lies within the reach too; only a search that finds none looks at the rest.
    const float nearReach = clipBeyond + kNearReach;
    if (clipBeyond >= 0 && nearReach < maxDistance) {
        input.maxFraction = nearReach / maxDistance;
        state_->tree.RayCast(&visitor, input);
        if (std::any_of(hits.begin(), hits.end(), [&](const CastHit2D& hit) { return hit.distance > clipBeyond; })) {
            State::SortHits(hits);
            return;
        }
        hits.clear();
    }
    input.maxFraction = 1;
    state_->tree.RayCast(&visitor, input);
    State::SortHits(hits);
}

std::vector<CastHit2D> PhysicsWorld::RayCastAll(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask) {
    std::vector<CastHit2D> hits;
    CastRay(origin, direction, maxDistance, layerMask, std::numeric_limits<float>::max(), hits);
    return hits;
}

std::optional<CastHit2D> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask) {
    std::vector<CastHit2D> hits;
    CastRay(origin, direction, maxDistance, layerMask, -1, hits);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<CastHit2D> PhysicsWorld::RayCastUpToNearest(Vec2 origin, Vec2 direction, float maxDistance,
                                                        float minDistance, uint32_t layerMask) {
    std::vector<CastHit2D> hits;
    CastRay(origin, direction, maxDistance, layerMask, minDistance, hits);
    // Hits met before the clip narrowed lie beyond the nearest: they are not part of the answer.
    const auto nearest =
        std::find_if(hits.begin(), hits.end(), [minDistance](const CastHit2D& hit) { return hit.distance > minDistance; });
    if (nearest != hits.end()) {
        const float reach = nearest->distance;
        hits.erase(std::find_if(nearest, hits.end(), [reach](const CastHit2D& hit) { return hit.distance > reach; }),
                   hits.end());
    }
    return hits;
}

std::vector<CastHit2D> PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                                   uint32_t layerMask) {
    assert(radius > 0 && "a circle cast needs a positive radius (use RayCast for a line)");
    assert(std::isfinite(maxDistance) && "cast distances must be finite");
    std::vector<CastHit2D> hits;
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !(maxDistance > 0)) return hits;
    SyncDirty();
    b2Vec2 start = ToB2(origin), sweep = ToB2(dir * maxDistance), end = start + sweep;
    b2Vec2 grow(radius, radius);
    b2AABB bounds{b2Min(start, end) - grow, b2Max(start, end) + grow};
    for (ColliderBody* b : state_->Gather(bounds)) {
        if (!SegmentMeetsBox(start, sweep, {b->bounds.lowerBound - grow, b->bounds.upperBound + grow}) ||
            !State::Accepts(*b, layerMask))
            continue;
        b2ShapeCastInput input;
        // b2ShapeCast aims at the sum of both radii less one polygon skin: give the skin back
        // to circles so that the sweep stops short of them rather than past.
        input.proxyA = b->Proxy(b2_polygonRadius);
        input.proxyB.Set(&start, 1, radius);
        input.transformA = b->xf;
        input.transformB.SetIdentity();
        input.translationB = sweep;
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &input)) continue;
        if (b->ClosestOnSurface(origin).distance - radius <= kStartSkin) continue;  // started inside: skipped

        // b2ShapeCast stops within its tolerance (a few thousandths) before contact. The
        // distance to a convex shape is convex along the sweep, so Newton steps from there
        // close the gap without overshooting.
        float t = out.lambda * maxDistance;
        SurfacePoint s = b->ClosestOnSurface(origin + dir * t);
        for (int i = 0; i < kRefineSteps && s.distance - radius > kContactTolerance; ++i) {
            Vec2 toCentre = (origin + dir * t - s.point) / s.distance;
            float approach = -Vec2::Dot(dir, toCentre);
            if (approach <= 1e-6f) break;  // grazing: the contact is as close as it gets
            t += (s.distance - radius) / approach;
            s = b->ClosestOnSurface(origin + dir * t);
        }
        if (t > maxDistance) continue;
        hits.push_back({b->collider, s.point, (origin + dir * t - s.point).Normalized(), t, t / maxDistance});
    }
    State::SortHits(hits);
    return hits;
}

// ---- Overlaps and picking --------------------------------------------------------------

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) {
    SyncDirty();
    return State::Colliders(state_->Containing(point, layerMask));
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    SyncDirty();
    b2Vec2 c = ToB2(center), r(radius, radius);
    return State::Colliders(state_->Collect({c - r, c + r}, layerMask, [&](const ColliderBody& b) {
        return b.ClosestOnSurface(center).distance <= radius;
    }));
}

std::vector<Collider2D*> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t layerMask) {
    SyncDirty();
    b2PolygonShape box;
    box.SetAsBox(std::fabs(size.x) / 2, std::fabs(size.y) / 2, ToB2(center), angle * kDegToRad);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB bounds;
    box.ComputeAABB(&bounds, identity, 0);
    return State::Colliders(state_->Collect(bounds, layerMask, [&](const ColliderBody& b) {
        b2DistanceInput input;
        input.proxyA.Set(box.m_vertices, box.m_count, 0);
        input.proxyB = b.Proxy();
        input.transformA = identity;
        input.transformB = b.xf;
        input.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &input);
        return out.distance < 10 * b2_epsilon;
    }));
}

Vec2 PhysicsWorld::ClosestPoint(const Collider2D& collider, Vec2 point) {
    SyncDirty();
    if (collider.physics_ != this || !collider.body_->HasShape()) return point;
    return collider.body_->ClosestOnSurface(point).point;
}

std::optional<Rect> PhysicsWorld::Bounds(Collider2D& collider) {
    SyncDirty();
    if (collider.physics_ != this) return std::nullopt;
    ColliderBody& body = *collider.body_;
    state_->Refresh(body);
    if (!body.HasShape()) return std::nullopt;
    if (body.isCircle) {
        const b2Vec2 c = b2Mul(body.xf, body.circle.m_p);
        const float r = body.circle.m_radius;
        return Rect{c.x - r, c.y - r, 2 * r, 2 * r};
    }
    // From the corners: Box2D's own box carries the polygon skin, which is no part of the shape.
    b2Vec2 lower = b2Mul(body.xf, body.polygon.m_vertices[0]), upper = lower;
    for (int32 i = 1; i < body.polygon.m_count; ++i) {
        const b2Vec2 v = b2Mul(body.xf, body.polygon.m_vertices[i]);
        lower = b2Min(lower, v);
        upper = b2Max(upper, v);
    }
    return Rect{lower.x, lower.y, upper.x - lower.x, upper.y - lower.y};
}

std::vector<ColliderBody*> PhysicsWorld::PickBodies(Vec2 point, uint32_t layerMask) {
    SyncDirty();
    auto found = state_->Containing(point, layerMask);
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) {
        if (a->pose.position.z != b->pose.position.z) return a->pose.position.z < b->pose.position.z;
        return a->order > b->order;
    });
    return found;
}

std::vector<Collider2D*> PhysicsWorld::PickAll(Vec2 worldPoint, uint32_t layerMask) {
    return State::Colliders(PickBodies(worldPoint, layerMask));
}

Collider2D* PhysicsWorld::PickRay(Vec3 origin, uint32_t layerMask) {
    for (ColliderBody* b : PickBodies(origin.xy(), layerMask))
        if (b->pose.position.z >= origin.z) return b->collider;
    return nullptr;
}

}  // namespace engine
