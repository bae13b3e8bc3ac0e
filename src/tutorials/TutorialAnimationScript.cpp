/*
 * Runs the cutscene as a chain of callbacks on timers: StartIntro sets the opening state, and from
 * IntroStartLoop on each step starts a clip or a panel and passes the next step along as its
 * completion, down to Finish. A clip is a set of tweens, and its length in kClips times both the
 * tweens and the completion. Picture and effect handles are tested before use, so a missing one
 * loses its motion while the timeline runs on. BuildIntro makes the object tree and fills those
 * handles, which has to happen before StartIntro. From start to Finish takes about 14 seconds.
 */
#include "src/tutorials/TutorialAnimationScript.h"

#include <string>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"

namespace {

// ---- the clips -------------------------------------------------------------------------------

struct ClipLength {
    IntroClip clip;
    float seconds;  // 0: a loop
};
// A one-shot clip needs a positive length here: with 0, or with no row at all,
// PlayMainIntroAnimLayers treats it as a loop and drops its completion, which would stop the
// timeline at that clip.
constexpr ClipLength kClips[] = {
    {IntroClip::IntroAnimLoop, 0},  {IntroClip::BossEnterStart, 0.8f}, {IntroClip::BossEnterLand, 0.5f},
    {IntroClip::BossRoar, 0},       {IntroClip::HeroElevate1, 0.6f},   {IntroClip::HeroElevate2, 0.6f},
    {IntroClip::HeroElevate3, 0.6f}, {IntroClip::HeroElevateLoop, 0},  {IntroClip::HeroExplode1, 0.4f},
    {IntroClip::HeroExplode2, 0.4f}, {IntroClip::HeroExplode3, 0.4f},  {IntroClip::AnimalEscape, 0.9f},
    {IntroClip::SilenceAfterStormLoop, 0}, {IntroClip::BossEscape1, 0.5f}, {IntroClip::BossEscape2, 0.7f},
    {IntroClip::EnemyIdleLoop, 0}};

// ---- the scene's layout (the battle's world units, the screen about 5.4 by 9.6) -------------

constexpr float kDesignHeight = 9.6f;
// The fall starts kBossAboveY - kBossLandY = 6.1 above the landing spot. kHeroRise is used twice,
// for the lift and for the height of the explosion bursts (-2.2 + 1.2 = -1), so change both uses
// together.
constexpr float kBossLandY = 1.4f, kBossAboveY = 7.5f, kHeroY = -2.2f, kHeroRise = 1.2f;
constexpr float kHeroX[TutorialAnimationScript::HeroCount] = {-1.6f, 0, 1.6f};
constexpr const char* kHeroPortraits[TutorialAnimationScript::HeroCount] = {"dialogueHero01", "dialogueHero02",
                                                                           "dialogueHero03"};
// The StageMorpher picture is 0.12 wide, so it ends 0.12 * 80 = 9.6 wide, the design height. Its 8
// seconds start when the boss has landed, and the rest of the timeline takes about 8.9 from there,
// so the growth ends during BossEscape1, before Finish hides the scene.
constexpr float kMorphedScale = 80, kMorphSeconds = 8;
// The pop runs twice, opening and closing, so a panel takes 0.25 + 0.8 + 0.25 = 1.3 seconds.
constexpr float kPanelPop = 0.25f, kPanelHold = 0.8f;
// The cutscene covers the board: above every piece of the battle, whose numbers and effects
// draw at orders up to 60, and under the tutorial's own buttons (900).
constexpr int kCutsceneOrder = 800;

constexpr BurstLook kHeroEnergy{"Sparkle", {1, 0.95f, 0.55f, 0.9f}, {1, 0.8f, 0.2f, 0}, 0.6f, 0.25f, 1.2f, 14};
constexpr BurstLook kBossLand{"SpawnDust", {0.85f, 0.75f, 0.6f, 1}, {0.6f, 0.5f, 0.4f, 0}, 3, 0.6f, 0.8f, 30};
constexpr BurstLook kRingOfFire{"Blast", {1, 0.55f, 0.1f, 1}, {1, 0.15f, 0, 0}, 1.5f, 0.5f, 0.9f, 40};
constexpr BurstLook kCaptureBeam{"Heal", {0.5f, 0.9f, 1, 0.9f}, {0.3f, 0.5f, 1, 0}, 1.2f, 0.3f, 0.8f, 16};
constexpr BurstLook kHeroExplode{"Blast", {1, 0.9f, 0.6f, 1}, {1, 0.3f, 0.1f, 0}, 4, 0.5f, 0.6f, 36};

engine::Vec3 Up(engine::Vec3 p, float dy) { return {p.x, p.y + dy, p.z}; }

}  // namespace

