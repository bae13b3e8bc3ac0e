#pragma once
// The developer server's logins: a player is made by POST "/account/create" and known after by
// the "player_id" and "session_token" headers the game sends with every call. The session
// token comes from the system's entropy and is kept only as its SHA-256; the players live in
// the database's "players" table.
//
// Account creation is limited per client address (AccountRules); beyond it 429.

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "tools/devserver/Router.h"

namespace devserver {

struct Player {
    std::string id;
    /// The SHA-256 of the session token, in hex; the token itself is never kept.
    std::string tokenHash;
    /// The public code other players see (the game's support code).
    std::string code;
    std::string name;
    /// Campaign stars, for the guilds' join requirement and ranking, and the player's level:
    /// what his state holds after each change of them (a developer may set the stars:
    /// SetScore); new players have 0 and 1.
    int score = 0;
    int level = 1;
};

struct AccountRules {
    /// Accounts one client address may make per hour.
    int createsPerHour = 20;
};

class Accounts : public Service {
public:
    /// `seed` drives the public codes and other test randomness, never the session tokens.
    Accounts(uint64_t seed, Clock clock, AccountRules rules = {});

    void Register(Router& router) override;
    void Load(Database& database) override;
    void Save(Database& database) override;
    /// The player whose id and session the headers carry, or null.
    Player* Authenticate(const std::multimap<std::string, std::string>& headers);
    Player* ByCode(const std::string& code);
    Player* ById(const std::string& id);
    /// Makes a player, as "/account/create" does; `token` receives the session token.
    Player& Create(std::string& token);
    /// Runs `made` for each player made from now on, inside the creation's transaction.
    void OnCreate(std::function<void(const Player&)> made) { created_ = std::move(made); }
    /// Sets a player's campaign stars; false for an unknown code. Inside Router::Run.
    bool SetScore(const std::string& code, int score);
    /// Sets a player's campaign stars and level as his state holds them. Inside Router::Run.
    void SetStanding(const Player& player, int score, int level);

    std::mt19937_64& Random() { return random_; }
    /// `length` characters of `alphabet`, drawn at random.
    std::string RandomText(size_t length, std::string_view alphabet);
    /// The hex SHA-256 of a session token.
    static std::string HashToken(std::string_view token);

private:
    Clock clock_;
    AccountRules rules_;
    std::map<std::string, std::unique_ptr<Player>> byId_;
    std::map<std::string, Player*> byCode_;
    /// Players made or changed since the last save.
    std::set<std::string> changed_;
    /// Client address -> the times of its recent creations.
    std::map<std::string, std::deque<std::chrono::system_clock::time_point>> creations_;
    std::mt19937_64 random_;
    std::function<void(const Player&)> created_;
};

}  // namespace devserver
