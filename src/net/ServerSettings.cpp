/*
 * Checks a server address and makes it the root that the rest of the network code reads. Configure
 * picks the option or the environment variable and passes it to Use, which has Normalize check it,
 * stores the result and then resets the transport. Normalize cuts scheme, host and port out as
 * views into the caller's text and makes a string only at the end, so the address must outlive the
 * call.
 */
#include "src/net/ServerSettings.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/RunState.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/SensitiveData.h"
#include "src/net/ServerAPI.h"

namespace {

// Longer than any host name (253) with scheme and port; a longer address is a mistake.
constexpr size_t kMaxAddressLength = 300;
constexpr std::string_view kLoopbackHosts[] = {"127.0.0.1", "localhost", "[::1]"};

// Plain ASCII ranges keep the result independent of the locale. A name with other letters is
// refused unless it is written in its ASCII form.
bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsLoopback(std::string_view host) {
    for (std::string_view loopback : kLoopbackHosts)
        if (host == loopback) return true;
    return false;
}

// An IPv6 address as written between brackets: up to eight groups of one to four hex digits
// split by ":", with at most one "::" standing for the groups left out.
bool IsIpv6Address(std::string_view text) {
    const size_t gap = text.find("::");
    // The second search starts one character after the first match, not two, so it also catches
    // three colons in a row: in "1:::2" the pairs at 1 and 2 overlap, and the text is refused.
    if (gap != std::string_view::npos && text.find("::", gap + 1) != std::string_view::npos) return false;
    int groups = 0;
    // Adds the groups of one part to the shared count and returns false at the first malformed
    // one. An empty part is allowed because either side of "::" may be empty: "::1" splits into
    // nothing and "1", which makes one group.
    auto countGroups = [&](std::string_view part) {
        if (part.empty()) return true;
        for (size_t begin = 0;;) {
            // The last group has no colon after it; find then returns npos, and min turns that
            // into the end of the part.
            size_t end = std::min(part.find(':', begin), part.size());
            std::string_view group = part.substr(begin, end - begin);
            // The empty test refuses a single colon at either end: "1:" gives the group "1" and
            // then an empty one.
            if (group.empty() || group.size() > 4) return false;
            for (char c : group)
                if (!IsHexDigit(c)) return false;
            ++groups;
            if (end == part.size()) return true;
            begin = end + 1;
        }
    };
    // Without a gap all eight groups must be written out. With one, seven is the most, since the
    // gap stands for at least one group; "::" alone has none and passes.
    if (gap == std::string_view::npos) return countGroups(text) && groups == 8;
    return countGroups(text.substr(0, gap)) && countGroups(text.substr(gap + 2)) && groups <= 7;
}

// Returning nullopt lets Normalize set the problem and leave in a single return statement.
std::nullopt_t Refuse(std::string& problem, std::string text) {
    problem = std::move(text);
    return std::nullopt;
}

}  // namespace

bool ServerSettings::IsPrivateChannel(std::string_view url) {
    if (url.starts_with("https://")) return true;
    if (!url.starts_with("http://")) return false;
    url.remove_prefix(7);
    for (std::string_view loopback : kLoopbackHosts)
        if (url.starts_with(loopback) &&
            (url.size() == loopback.size() || std::string_view(":/?#").find(url[loopback.size()]) != std::string_view::npos))
            return true;
    return false;
}