float TutorialAnimationScript::ClipSeconds(IntroClip clip) {
    for (const ClipLength& entry : kClips)
        if (entry.clip == clip) return entry.seconds;
    return 0;
}

// ---- start and end ---------------------------------------------------------------------------

void TutorialAnimationScript::StartIntro(std::function<void()> introDone) {
    // Kept first, so that OnDestroy can release the waiting battle even if the object goes during
    // the steps below.
    introDone_ = std::move(introDone);
    // Before any clip starts, because the clips take their start and end points from the pictures'
    // positions at that moment.
    FitToCamera();
    if (engine::ParticleSystem* energy = HeroEnergyPS.Get()) energy->Play();
    if (engine::SpriteRenderer* dimmer = screenDimmer.Get()) dimmer->color = {0, 0, 0, 1};
    if (engine::GameObject* morpher = StageMorpher.Get()) morpher->SetActive(false);
    if (engine::ParticleSystem* ring = RingOfFirePS.Get()) ring->gameObject().SetActive(false);
    if (engine::ParticleSystem* energy = HeroEnergyPS.Get()) energy->gameObject().SetActive(true);
    IntroStartLoop();
    if (engine::Clickable* screen = backGroundScreen.Get())
        tapped_ = screen->onClick.Subscribe([this] { IntroAnimationOnClick.Invoke(); });
}

void TutorialAnimationScript::FitToCamera() {
    // The scene is laid out for the design screen; it fills the main camera's view whatever its size.
    const engine::Camera* camera = engine::Camera::Main();
    // Without a usable camera the root keeps the place and scale it has; a size of 0 would shrink
    // the scene to nothing.
    if (!camera || camera->orthographicSize <= 0) return;
    // orthographicSize is half the view's height: a size of 4.8 gives scale 1, a size of 6 gives
    // 12 / 9.6 = 1.25. The view's width plays no part.
    const float scale = 2 * camera->orthographicSize / kDesignHeight;
    const engine::Vec3 at = camera->transform().Position();
    transform().SetPosition({at.x, at.y, transform().Position().z});
    transform().SetLocalScale({scale, scale, 1});
}

// The order matters: finished_ is set and the scene hidden before the callback, so it sees the
// final state. The exchange empties introDone_ first, so if the callback destroys this object,
// OnDestroy finds nothing to run a second time; `done` is a local, and no member is touched after
// the call.
void TutorialAnimationScript::Finish() {
    finished_ = true;
    gameObject().SetActive(false);
    if (auto done = std::exchange(introDone_, {})) done();
}

// After Finish introDone_ is empty and this does nothing; otherwise the callback runs here with
// finished_ still false.
void TutorialAnimationScript::OnDestroy() {
    // A cutscene that goes before its end still lets the battle go on.
    if (auto done = std::exchange(introDone_, {})) done();
}

// Passing `this` ties the wait to this component, which is what lets the steps capture a bare
// `this`. A wait started here is not tied to a clip: playing another clip does not stop it.
void TutorialAnimationScript::After(double seconds, std::function<void()> step) {
    ZVTool::ScheduleCallback(seconds, std::move(step), this);
}

// ---- the layers' clips -----------------------------------------------------------------------

