#pragma once
// One slot of the top player bar: an icon, a value (with a maximum and a fill bar for the
// pooled currencies) and a get-more button. A new value can show at once or roll to it: 20
// steps of 0.0125 s from the value on screen, always ending on the exact value, so a roll
// started during another starts where the first one was. A delayed roll waits 1.3 s first,
// the time reward icons take to reach the slot.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class SpriteRenderer;
}  // namespace engine
class ZVText;

class TopBarScript : public engine::Component {
public:
    static constexpr double ROLL_DELAY = 1.3;
    static constexpr double ROLL_DURATION = 0.25;
    static constexpr int ROLL_TICKS = 20;
    static constexpr double ROLL_TICK_DURATION = 0.0125;

    // ---- parts (set by the template) ----
    engine::Handle<engine::Clickable> getMoreButton;
    engine::Handle<ZVText> barText;  ///< optional
    /// The fill; its local x scale is the value over the maximum, its left edge kept in place.
    engine::Handle<engine::SpriteRenderer> progressBar;
    bool showProgressBar = false;
    /// The icon and the collection its sprite is named in, for slots whose icon is set by name.
    engine::Handle<engine::SpriteRenderer> baseSpriteImage;
    std::string collection;

    /// Stores the get-more action (none allowed) and tints the fill, white without a colour;
    /// the fill shows only with showProgressBar.
    void Init(std::function<void()> getMoreAction, std::optional<engine::Color> progressBarColor = std::nullopt);
    /// Sets the icon's sprite by name from `collection`; logs and changes nothing without either.
    void SetImage(const std::string& spriteName);
    /// Shows `val` as a short number; with `stopRoll` any roll stops first. Only the stored
    /// value changes while the slot is inactive.
    void SetValue(int val, bool stopRoll);
    /// Shows "val/max" and fills the bar by val / max (empty for a maximum of 0).
    void SetValue(int val, int max, bool stopRoll);
    /// Rolls from the shown value to `newValue` over 0.25 s; nothing while inactive.
    void RollNumber(int newValue, std::optional<int> max = std::nullopt);
    /// Rolls after 1.3 s, replacing a pending delayed roll; nothing while inactive.
    void DelayedRollNumber(int newValue, std::optional<int> max = std::nullopt);
    /// Stops the roll and the pending delayed roll.
    void KillRoutines();
    /// The value the slot last showed or was set to.
    int UnderlyingValue() const { return underlyingValue; }

protected:
    void Awake() override;
    void OnDisable() override { KillRoutines(); }
    void OnDestroy() override { KillRoutines(); }

private:
    void Show(int val, std::optional<int> max, bool stopRoll);
    void SetFill(float fraction);
    void OnGetMore();

    engine::RoutineHandle rollRoutineHandle;
    engine::RoutineHandle rollDelayRoutineHandle;
    std::function<void()> onClickAction;
    int underlyingValue = 0;
    engine::Subscription getMoreClick;
};
