#pragma once
// Opening a link in the platform's browser.
//
// Every request is recorded, so tests (and a headless run) can see what the game asked to
// open. Only https addresses are opened: anything else is refused, since a link from data or
// a server must not start other programs or read local files. On the desktop, when opening
// is switched on, the address is handed to xdg-open directly (fork and exec, no shell), so
// no character of it is ever interpreted as a command.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Links {
public:
    /// Records `url` and, when it is an https address and opening is on, opens it in the
    /// browser without waiting for it. False when refused or the browser could not be started.
    static bool Open(std::string_view url);
    /// True for "https://" followed by a host and nothing that is a control character or space.
    static bool IsOpenable(std::string_view url);

    /// Every address asked for, in order, refused ones included.
    static const std::vector<std::string>& Requested();
    static void ClearRequested();
    /// Whether Open starts the browser; off until the program turns it on (tests never do).
    static void SetOpeningEnabled(bool enabled);
    /// Whether a browser can show a page: opening is on, a display is named (DISPLAY or
    /// WAYLAND_DISPLAY) and xdg-open is on PATH. Without it Open only records the address, so
    /// a caller tells the player where the page is instead.
    static bool CanStartBrowser();
};

}  // namespace engine
