#pragma once
// The countdown text of every screen that shows a remaining time. Its owner gives it an
// accessor of the remaining time; the display pulls a value once at the moment it is shown or
// initialised and then once per UI second tick (ZVTime::GlobalUISecondTick), only while shown.
//
// A negative value shows as zero. Two in a row mean a broken accessor: the error is logged
// once and the accessor is replaced, until the next Init, by one that always gives zero.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/DateTimeOffset.h"

namespace engine {
class RectTransform;
}
class ZVText;

class TimerDisplay : public engine::Component {
public:
    /// Negative values tolerated in a row before the accessor is replaced.
    static constexpr int FAULT_TOLERANCE = 1;

    // ---- parts (set by the template) ----
    engine::Handle<engine::RectTransform> rectTransform;  ///< optional; rebuilt after every change
    engine::Handle<engine::GameObject> animatedClockIcon;  ///< optional (panelparts::TimerClock)
    engine::Handle<ZVText> timeText;
    engine::Color timeTextColor = engine::Color::White();
    bool showClock = false;  ///< whether the clock icon shows, applied by Init

    /// Shows the clock icon as showClock says and the text in its colour, binds the accessor and
    /// starts the display (at once when shown, else when next shown).
    void Init(std::function<TimeSpan()> getTimeSpanMethod);
    /// Pulls and shows one value: the tick's handler.
    void UpdateTimer();
    /// Follows the tick or stops following it; nothing before Init or when unchanged.
    void ListenToUpdateTimer(bool status);

    bool IsListening() const { return isListening; }
    int FaultCount() const { return faultCount; }

protected:
    void OnEnable() override;
    void OnDisable() override { ListenToUpdateTimer(false); }

private:
    std::function<TimeSpan()> getTimeSpan;
    engine::Subscription tick;
    bool isListening = false;
    bool isInit = false;
    bool shouldRebuild = false;
    int faultCount = 0;
};
