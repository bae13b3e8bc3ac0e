/*
 * Makes players, proves who is calling and tracks whose rows need writing. byId_ owns the players,
 * while byCode_ points into the same objects, so both maps must change together. A change puts the
 * player's id into changed_, and Save writes just those rows. Load drops the maps and rebuilds
 * them from the table, so a Player pointer obtained earlier dangles after it.
 */
#include "tools/devserver/Accounts.h"

#include "engine/crypto/Digest.h"
#include "engine/crypto/SecureRandom.h"
#include "tools/devserver/Database.h"

namespace devserver {

namespace {
constexpr std::string_view kHex = "0123456789abcdef";
// Leaves out I, O, 0 and 1, which are easily mistaken for one another when a code is read aloud or
// typed.
constexpr std::string_view kCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr size_t kTokenBytes = 16;

std::string Header(const std::multimap<std::string, std::string>& headers, const std::string& name) {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

/// Equal texts, compared in a time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b) {
    // Both sides are hex SHA-256 texts in Authenticate, equal in length, so this early exit tells
    // nothing about the stored hash.
    if (a.size() != b.size()) return false;
    unsigned char differ = 0;
    for (size_t i = 0; i < a.size(); ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}
}  // namespace

Accounts::Accounts(uint64_t seed, Clock clock, AccountRules rules)
    : clock_(std::move(clock)), rules_(rules), random_(seed) {}

std::string Accounts::RandomText(size_t length, std::string_view alphabet) {
    // `alphabet` must not be empty: size() - 1 would wrap to the largest size_t and the index
    // would run past its end.
    std::string text(length, ' ');
    for (char& c : text) c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random_)];
    return text;
}

std::string Accounts::HashToken(std::string_view token) { return engine::ToHex(engine::Digest::Sha256(engine::AsBytes(token))); }

Player& Accounts::Create(std::string& token) {
    // Drawn from SecureRandom and not from random_, whose output can be repeated by anyone who
    // knows the seed. Its 16 bytes become 32 hex characters.
    auto secret = engine::SecureRandom::Generate(kTokenBytes);
    if (!secret) throw std::runtime_error("the system's entropy refused a session token");
    token = engine::ToHex(secret.Value());
    auto player = std::make_unique<Player>();
    do player->id = RandomText(16, kHex);
    while (byId_.contains(player->id));
    player->tokenHash = HashToken(token);
    do player->code = RandomText(8, kCodeLetters);
    while (byCode_.contains(player->code));
    player->name = "Player " + player->code.substr(0, 4);
    Player& made = *player;
    // The address stays valid when `player` is moved into byId_ below, since moving a unique_ptr
    // leaves the object where it is.
    byCode_[made.code] = &made;
    changed_.insert(made.id);
    byId_[made.id] = std::move(player);
    // Called last, so the callback can already find the player through ById and ByCode.
    if (created_) created_(made);
    return made;
}

void Accounts::Register(Router& router) {
    router.Add("POST", "/account/create", Router::Access::Anyone, [this](Request& request) {
        const auto now = clock_();
        auto& recent = creations_[request.address];
        while (!recent.empty() && now - recent.front() >= std::chrono::hours(1)) recent.pop_front();
        // With the default of 20, the 21st request within an hour is refused. A refusal is not
        // recorded, so retrying does not lengthen the wait.
        if (int(recent.size()) >= rules_.createsPerHour)
            return Reply::Error(429, 429, "Too many accounts made from this address; try again later");
        recent.push_back(now);
        std::string token;
        Player& player = Create(token);
        return Reply::Ok({{"player_id", player.id}, {"session_token", token}, {"code", player.code}});
    });
}

void Accounts::Load(Database& database) {
    byId_.clear();
    byCode_.clear();
    changed_.clear();
    Statement select(database, "SELECT id, token_hash, code, name, score, level FROM players");
    while (select.Step()) {
        // Filled by position: the SELECT's column order must match the order of Player's fields.
        auto player = std::make_unique<Player>(Player{select.Text(0), select.Text(1), select.Text(2), select.Text(3),
                                                      int(select.Int(4)), int(select.Int(5))});
        byCode_[player->code] = player.get();
        byId_[player->id] = std::move(player);
    }
}

void Accounts::Save(Database& database) {
    for (const std::string& id : changed_) {
        // at() finds each id because players leave byId_ only in Load, which empties changed_ too.
        const Player& player = *byId_.at(id);
        Statement upsert(database,
                         "INSERT INTO players (id, token_hash, code, name, score, level) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                         "ON CONFLICT (id) DO UPDATE SET token_hash = excluded.token_hash, code = excluded.code, "
                         "name = excluded.name, score = excluded.score, level = excluded.level");
        upsert.Bind(1, player.id).Bind(2, player.tokenHash).Bind(3, player.code).Bind(4, player.name);
        upsert.Bind(5, int64_t(player.score)).Bind(6, int64_t(player.level)).Run();
    }
    // Reached only when each upsert succeeded; if one throws, the ids stay marked for the next
    // save.
    changed_.clear();
}

Player* Accounts::Authenticate(const std::multimap<std::string, std::string>& headers) {
    auto it = byId_.find(Header(headers, "player_id"));
    if (it == byId_.end()) return nullptr;
    // A missing header reads as empty text, and an empty token is refused before any hash is
    // compared.
    const std::string token = Header(headers, "session_token");
    return !token.empty() && SameSecret(HashToken(token), it->second->tokenHash) ? it->second.get() : nullptr;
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
    changed_.insert(player->id);
    return true;
}

void Accounts::SetStanding(const Player& player, int score, int level) {
    Player* held = ById(player.id);
    // An unchanged standing is not marked, which spares the next save a needless row.
    if (!held || (held->score == score && held->level == level)) return;
    held->score = score;
    held->level = level;
    changed_.insert(held->id);
}

}  // namespace devserver
