#pragma once
// The platform's native popup dialog as the desktop has it: a box drawn in front of
// everything, input blockers and the screen transition included, with a title, a message,
// its buttons side by side, and a backdrop whose tap dismisses it. The texts arrive
// localized. It is no panel: PanelModel does not list it, and the blocker PanelModel holds
// while it shows is what keeps the game behind it still.
//
// Pressing a button or dismissing closes the popup first and then runs that action, once;
// later presses of the same popup do nothing. Tests answer it as a player would, through
// Current(), Press and Dismiss.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RunState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SystemPopup : public engine::Component {
public:
    /// In front of the input blockers (-97), behind the touch ray's start (-100).
    static constexpr float kPopupZ = -98.5f;

    struct Button {
        std::string title;
        std::function<void()> action;
    };
    struct Request {
        std::string title;
        std::string message;
        std::vector<Button> buttons;
        std::function<void()> dismissAction;
    };

    /// Builds and shows the popup; it is the current one until it closes.
    static SystemPopup* Show(Request request);
    /// The popup on screen (the last shown that is still open), or null.
    static SystemPopup* Current();

    const std::string& Title() const { return request_.title; }
    const std::string& Message() const { return request_.message; }
    std::vector<std::string> ButtonTitles() const;
    /// Closes the popup and runs button `index`'s action; false (nothing done) when there is
    /// no such button or the popup has already closed.
    bool Press(size_t index);
    /// Closes the popup and runs its dismiss action; false when it has already closed.
    bool Dismiss();

private:
    void Build();
    /// Destroys the popup and returns the action to run, once.
    bool Close(const std::function<void()>& action);

    Request request_;
    bool closed_ = false;
    std::vector<engine::Subscription> clicks_;
    // The open popups, in the order they opened; they last the engine's run.
    struct OpenPopups {
        std::vector<engine::Handle<SystemPopup>> popups;
    };
    static std::vector<engine::Handle<SystemPopup>>& Open() { return engine::RunState::Current().Get<OpenPopups>().popups; }
};
