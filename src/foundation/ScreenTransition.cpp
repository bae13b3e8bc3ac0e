#include "src/foundation/ScreenTransition.h"

#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Ease.h"
#include "src/foundation/ServerVarsView.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"

namespace {
constexpr const char* kTransitionTemplate = "Moulds/Transition";
constexpr engine::Vec3 kTransitionPosition{0, 0, -95};
// The halves rest kTransitionSlide to either side when open; each covers the units between its
// resting place and the centre, so an open screen shows neither and a closed one is covered.
constexpr float kSlide = kTransitionSlide;
constexpr engine::Vec2 kHalfSize{kSlide, 26};
constexpr engine::Vec2 kIconSize{3, 3};
constexpr engine::Color kIconHidden{0, 0, 0, 0};
constexpr engine::Color kIconShown{0, 0, 0, 1};
constexpr const char* kSpriteCollection = "Transition";

constexpr SoundEnum kCloseSound = SoundEnum::MetaToCoreTransitionClose;
constexpr SoundEnum kOpenSound = SoundEnum::MetaToCoreTransitionOpen;

// The transition's sound effects: effects group, volume 1, once at a time.
void PlayTransitionSound(SoundEnum sound) { AudioManager::PlayOneSound(sound); }

// The HUD's root, installed by the composition: the HUD lives in an upper layer.
engine::Transform* (*transitionParentLookup)() = nullptr;

// The transition stands under the HUD's root, so that it goes with the HUD on a restart; at
// the scene root while there is no HUD.
engine::Transform* TransitionParent() { return transitionParentLookup ? transitionParentLookup() : nullptr; }

engine::GameObject* MakeHalf(const char* name, engine::Transform& parent, float side) {
    engine::GameObject* half = engine::GameObject::Create(name, &parent);
    half->transform().SetLocalPosition({side * kSlide, 0, 0});
    engine::GameObject* image = engine::GameObject::Create(std::string(name) + "Image", &half->transform());
    image->transform().SetLocalPosition({side * kSlide / 2, 0, 0});
    image->AddComponent<engine::SpriteRenderer>(kSpriteCollection, side < 0 ? "transitionLeft" : "transitionRight")
        ->size = kHalfSize;
    return half;
}

engine::GameObject* BuildTransition(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Transition", parent);
    root->SetActive(false);  // the component wakes with its parts in place
    const TransitionParts parts = BuildTransitionParts(root->transform());
    auto* transition = root->AddComponent<TransitionAnimation>();
    transition->leftSprite = parts.left->handle();
    transition->rightSprite = parts.right->handle();
    transition->iconFader = engine::Handle<engine::SpriteRenderer>(parts.icon);
    root->SetActive(true);
    return root;
}
}  // namespace

TransitionParts BuildTransitionParts(engine::Transform& root) {
    TransitionParts parts;
    parts.left = MakeHalf("LeftHalf", root, -1);
    parts.right = MakeHalf("RightHalf", root, 1);
    engine::GameObject* icon = engine::GameObject::Create("Icon", &root);
    icon->transform().SetLocalPosition({0, 0, -1});
    parts.icon = icon->AddComponent<engine::SpriteRenderer>(kSpriteCollection, "transitionIcon");
    parts.icon->size = kIconSize;
    parts.icon->color = kIconHidden;
    icon->SetActive(false);
    return parts;
}

void RegisterTransitionTemplates() { engine::Templates::Register(kTransitionTemplate, BuildTransition); }

bool TransitionAnimation::IsScreenMoving() {
    TransitionAnimation* listeners = instance();
    return listeners && listeners->screenMoving_;
}

bool TransitionAnimation::IsScreenClosed() {
    TransitionAnimation* listeners = instance();
    return listeners && listeners->screenClosed_;
}

void TransitionAnimation::SetScreenMoving(bool moving) {
    if (TransitionAnimation* listeners = instance()) listeners->screenMoving_ = moving;
}

void TransitionAnimation::SetScreenClosed(bool closed) {
    if (TransitionAnimation* listeners = instance()) listeners->screenClosed_ = closed;
}

void TransitionAnimation::SetParentLookup(engine::Transform* (*lookup)()) { transitionParentLookup = lookup; }

