/*
 * Dresses the battle background: a gate may be hung on the top bar, both sprites are tinted over
 * time, and single pixels of the background picture can be read. Init runs first and leaves
 * gateScript set only when a usable gate was built; the opening animation depends on it. SetColor
 * merely records a fade, which Update advances frame by frame through ApplyColor. Pixel reads go
 * through a one-picture cache keyed by the sprite's collection and name.
 */
#include "src/battle/board/StageThemeScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/foundation/ZVDebug.h"
#include "src/ui/GateAnim.h"

void StageThemeScript::Init(engine::Vec3, std::string_view gateType) {
    if (!gateType.empty() && topBar) {
        const std::string path = std::string(GateTemplateFolder) + std::string(gateType);
        engine::GameObject* gate =
            engine::Templates::Contains(path) ? engine::Templates::Instantiate(path, &topBar->transform()) : nullptr;
        gateScript = gate ? gate->GetComponent<GateAnim>() : nullptr;
        if (gateScript) {
            // Hangs the gate just under the bar's centre line: a bar 2 units high puts it at y
            // -1.1.
            gate->transform().SetLocalPosition({0, -(TopSpriteHeight() / 2 + 0.1f), 0.1f});
            topBar->transform().SetLocalPosition(withGateLocation);
        } else {
            ZVDebug::LogError("[StageThemeScript] Init: no gate template " + path, this);
            if (gate) engine::Destroy(gate);
        }
    }
    // Comes after the gate branch because withGateLocation carries its own z, which would
    // otherwise replace topBarZ.
    if (topBar) {
        engine::Vec3 p = topBar->transform().LocalPosition();
        topBar->transform().SetLocalPosition({p.x, p.y, topBarZ});
    }
}

void StageThemeScript::PlayGateOpenAnim(std::function<void()> onOpenAction) {
    if (gateScript) gateScript->RunGateAnim(std::move(onOpenAction));
}

void StageThemeScript::SetColor(engine::Color color, float fadeTime) {
    fading_ = true;
    // Starting from the colour now shown lets a new fade take over a running one without a jump.
    fadeFrom_ = background ? background->color : color;
    fadeTo_ = color;
    fadeTime_ = fadeTime;
    fadeElapsed_ = 0;
    // A zero or negative time applies the colour within this call instead of on the next frame.
    if (fadeTime <= 0) Update();
}

void StageThemeScript::Update() {
    if (!fading_) return;
    fadeElapsed_ += float(engine::Time::Current().DeltaTime());
    const float t = fadeTime_ > 0 ? std::clamp(fadeElapsed_ / fadeTime_, 0.0f, 1.0f) : 1.0f;
    if (t >= 1) {
        fading_ = false;
        ApplyColor(fadeTo_);
        return;
    }
    ApplyColor(engine::Color::Lerp(fadeFrom_, fadeTo_, t));
}

void StageThemeScript::ApplyColor(engine::Color color) {
    if (background) background->color = color;
    if (topBar) topBar->color = color;
}

float StageThemeScript::SpriteHeight() const {
    // The absolute scale keeps the height positive for a sprite flipped vertically.
    return background ? background->size.y * std::abs(background->transform().LossyScale().y) : 0;
}

float StageThemeScript::TopSpriteHeight() const {
    return topBar ? topBar->size.y * std::abs(topBar->transform().LossyScale().y) : 0;
}

const engine::Image* StageThemeScript::BackgroundImage() const {
    if (!background || background->SpriteName().empty()) return nullptr;
    const std::string key = engine::SpriteLibrary::Key(background->Collection(), background->SpriteName());
    if (key != decodedKey_) {
        // The key is stored before loading, so a picture that fails to load or decode is not tried
        // again until the sprite changes.
        decodedKey_ = key;
        decoded_.reset();
        const std::optional<std::vector<uint8_t>> bytes = engine::Resources::LoadBytes("Sprites/" + key + ".png");
        if (bytes)
            if (engine::Result<engine::Image> image = engine::DecodeImage(*bytes); image && image.Value().width > 0)
                decoded_ = std::move(image).Value();
    }
    return decoded_ ? &*decoded_ : nullptr;
}

engine::Color StageThemeScript::GetPixelColor(float xPercent, float yPercent) const {
    const engine::Image* image = BackgroundImage();
    if (!image || image->height <= 0) {
        ZVDebug::LogError("Background texture is null", this);
        return engine::Color::Clear();
    }
    // Fractions span the first to the last pixel: at width 101, 0.5 gives column 50.
    const int x = std::clamp(int(std::lround(xPercent * float(image->width - 1))), 0, image->width - 1);
    // Rows are stored from the top; the fractions count from the bottom.
    const int y = std::clamp(int(std::lround((1 - yPercent) * float(image->height - 1))), 0, image->height - 1);
    // Four bytes per pixel, row by row: at width 100, x 3 and y 2 start at byte 812.
    const uint8_t* p = &image->rgba[(size_t(y) * size_t(image->width) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}
