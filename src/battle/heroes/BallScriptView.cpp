// The ball's looks, its sounds and pooled effects, and the default ball template.
#include <string>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/presentation/BallTrailController.h"
#include "src/battle/presentation/BallView.h"
#include "src/foundation/ZVConst.h"
#include "src/ui/ObjectPooler.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

// ---- calls into the battle presentation -------------------------------------------------------
void PlayRandomPitchSound(SoundEnum sound, float volume, float lowestPitch, float highestPitch) {
    AudioManager::PlayRandomPitchSound(sound, AudioGroup::SFX, volume, lowestPitch, highestPitch);
}
// A missing container, or one without a trail controller, is skipped without a message.
void SetTrail(engine::GameObject* trailContainer, float magnitude) {
    if (auto* trail = trailContainer ? trailContainer->GetComponent<BallTrailController>() : nullptr)
        trail->SetTrailMagnitude(magnitude);
}

void ShowPooledEffect(ObjectPooler::ObjectType effect, engine::Vec3 position) {
    if (ObjectPooler* pooler = ObjectPooler::instance()) pooler->Generate(effect, position);
}

// Only the renderer is switched; the sprite's object stays active.
void ShowSprite(engine::SpriteRenderer* sprite, bool shown) {
    if (sprite) sprite->SetEnabled(shown);
}

// The sprite with the higher `order` is drawn on top. The new object hangs under `parent`, and the
// returned renderer is there for further set-up.
engine::SpriteRenderer* AddSprite(engine::Transform& parent, const char* name, std::string_view sprite, float size,
                                  int order) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>(std::string(BallScript::SpriteCollection),
                                                                  std::string(sprite));
    renderer->size = {size, size};
    renderer->sortingOrder = order;
    return renderer;
}

/// The trail's width against the ball's diameter, and its opacity at the ball.
constexpr float kTrailWidthPerDiameter = 0.7f;
constexpr float kTrailHeadAlpha = 0.6f;

// Every size follows from the ball radius at the time of the call: a radius of 0.25 gives a core
// 0.5 wide, a glow 1.0 wide and a trail 0.35 wide.
engine::GameObject* BuildBall(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Ball", parent);
    root->SetLayer(ZVConst::LAYER_BALLS);
    engine::GameObject* view = engine::GameObject::Create("View", &root->transform());
    const float diameter = 2 * BallScript::Radius();
    // The glow is twice the core's size and one order below it, so it shows as a rim around the
    // core.
    const engine::SpriteRenderer* glow = AddSprite(view->transform(), "Glow", BallScript::GlowSprite, 2 * diameter, 30);
    AddSprite(view->transform(), "Core", BallScript::CoreSprite, diameter, 31);
    engine::GameObject* trailObject = engine::GameObject::Create("Trail", &root->transform());
    trailObject->SetLayer(ZVConst::LAYER_BALLS);
    auto* trail = trailObject->AddComponent<BallTrailController>();
    trail->followed = view->handle();
    trail->width = kTrailWidthPerDiameter * diameter;
    // The trail takes the glow's colour as it is here, so later colour changes of the glow do not
    // reach it through this line.
    trail->headColor = glow->color.WithAlpha(kTrailHeadAlpha);
    if (auto* line = trailObject->GetComponent<engine::LineRenderer>()) line->sortingOrder = 29;  // under the glow
    // The ball finds its parts when it wakes: they exist before it is activated.
    root->SetActive(false);
    // The mover is added before BallScript and while the root is inactive, because BallScript's
    // Awake looks it up. The view keeps a handle to the mover rather than a plain pointer.
    view->AddComponent<BallView>()->physics = engine::Handle<BallPhysics>(root->AddComponent<BallPhysics>());
    root->AddComponent<BallScript>();
    root->SetActive(true);
    return root;
}

}  // namespace

void BallScript::PlayFireSound() const {
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::SingleBallFire, 1, 0.8f, 1.1f, 0.05f);
}

// The order of the tests matters: a returned ball has also been launched, so HasReturned is asked
// first or it would get the destroyed effect. A ball with none of the four flags set ends
// silently.
void BallScript::PlayDestroyEffect() const {
    engine::Vec3 position = transform().Position();
    // The effect is shifted by the battle root's position; without a controller or a root the
    // ball's own position is used.
    if (CoreGameController* controller = BattleLink::Of(*this); controller && controller->State().CoreGameGO)
        position = controller->State().CoreGameGO->transform().Position() + position;
    if (HasReturned) {
        PlayRandomPitchSound(SoundEnum::BallReturned, 0.4f, 0.9f, 1.12f);
        ShowPooledEffect(ObjectPooler::ObjectType::BallsReturned, position);
    } else if (DestroyedByDurability || DestroyedBySkill || HasLaunched) {
        PlayRandomPitchSound(SoundEnum::BallDurabilityDone, 0.5f, 0.5f, 4);
        ShowPooledEffect(ObjectPooler::ObjectType::BallDestroyed, position);
    }
}

void BallScript::SetTrailMagnitude(float magnitude) { SetTrail(trailContainer_, magnitude); }

// The default look is hidden before the template is tried, so with an unknown template the ball
// shows no look until DefaultBallVisuals. The caller should keep the returned instance, as
// DefaultBallVisuals does not remove it.
engine::GameObject* BallScript::UpdateBallVisuals(const std::string& visualTemplate) {
    ShowSprite(ballCoreSprite, false);
    // The glow is hidden through its colour, not by disabling its renderer, so showing it again
    // means putting ballFadeSpriteColor back.
    if (ballFadeSprite) ballFadeSprite->color = engine::Color::Clear();
    if (trailContainer_) trailContainer_->SetActive(false);
    ballViewState = false;
    engine::GameObject* visuals = engine::Templates::Instantiate(visualTemplate, &ViewParent());
    if (visuals) visuals->transform().SetLocalPosition({0, 0, -0.5f});
    return visuals;
}

// Undoes each step of UpdateBallVisuals on the default parts; calling it while the default look is
// already shown changes nothing.
void BallScript::DefaultBallVisuals() {
    ShowSprite(ballCoreSprite, true);
    if (ballFadeSprite) ballFadeSprite->color = ballFadeSpriteColor;
    if (trailContainer_) trailContainer_->SetActive(true);
    ballViewState = true;
}

// Swaps the images only. It does not enable the core or restore the glow colour, so it can be
// called while a custom look hides both.
void BallScript::SetPiercingBallSprite() {
    if (ballCoreSprite) ballCoreSprite->SetSprite(std::string(SpriteCollection), std::string(PierceCoreSprite));
    if (ballFadeSprite) ballFadeSprite->SetSprite(std::string(SpriteCollection), std::string(PierceGlowSprite));
}

void BallScript::SetDefaultSprite() {
    if (ballCoreSprite) ballCoreSprite->SetSprite(std::string(SpriteCollection), std::string(CoreSprite));
    if (ballFadeSprite) ballFadeSprite->SetSprite(std::string(SpriteCollection), std::string(GlowSprite));
}

// Registers the builder function, not a finished ball, so the radius is read when BuildBall runs
// and not at start-up.
void RegisterBallTemplates() { engine::Templates::Register(std::string(BallScript::DefaultTemplatePath), BuildBall); }
