/*
 * Points a hand at what the player should tap and dims the rest. Create instantiates a registered
 * template, and the hand's Awake makes its dark screens under the HUD and battle roots. A tutorial
 * places the screens first, since ClickHere takes its depth from the menu one; ClickHere then
 * hangs the hand on the target, and Update animates the picture below the hand's origin according
 * to the current gesture. Deactivate forgets the target at once but parks the hand when the fade
 * has ended. Things are put away by moving them off screen, not by deactivating them.
 */
#include "src/battle/presentation/TutorialHandView.h"

#include <cmath>
#include <numbers>

#include "engine/resources/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HUD.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

// BuildHand names the picture with this and HandSprite finds it by the same name, so the two must
// agree.
constexpr const char* kHandSpriteName = "HandSprite";
/// The hand's picture: a fingertip at the top middle, which the hand's origin is.
constexpr engine::Vec2 kHandSize{1.5f, 1.5f};
/// The dimming of what lies behind a dark screen.
constexpr engine::Color kDarkScreenColour{0, 0, 0, 0.62f};
constexpr engine::Vec2 kDarkScreenSize{60, 60};
/// One tap of ClickHere: the hand presses in and out in this time.
constexpr float kTapSeconds = 0.7f;
// The largest share taken off the picture's scale: at full press it is drawn at 0.84 of its size.
constexpr float kTapDepth = 0.16f;
/// One drag of the aiming gestures: this long, this far.
constexpr float kDragSeconds = 1.4f;
constexpr float kDragLength = 1.5f;

engine::Transform* HudRoot() {
    HUD* hud = InstanceManager::GetInstance<HUD>();
    return hud ? &hud->transform() : nullptr;
}
engine::Transform* BattleRoot() {
    CoreGameController* controller = InstanceManager::GetInstance<CoreGameController>();
    return controller ? &controller->transform() : nullptr;
}

// The picture is a child of its own so that Update can scale and shift it while the root keeps the
// position it points at. It starts with alpha 0 and stays unseen until ClickHere or ShowAt fades
// it in.
engine::GameObject* BuildHand(const char* name, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    engine::GameObject* picture = engine::GameObject::Create(kHandSpriteName, &root->transform());
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>("UI", "pointingHand");
    sprite->size = kHandSize;
    sprite->color = {1, 1, 1, 0};
    // The picture hangs below the origin, so that the fingertip touches what it points at.
    picture->transform().SetLocalPosition({0, -kHandSize.y / 2, 0});
    root->AddComponent<TutorialHandView>();
    return root;
}

engine::GameObject* BuildDarkScreen(const char* name, engine::Vec2 size, engine::Transform* parent) {
    engine::GameObject* screen = engine::GameObject::Create(name, parent);
    auto* look = screen->AddComponent<engine::SpriteRenderer>("UI", "blockerDim");
    look->size = size;
    look->color = kDarkScreenColour;
    return screen;
}

void MoveOffScreen(const engine::Handle<engine::GameObject>& object) {
    if (engine::GameObject* live = object.Get()) live->transform().SetPosition(ZVConst::POS_OFF_SCREEN);
}

// Switches the renderer alone. The object keeps its place, so a screen is seen only when it is
// both enabled here and moved into view.
void ShowRenderer(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.Get())
        if (auto* look = live->GetComponent<engine::SpriteRenderer>()) look->SetEnabled(shown);
}

}  // namespace

// ---- creation ------------------------------------------------------------------------------

TutorialHandView* TutorialHandView::Create(std::string_view templatePath) {
    engine::GameObject* hand = engine::Templates::Instantiate(templatePath, HudRoot());
    if (!hand) return nullptr;
    hand->transform().SetPosition(ZVConst::POS_OFF_SCREEN);
    return hand->GetComponent<TutorialHandView>();
}

TutorialHandView* TutorialHandView::CreateTutorialHand() { return Create(MenuHandTemplate); }
TutorialHandView* TutorialHandView::CreateCoreGameHand() { return Create(CoreGameHandTemplate); }

// Hands whose target is missing or inactive are passed over. A hand that is fading out no longer
// counts, because Deactivate has already cleared its target.
engine::GameObject* TutorialHandView::ShownTarget() {
    for (TutorialHandView* hand : engine::World::Current().FindObjectsOfType<TutorialHandView>())
        if (engine::GameObject* target = hand->Target(); target && target->ActiveInHierarchy()) return target;
    return nullptr;
}