void TutorialAnimationScript::PlayMainIntroAnimLayers(IntroClip clip, bool loop, std::function<void()> onComplete) {
    clip_ = clip;
    // Loops count as plays too. If play 5 is still running when another clip starts as play 6, the
    // timer of play 5 finds 6 and drops its completion. A clip started from outside in the middle
    // of a one-shot clip therefore cuts the timeline there, and Finish is not reached.
    const int play = ++clipPlay_;
    const float seconds = ClipSeconds(clip);
    engine::GameObject* bossObject = boss.Get();
    // The switch only starts the motions and does not wait for them. A missing picture skips its
    // motion, but the completion below is still timed.
    switch (clip) {
        case IntroClip::BossEnterStart:
            if (bossObject)
                ZVTool::Move(bossObject, Up(bossObject->transform().Position(), kBossAboveY - kBossLandY),
                             bossObject->transform().Position(), seconds, engine::Ease::InQuad);
            break;
        case IntroClip::BossEnterLand:
            if (bossObject) ZVTool::Scale(bossObject, {1.2f, 0.8f, 1}, {1, 1, 1}, seconds, engine::Ease::OutBack);
            break;
        case IntroClip::HeroElevate1:
        case IntroClip::HeroElevate2:
        case IntroClip::HeroElevate3: {
            // Works because the three clips stand side by side in IntroClip: HeroElevate3 gives 2,
            // the third hero. A value put between them would push the index past the array; the
            // HeroExplode clips depend on the same order.
            const int k = int(clip) - int(IntroClip::HeroElevate1);
            if (engine::GameObject* hero = heroes[size_t(k)].Get())
                ZVTool::MoveTo(hero, Up(hero->transform().Position(), kHeroRise), seconds);
            break;
        }
        case IntroClip::HeroExplode1:
        case IntroClip::HeroExplode2:
        case IntroClip::HeroExplode3: {
            const int k = int(clip) - int(IntroClip::HeroExplode1);
            if (engine::GameObject* hero = heroes[size_t(k)].Get()) ZVTool::ScaleTo(hero, {0, 0, 1}, seconds);
            break;
        }
        case IntroClip::AnimalEscape:
            if (engine::GameObject* herd = animals.Get())
                for (engine::Transform* animal : herd->transform().Children()) {
                    // Each animal leaves on the side it stands on: from the template's places, the
                    // one at -1.9 runs to -6 and the one at 2.1 to 6, beyond the screen's half
                    // width of about 2.7.
                    const engine::Vec3 p = animal->Position();
                    ZVTool::MoveTo(&animal->gameObject(), {p.x < 0 ? -6.0f : 6.0f, p.y, p.z}, seconds, engine::Ease::InQuad);
                }
            break;
        case IntroClip::BossEscape1:
            if (bossObject) ZVTool::Scale(bossObject, {1, 1, 1}, {1.1f, 0.85f, 1}, seconds);
            break;
        case IntroClip::BossEscape2:
            if (bossObject) {
                // Begins at the scale BossEscape1 ended with, 1.1 by 0.85, so the crouch turns
                // into the leap without a jump in size.
                ZVTool::Scale(bossObject, {1.1f, 0.85f, 1}, {0.9f, 1.15f, 1}, seconds);
                ZVTool::MoveTo(bossObject, Up(bossObject->transform().Position(), kBossAboveY), seconds, engine::Ease::InQuad);
            }
            break;
        default:  // the loops hold the scene as it stands
            break;
    }
    // `loop` repeats no motion; it only means that nothing follows, so an onComplete passed with
    // it is dropped.
    if (loop || seconds <= 0 || !onComplete) return;
    After(seconds, [this, play, onComplete = std::move(onComplete)] {
        if (play == clipPlay_) onComplete();
    });
}

