#pragma once
// The developer's game server: an HTTP server (127.0.0.1 unless told otherwise) that answers
// the game's account, guild, chat, rune, tournament and battle pass calls, so that friends can
// play a guild and a tournament between them. Everything is kept in an SQLite database in its
// data folder (Database), one transaction per request, so a restart knows every player and a
// kill loses no committed change. It is plain HTTP, no production server.
//
// Every design document comes from one folder (Options::documents): the battle pass's
// "SeasonalRewards", the tournaments' tables, the game's "ServerConstantsClient" and the
// server's own "DevServerVariables", the values the server sends the clients (ServerVariables)
// and charges by. A bad document refuses the start.
//
// Services register their routes into its router before serving; the guilds are one
// (GuildService), the tournaments another (TournamentService), the battle pass a third
// (BattlePassService). Each player's own game is the server's too (PlayerStates): every rule
// of the rulebook is answered from it (RulebookService), and the services charge and grant it.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "src/rules/DocumentDesign.h"
#include "tools/devserver/Accounts.h"
#include "tools/devserver/BattlePassService.h"
#include "tools/devserver/Database.h"
#include "tools/devserver/GuildService.h"
#include "tools/devserver/PlayerStates.h"
#include "tools/devserver/Router.h"
#include "tools/devserver/TournamentService.h"

namespace httplib {
class Server;
}

namespace devserver {

struct Options {
    /// 0 takes a free port.
    int port = 0;
    /// The address listened on; 127.0.0.1 keeps the server to this machine.
    std::string listen = "127.0.0.1";
    /// The server's data folder (made with mode 0700); required.
    std::filesystem::path data;
    /// The folder of the design documents; required.
    std::filesystem::path documents;
    GuildRules guild;
    TournamentRules tournament;
    AccountRules accounts;
    /// The server's clock; the system clock when empty.
    Clock clock;
    /// Server items every account made is given on top of the starting state: a developer's
    /// server for testers, who found guilds and give runes without playing for them first.
    engine::List gift;
    /// "sync_data" sections laid over the starting state of every account made, a section's
    /// members over the start's own (a whole section where either is no object).
    engine::Dictionary newPlayer;
    /// Drives public codes and round seeds; never the session tokens. 0: from the system.
    uint64_t seed = 0;
    /// A connection that sends nothing for this long is closed; a kept-alive connection
    /// serves at most `keepAliveRequests` requests.
    std::chrono::milliseconds readTimeout = std::chrono::milliseconds(1500);
    size_t keepAliveRequests = 20;
    /// Worker threads: each idle or half-sent connection holds one until its time-out.
    size_t workers = 96;
};

class DevServer {
public:
    explicit DevServer(Options options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Opens the database, reads the documents, binds and serves on a thread of its own. False,
    /// with the reason in `problem`, when any of these fails or the server does not come up.
    bool Start(std::string& problem);
    /// Stops serving and joins the thread; also done by the destructor.
    void Stop();

    int Port() const { return port_; }
    /// "http://ADDRESS:PORT", what the game takes as --server.
    std::string Root() const;
    /// The database file.
    std::filesystem::path DatabasePath() const { return options_.data / Database::kFileName; }
    /// Sets a player's campaign stars, as a developer tries a guild's requirement (his state's stars
    /// replace them at his next win); false for an unknown code.
    bool SetPlayerScore(const std::string& code, int score);
    /// Quest points put on a player's battle pass, as a developer gives them (those the rules
    /// grant reach it by themselves); false for an unknown code.
    bool AddQuestPoints(const std::string& code, int points);
    /// Turns a player's battle pass on, as a verified purchase of the pass would; false for an
    /// unknown code.
    bool ActivateBattlePass(const std::string& code);
    /// Gives a player `items` (server items, as a transaction's reward lists them), as a
    /// developer sets a player up; false for an unknown code or items the state cannot take.
    bool Grant(const std::string& code, const engine::List& items);
    /// Makes `syncData` a player's state, as a developer sets a game up; false for an unknown
    /// code.
    bool PutState(const std::string& code, const engine::Dictionary& syncData);
    /// A player's state as committed; none for an unknown code.
    std::optional<engine::Dictionary> StateOf(const std::string& code);

private:
    bool Prepare(std::string& problem);
    bool Listen(std::string& problem);
    /// Runs `change` as a request; true when it held and was committed.
    bool Change(const std::function<bool()>& change);

    Options options_;
    Database database_;
    Accounts accounts_;
    Router router_;
    /// The rules' design, read from the documents folder; the rulebook answers by it.
    std::unique_ptr<DocumentDesign> design_;
    PlayerStates* states_ = nullptr;
    std::vector<std::unique_ptr<Service>> services_;
    BattlePassService* battlePass_ = nullptr;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
};

/// Reads a port argument: a decimal number from 1 to 65535 and nothing else.
std::optional<int> ParsePort(std::string_view text);
/// Reads a clock offset argument: whole minutes, a sign allowed, within a year either way.
std::optional<std::chrono::minutes> ParseClockOffset(std::string_view text);

}  // namespace devserver
