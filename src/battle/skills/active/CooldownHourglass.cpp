/*
 * Builds the hourglass effect and plays its icon animation as a chain of tweens. The template's
 * builder puts a sparkle burst and a transparent icon under one root, then gives the component on
 * that root handles to the icon and its sprite. StartAnimation resets the icon and begins the
 * first tweens; from there each phase is started by the completion of the one before it, up to
 * Finish, which starts the last two tweens. The phases share only those two handles, so
 * StartAnimation does nothing until they are set.
 */
#include "src/battle/skills/active/CooldownHourglass.h"

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr BurstLook kSparkle{"Sparkle", {0.6f, 0.85f, 1, 1}, {0.3f, 0.5f, 1, 0}, 1.2f, 0.15f, 0.5f, 10};
constexpr engine::Vec2 kIconSize{0.7f, 0.7f};
/// Over the skill button it shows on.
constexpr int kIconOrder = 60;

engine::GameObject* BuildHourglass(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("CooldownReductionPS", parent);
    BuildParticleBurst(kSparkle, true, &root->transform());
    engine::GameObject* icon = engine::GameObject::Create("Hourglass", &root->transform());
    auto* sprite = icon->AddComponent<engine::SpriteRenderer>(CooldownReductionHourglassAnimation::IconCollection,
                                                              ActiveSkill::GENERIC_HOURGLASS_ICON);
    sprite->size = kIconSize;
    sprite->sortingOrder = kIconOrder;
    sprite->color = CooldownReductionHourglassAnimation::endColour;  // hidden until it plays
    auto* animation = root->AddComponent<CooldownReductionHourglassAnimation>();
    // The animation sits on the root while the tweens move the child icon, so the sparkle beside
    // it neither turns nor grows.
    animation->hourglassIconGo = icon->handle();
    animation->hourglassIconSprite = engine::Handle<engine::SpriteRenderer>(sprite);
    return root;
}

}  // namespace

void CooldownReductionHourglassAnimation::RegisterTemplate() {
    engine::Templates::Register(ActiveSkill::CooldownReductionPsPath, BuildHourglass);
}

void CooldownReductionHourglassAnimation::StartAnimation(const std::string& hourglassIcon) {
    engine::GameObject* icon = hourglassIconGo.Get();
    engine::SpriteRenderer* sprite = hourglassIconSprite.Get();
    if (!icon || !sprite) return;
    // An older run must end without its completions, or its pending callback would start Phase2 in
    // the middle of the new run.
    ZVTool::StopAnimation(icon, false);
    sprite->color = startColour;
    sprite->SetSprite(IconCollection, hourglassIcon);
    icon->transform().SetLocalScale(startScale);
    icon->transform().SetLocalRotation(startRotation);
    ZVTool::RotateLocal(icon, startRotation, phase1Rotation, PHASE_1_DURATION);
    const engine::Handle<CooldownReductionHourglassAnimation> self(this);
    // Of the two tweens of equal length only the scale carries the completion, so Phase2 starts
    // once. The callback holds a handle, not this, because the effect may be destroyed while the
    // tween runs.
    ZVTool::Scale(icon, startScale, endScale, PHASE_1_DURATION, engine::Ease::InQuad, {}, [self] {
        if (CooldownReductionHourglassAnimation* animation = self.Get()) animation->Phase2();
    });
}

void CooldownReductionHourglassAnimation::Phase2() {
    const engine::Handle<CooldownReductionHourglassAnimation> self(this);
    ZVTool::RotateLocal(hourglassIconGo.Get(), phase1Rotation, phase2Rotation, PHASE_2_DURATION, engine::Ease::OutCubic,
                        {}, [self] {
                            if (CooldownReductionHourglassAnimation* animation = self.Get()) animation->Phase3();
                        });
}

// Phase2 ends at -10 degrees; this swings past upright to 4.5, and Finish brings the icon back to
// 0.
void CooldownReductionHourglassAnimation::Phase3() {
    const engine::Handle<CooldownReductionHourglassAnimation> self(this);
    ZVTool::RotateLocal(hourglassIconGo.Get(), phase2Rotation, phase3Rotation, PHASE_3_DURATION, engine::Ease::OutCubic,
                        {}, [self] {
                            if (CooldownReductionHourglassAnimation* animation = self.Get()) animation->Finish();
                        });
}

void CooldownReductionHourglassAnimation::Finish() {
    engine::GameObject* icon = hourglassIconGo.Get();
    // Fade and last turn start together: the icon is upright after 0.1 s and goes on fading until
    // 0.7 s. The whole run is 0.325 + 0.175 + 0.125 + 0.7 = 1.325 s.
    ZVTool::Fade(icon, startColour, endColour, FADE_DURATION);
    ZVTool::RotateLocal(icon, phase3Rotation, phase4Rotation, PHASE_4_DURATION, engine::Ease::InCubic);
}

void CooldownReductionHourglassAnimation::TestAnimation() {
    if (!engine::Engine::HasCurrent()) {
        ZVDebug::LogError("Animation may only be tested while the game is running!");
        return;
    }
    StartAnimation(ActiveSkill::GENERIC_HOURGLASS_ICON);
}
