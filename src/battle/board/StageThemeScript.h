#pragma once
// The scenery behind the board: a background sprite, a top bar and, before a boss wave, a
// gate on the top bar that opens as the boss wave comes in.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class GateAnim;

class StageThemeScript : public engine::Component {
public:
    /// The folder of the gate templates: the gate type is appended.
    static constexpr std::string_view GateTemplateFolder = "Prefabs/CoreGame/Gates/";

    engine::SpriteRenderer* background = nullptr;
    engine::SpriteRenderer* topBar = nullptr;
    GateAnim* gateScript = nullptr;
    engine::Vec3 withGateLocation{0, 9.175f, 0};
    float topBarZ = 99;

    /// With a gate type, builds its gate on the top bar and moves the bar to
    /// withGateLocation; then puts the bar at depth topBarZ. A gate type without a template
    /// is logged and the theme goes on without a gate. (`topBoundLocation` is not used.)
    void Init(engine::Vec3 topBoundLocation, std::string_view gateType);
    /// Opens the gate and then calls `onOpenAction`; without a gate nothing happens.
    void PlayGateOpenAnim(std::function<void()> onOpenAction);
    bool HasGate() const { return gateScript != nullptr; }
    /// Fades background and top bar from the background's colour to `color` over
    /// `fadeTime` game seconds, replacing a running fade; both end exactly at `color`.
    void SetColor(engine::Color color, float fadeTime);
    /// Full heights of the background and of the top bar.
    float SpriteHeight() const;
    float TopSpriteHeight() const;
    /// The background picture's pixel at the given fractions of its width and height (from
    /// its bottom left, clamped to the picture), decoded once per picture. Without a picture
    /// it logs "Background texture is null" and answers transparent black.
    engine::Color GetPixelColor(float xPercent, float yPercent) const;

protected:
    void Update() override;

private:
    void ApplyColor(engine::Color color);

    /// The background picture, decoded on the first pixel asked of it.
    const engine::Image* BackgroundImage() const;

    mutable std::string decodedKey_;
    mutable std::optional<engine::Image> decoded_;
    bool fading_ = false;
    engine::Color fadeFrom_, fadeTo_;
    float fadeTime_ = 0, fadeElapsed_ = 0;
};