std::optional<std::string> ServerSettings::Normalize(std::string_view address, std::string& problem) {
    // Checked first, so the scans below run over a bounded text.
    if (address.size() > kMaxAddressLength)
        return Refuse(problem, "it is " + std::to_string(address.size()) + " characters long; an address has at most " +
                                   std::to_string(kMaxAddressLength));
    const bool secure = address.starts_with("https://");
    if (!secure && !address.starts_with("http://")) return Refuse(problem, "it must begin with https://");
    std::string_view rest = address.substr(secure ? 8 : 7);
    // Just one slash is dropped. A second one stays in the text and is refused below as a path.
    if (rest.ends_with('/')) rest.remove_suffix(1);
    if (rest.empty()) return Refuse(problem, "it names no host after the scheme");
    if (rest.find('@') != std::string_view::npos)
        return Refuse(problem, "it names a user (\"user@\"); give the host alone, the game sends no login in the address");
    if (size_t extra = rest.find_first_of("/?#"); extra != std::string_view::npos)
        return Refuse(problem, "it has a path, query or fragment (\"" + std::string(rest.substr(extra, 1)) +
                                   "\"...); give scheme, host and port only");
    std::string_view host = rest;
    std::string_view port;
    if (host.starts_with('[')) {
        size_t close = host.find(']');
        if (close == std::string_view::npos) return Refuse(problem, "its bracketed host has no closing ]");
        // The port keeps whatever follows the bracket, colon included, so stray text such as
        // "[::1]x" reaches the port check and fails there.
        port = host.substr(close + 1);
        // The brackets stay part of the host, because the loopback list holds "[::1]" in that
        // form.
        host = host.substr(0, close + 1);
        if (!IsIpv6Address(host.substr(1, host.size() - 2)))
            return Refuse(problem, "its bracketed host " + std::string(host) +
                                       " is not an IPv6 address; only an IPv6 address goes between brackets");
    } else {
        if (size_t colon = host.find(':'); colon != std::string_view::npos) {
            // The colon stays with the port, which tells "host:" from "host": the first leaves ":"
            // and is refused for its missing digits, the second leaves an empty port and passes.
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.empty()) return Refuse(problem, "it names no host");
        for (char c : host)
            if (!IsHostChar(c))
                return Refuse(problem, "its host holds a character a host name cannot (letters, digits, \"-\" and "
                                       "\".\" only)");
    }
    if (!port.empty()) {
        std::string_view digits = port.substr(1);
        int value = 0;
        bool valid = port.front() == ':' && !digits.empty() && digits.size() <= 5;
        for (char c : digits) {
            valid = valid && c >= '0' && c <= '9';
            value = value * 10 + (c - '0');
        }
        if (!valid || value < 1 || value > 65535) return Refuse(problem, "its port must be a number from 1 to 65535");
    }
    // This has to wait until the port is split off, since the loopback names are compared with the
    // host alone.
    if (!secure && !IsLoopback(host))
        return Refuse(problem, "plain http:// is taken only for the loopback host; use https://");
    return std::string(address.substr(0, rest.data() + rest.size() - address.data()));
}

std::string ServerSettings::Use(std::string_view address) {
    std::string problem;
    std::optional<std::string> normalized;
    // An empty address skips the check and leaves the problem empty, so choosing to play offline
    // is not logged as an error.
    if (!address.empty()) normalized = Normalize(address, problem);
    // A refused address also clears an earlier root. The root is set before the transport is
    // reset, because the next transport is chosen by it.
    root() = normalized.value_or(std::string());
    if (!problem.empty())
        ZVDebug::LogError("[ServerSettings] The server address \"" + SensitiveData::ForLog(address) + "\" is refused: " + problem +
                          "; the game plays offline");
    // The transport belongs to the engine's run, as the address does: the next call makes the
    // one the address asks for.
    if (engine::RunState::HasCurrent()) ServerAPI::ChangeProvider(nullptr);
    ZVDebug::Log(root().empty() ? "[ServerSettings] No server: requests are answered offline"
                               : "[ServerSettings] Server " + root());
    return problem;
}

std::string ServerSettings::Configure(std::string_view option) {
    // A refused option does not fall back to the environment variable.
    if (!option.empty()) return Use(option);
    // The name is a string_view, which promises no terminating zero, so a temporary string
    // supplies one for getenv. An unset variable gives null, which is passed on as an empty
    // address.
    const char* fromEnvironment = std::getenv(std::string(ENVIRONMENT_VARIABLE).c_str());
    return Use(fromEnvironment ? std::string_view(fromEnvironment) : std::string_view());
}
