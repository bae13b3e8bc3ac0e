/*
 * Finds the clip for a transform by walking up its parents and intersecting the world bounds of
 * the enabled masks met on the way. An empty optional means no mask was met, which differs from a
 * rectangle of no size.
 */
#include "engine/ui/RectMask.h"

#include "engine/render/RenderComponent.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::EnlistInWorld() { gameObject().world().Registry<RectMask>().Add(*this); }

Rect RectMask::ClipRect() const {
    auto* rect = gameObject().GetComponent<RectTransform>();
    return rect ? rect->WorldRect() : Rect{};
}

std::optional<Rect> RectMask::Narrow(const std::optional<Rect>& clip, const GameObject& object) {
    std::optional<Rect> narrowed = clip;
    // A cheap test that spares most of the walk from gathering components.
    if (!object.MayHold<RectMask>()) return narrowed;
    for (RectMask* mask : object.GetComponents<RectMask>())
        if (mask->Enabled()) {
            const Rect rect = mask->ClipRect();
            // The first mask has nothing to intersect with, so its rectangle becomes the clip.
            narrowed = narrowed ? IntersectRects(*narrowed, rect) : rect;
        }
    return narrowed;
}

std::optional<Rect> RectMask::ClipAbove(const Transform& t) {
    std::optional<Rect> clip;
    for (const Transform* at = &t; at; at = at->Parent()) clip = Narrow(clip, at->gameObject());
    return clip;
}

bool RectMask::UnderAnother() const {
    // Starts at the parent, so a mask does not count itself.
    for (const Transform* at = transform().Parent(); at; at = at->Parent())
        if (at->gameObject().MayHold<RectMask>())
            for (RectMask* mask : at->gameObject().GetComponents<RectMask>())
                if (mask->Enabled()) return true;
    return false;
}

}  // namespace engine
