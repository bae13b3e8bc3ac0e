// The one checked way out to a web page: only https links to the hosts of the server
// variables' links reach the platform's browser.

#include "src/model/ExternalLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Links.h"
#include "src/model/ServerVarsModel.h"

namespace {

TEST(ExternalLinks, TheHostIsReadOnlyFromAPlainHttpsLink) {
    // An empty host stands for a refused link. The host comes back in lower case with its port
    // kept, an "@" ahead of the path voids the whole link, and a backslash ends the host just as a
    // slash would.
    const std::pair<const char*, const char*> cases[] = {
        {"https://Social.Zelvanecorp.example/brackenfall", "social.zelvanecorp.example"},
        {"https://social.zelvanecorp.example", "social.zelvanecorp.example"},
        {"HTTPS://social.zelvanecorp.example?x=1", "social.zelvanecorp.example"},
        {"https://social.zelvanecorp.example:8443/a", "social.zelvanecorp.example:8443"},
        {"https://social.zelvanecorp.example@elsewhere.example/a", ""},
        {"https://elsewhere.example\\@social.zelvanecorp.example", "elsewhere.example"},
        {"http://social.zelvanecorp.example/a", ""},
        {"https:///path", ""},
        {"https://", ""},
        {"javascript:alert(1)", ""},
    };
    for (const auto& [url, host] : cases) EXPECT_EQ(ExternalLinks::HostOf(url), host) << url;
}

TEST(ExternalLinks, OnlyTheServerVariablesHostsAreOpened) {
    const std::vector<std::string> hosts = ExternalLinks::AllowedHosts();
    EXPECT_NE(std::find(hosts.begin(), hosts.end(), ExternalLinks::HostOf(ServerVarsModel::PrivacyPolicyLink)), hosts.end());
    for (const std::string& link : ServerVarsModel::SocialMediaLinks) EXPECT_TRUE(ExternalLinks::IsAllowed(link)) << link;

    // The lookalike links put an allowed host in front of a foreign one, so a match on the
    // beginning of the text would let them through; the host has to match as a whole.
    const std::pair<std::string, bool> cases[] = {
        {ServerVarsModel::PrivacyPolicyLink, true},
        {ServerVarsModel::SocialMediaLinks.front() + "/another/page", true},
        {"https://elsewhere.example/page", false},
        {"https://" + ExternalLinks::HostOf(ServerVarsModel::PrivacyPolicyLink) + ".elsewhere.example/", false},
        {"https://" + ExternalLinks::HostOf(ServerVarsModel::PrivacyPolicyLink) + "@elsewhere.example/", false},
        {"https://" + ExternalLinks::HostOf(ServerVarsModel::PrivacyPolicyLink) + "/a page", false},
    };
    // The link with a space names an allowed host, so it gets as far as engine::Links and is
    // recorded there, yet Open still returns false. The record is shared and is emptied before
    // each case, or an earlier link would count for a later one.
    for (const auto& [url, allowed] : cases) {
        engine::Links::ClearRequested();
        EXPECT_EQ(ExternalLinks::Open(url), allowed) << url;
        EXPECT_EQ(!engine::Links::Requested().empty(), allowed || url.find(' ') != std::string::npos)
            << url << ": a refused host never reaches the platform";
    }
    engine::Links::ClearRequested();
}

TEST(ExternalLinks, ALinkTheServerNamesLaterIsAllowedFromThen) {
    // SocialMediaLinks is static and read at each check, so the old list is put back for the tests
    // that follow.
    const std::vector<std::string> before = ServerVarsModel::SocialMediaLinks;
    EXPECT_FALSE(ExternalLinks::IsAllowed("https://new.zelvanecorp.example/page"));
    ServerVarsModel::SocialMediaLinks.push_back("https://new.zelvanecorp.example/brackenfall");
    EXPECT_TRUE(ExternalLinks::IsAllowed("https://new.zelvanecorp.example/page"));
    ServerVarsModel::SocialMediaLinks = before;
}

}  // namespace
