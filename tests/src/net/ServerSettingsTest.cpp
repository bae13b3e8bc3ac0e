#include <gtest/gtest.h>

#include "src/net/ServerSettings.h"

namespace {

TEST(ServerSettings, AnAddressIsSchemeHostAndPortAndPlainHttpOnlyOnTheLoopback) {
    struct Case {
        std::string address;
        const char* root;     // nullptr: refused
        const char* problem;  // part of the refusal's reason
    };
    const Case cases[] = {
        {"https://api.example.org", "https://api.example.org", ""},
        {"https://api.example.org/", "https://api.example.org", ""},
        {"https://api.example.org:8443", "https://api.example.org:8443", ""},
        {"http://127.0.0.1:4000", "http://127.0.0.1:4000", ""},
        {"http://localhost:4000/", "http://localhost:4000", ""},
        {"https://[::1]:9", "https://[::1]:9", ""},
        {"https://[2001:db8::8a2e:370:7334]", "https://[2001:db8::8a2e:370:7334]", ""},
        {"http://api.example.org", nullptr, "plain http:// is taken only for the loopback host"},
        {"ftp://api.example.org", nullptr, "it must begin with https://"},
        {"api.example.org", nullptr, "it must begin with https://"},
        {"https://", nullptr, "it names no host after the scheme"},
        {"https:///", nullptr, "it names no host after the scheme"},
        {"https://api.example.org/v1", nullptr, "it has a path, query or fragment"},
        {"https://api.example.org?x=1", nullptr, "it has a path, query or fragment"},
        {"https://user@api.example.org", nullptr, "it names a user"},
        {"https://user:secret@api.example.org", nullptr, "it names a user"},
        {"https://[api.example.org]", nullptr, "is not an IPv6 address"},
        {"https://[1:2:3]", nullptr, "is not an IPv6 address"},
        {"https://[1::2::3]", nullptr, "is not an IPv6 address"},
        {"https://[::1", nullptr, "has no closing ]"},
        {"https://" + std::string(400, 'a') + ".org", nullptr, "characters long; an address has at most 300"},
        {"https://:443", nullptr, "it names no host"},
        {"https://api.example.org:0", nullptr, "its port must be a number from 1 to 65535"},
        {"https://api.example.org:99999", nullptr, "its port must be a number from 1 to 65535"},
        {"https://api.example.org:80x", nullptr, "its port must be a number from 1 to 65535"},
        {"https://api .example.org", nullptr, "its host holds a character a host name cannot"},
    };
    for (const Case& c : cases) {
        std::string problem;
        auto root = ServerSettings::Normalize(c.address, problem);
        EXPECT_EQ(root.has_value(), c.root != nullptr) << c.address;
        if (root && c.root) {
            EXPECT_EQ(*root, c.root) << c.address;
        }
        EXPECT_EQ(problem.empty(), c.root != nullptr) << c.address;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.address << " was refused with: " << problem;
    }
}

}  // namespace
