/*
 * Shows a currency value in a top bar slot, at once or by counting up or down to it. Both
 * overloads of SetValue and each step of a roll go through Show, which stores the value and then
 * writes the text and the fill. A roll starts from that stored value, and a delayed roll is a wait
 * followed by RollNumber.
 */
#include "src/ui/TopBarScript.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/ui/TopPlayerBarCalls.h"

void TopBarScript::Awake() {
    if (getMoreButton) getMoreClick = getMoreButton->onClick.Subscribe([this] { OnGetMore(); });
}

void TopBarScript::Init(std::function<void()> getMoreAction, std::optional<engine::Color> progressBarColor) {
    onClickAction = std::move(getMoreAction);
    if (!progressBar) return;
    progressBar->color = progressBarColor.value_or(engine::Color::White());
    progressBar->SetEnabled(showProgressBar);
}

void TopBarScript::OnGetMore() {
    chromecalls::PlayTapSound();
    if (onClickAction) onClickAction();
}

void TopBarScript::SetImage(const std::string& spriteName) {
    if (!baseSpriteImage || collection.empty()) {
        ZVDebug::LogError("Cannot set sprite because baseSpriteImage or collection was null", this);
        return;
    }
    baseSpriteImage->SetSprite(collection, spriteName);
}

void TopBarScript::SetValue(int val, bool stopRoll) { Show(val, std::nullopt, stopRoll); }

void TopBarScript::SetValue(int val, int max, bool stopRoll) { Show(val, max, stopRoll); }

void TopBarScript::Show(int val, std::optional<int> max, bool stopRoll) {
    // The value is stored before the activity check, so an inactive slot still remembers it as the
    // start of a later roll.
    underlyingValue = val;
    if (!gameObject().ActiveSelf()) return;
    // Roll steps pass false here; with true, a roll would stop itself at its first step.
    if (stopRoll) KillRoutines();
    if (max) {
        if (barText) barText->SetText(std::to_string(val) + "/" + std::to_string(*max));
        // A maximum of 0 shows the fill empty rather than undefined.
        if (showProgressBar) SetFill(*max == 0 ? 0 : std::clamp(float(val) / float(*max), 0.0f, 1.0f));
    } else if (barText) {
        barText->SetText(ZVTool::FormatLargeNumber(val));
    }
}

void TopBarScript::SetFill(float fraction) {
    if (!progressBar) return;
    engine::Transform& fill = progressBar->transform();
    const engine::Vec3 scale = fill.LocalScale();
    fill.SetLocalScale({fraction, scale.y, scale.z});
    // The sprite is drawn about its centre: move it so that its left edge stays put.
    const engine::Vec3 at = fill.LocalPosition();
    // For a bar 4 wide at a fraction of 0.25, the centre moves to -1.5 and the fill is 1 wide, so
    // its left edge stays at -2.
    fill.SetLocalPosition({-progressBar->size.x * (1 - fraction) / 2, at.y, at.z});
}

void TopBarScript::RollNumber(int newValue, std::optional<int> max) {
    if (!gameObject().ActiveSelf()) return;
    StopRoutine(rollRoutineHandle);
    // The lambda captures nothing and takes its values as parameters, which the coroutine keeps;
    // captures would die with the temporary lambda at the first wait.
    rollRoutineHandle = StartRoutine([](TopBarScript* self, int newValue, std::optional<int> max) -> engine::Routine {
        const int oldValue = self->underlyingValue;
        // From 100 to 150 the change is 2.5 a step: 100, 102, 105 and so on up to 147. The call
        // after the loop then shows exactly 150.
        const float change = float(newValue - oldValue) / float(ROLL_TICKS);
        for (int i = 0; i < ROLL_TICKS; ++i) {
            self->Show(int(float(oldValue) + change * float(i)), max, false);  // toward zero
            co_await engine::WaitSeconds(ROLL_TICK_DURATION);
        }
        self->Show(newValue, max, false);
    }(this, newValue, max));
}

void TopBarScript::DelayedRollNumber(int newValue, std::optional<int> max) {
    if (!gameObject().ActiveSelf()) return;
    // Only a waiting roll is replaced here; one already running goes on until RollNumber stops it
    // after the delay.
    StopRoutine(rollDelayRoutineHandle);
    rollDelayRoutineHandle = StartRoutine([](TopBarScript* self, int newValue, std::optional<int> max) -> engine::Routine {
        co_await engine::WaitSeconds(ROLL_DELAY);
        self->RollNumber(newValue, max);
    }(this, newValue, max));
}

void TopBarScript::KillRoutines() {
    StopRoutine(rollRoutineHandle);
    StopRoutine(rollDelayRoutineHandle);
}
