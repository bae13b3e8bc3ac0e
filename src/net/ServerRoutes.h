#pragma once
// Which calls the game server takes when one is configured: those that need other players
// (the login, guilds, chat, rune trading, tournaments), the battle pass, whose season the
// server runs, and the server's own variables (the tournaments' unlock level among them). Every other call is the player's own single-player state, which the client's
// save holds: OfflineBackend answers it from there, server or no server. ServerAPI reads this
// table wherever it picks a call's transport; nothing else routes calls.

#include <string_view>

#include "src/net/IBackend.h"

namespace ServerRoutes {

/// The paths the server takes, by their first segment: "/guild" takes "/guild/create" and
/// "/guild?x", not "/guildhall".
inline constexpr std::string_view kServerPaths[] = {
    "/account",          "/guild",            "/chat",       "/rune_trading", "/my_donated_runes",
    "/my_rune_requests", "/tournament",       "/seasonal_rewards", "/server_vars",
};
/// The services the server takes whole, whatever their path.
inline constexpr BackendService kServerServices[] = {BackendService::Chat, BackendService::Tournament};

/// True when a configured server answers a call of `service` at `path` (the part of the URL
/// after the server's root).
bool ServerTakes(BackendService service, std::string_view path);
/// True when `path` is one of kServerPaths, whatever the service.
bool ServerTakesPath(std::string_view path);

}  // namespace ServerRoutes
