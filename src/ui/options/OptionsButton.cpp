/*
 * Opens the options panel on a tap and mirrors the unread support messages on a badge. Awake wires
 * the tap; Start draws the count and follows its changes.
 */
#include "src/ui/options/OptionsButton.h"

#include "engine/ui/Clickable.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TabNotificationControllers.h"
#include "src/ui/options/OptionsPanels.h"

void OptionsButton::Awake() {
    if (engine::Clickable* button = optionsButton.Get())
        click_ = button->onClick.Subscribe([this] { OptionsButtonHandler(); });
}

void OptionsButton::Start() {
    MainTabNotificationController* mainTab = MainTabNotificationController::OfMenus();
    if (!mainTab) return;
    supportMessages_ = mainTab->OnNotificationChanged.Subscribe([this] {
        // Looked up at each change, so the callback keeps no pointer to a counter that may be
        // gone.
        if (const MainTabNotificationController* counter = MainTabNotificationController::OfMenus())
            UpdateNotificationNumber(counter->SupportUnreadMessages());
    });
    // The subscription only brings later changes; this draws the present count.
    UpdateNotificationNumber(mainTab->SupportUnreadMessages());
}

void OptionsButton::OptionsButtonHandler() {
    PanelScript::PlayTapSound();
    OptionsPanels::CreateOptionsPanel(true);
}

void OptionsButton::UpdateNotificationNumber(int value) {
    if (NotificationBadgeScript* badge = notificationBadgeScript.Get()) badge->SetHighPriorityNotificationCount(value);
}
