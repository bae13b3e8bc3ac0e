#pragma once
// The developer server's logins: a player is made by POST "/account/create" and known after by
// the "player_id" and "session_token" headers the game sends with every call.

#include <map>
#include <memory>
#include <random>
#include <string>

#include "tools/devserver/Router.h"

namespace devserver {

struct Player {
    std::string id;
    std::string sessionToken;
    /// The public code other players see (the game's support code).
    std::string code;
    std::string name;
    /// Campaign stars, for the guilds' join requirement. The game does not report them to
    /// this server, so a developer sets them (SetScore); new players have 0.
    int score = 0;
    int level = 1;
};

class Accounts : public Service {
public:
    explicit Accounts(uint64_t seed);

    void Register(Router& router) override;
    /// The player whose id and session the headers carry, or null.
    Player* Authenticate(const std::multimap<std::string, std::string>& headers);
    Player* ByCode(const std::string& code);
    Player* ById(const std::string& id);
    /// Makes a player, as "/account/create" does.
    Player& Create();
    /// Sets a player's campaign stars; false for an unknown code. Call under Router::Lock.
    bool SetScore(const std::string& code, int score);

    std::mt19937_64& Random() { return random_; }
    /// `length` characters of `alphabet`, drawn at random.
    std::string RandomText(size_t length, std::string_view alphabet);

private:
    std::map<std::string, std::unique_ptr<Player>> byId_;
    std::map<std::string, Player*> byCode_;
    std::mt19937_64 random_;
};

}  // namespace devserver
