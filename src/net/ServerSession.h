#pragma once
// The player's login on a configured game server. The server tells players apart by the
// "player_id" and "session_token" headers of every call (ServerAPI::GetHeaders), so a start
// with a server needs an account that carries both: the one the save and the credential store
// kept (AccountModel::Load), or a new one that the server makes (POST "/account/create"). The
// login goes to the credential store with the next save.

#include <functional>

namespace ServerSession {

/// Keeps the saved login when it has a session, else asks the server for an account; `ready`
/// runs once the account is in place (not at all when the server refused or did not answer,
/// which is logged).
void Start(std::function<void()> ready);

}  // namespace ServerSession
