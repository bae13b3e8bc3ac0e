#pragma once
// The one way the game opens a web page: every link (privacy page, store page, social media
// pages) goes through Open, which hands it to the platform's browser only when it is an
// https address whose host is the host of one of the links the server variables name
// (PrivacyPolicyLink, the store links, SocialMediaLinks). A link from a template, a document
// or a server reply that points anywhere else is refused with a logged reason, so a changed
// document cannot send the player to a page the game does not know.

#include <string>
#include <string_view>
#include <vector>

namespace ExternalLinks {

/// The lower-case host (with its port, when one is written) of an https link; empty for any
/// other link, one with user information ("user@host") or one without a host. O(length).
std::string HostOf(std::string_view url);
/// The hosts of the server variables' links, each once. O(links).
std::vector<std::string> AllowedHosts();
/// True for an https link that the browser may open (engine::Links::IsOpenable) to an allowed host.
bool IsAllowed(std::string_view url);
/// Opens `url` in the platform's browser when allowed; false, logged, when refused or the
/// browser could not be started. A link that is no https address is refused by the platform
/// layer, which records it; one to a host not allowed is refused here, before it.
bool Open(std::string_view url);

}  // namespace ExternalLinks
