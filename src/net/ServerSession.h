#pragma once
// The player's login on a configured game server. The server tells players apart by the
// "player_id" and "session_token" headers of every call (ServerAPI::GetHeaders), so a start
// with a server needs an account that carries both: the one the save and the credential store
// kept (AccountModel::Load), or a new one that the server makes (POST "/account/create"). The
// login goes to the credential store with the next save.
//
// A server that cannot be reached or refuses is asked again, FIRST_RETRY seconds after the
// first failure and twice as long after each next one, up to RETRY_CAP; the log says once
// that it cannot be reached. The game plays on without a login meanwhile. The attempts last
// the engine's run: a restart of the game does not start them again from the beginning.

#include <functional>

namespace ServerSession {

inline constexpr double FIRST_RETRY = 1.0;
inline constexpr double RETRY_CAP = 60.0;

/// The wait before the attempt that follows `failures` failed ones in a row (1 or more).
double RetryDelay(int failures);

/// Keeps the saved login when it has a session, else asks the server for an account; `ready`
/// runs once the account is in place (not at all while the server refuses or does not answer,
/// which is logged once). A later call while an account is still being asked for only replaces
/// `ready`.
void Start(std::function<void()> ready);

}  // namespace ServerSession
