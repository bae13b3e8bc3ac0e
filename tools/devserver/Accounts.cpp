#include "tools/devserver/Accounts.h"

namespace devserver {

namespace {
constexpr std::string_view kHex = "0123456789abcdef";
constexpr std::string_view kCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

std::string Header(const std::multimap<std::string, std::string>& headers, const std::string& name) {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}
}  // namespace

Accounts::Accounts(uint64_t seed) : random_(seed) {}

std::string Accounts::RandomText(size_t length, std::string_view alphabet) {
    std::string text(length, ' ');
    for (char& c : text) c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random_)];
    return text;
}

Player& Accounts::Create() {
    auto player = std::make_unique<Player>();
    do player->id = RandomText(16, kHex);
    while (byId_.contains(player->id));
    player->sessionToken = RandomText(32, kHex);
    do player->code = RandomText(8, kCodeLetters);
    while (byCode_.contains(player->code));
    player->name = "Player " + player->code.substr(0, 4);
    Player& made = *player;
    byCode_[made.code] = &made;
    byId_[made.id] = std::move(player);
    return made;
}

void Accounts::Register(Router& router) {
    router.Add("POST", "/account/create", Router::Access::Anyone, [this](Request&) {
        Player& player = Create();
        return Reply::Ok({{"player_id", player.id}, {"session_token", player.sessionToken}, {"code", player.code}});
    });
}

Player* Accounts::Authenticate(const std::multimap<std::string, std::string>& headers) {
    auto it = byId_.find(Header(headers, "player_id"));
    if (it == byId_.end()) return nullptr;
    const std::string token = Header(headers, "session_token");
    return !token.empty() && token == it->second->sessionToken ? it->second.get() : nullptr;
}

Player* Accounts::ById(const std::string& id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second.get();
}

Player* Accounts::ByCode(const std::string& code) {
    auto it = byCode_.find(code);
    return it == byCode_.end() ? nullptr : it->second;
}

bool Accounts::SetScore(const std::string& code, int score) {
    Player* player = ByCode(code);
    if (!player) return false;
    player->score = score;
    return true;
}

}  // namespace devserver
