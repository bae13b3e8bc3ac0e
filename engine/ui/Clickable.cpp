/*
 * Decides whether a point falls on the item and raises its click event, with masks checked ahead
 * of the item's own area.
 */
#include "engine/ui/Clickable.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Clickable::HitTest(Vec2 worldPoint) const {
    if (auto clip = RectMask::ClipAbove(transform()); clip && !clip->Contains(worldPoint)) return false;
    // A rectangle settles the answer alone; a collider on the same object is then not consulted.
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        Vec3 local = transform().InverseTransformPoint({worldPoint, 0});
        return rect->LocalRect().Contains(local.xy());
    }
    auto* collider = gameObject().GetComponent<Collider2D>();
    if (!collider || !PhysicsWorld::HasCurrent()) return false;
    auto hits = PhysicsWorld::Current().OverlapPoint(worldPoint);
    // Any position among the overlapping colliders counts, so being covered does not matter here.
    return std::find(hits.begin(), hits.end(), collider) != hits.end();
}

bool Clickable::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    onClick.InvokeFrom(Name() + " onClick");
    return true;
}

}  // namespace engine
