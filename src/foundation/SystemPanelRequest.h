#pragma once
// The request for the platform's native popup, shared by the panels (PanelModel::CreateSystemPanel)
// and the server layer's notices, which sits below the panels.

#include <functional>
#include <string>

/// A native popup: a title and a message (localization ids), up to two buttons, each shown
/// when it has a title or an action, and the action of dismissing it. Actions may be empty.
struct SystemPanelRequest {
    std::string title;
    std::string description;
    std::string button1Title;
    std::function<void()> button1Action;
    std::string button2Title;
    std::function<void()> button2Action;
    std::function<void()> dismissAction;
};
