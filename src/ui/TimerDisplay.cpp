/*
 * Shows a remaining time as text and refreshes it on the shared UI second tick. Init supplies the
 * accessor and enabling starts the tick; whichever comes second begins the display, since
 * listening needs both. Each tick pulls a value, replaces a negative one with zero and writes the
 * text.
 */
#include "src/ui/TimerDisplay.h"

#include <chrono>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"

void TimerDisplay::Init(std::function<TimeSpan()> getTimeSpanMethod) {
    if (timeText) timeText->SetColour(timeTextColor);
    if (engine::GameObject* clock = animatedClockIcon.Get()) clock->SetActive(showClock);
    getTimeSpan = std::move(getTimeSpanMethod);
    shouldRebuild = bool(rectTransform);
    isInit = true;
    if (IsActiveAndEnabled()) ListenToUpdateTimer(true);
}

void TimerDisplay::OnEnable() {
    // Negative values from an earlier showing don't count towards the tolerance.
    faultCount = 0;
    ListenToUpdateTimer(true);
}

void TimerDisplay::ListenToUpdateTimer(bool status) {
    if (status == isListening || !isInit) return;
    if (status && gameObject().ActiveInHierarchy()) {
        ZVTime* clock = ZVTime::instance();
        // Without a clock isListening stays false, so the next enable tries again.
        if (!clock) return;
        tick = clock->GlobalUISecondTick.Subscribe([this] { UpdateTimer(); });
        isListening = true;
        UpdateTimer();
        return;
    }
    tick.Reset();
    isListening = false;
}

void TimerDisplay::UpdateTimer() {
    if (!getTimeSpan) return;
    TimeSpan value = getTimeSpan();
    if (value < TimeSpan::zero()) {
        ++faultCount;
        // With a tolerance of 1, the first negative value just shows as zero; the second makes the
        // count 2, logs and swaps the accessor. Zero isn't negative, so the next tick resets the
        // count and the error isn't repeated.
        if (faultCount > FAULT_TOLERANCE) {
            ZVDebug::LogError(ZVTool::Format(
                "{0}: Provided a negative value {1} for expiration for {2} ticks in a row.  TimeSpan accessor has "
                "been replaced with a constant TimeSpan.Zero.  Please check your timespan accessor.",
                "TimerDisplay", std::chrono::duration<double>(value).count(), faultCount));
            getTimeSpan = [] { return TimeSpan::zero(); };
        }
        value = TimeSpan::zero();
    } else {
        faultCount = 0;
    }
    if (timeText) timeText->SetText(ZVTool::ShowTimeSpan(value));
    if (shouldRebuild && rectTransform) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rectTransform);
}