void TutorialAnimationScript::ShowPanel(const engine::Handle<engine::GameObject>& panel, std::function<void()> onComplete) {
    engine::GameObject* shown = panel.Get();
    if (!shown) {
        if (onComplete) onComplete();
        return;
    }
    shown->SetActive(true);
    ZVTool::Scale(shown, {0, 0, 1}, {1, 1, 1}, kPanelPop, engine::Ease::OutBack);
    // Captures the handle and not the pointer, because the panel may be gone when the wait ends.
    After(kPanelPop + kPanelHold, [this, panel, onComplete = std::move(onComplete)] {
        if (engine::GameObject* live = panel.Get())
            ZVTool::ScaleTo(live, {0, 0, 1}, kPanelPop, engine::Ease::InQuad, {}, [panel] {
                if (engine::GameObject* gone = panel.Get()) gone->SetActive(false);
            });
        // Timed beside the shrinking and not from its end, so the next step comes even when the
        // panel is gone.
        After(kPanelPop, onComplete);
    });
}

// ---- the timeline ----------------------------------------------------------------------------

void TutorialAnimationScript::IntroStartLoop() {
    if (engine::SpriteRenderer* dimmer = screenDimmer.Get())
        ZVTool::Fade(&dimmer->gameObject(), {0, 0, 0, 1}, {0, 0, 0, 0}, 3);
    PlayMainIntroAnimLayers(IntroClip::IntroAnimLoop, true);
    After(2, [this] { FirstHeroPanel(); });
}

void TutorialAnimationScript::FirstHeroPanel() {
    ShowPanel(firstPanel, [this] { After(0.5, [this] { BossEnter(); }); });
}

void TutorialAnimationScript::BossEnter() {
    PlayMainIntroAnimLayers(IntroClip::BossEnterStart, false, [this] {
        if (engine::ParticleSystem* energy = HeroEnergyPS.Get()) {
            energy->Stop();
            energy->gameObject().SetActive(false);
        }
        if (engine::ParticleSystem* dust = bossLandPS.Get()) dust->Play();
        MainCameraScript::ShakeMain(2, 1);
        PlayMainIntroAnimLayers(IntroClip::BossEnterLand, false, [this] {
            MainCameraScript::ShakeMain(1, 2);
            if (engine::GameObject* morpher = StageMorpher.Get()) {
                morpher->SetActive(true);
                ZVTool::Scale(morpher, {0, 0, 1}, {kMorphedScale, kMorphedScale, 1}, kMorphSeconds, engine::Ease::Linear,
                              {}, [ring = RingOfFirePS] {
                                  if (engine::ParticleSystem* fire = ring.Get()) fire->gameObject().SetActive(false);
                              });
            }
            if (engine::ParticleSystem* ring = RingOfFirePS.Get()) {
                ring->gameObject().SetActive(true);
                ring->Play();
            }
            // BossRoar is a loop and completes nothing, so the two waits below carry the timeline
            // on. The grass starts to fade at 0.5 seconds and takes 1, so it is gone at 1.5, just
            // as the lifting begins.
            PlayMainIntroAnimLayers(IntroClip::BossRoar, true);
            After(0.5, [this] { TransitionTopBG(); });
            After(1.5, [this] { HeroCapture(); });
        });
    });
}

void TutorialAnimationScript::TransitionTopBG() {
    if (engine::SpriteRenderer* top = grassTopBG.Get()) ZVTool::FadeTo(&top->gameObject(), {0, 0, 0, 0}, 1);
}

void TutorialAnimationScript::HeroCapture() {
    // Each hero in turn is lifted in its beam; then the boss's close-up, then their end.
    auto elevate = [this](int k, std::function<void()> next) {
        if (engine::ParticleSystem* beam = heroCaptureBeam[size_t(k)].Get()) beam->Play();
        PlayMainIntroAnimLayers(IntroClip(int(IntroClip::HeroElevate1) + k), false, std::move(next));
    };
    // The steps run after HeroCapture has returned, so they hold `elevate` by copy; a reference to
    // the local would dangle. The lifts start at 0, 0.6 and 1.2 seconds, and the third ends at
    // 1.8.
    elevate(0, [this, elevate] {
        elevate(1, [this, elevate] {
            elevate(2, [this] {
                PlayMainIntroAnimLayers(IntroClip::HeroElevateLoop, true);
                After(0.5, [this] { ShowPanel(bossPanel, [this] { After(0.5, [this] { HerosDestroy(); }); }); });
            });
        });
    });
}