void TutorialHandView::Awake() {
    engine::Transform* hudRoot = HudRoot();
    engine::Transform* battleRoot = BattleRoot();
    // A missing template yields an empty handle, and the methods that use the screens check for
    // one, so the hand works without them.
    auto make = [](std::string_view path, engine::Transform* parent) {
        engine::GameObject* screen = engine::Templates::Instantiate(path, parent);
        if (screen) screen->transform().SetPosition(ZVConst::POS_OFF_SCREEN);
        return screen ? screen->handle() : engine::Handle<engine::GameObject>();
    };
    darkScreen_ = make(DarkScreenTemplate, hudRoot);
    coreGameDarkScreen_ = make(DarkScreenTemplate, battleRoot);
    skillButtonDarkScreen_ = make(SkillButtonDarkScreenTemplate, battleRoot);
    // The band covers the battle HUD's bar: it takes the bar frame's size.
    const CoreGameController* controller = InstanceManager::GetInstance<CoreGameController>();
    const CoreGameHUD* hud = controller ? controller->Machinery().Hud() : nullptr;
    // Without a battle HUD or its frame the band keeps the size its template gave it.
    if (engine::GameObject* band = skillButtonDarkScreen_.Get(); band && hud && hud->HUDFrameSprite())
        if (auto* look = band->GetComponent<engine::SpriteRenderer>()) look->size = hud->HUDFrameSprite()->size;
}

// The screens hang under the HUD and battle roots, not under the hand, so they would outlive it.
// The handles are checked because a root may have taken its screens with it earlier.
void TutorialHandView::OnDestroy() {
    for (auto* screen : {&darkScreen_, &coreGameDarkScreen_, &skillButtonDarkScreen_})
        if (engine::GameObject* live = screen->Get()) engine::Destroy(live);
}

engine::SpriteRenderer* TutorialHandView::HandSprite() const {
    engine::Transform* picture = transform().Find(kHandSpriteName);
    return picture ? picture->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}

// ---- dark screens --------------------------------------------------------------------------

void TutorialHandView::SetLayer(int layer) {
    gameObject().SetLayerRecursively(layer);
    // The recursive call on the hand does not reach the screens, which are not its children, so
    // they are set one by one.
    if (engine::GameObject* screen = darkScreen_.Get()) screen->SetLayerRecursively(ZVConst::LAYER_HUD);
    if (engine::GameObject* screen = coreGameDarkScreen_.Get()) screen->SetLayerRecursively(ZVConst::LAYER_ENEMY);
}

// The depth set here is what ClickHere and SetSkillDarkScreen read from the menu screen, so call
// this before them. A missing root counts as x and y 0.
void TutorialHandView::MoveDarkScreen(float zPosition) {
    if (engine::GameObject* screen = darkScreen_.Get()) {
        const engine::Transform* root = HudRoot();
        const engine::Vec3 at = root ? root->Position() : engine::Vec3{};
        screen->transform().SetPosition({at.x, at.y, zPosition});
    }
    if (engine::GameObject* screen = coreGameDarkScreen_.Get()) {
        const engine::Transform* root = BattleRoot();
        const engine::Vec3 at = root ? root->Position() : engine::Vec3{};
        screen->transform().SetPosition({at.x, at.y, zPosition});
    }
}

void TutorialHandView::RemoveDarkScreen() {
    MoveOffScreen(darkScreen_);
    MoveOffScreen(coreGameDarkScreen_);
    MoveOffScreen(skillButtonDarkScreen_);
}

void TutorialHandView::SetDarkScreenVisible(bool isCoreGame) {
    ShowRenderer(coreGameDarkScreen_, isCoreGame);
    ShowRenderer(darkScreen_, !isCoreGame);
}

void TutorialHandView::SetSkillDarkScreen(bool isEnabled) {
    engine::GameObject* band = skillButtonDarkScreen_.Get();
    if (!band) return;
    const CoreGameController* controller = InstanceManager::GetInstance<CoreGameController>();
    const CoreGameHUD* hud = controller ? controller->Machinery().Hud() : nullptr;
    const engine::SpriteRenderer* frame = hud ? hud->HUDFrameSprite() : nullptr;
    const engine::GameObject* menuScreen = darkScreen_.Get();
    // The band needs the frame for its height and the menu screen for its depth; if either is
    // missing it goes away just as when it is switched off.
    if (!isEnabled || !frame || !menuScreen) {
        band->transform().SetPosition(ZVConst::POS_OFF_SCREEN);
        return;
    }
    // The frame's height is in world units here; the band's middle sits half of it above the frame's.
    const float frameY = frame->transform().Position().y;
    // A frame at y -4 with height 2 puts the band's middle at y -3, on the frame's upper edge.
    band->transform().SetPosition({0, frameY + frame->size.y / 2, menuScreen->transform().Position().z});
}

