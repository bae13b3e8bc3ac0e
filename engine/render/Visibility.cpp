#include "engine/render/Visibility.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Touching edges count as seen, so a sprite at the border of the view does not flicker.
bool Overlaps(Rect a, Rect b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

bool Seen(const RenderComponent& c, const std::vector<Camera*>& cameras) {
    if (!c.IsActiveAndEnabled() || c.IsDestroyRequested() || c.gameObject().IsDestroyRequested()) return false;
    std::optional<Rect> bounds = c.WorldBounds();
    for (const Camera* camera : cameras)
        if (camera->DrawsLayer(c.gameObject().Layer()) && (!bounds || Overlaps(*bounds, camera->ViewRect())))
            return true;
    return false;
}
}  // namespace

void Visibility::Update(const std::vector<Camera*>& cameras, const std::vector<RenderComponent*>& components) {
    for (RenderComponent* c : components) {
        bool seen = Seen(*c, cameras);
        if (seen == c->visible_) continue;
        c->visible_ = seen;
        // A handler may destroy objects (deferred) or add components (not in this walk).
        (seen ? c->onBecameVisible : c->onBecameInvisible).Invoke();
    }
}

}  // namespace engine
