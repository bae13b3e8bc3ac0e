// Opening links: what is recorded, and which addresses are refused.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Links.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

TEST(LinksTest, OnlyHttpsAddressesWithAHostAndNoSpacesAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://www.zelvanecorp.example/privacy-policy", true},
        {"https://example.org/a?b=c#d", true},
        {"http://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"HTTPS://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
        {"", false},
    };
    testsupport::LogCapture capture;
    // The record is shared by the whole program, so it is emptied before and after.
    Links::ClearRequested();
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(Links::IsOpenable(c.url), c.openable) << c.url;
        EXPECT_EQ(Links::Open(c.url), c.openable) << c.url;
        // One entry for each case, although both calls above saw the address: asking IsOpenable
        // records nothing.
        expected.push_back(c.url);
    }
    EXPECT_EQ(Links::Requested(), expected) << "every request is recorded, refused ones included";
    EXPECT_TRUE(capture.Contains("Refused to open a link that is not an https address: file:///etc/passwd"));
    Links::ClearRequested();
    EXPECT_TRUE(Links::Requested().empty());
}

TEST(LinksTest, NoBrowserStartsWithoutOpeningADisplayOrAnOpenerAndOpenSaysSo) {
    // Each case sets what a machine may lack; the browser starts only with all three.
    struct Case {
        // The rows take away one condition at a time, and all expect false, so running the test
        // starts no browser.
        bool opening;
        const char* display;
        const char* path;
        bool canStart;
    } cases[] = {
        {false, ":0", "/bin:/usr/bin", false},
        {true, "", "/bin:/usr/bin", false},
        {true, ":0", "/nonexistent-folder", false},
        {true, ":0", "", false},
    };
    const char* savedDisplay = std::getenv("DISPLAY");
    const char* savedWayland = std::getenv("WAYLAND_DISPLAY");
    const char* savedPath = std::getenv("PATH");
    // Copied because setenv may invalidate what getenv returned. The raw pointers are used
    // afterwards only to tell whether a variable was set.
    const std::string display = savedDisplay ? savedDisplay : "", wayland = savedWayland ? savedWayland : "",
                      path = savedPath ? savedPath : "";
    // With a Wayland display present, the row with an empty DISPLAY would not stand for a machine
    // without a display.
    unsetenv("WAYLAND_DISPLAY");
    testsupport::LogCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display) + " " + c.path);
        Links::SetOpeningEnabled(c.opening);
        setenv("DISPLAY", c.display, 1);
        setenv("PATH", c.path, 1);
        EXPECT_EQ(Links::CanStartBrowser(), c.canStart);
        if (c.opening) {
            EXPECT_FALSE(Links::Open("https://example.org/page")) << "nothing opened is no success";
        }
    }
    // Opening is a global switch and the environment belongs to the process, so both are put back
    // for the tests that follow.
    Links::SetOpeningEnabled(false);
    setenv("PATH", path.c_str(), 1);
    if (savedDisplay) {
        setenv("DISPLAY", display.c_str(), 1);
    } else {
        // An absent variable is removed again, since one set to an empty string is not the same.
        unsetenv("DISPLAY");
    }
    if (savedWayland) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    EXPECT_TRUE(capture.Contains("No browser can be started (no display, or no xdg-open on PATH) for https://example.org/page"));
    Links::ClearRequested();
}

}  // namespace
}  // namespace engine
