#pragma once
// The menus' options button, in the top bar's right end: a tap opens the options panel of the
// menus. Its badge counts the support desk's unread messages, as the Main tab's counter last
// heard them.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
}
class NotificationBadgeScript;

class OptionsButton : public engine::Component {
public:
    /// Set by the template.
    engine::Handle<engine::Clickable> optionsButton;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;

    /// Plays the tap sound and opens the options of the menus.
    void OptionsButtonHandler();
    /// The badge counts `value` (none below 1).
    void UpdateNotificationNumber(int value);

protected:
    void Awake() override;
    /// Once the scene's singletons exist: follows the Main tab's counter.
    void Start() override;

private:
    engine::Subscription click_;
    engine::Subscription supportMessages_;
};
