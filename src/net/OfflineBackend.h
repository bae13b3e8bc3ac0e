#pragma once
// The transport of a game without a server: it answers the calls a player can make alone
// from the game's own data documents and the models' public readers, on the next frame and
// through the normal reply route, so the queue, ServerController and the transaction code
// run as they do against a server.
//
// Its rules send no "sync_data" (but an event stage's report, which sends
// the events' progress as a server's sync would) and never charge what the client has
// already spent: the models apply upgrades and crafts themselves before or after the call,
// and the answer only confirms them (a crafted rune gets a fresh record id). Where the answer
// itself moves items (a time-stone purchase, a team upgrade, a campaign auto-battle) it checks
// what a server would first and refuses the whole call otherwise. A call without an offline
// rule (guilds, chat, tournaments, e-mail accounts, real-money purchases, and the calls whose
// offline rules are still to be written) is answered NEEDS_SERVER, an error the caller shows
// and the global handling leaves alone, never a restart.
//
// The rulebook (src/rules) answers, on the state captured from the models and the features'
// ledgers (ModelRules).

#include <string>
#include <vector>

#include "src/net/IBackend.h"

class OfflineBackend : public IBackend {
public:
    /// The error value (and HTTP status) of a call that needs a real server.
    static constexpr int NEEDS_SERVER = 503;

    /// Answers from the rules on the next frame, when the reply reaches `callback`: the rule
    /// reads and changes the state of that frame, as the reply's handler does.
    void Call(ServerResponseCallback callback, const std::string& url, const std::optional<ServerHeaders>& headers,
              HttpVerb method, const engine::Dictionary* data, engine::Value parcel) override;

    /// The reply to a call of `method` at `url` with `data`, built now. O(rules + state).
    static ServerResponse Answer(const std::string& url, HttpVerb method, const engine::Dictionary* data,
                                 engine::Value parcel);
};
