// Opening links: what is recorded, and which addresses are refused.

#include <gtest/gtest.h>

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
    Links::ClearRequested();
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(Links::IsOpenable(c.url), c.openable) << c.url;
        EXPECT_EQ(Links::Open(c.url), c.openable) << c.url;
        expected.push_back(c.url);
    }
    EXPECT_EQ(Links::Requested(), expected) << "every request is recorded, refused ones included";
    EXPECT_TRUE(capture.Contains("Refused to open a link that is not an https address: file:///etc/passwd"));
    Links::ClearRequested();
    EXPECT_TRUE(Links::Requested().empty());
}

}  // namespace
}  // namespace engine
