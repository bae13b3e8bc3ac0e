/*
 * Slides two doors in from the sides and back out, one routine per direction, each stage waiting
 * on a flag that a tween's callback sets. The two Play methods check the state and mark the doors
 * as moving before they start a routine, and the routine clears that mark at its end, so a close
 * and an open never overlap. CloseAnimation takes the input block and OpenAnimation gives it back.
 * OpenOnceClosed may leave a request, which CloseAnimation picks up as its last step.
 */
#include "src/tutorials/battle/TutorialTransitionAnimation.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Ease.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/ServerVarsView.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"

namespace Tutorials {

namespace {

constexpr engine::Color kEmblemHidden{0, 0, 0, 0};
constexpr engine::Color kEmblemShown{0, 0, 0, 1};
/// The dust where the doors meet.
constexpr BurstLook kDoorShut{"Sparkle", {1, 1, 1, 0.9f}, {1, 1, 1, 0}, 3.0f, 0.35f, 0.5f, 18};

engine::GameObject* BuildTutorialTransition(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TutorialTransition", parent);
    root->SetActive(false);  // the component wakes with its parts in place
    const TransitionParts parts = BuildTransitionParts(root->transform());
    engine::GameObject* dust = BuildParticleBurst(kDoorShut, false, &root->transform());
    dust->SetName("DoorShutFX");
    dust->transform().SetLocalPosition({0, 0, -0.5f});
    auto* transition = root->AddComponent<TutorialTransitionAnimation>();
    transition->leftSprite = parts.left->handle();
    transition->rightSprite = parts.right->handle();
    transition->iconFader = engine::Handle<engine::SpriteRenderer>(parts.icon);
    transition->DoorShutFX = engine::Handle<engine::ParticleSystem>(dust->GetComponent<engine::ParticleSystem>());
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterTutorialTransitionTemplate() {
    engine::Templates::Register(std::string(TutorialTransitionAnimation::TemplatePath), BuildTutorialTransition);
}

void TutorialTransitionAnimation::Awake() {
    const ServerVarsView& vars = ServerVarsView::Current();
    closePanelDuration = vars.closePanelDuration;
    colorFadeDuration = vars.colorFadeDuration;
    openPanelDuration = vars.openPanelDuration;
}

void TutorialTransitionAnimation::OnDestroy() {
    // Doors that go while closed never leave the screen blocked.
    if (blockerID_ >= 0) ScreenBlocker::Remove(std::exchange(blockerID_, -1));
}

bool TutorialTransitionAnimation::PlayCloseAnimation(Callback onComplete) {
    if (isScreenClosed_ || isScreenMoving_) {
        engine::Log::Error("screen is already closed");
        return false;
    }
    // Set before the routine starts, so a second call is refused from here on, however far the
    // routine has got.
    isScreenMoving_ = true;
    StartRoutine(CloseAnimation(std::move(onComplete)));
    return true;
}

bool TutorialTransitionAnimation::PlayOpenAnimation(Callback onComplete) {
    if (!isScreenClosed_ || isScreenMoving_) {
        engine::Log::Error("screen is not closed");
        return false;
    }
    isScreenMoving_ = true;
    StartRoutine(OpenAnimation(std::move(onComplete)));
    return true;
}

void TutorialTransitionAnimation::OpenOnceClosed(Callback onComplete) {
    if (isScreenClosed_ && !isScreenMoving_) {
        PlayOpenAnimation(std::move(onComplete));
        return;
    }
    // The doors are still open or on the move, so the request is kept until CloseAnimation ends.
    // There is room for one: a second request before then replaces the callback of the first.
    openPending_ = true;
    afterPendingOpen_ = std::move(onComplete);
}

engine::Routine TutorialTransitionAnimation::CloseAnimation(Callback onComplete) {
    blockerID_ = ScreenBlocker::Add(0, false);
    AudioManager::PlayOneSound(SoundEnum::MetaToCoreTransitionClose);
    // Flags shared with the tweens' callbacks; the waits read them through plain pointers (a
    // capture with a destructor inside a co_await operand is destroyed twice by GCC 12).
    auto arrived = std::make_shared<bool>(false);
    // InCubic starts slowly and ends fast: halfway through closePanelDuration a door has covered
    // about an eighth of its way (0.5 cubed). Both doors share one duration, so the right one's
    // callback stands for the pair.
    ZVTool::MoveLocal(leftSprite.Get(), {-kTransitionSlide, 0, 0}, {0, 0, 0}, closePanelDuration, engine::Ease::InCubic);
    ZVTool::MoveLocal(rightSprite.Get(), {kTransitionSlide, 0, 0}, {0, 0, 0}, closePanelDuration, engine::Ease::InCubic,
                      {}, [arrived] { *arrived = true; });
    // With no right door the wait cannot count on its tween's callback, so the flag is set here.
    if (!rightSprite) *arrived = true;
    co_await engine::WaitUntil([flag = arrived.get()] { return *flag; });

    if (engine::ParticleSystem* dust = DoorShutFX.Get()) dust->Play();
    auto closed = std::make_shared<bool>(false);
    // A missing emblem counts as already faded; otherwise the close would wait for ever with the
    // screen blocked.
    if (engine::SpriteRenderer* emblem = iconFader.Get()) {
        emblem->gameObject().SetActive(true);
        ZVTool::Fade(&emblem->gameObject(), kEmblemHidden, kEmblemShown, colorFadeDuration, 0, false, {},
                     [closed] { *closed = true; });
    } else {
        *closed = true;
    }
    co_await engine::WaitUntil([flag = closed.get()] { return *flag; });

    // Both flags change before the callbacks run, so a callback that calls PlayOpenAnimation finds
    // the doors closed and still.
    isScreenClosed_ = true;
    isScreenMoving_ = false;
    if (onComplete) onComplete();
    OnScreenClosed.Invoke();
    // The request is cleared as it is read, so it opens the doors for this close and not for the
    // next one as well.
    if (std::exchange(openPending_, false)) PlayOpenAnimation(std::exchange(afterPendingOpen_, {}));
}

engine::Routine TutorialTransitionAnimation::OpenAnimation(Callback onComplete) {
    co_await engine::WaitFrames(1);
    auto faded = std::make_shared<bool>(false);
    if (engine::SpriteRenderer* emblem = iconFader.Get())
        ZVTool::Fade(&emblem->gameObject(), kEmblemShown, kEmblemHidden, colorFadeDuration, 0, false, {},
                     [faded] { *faded = true; });
    else
        *faded = true;
    co_await engine::WaitUntil([flag = faded.get()] { return *flag; });

    AudioManager::PlayOneSound(SoundEnum::MetaToCoreTransitionOpen);
    auto open = std::make_shared<bool>(false);
    ZVTool::MoveLocal(leftSprite.Get(), {0, 0, 0}, {-kTransitionSlide, 0, 0}, openPanelDuration, engine::Ease::InCubic);
    ZVTool::MoveLocal(rightSprite.Get(), {0, 0, 0}, {kTransitionSlide, 0, 0}, openPanelDuration, engine::Ease::InCubic,
                      {}, [open] { *open = true; });
    if (!rightSprite) *open = true;
    // The emblem is fully faded by now; the next CloseAnimation switches it on again before fading
    // it in.
    if (engine::SpriteRenderer* emblem = iconFader.Get()) emblem->gameObject().SetActive(false);
    co_await engine::WaitUntil([flag = open.get()] { return *flag; });

    isScreenClosed_ = false;
    isScreenMoving_ = false;
    // Resetting the ID to -1 as the block is removed keeps OnDestroy from removing it a second
    // time.
    if (blockerID_ >= 0) ScreenBlocker::Remove(std::exchange(blockerID_, -1));
    if (onComplete) onComplete();
    OnScreenOpen.Invoke();
}

}  // namespace Tutorials
