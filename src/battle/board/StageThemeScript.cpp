#include "src/battle/board/StageThemeScript.h"

#include <algorithm>
#include <cmath>
#include <string>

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
            gate->transform().SetLocalPosition({0, -(TopSpriteHeight() / 2 + 0.1f), 0.1f});
            topBar->transform().SetLocalPosition(withGateLocation);
        } else {
            ZVDebug::LogError("[StageThemeScript] Init: no gate template " + path, this);
            if (gate) engine::Destroy(gate);
        }
    }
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
    fadeFrom_ = background ? background->color : color;
    fadeTo_ = color;
    fadeTime_ = fadeTime;
    fadeElapsed_ = 0;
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
    return background ? background->size.y * std::abs(background->transform().LossyScale().y) : 0;
}

float StageThemeScript::TopSpriteHeight() const {
    return topBar ? topBar->size.y * std::abs(topBar->transform().LossyScale().y) : 0;
}

engine::Color StageThemeScript::GetPixelColor(float, float) const {
    ZVDebug::LogError("Background texture is null", this);
    return engine::Color::Clear();
}
