/*
 * Turns the badge's four priority counters into what the player sees. UpdateDisplay picks the most
 * urgent counter that is set, writes its text, swaps the background sprite and switches the
 * pulses, or hides the object when no counter is set. The setters and OnEnable all end there, so
 * it has to cope with being called repeatedly and with parts that are not there.
 */
#include "src/ui/NotificationBadgeScript.h"

#include <array>
#include <utility>

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVDebug.h"

std::string NotificationBadgeScript::GetNotificationCountStringRepresentation(int count) const {
    // Boolean mode wins over the threshold and ignores the count. In count mode with the threshold
    // on, 9 stays "9" and 10 becomes "9+".
    if (displayBooleanAlerts) return defaultText;
    if (useMaxNotificationThreshold && count > MAX_NOTIFICATION_THRESHOLD)
        return std::string(OVER_MAX_NOTIFICATION_THRESHOLD_STRING);
    return std::to_string(count);
}

void NotificationBadgeScript::UpdateDisplay() {
    if (IsDestroyRequested()) return;
    // Shown first, because an earlier call may have hidden the object; it is hidden again below if
    // nothing is set.
    gameObject().SetActive(true);
    // Most urgent first; a counter of 0 or less is unset.
    const std::array<std::pair<int, uint32_t>, 4> byPriority = {{
        {highPriorityNotifications, highPriorityNotificationSprite},
        {medPriorityNotifications, medPriorityNotificationSprite},
        {grayPriorityNotifications, grayPriorityNotificationSprite},
        {lowPriorityNotifications, lowPriorityNotificationSprite},
    }};
    // Finds the first counter of at least 1. With high 0, medium 0, gray 3 and low 5 it stops at
    // index 2, so the badge shows 3 with the gray sprite; the counters are not added up.
    size_t shown = 0;
    while (shown < byPriority.size() && byPriority[shown].first < 1) ++shown;
    if (shown == byPriority.size()) {
        gameObject().SetActive(false);
        MarkLayout();
        return;
    }
    const auto [count, spriteId] = byPriority[shown];
    if (engine::TextRenderer* text = countText.Get()) text->text = GetNotificationCountStringRepresentation(count);
    if (engine::SpriteRenderer* background = sprite.Get()) {
        // The id is looked up in the collection the background already uses. If it is unknown
        // there, the old sprite stays and a warning is logged.
        if (auto name = engine::SpriteLibrary::SpriteName(background->Collection(), spriteId))
            background->SetSprite(background->Collection(), *name);
        else
            ZVDebug::LogWarning("[NotificationBadgeScript] The collection " + background->Collection() +
                                    " has no sprite with id " + std::to_string(spriteId),
                                this);
    }
    // Index 0 is high priority, so a drop to a lower one also turns the pulses off.
    EnablePulses(shown == 0);
    MarkLayout();
}

void NotificationBadgeScript::EnablePulses(bool enabled) {
    for (const auto& pulse : {textSparsePulseScript, spriteSparsePulseScript})
        if (engine::Component* component = pulse.Get()) component->SetEnabled(enabled);
}

void NotificationBadgeScript::MarkLayout() {
    // A badge without a RectTransform has no layout to mark, and nothing happens.
    if (auto* rect = GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}