// ---- pointing ------------------------------------------------------------------------------

void TutorialHandView::ClickHere(engine::GameObject& target, bool bringForward) {
    engine::Transform& at = target.transform();
    if (bringForward) {
        // Saved before the move, as nothing else here keeps the old place. A further call with
        // bringForward overwrites it, so a target must be put back before it is brought forward
        // again.
        mostRecentTransformPosition_ = at.Position();
        const engine::GameObject* screen = darkScreen_.Get();
        // With the screen at z -3 the target goes to -4 and the hand to -6. Without a screen, the
        // added 1 cancels the 1 taken off below and the target stays at its depth.
        const float screenZ = screen ? screen->transform().Position().z : at.Position().z + 1;
        const engine::Vec3 p = at.Position();
        at.SetPosition({p.x, p.y, screenZ - 1});
    }
    engine::Transform& hand = transform();
    hand.SetLocalRotation(0);
    // The local scale is kept by hand across the change of parent, so the hand's size follows the
    // scale of the target it now hangs on.
    const engine::Vec3 scale = hand.LocalScale();
    hand.SetParent(&at);
    hand.SetLocalScale(scale);
    // Read again, because the target may just have been brought forward.
    const engine::Vec3 p = at.Position();
    hand.SetPosition({p.x, p.y, p.z - 2});
    // Set before an earlier fade-out can end: that fade's callback sees a target and leaves the
    // hand in place.
    target_ = target.handle();
    PlayClickHereSound();
    if (engine::SpriteRenderer* sprite = HandSprite())
        ZVTool::Fade(&sprite->gameObject(), {0, 0, 0, 0}, {1, 1, 1, 1}, FadeSeconds);
}

// Park takes the hand off its former target, so it no longer follows that object, and only then is
// it placed at the given point.
void TutorialHandView::ShowAt(engine::Vec3 position) {
    target_ = {};
    Park();
    transform().SetLocalRotation(0);
    transform().SetPosition(position);
    if (engine::SpriteRenderer* sprite = HandSprite())
        ZVTool::Fade(&sprite->gameObject(), {0, 0, 0, 0}, {1, 1, 1, 1}, FadeSeconds);
}

// Clearing the gesture lets the next Update bring the picture back to its rest pose while it
// fades. Without a picture there is no fade to wait for, so the hand is parked directly.
void TutorialHandView::Deactivate() {
    target_ = {};
    animation_ = TutorialHandAnimation::None;
    engine::SpriteRenderer* sprite = HandSprite();
    if (!sprite) {
        Park();
        return;
    }
    ZVTool::Fade(&sprite->gameObject(), {1, 1, 1, 1}, {0, 0, 0, 0}, FadeSeconds, 0, false, {},
                 [self = engine::Handle<TutorialHandView>(this)] {
                     // The hand may have been destroyed during the fade, hence the handle. If
                     // ClickHere has given it a new target meanwhile, parking would pull it away
                     // from that target.
                     if (TutorialHandView* hand = self.Get(); hand && !hand->Target()) hand->Park();
                 });
}

// Hanging under the HUD root again, the hand is no longer tied to the target's object. The world
// position is set last, after the new parent is in place.
void TutorialHandView::Park() {
    engine::Transform& hand = transform();
    const engine::Vec3 scale = hand.LocalScale();
    hand.SetParent(HudRoot());
    hand.SetLocalScale(scale);
    hand.SetPosition(ZVConst::POS_OFF_SCREEN);
}

// Adds to the present angle. ClickHere and ShowAt reset the angle to 0, so a turn must come after
// them.
void TutorialHandView::Rotate(float degrees) { transform().SetLocalRotation(transform().LocalRotation() + degrees); }

