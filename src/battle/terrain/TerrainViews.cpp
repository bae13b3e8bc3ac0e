#include "src/battle/terrain/TerrainViews.h"

#include <utility>

#include "src/foundation/TweenHelpers.h"

namespace {

const engine::Color kClear = engine::Color::White().WithAlpha(0);
const engine::Color kOpaque = engine::Color::White();
constexpr engine::Vec3 kNothing{0, 0, 1};
constexpr engine::Vec3 kFull{1, 1, 1};

/// Grows `object` from nothing while it fades in.
void Appear(engine::GameObject& object, float duration, std::function<void()> onComplete) {
    ZVTool::Fade(&object, kClear, kOpaque, duration);
    ZVTool::Scale(&object, kNothing, kFull, duration, engine::Ease::OutBack, {}, std::move(onComplete));
}

/// Shrinks `object` while it fades out.
void Vanish(engine::GameObject& object, float duration, std::function<void()> onComplete) {
    ZVTool::FadeTo(&object, kClear, duration);
    ZVTool::ScaleTo(&object, kNothing, duration, engine::Ease::InQuad, {}, std::move(onComplete));
}

}  // namespace

void GroundTerrainView::Spawn(std::function<void()> onComplete) { Appear(gameObject(), SpawnDuration, std::move(onComplete)); }

void GroundTerrainView::FadeOut(std::function<void()> onComplete) {
    Vanish(gameObject(), FadeOutDuration, std::move(onComplete));
}

void DeepWaterTerrain::Spawn(std::function<void()> onComplete) { Appear(gameObject(), SpawnDuration, std::move(onComplete)); }

void DeepWaterTerrain::PlayFilled() { Splash(1.15f); }

void DeepWaterTerrain::PlayEmptied() { Splash(0.9f); }

void DeepWaterTerrain::FadeOut(std::function<void()> onComplete) {
    Vanish(gameObject(), FadeOutDuration, std::move(onComplete));
}

void DeepWaterTerrain::Splash(float peak) {
    engine::GameObject* surface = &gameObject();
    ZVTool::ScaleTo(surface, {peak, peak, 1}, SplashDuration / 2, engine::Ease::OutQuad, {},
                    [handle = engine::Handle<engine::GameObject>(surface)] {
                        if (engine::GameObject* live = handle.Get())
                            ZVTool::ScaleTo(live, kFull, SplashDuration / 2, engine::Ease::InQuad);
                    });
}
