/*
 * Numbers drawable components, enlists them with their world and answers their property lookups.
 * The Property methods differ only in the value type and getter they hand to Lookup, which asks
 * the component's own block first and the shared material, if there is one, second. IntersectRects
 * stands apart as a helper for combining clips.
 */
#include "engine/render/RenderComponent.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

namespace {
uint64_t nextSequence = 0;
}  // namespace

RenderComponent::RenderComponent() : Component(kKind), sequence_(nextSequence++) {}

void RenderComponent::EnlistInWorld() { gameObject().world().Registry<RenderComponent>().Add(*this); }

namespace {
// The block wins over the material, name by name.
template <class T, class Getter>
std::optional<T> Lookup(const MaterialPropertyBlock& block, const Material* material, Getter get) {
    // What counts is whether a value is set, so a 0 in the block still hides the material's value.
    if (auto v = get(block)) return v;
    if (material) return get(material->properties);
    return std::nullopt;
}
}  // namespace

std::optional<Color> RenderComponent::PropertyColor(std::string_view name) const {
    return Lookup<Color>(propertyBlock_, sharedMaterial.get(), [&](const MaterialPropertyBlock& b) { return b.GetColor(name); });
}
std::optional<Vec4> RenderComponent::PropertyVector(std::string_view name) const {
    return Lookup<Vec4>(propertyBlock_, sharedMaterial.get(), [&](const MaterialPropertyBlock& b) { return b.GetVector(name); });
}
std::optional<float> RenderComponent::PropertyFloat(std::string_view name) const {
    return Lookup<float>(propertyBlock_, sharedMaterial.get(), [&](const MaterialPropertyBlock& b) { return b.GetFloat(name); });
}
std::optional<std::string> RenderComponent::PropertyTexture(std::string_view name) const {
    return Lookup<std::string>(propertyBlock_, sharedMaterial.get(),
                               [&](const MaterialPropertyBlock& b) { return b.GetTexture(name); });
}

Rect IntersectRects(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Without the clamp, rectangles apart would get a negative size: spans 0 to 2 and 5 to 6 give
    // 2 - 5 = -3, kept at 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