// Takes k from 0 to HeroCount - 1 and calls itself from the clip's end, so the heroes go one at a
// time, 0.4 seconds apart. After k = 2 the test k + 1 < 3 fails and the animals flee. A further
// hero would need clips of its own in IntroClip.
void TutorialAnimationScript::DestroyHero(int k) {
    if (engine::ParticleSystem* burst = heroExplode[size_t(k)].Get()) burst->Play();
    if (engine::ParticleSystem* beam = heroCaptureBeam[size_t(k)].Get()) beam->Stop();
    MainCameraScript::ShakeMain(0.75f, 1);
    PlayMainIntroAnimLayers(IntroClip(int(IntroClip::HeroExplode1) + k), false, [this, k] {
        if (k + 1 < HeroCount) {
            DestroyHero(k + 1);
            return;
        }
        PlayMainIntroAnimLayers(IntroClip::AnimalEscape, false, [this] {
            PlayMainIntroAnimLayers(IntroClip::SilenceAfterStormLoop, true);
            After(0, [this] { BossEscape(); });  // on a later frame
        });
    });
}

void TutorialAnimationScript::HerosDestroy() { DestroyHero(0); }

void TutorialAnimationScript::HerosEnter() {
    After(0, [this] { BossEscape(); });
}

void TutorialAnimationScript::BossEscape() {
    PlayMainIntroAnimLayers(IntroClip::BossEscape1, false, [this] {
        MainCameraScript::ShakeMain(1.5f, 1);
        PlayMainIntroAnimLayers(IntroClip::BossEscape2, false, [this] {
            // Leaves EnemyIdleLoop as the clip that CurrentClip gives after the end. Finish comes
            // last because its callback may destroy this object.
            PlayMainIntroAnimLayers(IntroClip::EnemyIdleLoop, true);
            Finish();
        });
    });
}

// ---- the template ----------------------------------------------------------------------------

namespace {

engine::GameObject* Picture(engine::Transform& parent, const char* name, const char* collection, const std::string& sprite,
                            engine::Vec2 size, engine::Vec3 at, engine::Color colour = {1, 1, 1, 1}) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* look = object->AddComponent<engine::SpriteRenderer>(collection, sprite);
    look->size = size;
    look->color = colour;
    object->transform().SetLocalPosition(at);
    return object;
}

engine::Handle<engine::ParticleSystem> Steady(const BurstLook& look, engine::Transform& parent, engine::Vec3 at) {
    engine::GameObject* effect = BuildSteadyParticles(look, &parent);
    effect->transform().SetLocalPosition(at);
    return engine::Handle<engine::ParticleSystem>(effect->GetComponent<engine::ParticleSystem>());
}

engine::Handle<engine::ParticleSystem> Burst(const BurstLook& look, engine::Transform& parent, engine::Vec3 at) {
    engine::GameObject* effect = BuildParticleBurst(look, false, &parent);
    effect->transform().SetLocalPosition(at);
    return engine::Handle<engine::ParticleSystem>(effect->GetComponent<engine::ParticleSystem>());
}

