/*
 * Plays the flight in two stages chained by callbacks. Play puts the effect at the enemy, starts
 * the burst's tweens and schedules Fly for ANIMATION_TIME later; Fly sends the icon child to the
 * end position, and that move's completion runs the caller's callback, destroys the effect and
 * plays the landing sound. The delayed steps hold handles instead of raw pointers, because the
 * effect can be destroyed while they wait. Play relies on the parts, colours and scales that the
 * builder at the end stores in the component.
 */
#include "src/battle/presentation/TargetEnemyKilledFX.h"

#include <utility>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/TweenHelpers.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

void PlayLaunchSound() { AudioManager::PlaySoundWithMinimumPause(SoundEnum::EnemyDeathTarget, 1, 0.8f, 1.4f, 0.25f); }
void PlayLandingSound() { AudioManager::PlaySoundWithMinimumPause(SoundEnum::ScoreUp, 0.425f, 1, 1, 0.075f); }

}  // namespace

float TargetEnemyKilledFX::TravelTime(engine::Vec3 start, engine::Vec3 end) {
    // Height (z) is left out: a flight from (0, 0) to (6, 8) covers 10 units and lasts 10 * 0.05 =
    // 0.5 s.
    return engine::Vec2::Distance({start.x, start.y}, {end.x, end.y}) * TRAVEL_TIME_MULTIPLIER;
}

void TargetEnemyKilledFX::Play(const std::string& iconCollection, const std::string& iconName, engine::Vec3 startPos,
                               engine::Vec3 endPos, std::function<void()> onComplete) {
    PlayLaunchSound();
    const float travelTime = TravelTime(startPos, endPos);
    // The root stays here for the whole effect. Only the icon child moves, first relative to this
    // point and later to a world position, so the glow is left behind.
    transform().SetPosition(startPos);
    engine::SpriteRenderer* icon = enemyIcon.Get();
    if (icon) {
        icon->SetSprite(iconCollection, iconName);
        const engine::Handle<engine::SpriteRenderer> iconHandle = enemyIcon;
        // Copied, so that the second fade reads nothing from this component, which may be gone by
        // then.
        const engine::Color mid = enemyIconMid, end = enemyIconEnd;
        // Two half-length fades in a row fill ANIMATION_TIME, ending on the colour from which Fly
        // starts its own fade.
        ZVTool::FadeAdditiveColor(icon, enemyIconStart, mid, HALF_ANIMATION_TIME, 0, false, {}, [iconHandle, mid, end] {
            if (engine::SpriteRenderer* live = iconHandle.Get())
                ZVTool::FadeAdditiveColor(live, mid, end, HALF_ANIMATION_TIME);
        });
        ZVTool::MoveLocal(&icon->gameObject(), {}, translationTo, ANIMATION_TIME, engine::Ease::OutQuad);
        ZVTool::Scale(&icon->gameObject(), {1, 1, 1}, scaleTo, ANIMATION_TIME, scaleType);
    }
    if (engine::SpriteRenderer* blur = whiteBlur.Get())
        ZVTool::FadeAdditiveColor(blur, whiteBlurStart, whiteBlurEnd, ANIMATION_TIME);
    const engine::Handle<TargetEnemyKilledFX> owner(this);
    ZVTool::ScheduleCallback(
        ANIMATION_TIME,
        [owner, endPos, travelTime, done = std::move(onComplete)]() mutable {
            // If the effect was destroyed during the burst, there is no flight and onComplete is
            // not run.
            if (TargetEnemyKilledFX* effect = owner.Get()) effect->Fly(endPos, travelTime, std::move(done));
        },
        &gameObject());
}

void TargetEnemyKilledFX::Fly(engine::Vec3 endPos, float travelTime, std::function<void()> onComplete) {
    engine::SpriteRenderer* icon = enemyIcon.Get();
    // With no icon there is no landing either: onComplete is not run, and the effect is left for
    // its spawner to destroy.
    if (!icon) return;
    ZVTool::FadeAdditiveColor(icon, enemyIconEnd, kWhite, travelTime);
    ZVTool::ScaleTo(&icon->gameObject(), finalDestinationScale, travelTime);
    const engine::Handle<engine::GameObject> effect = gameObject().handle();
    ZVTool::MoveTo(&icon->gameObject(), endPos, travelTime, engine::Ease::Linear, {}, [effect, done = std::move(onComplete)] {
        if (done) done();
        // Looked up again after the callback, which may itself have destroyed the effect.
        if (engine::GameObject* object = effect.Get()) engine::Destroy(object);
        PlayLandingSound();
    });
}

// ---- the template -----------------------------------------------------------------------------

namespace {

constexpr const char* kSprites = "HUD";
// The icon is one order above its glow, so it is drawn over it.
constexpr int kBlurOrder = 30, kIconOrder = 31;
constexpr engine::Vec2 kIconSize{0.9f, 0.9f}, kBlurSize{1.6f, 1.6f};
/// The glow stays where the enemy fell until the icon lands: a soft one.
constexpr engine::Color kBlurTint{1, 1, 1, 0.55f};

engine::GameObject* BuildTargetEnemyKilledFX(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TargetEnemyKilledFX", parent);
    engine::SpriteRenderer* blur = viewparts::SpritePart(root->transform(), kSprites, "enemyIconGlow", kBlurSize, kBlurOrder);
    blur->color = kBlurTint;
    // The battle badge, replaced by the icon Play names.
    engine::GameObject* iconObject = engine::GameObject::Create("EnemyIcon", &root->transform());
    engine::SpriteRenderer* icon = viewparts::Sprite(*iconObject, kSprites, "iconMainBattle", kIconSize, kIconOrder);
    auto* fx = root->AddComponent<TargetEnemyKilledFX>();
    fx->enemyIcon = engine::Handle<engine::SpriteRenderer>(icon);
    fx->whiteBlur = engine::Handle<engine::SpriteRenderer>(blur);
    // The icon flares white, cools to its own colours halfway and stays so; the glow fades out.
    fx->enemyIconStart = {1, 1, 1, 1};
    fx->enemyIconMid = {0.35f, 0.3f, 0.1f, 1};
    fx->enemyIconEnd = {0, 0, 0, 1};
    fx->whiteBlurStart = {0.6f, 0.6f, 0.5f, 1};
    fx->whiteBlurEnd = {0, 0, 0, 1};
    fx->translationTo = {0, 0.6f, 0};
    fx->scaleTo = {1.4f, 1.4f, 1};
    // OutBack overshoots its goal before settling, so the icon briefly swells past 1.4.
    fx->scaleType = engine::Ease::OutBack;
    return root;
}

}  // namespace

void RegisterTargetEnemyKilledFXTemplate() { engine::Templates::Register(TargetEnemyKilledFX::TemplatePath, BuildTargetEnemyKilledFX); }
