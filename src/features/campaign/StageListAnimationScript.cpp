/*
 * Runs a row's unlock effect in two timed phases and creates the child objects it works on.
 * PlayUnlockedAnimation scales the row up under the white flash, and a callback after
 * SCALE_UP_TIME hands over to FadeFlash, which fades the flash, shrinks the beams and starts the
 * ring. The phases share three handles that Build fills in, and a part whose handle is empty is
 * skipped.
 */
#include "src/features/campaign/StageListAnimationScript.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/TweenHelpers.h"
#include "src/ui/PanelParts.h"

void StageListAnimationScript::Awake() {
    if (whiteFlash) whiteFlash->gameObject().SetActive(false);
    if (particeExpandPS) particeExpandPS->gameObject().SetActive(false);
}

void StageListAnimationScript::PlayUnlockedAnimation() {
    if (whiteFlash) {
        whiteFlash->gameObject().SetActive(true);
        whiteFlash->color = engine::Color::White();
    }
    // FadeFlash leaves the beams at scale zero, so their size has to be put back before the effect
    // can run again.
    if (beamsPS) beamsPS->transform().SetLocalScale(defaultBeamScale);
    ZVTool::Scale(&gameObject(), {0, 0, 0}, {1, 1, 1}, SCALE_UP_TIME, engine::Ease::OutQuad);
    // The callback tests a handle instead of keeping a bare pointer, because the row may be
    // destroyed during the 0.3 s wait.
    ZVTool::ScheduleCallback(SCALE_UP_TIME, [self = engine::Handle<StageListAnimationScript>(this)] {
        if (self) self->FadeFlash();
    }, &gameObject());
}

void StageListAnimationScript::FadeFlash() {
    if (particeExpandPS) {
        particeExpandPS->gameObject().SetActive(true);
        particeExpandPS->Play();
    }
    if (whiteFlash) {
        engine::GameObject* flash = &whiteFlash->gameObject();
        // Once transparent, the flash object is switched off, through its own handle in case it is
        // gone by then.
        ZVTool::Fade(flash, engine::Color::White(), {1, 1, 1, 0}, FADE_FLASH_TIME, 0, false, {},
                     [handle = flash->handle()] {
                         if (handle) handle->SetActive(false);
                     });
    }
    if (beamsPS) ZVTool::ScaleTo(&beamsPS->gameObject(), {0, 0, 0}, FADE_FLASH_TIME);
}

StageListAnimationScript* StageListAnimationScript::Build(engine::GameObject& row, engine::Vec2 size) {
    engine::RectTransform& flash = panelparts::Element("WhiteFlash", row, size);
    flash.transform().SetLocalPosition({0, 0, 12 * panelparts::kFrontZ});
    engine::SpriteRenderer* sprite = panelparts::Sprite(flash, "bgStageFlash");
    sprite->addColor = {1, 1, 1, 1};  // the row's silhouette in white
    engine::GameObject* beams = engine::GameObject::Create("Beams", &row.transform());
    auto* beamsSystem = beams->AddComponent<engine::ParticleSystem>();
    beamsSystem->playOnAwake = false;
    engine::GameObject* ring = engine::GameObject::Create("ExpandRing", &row.transform());
    auto* ringSystem = ring->AddComponent<engine::ParticleSystem>();
    ringSystem->playOnAwake = false;
    auto* script = row.AddComponent<StageListAnimationScript>();
    script->whiteFlash = engine::Handle<engine::SpriteRenderer>(sprite);
    script->beamsPS = engine::Handle<engine::ParticleSystem>(beamsSystem);
    script->particeExpandPS = engine::Handle<engine::ParticleSystem>(ringSystem);
    return script;
}
