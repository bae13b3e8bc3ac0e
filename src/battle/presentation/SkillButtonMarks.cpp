/*
 * Animates two marks with tweens, routines and delayed calls. The cancel mark first settles
 * whatever is running, then scales to its new size, and only when that tween ends starts an
 * endless pulse around the size reached. The icon reveal brings in a white square, swaps it for
 * the icon and particles, and later swaps the icon for the remove icon. Callbacks that can run
 * after their object is gone hold a handle and test it first.
 */
#include "src/battle/presentation/SkillButtonMarks.h"

#include <cmath>

#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "src/foundation/TweenHelpers.h"

namespace {

// Radians per second inside a sine: 12 gives a beat of about 0.52 seconds, 4 one of about 1.57.
constexpr float kActivePulseSpeed = 12, kInactivePulseSpeed = 4;
constexpr float kPulseAmount = 0.0625f;
constexpr float kFlashSeconds = 0.4f;
constexpr engine::Color kNoLight{0, 0, 0, 1};

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- cancel mark ------------------------------------------------------------------------------

void CancelButtonScript::Awake() {
    cancelSprite = GetComponent<engine::SpriteRenderer>();
    transform().SetLocalScale({0, 0, 0});
}

// Starting from zero makes the mark pop up to size 1 each time it is switched on. SetAsInactive is
// called directly because SetActiveState would do nothing while isActive is already false.
void CancelButtonScript::OnEnable() {
    transform().SetLocalScale({0, 0, 0});
    SetAsInactive();
}

// Only a change of state acts, so repeating the same state leaves the running tween and pulse
// alone.
void CancelButtonScript::SetActiveState(bool state) {
    if (state && !isActive)
        SetAsActive();
    else if (!state && isActive)
        SetAsInactive();
}

// Needed before every new scale tween: the pulse writes the scale each frame and would fight it.
// The flash is stopped separately and its colour cleared, or a flash cut short would leave the
// sprite lit.
void CancelButtonScript::Settle() {
    StopRoutine(pulseRoutine);
    engine::TweenEngine::Current().KillTarget(&gameObject());
    if (engine::SpriteRenderer* sprite = cancelSprite.Get()) {
        ZVTool::StopAdditiveFade(*sprite);
        sprite->addColor = kNoLight;
    }
}

void CancelButtonScript::SetAsActive() {
    Settle();
    ZVTool::FadeAdditiveColor(cancelSprite.Get(), engine::Color::White(), kNoLight, kFlashSeconds);
    engine::Handle<CancelButtonScript> self(this);
    ZVTool::ScaleTo(&gameObject(), {scaleMaxSize, scaleMaxSize, 0}, scaleButtonSpeed, engine::Ease::OutBack, {},
                    [self] {
                        if (self && self->gameObject().ActiveInHierarchy()) self->StartPulse(kActivePulseSpeed);
                    });
    // Set at once rather than when the tween ends, so a call to shrink during the growth still
    // takes effect.
    isActive = true;
}

void CancelButtonScript::SetAsInactive() {
    Settle();
    engine::Handle<CancelButtonScript> self(this);
    ZVTool::ScaleTo(&gameObject(), {1, 1, 0}, scaleButtonSpeed, engine::Ease::OutBack, {}, [self] {
        if (self && self->gameObject().ActiveInHierarchy()) self->StartPulse(kInactivePulseSpeed);
    });
    isActive = false;
}

// Takes the current scale as its base, so it must start after the scale tween has finished. The
// sine starts at 0, so nothing jumps; a base of 2 swings between 1.9375 and 2.0625. The lambda
// captures nothing and gets its values as parameters, because a coroutine keeps copies of those
// while the temporary lambda is destroyed.
void CancelButtonScript::StartPulse(float speed) {
    StopRoutine(pulseRoutine);
    pulseRoutine = StartRoutine([](CancelButtonScript* self, float pulseSpeed) -> engine::Routine {
        const float base = self->transform().LocalScale().x;
        const double start = engine::Time::Current().GameTime();
        for (;;) {
            const float now = float(engine::Time::Current().GameTime() - start);
            const float scale = base + kPulseAmount * std::sin(now * pulseSpeed);
            self->transform().SetLocalScale({scale, scale, 0});
            co_await engine::WaitFrames(1);
        }
    }(this, speed));
}

// ---- skill icon reveal ------------------------------------------------------------------------

void ActiveSkillIconRevealScript::OnEnable() {
    // Everything is hidden first, so a replay does not begin with the remove icon of the last one.
    // Without a white square the reveal ends there, with the icon still hidden.
    engine::SpriteRenderer* square = whiteSquare.Get();
    engine::SpriteRenderer* icon = skillIcon.Get();
    if (icon) Show(&icon->gameObject(), false);
    Show(revealParticles.Get(), false);
    Show(removeIcon.Get(), false);
    if (!square) return;
    engine::GameObject* squareObject = &square->gameObject();
    // A reveal switched off half way starts again from the beginning.
    engine::TweenEngine::Current().KillTarget(squareObject);
    // A hide call left over from the previous reveal would otherwise remove the new icon too
    // early.
    engine::RoutineScheduler::Current().Stop(hideIconCall_);
    Show(squareObject, true);
    squareObject->transform().SetLocalPosition({0, -1, 0});
    ZVTool::MoveLocal(squareObject, {0, -1.5f, 0}, {0, 0, 0}, 0.2f, engine::Ease::InCubic);
    engine::Handle<ActiveSkillIconRevealScript> self(this);
    // The scaling outlasts the 0.2 second move, so the swap to the icon hangs on this tween. The
    // hide call is scheduled only from here, about 0.35 + 1.5 = 1.85 seconds after the start.
    ZVTool::Scale(squareObject, {0.15f, 1.5f, 1}, {1, 1, 1}, 0.35f, engine::Ease::InExpo, {}, [self] {
        if (!self) return;
        if (engine::SpriteRenderer* white = self->whiteSquare.Get()) Show(&white->gameObject(), false);
        if (engine::SpriteRenderer* shown = self->skillIcon.Get()) Show(&shown->gameObject(), true);
        Show(self->revealParticles.Get(), true);
        self->hideIconCall_ = ZVTool::ScheduleCallback(IconShowTime, [self] {
            if (!self) return;
            if (engine::SpriteRenderer* shown = self->skillIcon.Get()) Show(&shown->gameObject(), false);
            Show(self->removeIcon.Get(), true);
        }, self.Get());
    });
}
