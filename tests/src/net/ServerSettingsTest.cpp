#include <gtest/gtest.h>

#include "src/net/ServerSettings.h"

namespace {

TEST(ServerSettings, AnAddressIsSchemeHostAndPortAndPlainHttpOnlyOnTheLoopback) {
    struct Case {
        const char* address;
        const char* root;  // nullptr: refused
    };
    const Case cases[] = {
        {"https://api.example.org", "https://api.example.org"},
        {"https://api.example.org/", "https://api.example.org"},
        {"https://api.example.org:8443", "https://api.example.org:8443"},
        {"http://127.0.0.1:4000", "http://127.0.0.1:4000"},
        {"http://localhost:4000/", "http://localhost:4000"},
        {"https://[::1]:9", "https://[::1]:9"},
        {"http://api.example.org", nullptr},
        {"ftp://api.example.org", nullptr},
        {"api.example.org", nullptr},
        {"https://", nullptr},
        {"https://api.example.org/v1", nullptr},
        {"https://user@api.example.org", nullptr},
        {"https://api.example.org:0", nullptr},
        {"https://api.example.org:99999", nullptr},
        {"https://api.example.org:80x", nullptr},
        {"https://api .example.org", nullptr},
    };
    for (const Case& c : cases) {
        std::string problem;
        auto root = ServerSettings::Normalize(c.address, problem);
        EXPECT_EQ(root.has_value(), c.root != nullptr) << c.address;
        if (root && c.root) {
            EXPECT_EQ(*root, c.root) << c.address;
        }
        EXPECT_EQ(problem.empty(), c.root != nullptr) << c.address;
    }
}

}  // namespace
