#pragma once
// Where the game's server is: one address, from the option --server or else the environment
// variable BRACKENFALL_SERVER_URL, that serves the API, chat and tournament services alike.
// No address (the default) means no server: the request layer answers from OfflineBackend.
//
// An address is "https://host[:port]" (a trailing "/" is dropped); plain "http://" is taken
// only for the loopback host (127.0.0.1, localhost, [::1]), so that nothing but a local test
// server is ever spoken to without TLS. A malformed address is refused with a logged error,
// and the game plays offline.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/RunState.h"

class ServerSettings {
public:
    static constexpr std::string_view ENVIRONMENT_VARIABLE = "BRACKENFALL_SERVER_URL";

    /// Takes `option` when not empty, else the environment variable; a valid address becomes
    /// the root and installs the real transport, none or a refused one the offline backend.
    /// Returns the problem of a refused address, or empty.
    static std::string Configure(std::string_view option);
    /// Sets the root directly (validated as Configure does) and installs the matching
    /// transport; an empty address means offline. Returns the problem, or empty.
    static std::string Use(std::string_view address);
    /// The address as a root (scheme, host, optional port, no trailing "/"), or nothing with
    /// `problem` set.
    static std::optional<std::string> Normalize(std::string_view address, std::string& problem);

    /// True when `url` is https, or plain http to the loopback host: a channel that may carry
    /// the player's secrets.
    static bool IsPrivateChannel(std::string_view url);

    /// The configured root, or empty text when the game plays offline.
    static const std::string& Root() { return root(); }
    static bool IsConfigured() { return !root().empty(); }

private:
    // The address lasts the engine's run, as the transport it chose does: a new engine plays
    // offline until it is configured.
    struct Address {
        std::string root;
    };
    static std::string& root() { return engine::RunState::CurrentOrProcess().Get<Address>().root; }
};
