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
//
// A call that reads the player's state waits for the start's login and sync (WhenSynced): sent
// before the login, the server would not know the player ("NotServed", answered then by the
// offline rules from the save); sent before the sync, its reply would meet models that do not
// yet hold the server's state.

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

/// Runs `action` once this start's login and sync are in: at once without a server or when they
/// are, else when the start's sync has answered (SyncAnswered), in the order asked. Each Start
/// waits anew; what waited for an earlier start is dropped.
void WhenSynced(std::function<void()> action);
/// The start's sync has answered, well or not: what waits runs now (after a failed sync, each
/// call meets the server's answer itself).
void SyncAnswered();

}  // namespace ServerSession
