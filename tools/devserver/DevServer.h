#pragma once
// The developer's game server: an HTTP server on 127.0.0.1 only, in memory, that answers the
// game's account, guild, chat, rune and tournament calls, so that clients can play a guild
// and a tournament between them. It keeps nothing after it stops; it is no production server.
//
// Services register their routes into its router (AddService) before Start; the guilds are
// one (GuildService), the tournaments another (TournamentService), the battle pass a third
// (BattlePassService), and more modes may join the same way.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/devserver/Accounts.h"
#include "tools/devserver/BattlePassService.h"
#include "tools/devserver/GuildService.h"
#include "tools/devserver/Router.h"
#include "tools/devserver/TournamentService.h"

namespace httplib {
class Server;
}

namespace devserver {

struct Options {
    /// 0 takes a free port.
    int port = 0;
    GuildRules guild;
    TournamentRules tournament;
    /// The server's clock; the system clock when empty.
    Clock clock;
    uint64_t seed = 0;
    /// The text of the game's "SeasonalRewards" document, the battle pass's tiers.
    std::string seasonalRewards;
};

class DevServer {
public:
    explicit DevServer(Options options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Adds a service's routes; before Start only.
    void AddService(std::unique_ptr<Service> service);
    /// Binds 127.0.0.1 and serves on a thread of its own. False, with the reason in `problem`,
    /// when the port cannot be bound (in use, or not allowed).
    bool Start(std::string& problem);
    /// Stops serving and joins the thread; also done by the destructor.
    void Stop();

    int Port() const { return port_; }
    /// "http://127.0.0.1:PORT", what the game takes as --server.
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// Sets a player's campaign stars (the game does not report them); false for an unknown code.
    bool SetPlayerScore(const std::string& code, int score);
    /// Quest points a player earned (the game counts them itself); false for an unknown code.
    bool AddQuestPoints(const std::string& code, int points);
    /// Turns a player's battle pass on, as a verified purchase of the pass would; false for an
    /// unknown code.
    bool ActivateBattlePass(const std::string& code);

private:
    Options options_;
    Accounts accounts_;
    Router router_;
    std::vector<std::unique_ptr<Service>> services_;
    BattlePassService* battlePass_ = nullptr;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
};

/// Reads a port argument: a decimal number from 1 to 65535 and nothing else.
std::optional<int> ParsePort(std::string_view text);

}  // namespace devserver
