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

std::optional<Rect> RectMask::ClipAbove(const Transform& t) {
    std::optional<Rect> clip;
    for (const Transform* at = &t; at; at = at->Parent())
        for (RectMask* mask : at->gameObject().GetComponents<RectMask>())
            if (mask->Enabled()) clip = clip ? IntersectRects(*clip, mask->ClipRect()) : mask->ClipRect();
    return clip;
}

}  // namespace engine