TransitionAnimation* TransitionAnimation::TransitionAnimObject() {
    TransitionAnimation* listeners = instance();
    if (!listeners) return nullptr;
    engine::Handle<TransitionAnimation>& visual = listeners->transitionAnimObject_;
    if (!visual) {
        // An unregistered template is logged by the registry; the animation is then refused.
        engine::GameObject* go = engine::Templates::Instantiate(kTransitionTemplate, TransitionParent());
        if (!go) return nullptr;
        go->transform().SetLocalPosition(kTransitionPosition);
        // Drawn by the HUD camera, in front of the menus' chrome, which that camera draws too.
        go->SetLayerRecursively(ZVConst::LAYER_HUD);
        visual = engine::Handle<TransitionAnimation>(go->GetComponent<TransitionAnimation>());
        // A new visual object starts open, whatever the one that went with its scene left.
        listeners->screenMoving_ = false;
        listeners->screenClosed_ = false;
    }
    return visual.Get();
}

bool TransitionAnimation::Play(bool close, Callback onComplete) {
    // The visual object first: building it clears the state, which must not happen later in
    // the middle of an animation.
    TransitionAnimation* visual = TransitionAnimObject();
    if (!visual) return false;  // quitting, or no template
    if (IsScreenMoving() || IsScreenClosed() == close) {
        engine::Log::Error(close ? "screen is already closed" : "screen is not closed");
        return false;
    }
    visual->StartRoutine(close ? visual->CloseAnimation(std::move(onComplete))
                               : visual->OpenAnimation(std::move(onComplete)));
    return true;
}

// ---- close ---------------------------------------------------------------------------------

bool TransitionAnimation::PlayCloseAnimation(Callback onComplete) { return Play(true, std::move(onComplete)); }

engine::Routine TransitionAnimation::CloseAnimation(Callback onComplete) {
    SetScreenMoving(true);
    blockerID = ScreenBlocker::Add(0, false);
    PlayTransitionSound(kCloseSound);

    // Flags shared with the tweens' callbacks, which may outlive this routine's frame. The
    // waits read them through a plain pointer: a capture with a destructor inside a co_await
    // operand is destroyed twice by GCC 12.
    auto arrived = std::make_shared<bool>(false);
    const float slide = ServerVarsView::Current().closePanelDuration;
    ZVTool::MoveLocal(leftSprite.Get(), {-kSlide, 0, 0}, {0, 0, 0}, slide, engine::Ease::InCubic);
    ZVTool::MoveLocal(rightSprite.Get(), {kSlide, 0, 0}, {0, 0, 0}, slide, engine::Ease::InCubic, {},
                      [arrived] { *arrived = true; });
    co_await engine::WaitUntil([flag = arrived.get()] { return *flag; });

    // Sprites are loaded once and kept by the canvas, so there is nothing to release here.
    const float fade = ServerVarsView::Current().colorFadeDuration;
    if (engine::SpriteRenderer* icon = iconFader.Get()) {
        icon->gameObject().SetActive(true);
        ZVTool::Fade(&icon->gameObject(), kIconHidden, kIconShown, fade, 0, false, {},
                     [] { SetScreenClosed(true); });
    } else {
        SetScreenClosed(true);
    }
    co_await engine::WaitUntil([] { return IsScreenClosed(); });

    SetScreenMoving(false);
    if (onComplete) onComplete();
    if (TransitionAnimation* listeners = instance()) listeners->OnScreenClosed.Invoke();
}

// ---- open ----------------------------------------------------------------------------------

bool TransitionAnimation::PlayOpenAnimation(Callback onComplete) { return Play(false, std::move(onComplete)); }

engine::Routine TransitionAnimation::OpenAnimation(Callback onComplete) {
    SetScreenMoving(true);
    co_await engine::WaitFrames(1);

    auto faded = std::make_shared<bool>(false);
    const float fade = ServerVarsView::Current().colorFadeDuration;
    engine::SpriteRenderer* icon = iconFader.Get();
    if (icon)
        ZVTool::Fade(&icon->gameObject(), kIconShown, kIconHidden, fade, 0, false, {},
                     [faded] { *faded = true; });
    else
        *faded = true;
    co_await engine::WaitUntil([flag = faded.get()] { return *flag; });

    PlayTransitionSound(kOpenSound);
    const float slide = ServerVarsView::Current().openPanelDuration;
    ZVTool::MoveLocal(leftSprite.Get(), {0, 0, 0}, {-kSlide, 0, 0}, slide, engine::Ease::InCubic);
    ZVTool::MoveLocal(rightSprite.Get(), {0, 0, 0}, {kSlide, 0, 0}, slide, engine::Ease::InCubic, {},
                      [] { SetScreenClosed(false); });
    if ((icon = iconFader.Get())) icon->gameObject().SetActive(false);
    co_await engine::WaitUntil([] { return !IsScreenClosed(); });

    SetScreenMoving(false);
    ScreenBlocker::Remove(blockerID);
    if (onComplete) onComplete();
    if (TransitionAnimation* listeners = instance()) listeners->OnScreenOpen.Invoke();
}
