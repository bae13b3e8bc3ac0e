/*
 * Decides by host whether a web link may leave the game. Open asks IsAllowed, which reduces the
 * link to its host with HostOf and looks for it among AllowedHosts, a list built with the same
 * HostOf from the server variables, so both sides are compared in one form. Nothing is cached: the
 * list is rebuilt on each check and follows the variables' present values.
 */
#include "src/model/ExternalLinks.h"

#include <algorithm>

#include "engine/platform/Links.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/ServerVarsModel.h"

namespace ExternalLinks {

namespace {
constexpr std::string_view kHttps = "https://";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
}  // namespace

std::string HostOf(std::string_view url) {
    if (url.size() <= kHttps.size()) return {};
    // The length check above keeps url[i] in range. The scheme matches in either case, as the
    // standard for addresses asks.
    for (size_t i = 0; i < kHttps.size(); ++i)
        if (Lower(url[i]) != kHttps[i]) return {};
    std::string_view rest = url.substr(kHttps.size());
    // A backslash ends the authority too, since browsers read it as a slash in https addresses. A
    // port stays in the host, so the same name with and without one counts as two hosts.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
    // "https://trusted.example@elsewhere.example" would take the player elsewhere.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return {};
    std::string host(authority);
    std::transform(host.begin(), host.end(), host.begin(), Lower);
    return host;
}

std::vector<std::string> AllowedHosts() {
    std::vector<std::string> links = {ServerVarsModel::PrivacyPolicyLink, ServerVarsModel::googleAppStoreLink,
                                      ServerVarsModel::iOSAppStoreLink};
    links.insert(links.end(), ServerVarsModel::SocialMediaLinks.begin(), ServerVarsModel::SocialMediaLinks.end());
    std::vector<std::string> hosts;
    for (const std::string& link : links) {
        std::string host = HostOf(link);
        if (!host.empty() && std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(std::move(host));
    }
    return hosts;
}

bool IsAllowed(std::string_view url) {
    if (!engine::Links::IsOpenable(url)) return false;
    const std::string host = HostOf(url);
    if (host.empty()) return false;
    const std::vector<std::string> hosts = AllowedHosts();
    return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

bool Open(std::string_view url) {
    // What is no https address at all the platform layer refuses (and records) itself.
    if (engine::Links::IsOpenable(url) && !IsAllowed(url)) {
        ZVDebug::LogError("[ExternalLinks] Refused to open a link to a host the game does not name: " + std::string(url));
        return false;
    }
    return engine::Links::Open(url);
}

}  // namespace ExternalLinks
