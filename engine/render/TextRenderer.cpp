#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

void TextRenderer::Record(const Camera& camera, std::vector<DrawRecord>& out) const {
    if (text.empty()) return;
    const Transform& t = transform();
    Vec3 scale = t.LossyScale();
    float ppu = camera.PixelsPerUnit();

    DrawRecord& r = out.emplace_back();
    r.kind = DrawKind::Text;
    r.color = color;
    r.text = text;
    r.position = camera.WorldToScreenPoint(t.Position()).xy();
    r.font = font;
    r.fontPixels = fontSize * std::abs(scale.y) * ppu;
    r.wrapPixels = maxWidth * std::abs(scale.x) * ppu;
    r.align = alignment;
}

}  // namespace engine
