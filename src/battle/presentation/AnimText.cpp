/*
 * Plays the life of one pooled text. Init runs before the first Begin, because Begin starts the
 * presets that Init cloned; Update then advances them until the time is up and gives the text
 * back. The shadow is refreshed after the presets, since it copies the opacity they may have
 * changed.
 */
#include "src/battle/presentation/AnimText.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/app/GameController.h"

namespace {
/// The shadow's darkness at a fully opaque text.
constexpr float kShadowOpacity = 0.8f;
}  // namespace

void AnimText::Init(AnimTextGenerator& generator, const AnimTextGenerator::AnimTextPool& pool) {
    generator_ = engine::Handle<AnimTextGenerator>(&generator);
    storedTextType = pool.textType;
    totalDuration = pool.duration;
    // The template normally sets the label already; the lookup serves a text object built without
    // that link.
    if (!zvText) zvText = engine::Handle<ZVText>(GetComponent<ZVText>());
    if (engine::TextRenderer* words = zvText ? zvText->textComponent() : nullptr) words->fontSize = pool.fontSize;
    if (engine::TextRenderer* behind = shadow.Get()) behind->fontSize = pool.fontSize;
    movement = pool.animTextMovementSo ? pool.animTextMovementSo->Clone() : nullptr;
    scale = pool.animTextScaleSo ? pool.animTextScaleSo->Clone() : nullptr;
    color = pool.animTextColorSo ? pool.animTextColorSo->Clone() : nullptr;
}

void AnimText::Begin(const std::string& text) {
    ZVText* label = zvText.Get();
    if (color && label) color->Init(*label, totalDuration);
    if (scale) scale->Init(gameObject(), totalDuration);
    if (movement) movement->Init(gameObject(), totalDuration);
    if (label) {
        label->SetText(text);
        label->RefreshText();  // the same words as the text's last life are shown again
    }
    elapsedTime = 0;
    FollowWithShadow();
}

std::string AnimText::Text() const {
    const ZVText* label = zvText.Get();
    return label ? label->text() : std::string();
}

void AnimText::Update() {
    elapsedTime += engine::Time::Current().DeltaTime();
    // The frame that passes the limit returns the text without another animation step, and the
    // generator deactivates the object.
    if (elapsedTime > totalDuration) {
        if (AnimTextGenerator* generator = generator_.Get()) generator->ReturnPoolObj(storedTextType, *this);
        return;
    }
    const float dt = engine::Time::Current().DeltaTime();
    if (movement) movement->UpdateAnim(dt);
    if (scale) scale->UpdateAnim(dt);
    if (color) color->UpdateAnim(dt);
    FollowWithShadow();
}

void AnimText::FollowWithShadow() {
    engine::TextRenderer* behind = shadow.Get();
    const engine::TextRenderer* words = zvText ? zvText->textComponent() : nullptr;
    if (!behind || !words) return;
    behind->text = words->text;
    // With a gradient both opacities count: 0.5 in the gradient and 0.5 in the colour give 0.25,
    // so the shadow gets 0.8 * 0.25 = 0.2.
    const float alpha = words->enableVertexGradient ? words->colorGradient.bottomLeft.a * words->color.a : words->color.a;
    behind->color = {0, 0, 0, kShadowOpacity * alpha};
}

void AnimText::OnDestroy() {
    // Outside shutdown, a destroyed text leaves its pool's lists so that no dead handle is handed
    // out later.
    if (GameController::isGameQuitting()) return;
    if (AnimTextGenerator* generator = generator_.Get()) generator->RemoveFromList(storedTextType, *this);
}
