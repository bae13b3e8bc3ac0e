#pragma once
// The free-energy widget: the normal pool's free collection, offered once its waiting time is
// over. Until the collection is due it shows its timer with the button off; then the button and
// a "1" badge; after a collection the timer again, to the new time the reply brought; after a
// failed one the button again. The reply's transaction grants the energy; the widget only
// flies the gain to the top bar.
//
// Without a known next time (no sync has brought one) the timer is hidden too: a countdown to
// the far future would tell the player nothing.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class FreeEnergyInfo;
class TimerDisplay;
class ZVErrorCode;
class ZVText;

class FreeEnergyView : public engine::Component {
public:
    // ---- set by the template ----
    engine::Handle<engine::Clickable> button;
    engine::Handle<engine::SpriteRenderer> energySprite;
    engine::Handle<TimerDisplay> timerDisplay;
    engine::Handle<engine::GameObject> buttonContainer;
    engine::Handle<engine::GameObject> bar;
    engine::Handle<ZVText> freeEnergyLabel;
    engine::Handle<ZVText> collectFreeEnergyText;
    engine::Handle<ZVText> notificationText;
    engine::Handle<engine::GameObject> notificationIcon;

    bool CanCollect() const { return canCollect; }
    bool IsTimerRunning() const { return isTimerRunning; }

    /// The button's handler: nothing unless the collection is offered.
    void OnButtonClicked();
    /// The collection's result: an error offers it again; a grant waits for the next time and
    /// flies the first granted item's amount to the top bar.
    void OnCollected(const ZVErrorCode& errorCode);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

private:
    /// The normal pool's record, or null without the model.
    static FreeEnergyInfo* Info();
    void ShowCollectable();
    void ShowWaiting();
    void ShowLook(bool collectable);
    void RestartTimer();
    void OnTimer();

    engine::Subscription clicked_;
    engine::Subscription updated_;
    engine::RoutineHandle timer_;
    bool canCollect = false;
    bool isInit = false;
    bool isTimerRunning = false;
};

/// The widget, `size` wide and tall, at (x, y) under `parent`: the bar with its label, the
/// energy icon, the collect button with its badge and the countdown that takes the button's
/// place while the collection waits.
FreeEnergyView& BuildFreeEnergyView(engine::GameObject& parent, float width, float height, float x, float y);
