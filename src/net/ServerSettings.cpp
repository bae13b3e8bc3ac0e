#include "src/net/ServerSettings.h"

#include <cstdlib>
#include <memory>

#include "engine/core/RunState.h"
#include "src/foundation/ZVDebug.h"
#include "src/net/OfflineBackend.h"
#include "src/net/ServerAPI.h"
#include "src/net/ServerBackend.h"

namespace {

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsLoopback(std::string_view host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

}  // namespace

std::optional<std::string> ServerSettings::Normalize(std::string_view address, std::string& problem) {
    std::string_view rest = address;
    if (rest.ends_with('/')) rest.remove_suffix(1);
    const bool secure = rest.starts_with("https://");
    if (!secure && !rest.starts_with("http://")) {
        problem = "it must begin with https://";
        return std::nullopt;
    }
    rest.remove_prefix(secure ? 8 : 7);
    std::string_view host = rest;
    std::string_view port;
    if (host.starts_with('[')) {
        size_t close = host.find(']');
        if (close == std::string_view::npos) {
            problem = "its IPv6 host has no closing ]";
            return std::nullopt;
        }
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
    } else if (size_t colon = host.find(':'); colon != std::string_view::npos) {
        port = host.substr(colon);
        host = host.substr(0, colon);
    }
    const bool bracketed = host.starts_with('[');
    for (char c : bracketed ? host.substr(1, host.size() - 2) : host)
        if (!(bracketed ? (IsHostChar(c) || c == ':') : IsHostChar(c))) {
            problem = "it must be scheme, host and port only (no user, path, query or blank)";
            return std::nullopt;
        }
    if (host.empty() || host == "[]") {
        problem = "it names no host";
        return std::nullopt;
    }
    if (!port.empty()) {
        std::string_view digits = port.substr(1);
        int value = 0;
        bool valid = port.front() == ':' && !digits.empty() && digits.size() <= 5;
        for (char c : digits) {
            valid = valid && c >= '0' && c <= '9';
            value = value * 10 + (c - '0');
        }
        if (!valid || value < 1 || value > 65535) {
            problem = "its port must be a number from 1 to 65535";
            return std::nullopt;
        }
    }
    if (!secure && !IsLoopback(host)) {
        problem = "plain http:// is taken only for the loopback host; use https://";
        return std::nullopt;
    }
    return std::string(address.substr(0, rest.data() + rest.size() - address.data()));
}

std::string ServerSettings::Use(std::string_view address) {
    std::string problem;
    std::optional<std::string> root;
    if (!address.empty()) root = Normalize(address, problem);
    root_ = root.value_or(std::string());
    if (!problem.empty())
        ZVDebug::LogError("[ServerSettings] The server address \"" + std::string(address) + "\" is refused: " + problem +
                          "; the game plays offline");
    // The transport belongs to the engine's run; without one, the next engine's first call
    // chooses it from these settings.
    if (engine::RunState::HasCurrent()) {
        if (root_.empty())
            ServerAPI::ChangeProvider(std::make_shared<OfflineBackend>());
        else
            ServerAPI::ChangeProvider(std::make_shared<ServerBackend>());
    }
    ZVDebug::Log(root_.empty() ? "[ServerSettings] No server: requests are answered offline"
                               : "[ServerSettings] Server " + root_);
    return problem;
}

std::string ServerSettings::Configure(std::string_view option) {
    if (!option.empty()) return Use(option);
    const char* fromEnvironment = std::getenv(std::string(ENVIRONMENT_VARIABLE).c_str());
    return Use(fromEnvironment ? std::string_view(fromEnvironment) : std::string_view());
}
