/*
 * Shows a share as a ring of sprites under one pivot, of which the first few are lit. Build stores
 * the dots in the order it places them, clockwise, so SetProgress only has to compare a dot's
 * index with LitDots to switch it on or off. The dots are held by handle, and one that no longer
 * exists is skipped.
 */
#include "src/battle/presentation/RadialBarScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/scene/GameObject.h"
#include "src/battle/presentation/ViewParts.h"

namespace {
/// A dot's diameter as a share of the ring's radius.
constexpr float kDotShare = 0.32f;
}  // namespace

void RadialBarScript::Awake() { initialRotationOffset_ = transform().LocalRotation(); }

void RadialBarScript::SetProgress(float progress) {
    // std::clamp lets a NaN through, so NaN and both infinities are turned into 0 first.
    progress_ = std::clamp(std::isfinite(progress) ? progress : 0.0f, 0.0f, 1.0f);
    const int lit = LitDots();
    for (size_t i = 0; i < dots_.size(); ++i)
        if (engine::SpriteRenderer* dot = dots_[i].Get()) dot->SetEnabled(int(i) < lit);
}

void RadialBarScript::SetProgressForTesting(float progress) {
    SetProgress(progress);
    transform().SetLocalRotation(initialRotationOffset_);
}

void RadialBarScript::SetTint(engine::Color tint) {
    for (const engine::Handle<engine::SpriteRenderer>& dot : dots_)
        if (engine::SpriteRenderer* sprite = dot.Get()) sprite->color = tint;
}

// With 16 dots, 0.5 lights 8; 0.03 gives 0.48 and lights none, while 0.97 gives 15.52 and lights
// all 16.
int RadialBarScript::LitDots() const { return int(std::lround(progress_ * float(DotCount))); }

RadialBarScript* RadialBarScript::Build(engine::Transform& parent, float radius, int order) {
    engine::GameObject* pivot = engine::GameObject::Create("RadialBar", &parent);
    auto* bar = pivot->AddComponent<RadialBarScript>();
    const float dot = radius * kDotShare;
    for (int i = 0; i < DotCount; ++i) {
        // Clockwise from twelve o'clock.
        const float angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * float(i) / float(DotCount);
        engine::SpriteRenderer* sprite = viewparts::SpritePart(pivot->transform(), Collection, DotSprite, {dot, dot}, order);
        sprite->transform().SetLocalPosition({radius * std::cos(angle), radius * std::sin(angle), 0});
        bar->dots_.emplace_back(sprite);
    }
    bar->SetProgress(0);
    return bar;
}