// The offset is added to the local position and so is measured in the parent's axes and scale:
// after ClickHere those of the target, after ShowAt those of the HUD root.
void TutorialHandView::Translate(engine::Vec3 offset) {
    engine::Transform& hand = transform();
    hand.SetLocalPosition(hand.LocalPosition() + offset);
}

void TutorialHandView::MoveHandObjectZ(float z) {
    const engine::Vec3 p = transform().Position();
    transform().SetPosition({p.x, p.y, z});
}

// Restarting the clock makes the gesture begin at its first phase, even when the same one is asked
// for again.
void TutorialHandView::PlayAnimation(TutorialHandAnimation animation) {
    animation_ = animation;
    tapStarted_ = engine::Time::Current().GameTime();
}

void TutorialHandView::PlayAimerHandAnimation(AimerFiringStyle style) {
    PlayAnimation(style == AimerFiringStyle::Finger ? TutorialHandAnimation::AimerHandPoint : TutorialHandAnimation::AimerHand);
}

void TutorialHandView::PlayAimerArrowAnimation(AimerFiringStyle style) {
    PlayAnimation(style == AimerFiringStyle::Finger ? TutorialHandAnimation::AimerArrowPoint
                                                    : TutorialHandAnimation::AimerArrow);
}

void TutorialHandView::Update() {
    engine::SpriteRenderer* sprite = HandSprite();
    if (!sprite) return;
    const double elapsed = engine::Time::Current().GameTime() - tapStarted_;
    float press = 0, drag = 0;
    switch (animation_) {
        case TutorialHandAnimation::ClickHere:
        case TutorialHandAnimation::TutorialHand: {
            // The hand presses in towards its fingertip and out again, over and over.
            const double phase = std::fmod(elapsed, kTapSeconds) / kTapSeconds;
            // Half a sine wave per tap: at 1.05 s the remainder is 0.35 s and the phase 0.5, so
            // the press is at its full 0.16; at phase 0 and towards 1 it is back near 0.
            press = kTapDepth * float(std::sin(phase * std::numbers::pi));
            break;
        }
        // The drag grows evenly and jumps back to 0 at the end of its time: 0.7 s into the 1.4 s
        // it is 0.75, taken downwards for AimerHand and upwards for AimerHandPoint.
        case TutorialHandAnimation::AimerHand:
        case TutorialHandAnimation::AimerHandPoint:
            // Touch, drag the aim (down for pulling back, up for pointing), let go, again.
            drag = float(std::fmod(elapsed, kDragSeconds) / kDragSeconds) * kDragLength *
                   (animation_ == TutorialHandAnimation::AimerHand ? -1.0f : 1.0f);
            break;
        // The other gestures leave press and drag at 0, so the lines below put the picture in its
        // rest pose.
        default:
            break;
    }
    const float s = 1 - press;
    sprite->transform().SetLocalScale({s, s, 1});
    // The offset shrinks with the scale to hold the fingertip still: at a scale of 0.84 the middle
    // is at -0.63 and half the height is 0.63, so the top edge stays at 0.
    sprite->transform().SetLocalPosition({0, drag - kHandSize.y * s / 2, 0});
}

void TutorialHandView::PlayClickHereSound() {
    AudioManager::PlayRandomPitchSound(SoundEnum::TutorialSnapToPosition, AudioGroup::SFX, 0.5f, 1.2f, 1.3f);
}

// ---- templates -----------------------------------------------------------------------------

void RegisterTutorialHandTemplates() {
    // Must run before the first hand is created, because Create and Awake instantiate by these
    // paths. Both hands are built alike and differ in their object's name.
    engine::Templates::Register(TutorialHandView::MenuHandTemplate,
                                [](engine::Transform* parent) { return BuildHand("TutorialHandView", parent); });
    engine::Templates::Register(TutorialHandView::CoreGameHandTemplate,
                                [](engine::Transform* parent) { return BuildHand("TutorialCoreGameHand", parent); });
    engine::Templates::Register(TutorialHandView::DarkScreenTemplate, [](engine::Transform* parent) {
        return BuildDarkScreen("TutorialDarkScreen", kDarkScreenSize, parent);
    });
    engine::Templates::Register(TutorialHandView::SkillButtonDarkScreenTemplate, [](engine::Transform* parent) {
        // The height of 2 holds until the hand's Awake gives the band the bar frame's size.
        return BuildDarkScreen("SkillButtonDarkScreen", {kDarkScreenSize.x, 2}, parent);
    });
}