engine::GameObject* BuildIntro(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TutorialIntroAnimation", parent);
    auto* intro = root->AddComponent<TutorialAnimationScript>();
    engine::Transform& r = root->transform();
    // Back to front: the meadow, the sky that burns away, the ring, the heroes, the boss.
    Picture(r, "Meadow", "UI", "mapArea0", {5.8f, 10}, {0, 0, 0.6f});
    intro->grassTopBG = engine::Handle<engine::SpriteRenderer>(
        Picture(r, "GrassTop", "UI", "mapArea0", {5.8f, 4}, {0, 3, 0.5f}, {1, 1, 0.9f, 1})->GetComponent<engine::SpriteRenderer>());
    intro->StageMorpher =
        Picture(r, "StageMorpher", "Particles", "TauntRipple", {0.12f, 0.12f}, {0, kBossLandY, 0.4f}, {1, 0.5f, 0.15f, 1})->handle();
    intro->RingOfFirePS = Steady(kRingOfFire, r, {0, kBossLandY, 0.35f});
    // AnimalEscape moves whatever stands under this object, so another animal needs only another
    // child here.
    engine::GameObject* herd = engine::GameObject::Create("Animals", &r);
    Picture(herd->transform(), "AnimalLeft", "Enemies", "ChargingBull", {0.9f, 0.9f}, {-1.9f, -3.6f, 0.3f});
    Picture(herd->transform(), "AnimalRight", "Enemies", "ChargingBull", {0.8f, 0.8f}, {2.1f, -3.9f, 0.3f});
    intro->animals = herd->handle();
    for (int k = 0; k < TutorialAnimationScript::HeroCount; ++k) {
        const engine::Vec3 at{kHeroX[k], kHeroY, 0.2f};
        intro->heroes[size_t(k)] =
            Picture(r, ("Hero" + std::to_string(k + 1)).c_str(), "Dialogue", kHeroPortraits[k], {1.4f, 1.4f}, at)->handle();
        intro->heroCaptureBeam[size_t(k)] = Steady(kCaptureBeam, r, {at.x, at.y + 1, 0.15f});
        intro->heroExplode[size_t(k)] = Burst(kHeroExplode, r, {at.x, at.y + kHeroRise, 0.1f});
    }
    intro->HeroEnergyPS = Steady(kHeroEnergy, r, {0, kHeroY, 0.15f});
    intro->boss = Picture(r, "Boss", "Enemies", "PusherBoss", {2.8f, 2.8f}, {0, kBossLandY, 0})->handle();
    intro->bossLandPS = Burst(kBossLand, r, {0, kBossLandY - 1.2f, -0.05f});
    // The two comic panels, shown in turn in front of the scene.
    engine::GameObject* first = Picture(r, "FirstPanel", "UI", "panelBG1", {4.6f, 2.6f}, {0, 0.4f, -0.5f});
    for (int k = 0; k < TutorialAnimationScript::HeroCount; ++k)
        Picture(first->transform(), "PanelHero", "Dialogue", kHeroPortraits[k], {1.2f, 1.2f}, {kHeroX[k] * 0.85f, 0, -0.01f});
    first->SetActive(false);
    intro->firstPanel = first->handle();
    engine::GameObject* close = Picture(r, "BossPanel", "UI", "panelBG1", {4.6f, 2.6f}, {0, 0.4f, -0.5f});
    Picture(close->transform(), "PanelBoss", "Enemies", "PusherBoss", {2.4f, 2.4f}, {0, 0, -0.01f});
    close->SetActive(false);
    intro->bossPanel = close->handle();
    // Black from the start, so the scene does not show between its making and the fade that
    // IntroStartLoop begins; it is nearer than the other pictures and larger than the design
    // screen.
    intro->screenDimmer = engine::Handle<engine::SpriteRenderer>(
        Picture(r, "ScreenDimmer", "UI", "blockerDim", {12, 20}, {0, 0, -0.8f}, {0, 0, 0, 1})->GetComponent<engine::SpriteRenderer>());
    // The whole screen takes the taps.
    engine::GameObject* screen = engine::GameObject::Create("IntroTapArea", &r);
    screen->transform().SetLocalPosition({0, 0, -0.9f});
    engine::RectTransform::On(*screen).SetSizeDelta({12, 20});
    intro->backGroundScreen = engine::Handle<engine::Clickable>(screen->AddComponent<engine::Clickable>());
    // Comes last, when all parts exist; one added after it would miss the cutscene's order. With
    // one order for all, z sets front and back: 0.6 for the meadow, -0.8 for the dimmer.
    for (engine::RenderComponent* part : root->GetComponentsInChildren<engine::RenderComponent>(true))
        part->sortingOrder = kCutsceneOrder;
    return root;
}

}  // namespace

void RegisterTutorialAnimationTemplate() { engine::Templates::Register(TutorialAnimationScript::TemplatePath, BuildIntro); }
