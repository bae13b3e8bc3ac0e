#pragma once
// The badge that marks buttons, tabs and list items with something to look at: a number, or a
// fixed text, on a sprite coloured by priority. It holds one counter per priority and shows
// the most urgent set one (1 or more), in the order high, medium, gray, low; with none set it
// hides its object.
//
// The mode belongs to the whole badge: the last setter used decides whether the counters show
// as numbers (the ...Count setters) or as `defaultText` (the boolean setters).
//
// The badge refreshes when it is enabled, and may then hide its own object: put it after the
// other components of its object, so that none of them is enabled by an activation that the
// badge has already undone.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Component.h"

class NotificationBadgeScript : public engine::Component {
public:
    static constexpr int MAX_NOTIFICATION_THRESHOLD = 9;
    static constexpr std::string_view OVER_MAX_NOTIFICATION_THRESHOLD_STRING = "9+";

    engine::Handle<engine::TextRenderer> countText;
    engine::Handle<engine::SpriteRenderer> sprite;
    /// Sprite ids in the sprite's own collection (engine::SpriteLibrary::SpriteId), per priority.
    uint32_t highPriorityNotificationSprite = 0;
    uint32_t medPriorityNotificationSprite = 0;
    uint32_t grayPriorityNotificationSprite = 0;
    uint32_t lowPriorityNotificationSprite = 0;
    /// Shown in boolean mode; set by the template.
    std::string defaultText;
    /// Optional occasional pulses of the text and of the sprite, enabled for high priority
    /// only; null unless a template sets them.
    engine::Handle<engine::Component> textSparsePulseScript;
    engine::Handle<engine::Component> spriteSparsePulseScript;
    /// Show "9+" for counts above 9.
    bool useMaxNotificationThreshold = false;

    /// Boolean mode; writing it does not refresh.
    bool DisplayBooleanAlerts() const { return displayBooleanAlerts; }
    void SetDisplayBooleanAlerts(bool value) { displayBooleanAlerts = value; }

    /// The counters; writing one keeps the mode and refreshes.
    int HighPriorityNotifications() const { return highPriorityNotifications; }
    int MedPriorityNotifications() const { return medPriorityNotifications; }
    int GrayPriorityNotifications() const { return grayPriorityNotifications; }
    int LowPriorityNotifications() const { return lowPriorityNotifications; }
    void SetHighPriorityNotifications(int count) { Store(highPriorityNotifications, count); }
    void SetMedPriorityNotifications(int count) { Store(medPriorityNotifications, count); }
    void SetGrayPriorityNotifications(int count) { Store(grayPriorityNotifications, count); }
    void SetLowPriorityNotifications(int count) { Store(lowPriorityNotifications, count); }

    /// Count mode: stores the priority's count and refreshes.
    void SetHighPriorityNotificationCount(int count) { SetInMode(highPriorityNotifications, count, false); }
    void SetMedPriorityNotificationCount(int count) { SetInMode(medPriorityNotifications, count, false); }
    void SetGrayPriorityNotificationCount(int count) { SetInMode(grayPriorityNotifications, count, false); }
    void SetLowPriorityNotificationCount(int count) { SetInMode(lowPriorityNotifications, count, false); }
    /// Boolean mode: stores 1 or 0 in the priority's counter and refreshes.
    void SetHighPriorityNotification(bool active) { SetInMode(highPriorityNotifications, active ? 1 : 0, true); }
    void SetMedPriorityNotification(bool active) { SetInMode(medPriorityNotifications, active ? 1 : 0, true); }
    void SetGrayPriorityNotification(bool active) { SetInMode(grayPriorityNotifications, active ? 1 : 0, true); }
    void SetLowPriorityNotification(bool active) { SetInMode(lowPriorityNotifications, active ? 1 : 0, true); }

    /// `defaultText` in boolean mode; else "9+" above 9 with the threshold on; else the number.
    std::string GetNotificationCountStringRepresentation(int count) const;
    /// Shows the most urgent set counter with its priority's sprite, or hides the badge's
    /// object when none is set; marks the layout around the badge for rebuilding. Nothing once
    /// the badge is destroyed.
    void UpdateDisplay();

protected:
    void OnEnable() override { UpdateDisplay(); }

private:
    void Store(int& counter, int count) {
        counter = count;
        UpdateDisplay();
    }
    void SetInMode(int& counter, int count, bool booleanMode) {
        displayBooleanAlerts = booleanMode;
        Store(counter, count);
    }
    void EnablePulses(bool enabled);
    void MarkLayout();

    bool displayBooleanAlerts = false;
    int highPriorityNotifications = 0;
    int medPriorityNotifications = 0;
    int grayPriorityNotifications = 0;
    int lowPriorityNotifications = 0;
};
