#include "engine/render/Visibility.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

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

// What the cameras see, by layer: the views of the cameras that draw it, each layer's taken
// when first asked for. Being seen is "some camera sees it", so the cameras' order is moot.
class Views {
public:
    explicit Views(const std::vector<Camera*>& cameras) : cameras_(cameras) {}

    /// The views of the cameras drawing `layer`. O(cameras) the first time, O(1) after.
    std::span<const Rect> Of(int layer) {
        Range& range = byLayer_[size_t(layer & 31)];
        if (!range.taken) {
            range = {uint32_t(rects_.size()), 0, true};
            for (const Camera* camera : cameras_)
                if (camera->DrawsLayer(layer)) rects_.push_back(camera->ViewRect());
            range.count = uint32_t(rects_.size()) - range.first;
        }
        return std::span<const Rect>(rects_).subspan(range.first, range.count);
    }
    /// Forgets every view: a handler may have moved, turned or re-masked a camera.
    void Retake() {
        rects_.clear();
        byLayer_ = {};
    }

private:
    struct Range {
        uint32_t first = 0, count = 0;
        bool taken = false;
    };
    const std::vector<Camera*>& cameras_;
    std::vector<Rect> rects_;
    std::array<Range, 32> byLayer_{};
};

bool Seen(const RenderComponent& c, Views& views) {
    const GameObject& object = c.gameObject();
    if (!c.Enabled() || !object.ActiveInHierarchy() || c.IsDestroyRequested() || object.IsDestroyRequested())
        return false;
    std::span<const Rect> seeing = views.Of(object.Layer());
    if (seeing.empty()) return false;
    std::optional<Rect> bounds = c.WorldBounds();
    if (!bounds) return true;
    return std::any_of(seeing.begin(), seeing.end(), [&](Rect view) { return Overlaps(*bounds, view); });
}
}  // namespace

void Visibility::Update(const std::vector<Camera*>& cameras, const std::vector<RenderComponent*>& components) {
    Views views(cameras);
    for (RenderComponent* c : components) {
        bool seen = Seen(*c, views);
        if (seen == c->visible_) continue;
        c->visible_ = seen;
        // A handler may destroy objects (deferred), add components (not in this walk) or move
        // a camera (so the views are taken again).
        (seen ? c->onBecameVisible : c->onBecameInvisible).Invoke();
        views.Retake();
    }
}

}  // namespace engine
