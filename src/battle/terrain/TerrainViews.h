#pragma once
// The looks of terrain: the floor of acid and ice and the surface of water. Each view sits on
// the object that carries its sprite and animates that object; the terrain asks for the
// animation and is told when it ends. A sprite the collection does not have is drawn as a
// labelled box.

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

/// The floor of acid and ice.
class GroundTerrainView : public engine::Component {
public:
    static constexpr float SpawnDuration = 0.3f;
    static constexpr float FadeOutDuration = 0.75f;

    /// Grows from nothing and fades in.
    void Spawn(std::function<void()> onComplete = {});
    /// Shrinks and fades out over FadeOutDuration, then `onComplete`.
    void FadeOut(std::function<void()> onComplete);
};

/// The surface of water: its spawn, the splashes of an enemy sinking in (filled) and coming
/// out (emptied), and its fade-out.
class DeepWaterTerrain : public engine::Component {
public:
    static constexpr float SpawnDuration = 0.5f;
    static constexpr float SplashDuration = 0.2f;
    static constexpr float FadeOutDuration = 0.75f;

    void Spawn(std::function<void()> onComplete);
    void PlayFilled();
    void PlayEmptied();
    void FadeOut(std::function<void()> onComplete);

private:
    /// A swell of the surface to `peak` and back.
    void Splash(float peak);
};
