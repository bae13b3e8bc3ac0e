/*
 * Answers the guild, chat and rune trading calls from guilds held in memory, which Load fills from
 * the database and Save writes back. A call first passes BeforeRequest, which removes idle
 * members, and then a handler that checks, changes the guild and builds its reply with the shared
 * object functions. The membership_ index mirrors the member lists, so a player who joins or goes
 * must be changed in both. Runes take two steps: a donation charges the donor and raises the
 * request's count, and the requester's state receives them when he next lists the requests.
 */
#include "tools/devserver/GuildService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "tools/devserver/Database.h"
#include "tools/devserver/ServerTime.h"

namespace devserver {

namespace {

// Leaves out I, O, 0 and 1, which are easily mistaken for one another. The 32 characters left give
// 32^6, about 1.07 thousand million, codes of six.
constexpr std::string_view kGuildCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr std::string_view kHex = "0123456789abcdef";
constexpr size_t kNameCap = 16;  // UTF-16 units, as the game checks
// Counted in UTF-16 units, like the name and the chat line.
constexpr size_t kDescriptionCap = 280;
// This cap and those of region and icon are compared with the string's size, so they count bytes:
// an accented letter of two bytes uses up two.
constexpr size_t kPasscodeCap = 16;
constexpr size_t kRegionCap = 32;
constexpr size_t kIconCap = 64;
constexpr size_t kChatLineCap = 500;
// The most guilds one List reply holds.
constexpr size_t kSearchCap = 50;
// The game does not tell this server its portrait: every player shows the first of the set.
constexpr std::string_view kAvatar = "avatarSwordRed";

const engine::Value* Field(const engine::Dictionary& body, std::string_view key) { return body.Find(key); }

/// A string field: the text, none for null or absent; `ok` false for another type.
std::optional<std::string> TextField(const engine::Dictionary& body, std::string_view key, bool& ok) {
    // The flag is only ever set to false here, so a caller may read several fields with one flag
    // and test it once at the end.
    const engine::Value* value = Field(body, key);
    if (!value || value->IsNull()) return std::nullopt;
    if (!value->IsString()) {
        ok = false;
        return std::nullopt;
    }
    return value->AsString();
}

/// A whole number field within [low, high]; `ok` false for anything else (NaN, inf, text).
std::optional<int64_t> IntField(const engine::Dictionary& body, std::string_view key, int64_t low, int64_t high,
                                bool& ok) {
    // As in TextField, an absent field gives none and leaves the flag alone; a caller that needs
    // the field must test for both.
    const engine::Value* value = Field(body, key);
    if (!value || value->IsNull()) return std::nullopt;
    std::optional<double> number = value->TryNumber();
    // Integers are compared as integers, because a double cannot hold every 64-bit number. One
    // outside the range falls through to the refusal and does not try the other branch, which
    // takes 3.0 as 3 and refuses 3.5.
    if (value->IsInt()) {
        const int64_t whole = value->AsInt();
        if (whole >= low && whole <= high) return whole;
    } else if (number && std::isfinite(*number) && std::floor(*number) == *number && *number >= double(low) &&
               *number <= double(high)) {
        return int64_t(*number);
    }
    ok = false;
    return std::nullopt;
}

// Counts lead bytes, as a UTF-8 text has one for each character. Characters of four bytes, whose
// lead byte is 0xF0 or more, take a surrogate pair in UTF-16. A plain letter, an accented one and
// an emoji are 1 + 2 + 4 = 7 bytes and 1 + 1 + 2 = 4 units.
size_t Utf16Units(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// True for an empty text as well, so the callers need no test of their own for it. The bytes are
// taken as unsigned because isspace is undefined for negative values.
bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Catches line breaks and tabs too. The bytes of characters beyond ASCII are 0x80 or more and
// pass.
bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

Reply Malformed(std::string what) { return Reply::Error(400, GuildService::kMalformed, "Malformed " + what); }

}  // namespace

// Keeps references to the accounts and states, so both must outlive the service. No guild is there
// until Load has run.
GuildService::GuildService(Accounts& accounts, PlayerStates& states, Clock clock, GuildRules rules,
                           RuneTradingDesign design)
    : accounts_(accounts), states_(states), clock_(std::move(clock)), rules_(rules), design_(std::move(design)) {}

void GuildService::Register(Router& router) {
    using A = Router::Access;
    // Wraps a handler so that BeforeRequest runs ahead of it. The player is dereferenced without a
    // test, so this belongs only on routes that need a player.
    auto bind = [this](Reply (GuildService::*method)(Request&)) {
        return [this, method](Request& request) {
            BeforeRequest(*request.player);
            return (this->*method)(request);
        };
    };
    router.Add("POST", "/guild/create", A::Player, bind(&GuildService::Create));
    router.Add("POST", "/guild/configure", A::Player, bind(&GuildService::Configure));
    router.Add("POST", "/guild/join/{}", A::Player, bind(&GuildService::Join));
    router.Add("GET", "/guild/my_info", A::Player, bind(&GuildService::MyInfo));
    router.Add("GET", "/guild/list", A::Player, bind(&GuildService::List));
    router.Add("GET", "/guild/info/{}", A::Player, bind(&GuildService::Info));
    router.Add("POST", "/guild/kick/{}", A::Player, bind(&GuildService::Kick));
    // Promote and demote share one handler with a flag, which does not fit bind, so these two call
    // BeforeRequest themselves. A new route written this way must do so too.
    router.Add("POST", "/guild/promote/{}", A::Player, [this](Request& r) {
        BeforeRequest(*r.player);
        return ChangeRole(r, true);
    });
    router.Add("POST", "/guild/demote/{}", A::Player, [this](Request& r) {
        BeforeRequest(*r.player);
        return ChangeRole(r, false);
    });
    router.Add("GET", "/guild/leaderboard", A::Player, bind(&GuildService::Leaderboard));
    router.Add("POST", "/guild/leave", A::Player, bind(&GuildService::Leave));
    router.Add("GET", "/chat/get/{}", A::Player, bind(&GuildService::ChatGet));
    router.Add("POST", "/chat/post", A::Player, bind(&GuildService::ChatPost));
    router.Add("POST", "/rune_trading", A::Player, bind(&GuildService::RuneCreate));
    router.Add("GET", "/rune_trading", A::Player, bind(&GuildService::RuneList));
    router.Add("POST", "/rune_trading/donate", A::Player, bind(&GuildService::RuneDonate));
    router.Add("GET", "/my_donated_runes", A::Player, bind(&GuildService::MyDonated));
}

// ---- helpers ----------------------------------------------------------------------------------

void GuildService::BeforeRequest(const Player& caller) {
    // The idle are swept out on any player's request, in all guilds, as there is no timer. The
    // sweep comes before the caller's own time is renewed, so a caller away longer than the limit
    // is removed first and his request then finds him without a guild.
    const auto now = clock_();
    for (auto& [code, guild] : guilds_) {
        if (!guild.autoKickDays) continue;
        // The days may have a fraction: 1.5 days become 129600 seconds, cast to the clock's own
        // unit for the comparison.
        const auto limit = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double, std::ratio<86400>>(*guild.autoKickDays));
        // The codes are gathered first, since Remove takes members out of the list this loop
        // walks. Role 0, the leader, is passed over, so a guild is not left without one by the
        // sweep.
        std::vector<std::string> idle;
        for (const Member& member : guild.members)
            if (member.role != 0 && now - member.lastActive > limit) idle.push_back(member.code);
        for (const std::string& gone : idle) {
            Remove(guild, gone);
            // Marks the player so that MyInfo tells him he was removed; Remove alone does not.
            kicked_.insert(gone);
            Announce(guild, "leave", gone, {gone});
        }
    }
    if (Guild* guild = GuildOf(caller))
        if (Member* me = MemberOf(*guild, caller.code)) me->lastActive = now;
}

// Summed afresh at each call from the accounts' current scores, so nothing has to be updated when
// a player's score changes. Members with 10, 25 and 40 stars make 75; one whose account is not
// found adds nothing.
int GuildService::Score(const Guild& guild) {
    int score = 0;
    for (const Member& member : guild.members)
        if (const Player* player = accounts_.ByCode(member.code)) score += player->score;
    return score;
}

std::string GuildService::Time(std::chrono::system_clock::time_point time) const { return ServerTime(time); }

// Goes through the membership_ index and gives null for a player without a guild. The pointer
// leads into guilds_, so it must not be used once that guild is erased.
GuildService::Guild* GuildService::GuildOf(const Player& player) {
    auto it = membership_.find(player.code);
    if (it == membership_.end()) return nullptr;
    auto guild = guilds_.find(it->second);
    return guild == guilds_.end() ? nullptr : &guild->second;
}

// Null when the code is no member's. The pointer leads into the member list, so it is good only
// until someone is added to the list or taken out.
GuildService::Member* GuildService::MemberOf(Guild& guild, const std::string& code) {
    auto it = std::find_if(guild.members.begin(), guild.members.end(), [&](const Member& m) { return m.code == code; });
    return it == guild.members.end() ? nullptr : &*it;
}

void GuildService::Remove(Guild& guild, const std::string& code) {
    // Member list and index are changed together, or GuildOf would still lead the player to a
    // guild he is not in. Marking him as kicked, the announcement and the erasing of an empty
    // guild are left to the callers.
    std::erase_if(guild.members, [&](const Member& m) { return m.code == code; });
    membership_.erase(code);
    // The player's open request goes with him.
    std::erase_if(guild.requests, [&](const auto& entry) { return entry.second.requesterCode == code; });
}

void GuildService::Announce(Guild& guild, std::string type, const std::string& sender,
                            std::vector<std::string> affected) {
    // The number is taken and the counter moved in one step, so a number is not used twice in a
    // guild, even after old lines have been dropped from the front.
    Message message{.id = guild.nextMessageId++,
                    .type = std::move(type),
                    .senderCode = sender,
                    .affected = std::move(affected),
                    .time = clock_()};
    guild.chat.push_back(std::move(message));
    while (guild.chat.size() > rules_.chatKept) guild.chat.pop_front();
}

engine::Dictionary GuildService::SenderBlock(const Guild& guild, const std::string& code) {
    // The sender's block is a player's block with a portrait added; the players a message affects
    // are sent without one.
    engine::Dictionary block = PlayerBlock(guild, code);
    block.Set("avatar_id", std::string(kAvatar));
    return block;
}

engine::Dictionary GuildService::PlayerBlock(const Guild& guild, const std::string& code) {
    // Chat lines outlive membership: a player who has left is still shown by code and name, but
    // without a role, since that comes from the present member list.
    engine::Dictionary block{{"code", code}};
    if (const Player* player = accounts_.ByCode(code)) block.Set("name", player->name);
    auto member = std::find_if(guild.members.begin(), guild.members.end(), [&](const Member& m) { return m.code == code; });
    if (member != guild.members.end()) block.Set("role", member->role);
    return block;
}

engine::Dictionary GuildService::MemberObject(const Member& member) {
    // A member without an account still gets a full object, with an empty name, level 1 and score
    // 0, so the reply keeps its shape.
    const Player* player = accounts_.ByCode(member.code);
    return engine::Dictionary{{"code", member.code},
                              {"name", player ? player->name : std::string()},
                              {"avatar_id", std::string(kAvatar)},
                              {"level", player ? player->level : 1},
                              {"score", player ? player->score : 0},
                              {"role", member.role},
                              {"joined_at", Time(member.joinedAt)},
                              {"last_updated", Time(member.lastActive)},
                              {"total_runes_donated", member.totalDonated},
                              {"total_rune_requests", member.totalRequests},
                              {"weekly_runes_donated", member.totalDonated},
                              {"tournament_points", 0}};
}

// Builds the guild as one viewer may see it. A null viewer is allowed and counts as an outsider.
// The lists ask for it without members, which keeps their replies short.
engine::Dictionary GuildService::GuildObject(const Guild& guild, const Player* viewer, bool withMembers) {
    engine::Dictionary object{{"code", guild.code},
                              {"name", guild.name},
                              {"description", guild.description},
                              {"location_code", guild.region.empty() ? engine::Value() : engine::Value(guild.region)},
                              {"icon", guild.icon},
                              {"available_icons", engine::List{engine::Value(guild.icon)}},
                              {"score", Score(guild)},
                              {"min_player_score", guild.minScore},
                              {"tournament_points", 0},
                              {"max_member_size", rules_.memberCap},
                              {"is_private", !guild.passcode.empty()},
                              {"num_members", int(guild.members.size())}};
    // Left out when the guild has no limit, unlike the region, which is sent as null when empty.
    if (guild.autoKickDays) object.Set("auto_kick_days", *guild.autoKickDays);
    // The passcode is the guild's secret: only its leader and co-leaders are told it.
    const Member* mine = nullptr;
    if (viewer)
        for (const Member& member : guild.members)
            if (member.code == viewer->code) mine = &member;
    if (mine && mine->role <= 1 && !guild.passcode.empty()) object.Set("passcode", guild.passcode);
    if (withMembers) {
        engine::List members;
        for (const Member& member : guild.members) members.emplace_back(MemberObject(member));
        object.Set("members", std::move(members));
    }
    return object;
}

engine::Dictionary GuildService::MessageObject(const Guild& guild, const Message& message) {
    engine::Dictionary object{{"message_id", message.id},
                              {"message_type", message.type},
                              {"timestamp", Time(message.time)},
                              {"player_from_data", SenderBlock(guild, message.senderCode)}};
    if (message.type == "message") object.Set("message", message.text);
    // Lines that affect nobody, such as chat text or a change of settings, go out without this
    // field.
    if (!message.affected.empty()) {
        engine::List affected;
        for (const std::string& code : message.affected) affected.emplace_back(PlayerBlock(guild, code));
        object.Set("affected_players", std::move(affected));
    }
    return object;
}

engine::Dictionary GuildService::RequestObject(const Guild& guild, const RuneRequest& request) {
    // Sends only what the client needs: the counts per donor and the amount already shown to the
    // requester stay on the server.
    return engine::Dictionary{{"id", request.id},
                              {"player_code", request.requesterCode},
                              {"guild_id", guild.code},
                              {"rune_id", request.runeId},
                              {"received_amount", request.received},
                              {"requested_amount", request.requested},
                              {"timestamp", Time(request.createdAt)},
                              {"expire_time", Time(request.expiresAt)}};
}

// Strictly newer lines only: with 6, 7 and 8 kept, a last seen 7 gives 8. When the last seen line
// has been dropped already, all newer ones still kept are sent.
engine::List GuildService::MessagesAfter(const Guild& guild, int64_t lastSeen) {
    engine::List messages;
    for (const Message& message : guild.chat)
        if (message.id > lastSeen) messages.emplace_back(MessageObject(guild, message));
    return messages;
}

// A request past its time stays while it holds runes its requester has not been shown. With 4
// received and 1 shown it is kept; once RuneList has paid out the 3, the next call drops it.
void GuildService::DropExpiredRequests(Guild& guild) {
    const auto now = clock_();
    std::erase_if(guild.requests, [&](const auto& entry) {
        return entry.second.expiresAt <= now && entry.second.received <= entry.second.shown;
    });
}

// Returns the refusal, or none when the settings were taken. The name is stored before the other
// fields are checked, so callers pass a guild of their own making and throw it away on a refusal.
std::optional<Reply> GuildService::ReadSettings(const engine::Dictionary& body, Guild& into, bool withName) {
    bool ok = true;
    if (withName) {
        std::optional<std::string> name = TextField(body, "name", ok);
        if (!ok || !name || Blank(*name) || Utf16Units(*name) > kNameCap || HasControl(*name))
            return Malformed("guild name");
        into.name = *name;
    }
    // From here on one flag serves all fields, tested after each, so the refusal names the first
    // bad one.
    std::optional<std::string> description = TextField(body, "description", ok);
    // The byte limit, 280 * 4 = 1120, comes first because Utf16Units does not count continuation
    // bytes: a text made of nothing else would measure 0 units at any length.
    if (!ok || (description && (description->size() > kDescriptionCap * 4 || Utf16Units(*description) > kDescriptionCap)))
        return Malformed("description");
    // An empty passcode is the same as none and leaves the guild open to join.
    std::optional<std::string> passcode = TextField(body, "passcode", ok);
    if (!ok || (passcode && (passcode->size() > kPasscodeCap || HasControl(*passcode)))) return Malformed("passcode");
    std::optional<std::string> region = TextField(body, "location_code", ok);
    if (!ok || (region && (region->size() > kRegionCap || HasControl(*region)))) return Malformed("region");
    std::optional<std::string> icon = TextField(body, "icon", ok);
    if (!ok || (icon && (icon->size() > kIconCap || HasControl(*icon)))) return Malformed("icon");
    std::optional<int64_t> minScore = IntField(body, "min_player_score", 0, 1'000'000, ok);
    if (!ok) return Malformed("join requirement");
    const engine::Value* kick = Field(body, "auto_kick_days");
    std::optional<double> kickDays;
    // Read as a number with a fraction, not through IntField, so 1.5 days is allowed.
    if (kick && !kick->IsNull()) {
        std::optional<double> days = kick->TryNumber();
        // A bounded span: days beyond the clock's range would overflow the idle limit.
        if (!days || !std::isfinite(*days) || *days < kMinAutoKickDays || *days > kMaxAutoKickDays)
            return Malformed("auto-kick time (from 1 to 365 days)");
        kickDays = *days;
    }
    // Absent fields take their defaults and do not keep the old value. A Configure request must
    // therefore send all settings: one without a description clears it.
    into.description = description.value_or("");
    into.passcode = passcode.value_or("");
    into.region = region.value_or("");
    into.icon = icon.value_or("defaultGuildIcon_0");
    into.minScore = int(minScore.value_or(0));
    into.autoKickDays = kickDays;
    return std::nullopt;
}

// ---- the guild --------------------------------------------------------------------------------

Reply GuildService::Create(Request& request) {
    Player& player = *request.player;
    // A player is in one guild at most, and membership_ holds one code for each player, so this
    // must come before anything is made.
    if (GuildOf(player)) return Reply::Error(409, kAlreadyInGuild, "Already in a guild");
    Guild guild;
    if (auto refused = ReadSettings(request.body, guild, true)) return *refused;
    // Drawn again until no guild has the code, since the code is the key in guilds_ and a repeat
    // would overwrite another guild.
    do guild.code = accounts_.RandomText(6, kGuildCodeLetters);
    while (guilds_.contains(guild.code));
    guild.nextMessageId = rules_.firstMessageId;
    // Role 0 is the leader, and a lower number is a higher rank; those who join start at 3.
    guild.members.push_back({.code = player.code, .role = 0, .joinedAt = clock_(), .lastActive = clock_()});
    kicked_.erase(player.code);
    membership_[player.code] = guild.code;
    // The move on the right is only a cast until the assignment runs, so the key is still whole
    // when it is read. From here on the stored guild must be used, as the local one is emptied.
    Guild& made = guilds_[guild.code] = std::move(guild);
    Announce(made, "join", player.code, {player.code});
    // The fee is the server's own, charged from the player's state: what the request says it
    // spends is not read. A player who cannot pay founds nothing (the reply rolls back).
    engine::List consumed;
    // A cost of 0 leaves the list empty and does not make an item with amount 0.
    if (rules_.createCostAmount > 0)
        consumed.emplace_back(engine::Dictionary{
            {"amount", rules_.createCostAmount}, {"item_type", rules_.createCostItem}, {"model_object", engine::Value()}});
    // The transaction handed to Kept is the one the client is told of, so the fee shown and the
    // fee charged come from one place. It runs last, when the guild is already stored, and so
    // depends on the rollback when it refuses.
    return states_.Kept(player, Reply::Ok({{"guild", GuildObject(made, &player, true)},
                                           {"transaction", engine::Dictionary{{"reward", engine::List{}},
                                                                              {"consumed", std::move(consumed)}}}}));
}

Reply GuildService::Configure(Request& request) {
    Player& player = *request.player;
    Guild* guild = GuildOf(player);
    if (!guild) return Reply::Error(403, kNotInGuild, "Not in a guild");
    const Member* me = MemberOf(*guild, player.code);
    // Roles 0 and 1 pass.
    if (!me || me->role > 1) return Reply::Error(403, kNotPermitted, "Only the leader and co-leaders change settings");
    // Settings are read into a copy, so that a refusal leaves the real guild as it was.
    Guild changed = *guild;
    if (auto refused = ReadSettings(request.body, changed, false)) return *refused;
    guild->description = changed.description;
    guild->passcode = changed.passcode;
    guild->region = changed.region;
    guild->icon = changed.icon;
    // A higher requirement works only on later joins; members below it stay.
    guild->minScore = changed.minScore;
    guild->autoKickDays = changed.autoKickDays;
    Announce(*guild, "configured", player.code, {});
    return Reply::Ok({{"guild", GuildObject(*guild, &player, true)}});
}

Reply GuildService::Join(Request& request) {
    Player& player = *request.player;
    if (GuildOf(player)) return Reply::Error(409, kAlreadyInGuild, "Already in a guild");
    auto found = guilds_.find(request.params[0]);
    if (found == guilds_.end()) return Reply::Error(404, kNoGuild, "No such guild");
    Guild& guild = found->second;
    bool ok = true;
    // A missing passcode is read as an empty one, which fits a guild without a passcode and fails
    // at any other.
    const std::string passcode = TextField(request.body, "passcode", ok).value_or("");
    if (!ok) return Malformed("passcode");
    // Counted for each pair of player and guild, so failing at one guild does not bar the player
    // from another. Load and Save leave this map alone: the tries are held in memory only.
    auto& wrong = wrongPasscodes_[player.code + "/" + guild.code];
    const auto now = clock_();
    while (!wrong.empty() && now - wrong.front() >= rules_.passcodeWindow) wrong.pop_front();
    // Tested before the passcode itself. With a limit of 3, a fourth try within the window is
    // refused even if it is right, until the oldest wrong one has aged out of the window.
    if (int(wrong.size()) >= rules_.passcodeTries)
        return Reply::Error(429, kBadPasscode, "Too many wrong passcodes for this guild; try again later");
    if (!guild.passcode.empty() && passcode != guild.passcode) {
        wrong.push_back(now);
        return Reply::Error(403, kBadPasscode, "Wrong passcode");
    }
    // The capacity and the stars are checked after the passcode, so a player without it is not
    // told which of them would have stopped him.
    if (int(guild.members.size()) >= rules_.memberCap) return Reply::Error(409, kGuildFull, "The guild is full");
    if (player.score < guild.minScore) return Reply::Error(403, kRequirement, "Not enough stars to join");
    guild.members.push_back({.code = player.code, .role = 3, .joinedAt = clock_(), .lastActive = clock_()});
    membership_[player.code] = guild.code;
    // He has a guild again, so MyInfo has no removal to report any more, even if he later leaves
    // by himself.
    kicked_.erase(player.code);
    Announce(guild, "join", player.code, {player.code});
    return Reply::Ok({{"guild", GuildObject(guild, &player, true)}});
}

Reply GuildService::MyInfo(Request& request) {
    // Three answers are possible: the guild with its members, a 403 for one who was removed, and
    // an empty success for one who has no guild.
    Player& player = *request.player;
    if (Guild* guild = GuildOf(player)) return Reply::Ok({{"guild", GuildObject(*guild, &player, true)}});
    // A kicked player hears of the removal until he founds or joins another guild, so a reply
    // lost on the way is told again by the next refresh.
    if (kicked_.count(player.code)) return Reply::Error(403, kNotInGuild, "Removed from the guild");
    return Reply::Ok();
}

Reply GuildService::List(Request& request) {
    // Without the parameter guilds of all regions are listed; with it the region must match
    // exactly, and an empty value finds those that have set none.
    const std::optional<std::string> region = request.Query("location_code");
    engine::List guilds;
    for (const auto& [code, guild] : guilds_) {
        // The cap counts guilds put in the reply, not those looked at, so a region's guilds are
        // found even behind many others.
        if (guilds.size() >= kSearchCap) break;
        if (region && guild.region != *region) continue;
        guilds.emplace_back(GuildObject(guild, request.player, false));
    }
    return Reply::Ok({{"guilds", std::move(guilds)}});
}

Reply GuildService::Info(Request& request) {
    auto found = guilds_.find(request.params[0]);
    if (found == guilds_.end()) return Reply::Error(404, kNoGuild, "No such guild");
    // Open to players outside the guild. The viewer is passed on so that GuildObject can decide
    // about the passcode.
    return Reply::Ok({{"guild", GuildObject(found->second, request.player, true)}});
}

Reply GuildService::Kick(Request& request) {
    Player& player = *request.player;
    Guild* guild = GuildOf(player);
    if (!guild) return Reply::Error(403, kNotInGuild, "Not in a guild");
    const Member* me = MemberOf(*guild, player.code);
    const Member* target = MemberOf(*guild, request.params[0]);
    if (!target) return Reply::Error(404, kNoMember, "No such member");
    // Only a strictly higher rank may remove a member.
    if (!me || me->role >= target->role) return Reply::Error(403, kNotPermitted, "Your role may not kick this member");
    // Copied first, because Remove takes away the member that target points to.
    const std::string code = target->code;
    Remove(*guild, code);
    kicked_.insert(code);
    Announce(*guild, "kick", player.code, {code});
    return Reply::Ok({{"guild", GuildObject(*guild, &player, true)}});
}

Reply GuildService::ChangeRole(Request& request, bool promote) {
    Player& player = *request.player;
    Guild* guild = GuildOf(player);
    if (!guild) return Reply::Error(403, kNotInGuild, "Not in a guild");
    bool ok = true;
    const std::optional<int64_t> from = IntField(request.body, "role_from", 0, 3, ok);
    const std::optional<int64_t> to = IntField(request.body, "role_to", 0, 3, ok);
    // One step at a time: a promotion from 3 must go to 2, and a demotion from 1 must go to 2.
    // Anything else is malformed, even where the caller's rank would cover it.
    if (!ok || !from || !to || *to != *from + (promote ? -1 : 1)) return Malformed("roles");
    const Member* me = MemberOf(*guild, player.code);
    Member* target = MemberOf(*guild, request.params[0]);
    // The role the client names must be the one held now, so a repeated request does no harm: the
    // first promotion from 3 to 2 works, and the second finds role 2 and is refused.
    if (!target || target->role != *from) return Reply::Error(409, kNoMember, "No such member in that role");
    // A member is raised only to a rank below the caller's, and lowered only from below it;
    // the leader's own rank is never given or taken here.
    const bool allowed = me && me != target && me->role < target->role && (promote ? me->role < *to : *to <= 3);
    // A co-leader (1) may raise a member from 3 to 2, but not from 2 to 1, since 1 < 1 fails. The
    // leader (0) may raise to 1, and no one can raise to 0.
    if (!allowed) return Reply::Error(403, kNotPermitted, "Your role may not change this member's");
    target->role = int(*to);
    Announce(*guild, promote ? "promote" : "demote", player.code, {target->code});
    return Reply::Ok({{"guild", GuildObject(*guild, &player, true)}});
}

Reply GuildService::Leave(Request& request) {
    Player& player = *request.player;
    Guild* guild = GuildOf(player);
    if (!guild) return Reply::Error(403, kNotInGuild, "Not in a guild");
    const Member* me = MemberOf(*guild, player.code);
    // A leader may go only when he is the last member, since nothing here hands his rank to
    // another.
    if (me && me->role == 0 && guild->members.size() > 1)
        return Reply::Error(403, kNotPermitted, "The leader leaves last");
    // He is not put in kicked_, so MyInfo answers him with an empty success and no notice of
    // removal.
    Remove(*guild, player.code);
    // The last one out takes the guild with him, its chat and its settings included, and there is
    // nobody left to announce it to.
    if (guild->members.empty()) {
        guilds_.erase(guild->code);
    } else {
        Announce(*guild, "leave", player.code, {player.code});
    }
    return Reply::Ok();
}

Reply GuildService::Leaderboard(Request& request) {
    std::vector<std::pair<int, const Guild*>> ranked;
    // The scores are worked out once before sorting, as each one walks the guild's members. The
    // pointers hold because guilds_ is not changed in this call.
    for (const auto& [code, guild] : guilds_) ranked.emplace_back(Score(guild), &guild);
    // Score descending; at equal scores the guild codes, so that the order holds still.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second->code < b.second->code;
    });
    engine::List top;
    for (size_t i = 0; i < ranked.size() && i < rules_.leaderboardSize; ++i)
        top.emplace_back(GuildObject(*ranked[i].second, request.player, false));
    engine::Dictionary reply{{"guilds", std::move(top)}};
    if (const Guild* mine = GuildOf(*request.player)) {
        const size_t at = size_t(std::find_if(ranked.begin(), ranked.end(), [&](const auto& e) { return e.second == mine; }) -
                                 ranked.begin());
        // Only a guild outside the top gets these fields. With a size of 10 and the own guild at
        // index 10, the rank is 11 and the guild above is index 9. The test for more than 0 keeps
        // the index from going below zero when the size is 0.
        if (at >= rules_.leaderboardSize && at > 0 && at < ranked.size()) {
            reply.Set("own_rank", int(at + 1));
            reply.Set("own_guild", GuildObject(*mine, request.player, false));
            reply.Set("above_guild", GuildObject(*ranked[at - 1].second, request.player, false));
        }
    }
    return Reply::Ok(std::move(reply));
}

// ---- the chat ---------------------------------------------------------------------------------

Reply GuildService::ChatGet(Request& request) {
    // 0 stands for a client that has seen nothing yet, and is let through below whatever the chat
    // holds.
    int64_t lastSeen = 0;
    const std::string& number = request.params[0];
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), lastSeen);
    // The whole parameter must be a number: "12x" stops early and is refused.
    if (error != std::errc() || end != number.data() + number.size()) return Malformed("message number");
    Guild* guild = GuildOf(*request.player);
    if (!guild) return Reply::Error(403, kNotInGuild, "Not in a guild");
    // A number past the newest one is none this chat gave out.
    if (lastSeen != 0 && lastSeen >= guild->nextMessageId)
        return Reply::Error(409, kUnknownLastSeen, "Unknown last seen message");
    return Reply::Ok({{"messages", MessagesAfter(*guild, lastSeen)}});
}

Reply GuildService::ChatPost(Request& request) {
    Player& player = *request.player;
    Guild* guild = GuildOf(player);
    if (!guild) return Reply::Error(403, kNotInGuild, "Not in a guild");
    bool ok = true;
    const std::optional<std::string> text = TextField(request.body, "message", ok);
    // Optional: without it the count starts from 0 and the reply brings the kept chat.
    const std::optional<int64_t> lastSeen =
        IntField(request.body, "last_seen_message_id", 0, std::numeric_limits<int64_t>::max(), ok);
    if (!ok || !text || Blank(*text) || Utf16Units(*text) > kChatLineCap) return Malformed("chat line");
    // Takes its number from the same counter as Announce, so that chat lines and notices form one
    // sequence and one last seen number covers both.
    Message message{.id = guild->nextMessageId++, .type = "message", .text = *text, .senderCode = player.code,
                    .time = clock_()};
    guild->chat.push_back(std::move(message));
    while (guild->chat.size() > rules_.chatKept) guild->chat.pop_front();
    // Brings the new line together with what others wrote since the client last looked, which
    // saves it a ChatGet.
    return Reply::Ok({{"messages", MessagesAfter(*guild, lastSeen.value_or(0))}});
}

// ---- rune requests and donations --------------------------------------------------------------

Reply GuildService::RuneCreate(Request& request) {
    Player& player = *request.player;
    Guild* guild = GuildOf(player);
    if (!guild) return Reply::Error(403, kNotInGuild, "Not in a guild");
    // Old requests go first, so that a player's own expired one is out of the way before he asks
    // again.
    DropExpiredRequests(*guild);
    bool ok = true;
    const std::optional<std::string> rune = TextField(request.body, "rune_id", ok);
    const std::optional<int64_t> amount = IntField(request.body, "amount", 1, std::numeric_limits<int>::max(), ok);
    if (!ok || !rune || !amount) return Malformed("rune request");
    // The size follows from the requester's level, as his state on this server holds it.
    const std::optional<int> rarity = design_.RarityOf(*rune);
    // The amount is not the client's choice: it must equal the size the design gives for this
    // rarity and level. If that is 10, both 9 and 11 are refused.
    if (!rarity || *rarity > design_.rarityMax || design_.RequestSize(*rarity, player.level) != int(*amount))
        return Malformed("rune request: not a rune and size the guild may ask for at the player's level");
    // Kept as a pointer to the stored member, since his count of requests is raised below.
    Member* me = MemberOf(*guild, player.code);
    if (!me || !InGuildFor(*me, design_.requestAfterJoining))
        return Reply::Error(403, kTooSoonInGuild, "Too soon after joining the guild to ask for runes");
    // One open request for each player; one that is no longer open does not block a new one, even
    // while it is still listed.
    for (const auto& [id, open] : guild->requests)
        if (open.requesterCode == player.code && IsOpen(open))
            return Reply::Error(409, kRequestOpen, "A request of yours is open");
    std::string id;
    // 24 hex digits are 96 bits, so a repeat is very unlikely; the loop rules it out within the
    // guild, where the id is the key.
    do id = accounts_.RandomText(24, kHex);
    while (guild->requests.contains(id));
    RuneRequest made{.id = std::move(id),
                     .requesterCode = player.code,
                     .runeId = *rune,
                     .requested = int(*amount),
                     .createdAt = clock_(),
                     .expiresAt = clock_() + rules_.requestLifetime};
    // Raised only after the last check, so refused requests are not counted.
    ++me->totalRequests;
    RuneRequest& stored = guild->requests[made.id] = std::move(made);
    return Reply::Ok({{"id", stored.id}, {"request", RequestObject(*guild, stored)}});
}

Reply GuildService::RuneList(Request& request) {
    // Though a GET, this call changes things: it drops old requests and pays out runes to the
    // caller.
    Guild* guild = GuildOf(*request.player);
    if (!guild) return Reply::Error(403, kNotInGuild, "Not in a guild");
    DropExpiredRequests(*guild);
    engine::List requests;
    for (auto& [id, listed] : guild->requests) {
        const bool mine = listed.requesterCode == request.player->code;
        // The others' requests are listed only while they can take runes. The caller's own are
        // listed in any case, so that he is paid for one that is full or expired.
        if (!mine && !IsOpen(listed)) continue;
        requests.emplace_back(RequestObject(*guild, listed));
        // The runes given since the requester last looked reach his state as the game adds
        // them to his stock: once, as he is shown them.
        if (mine && listed.received > listed.shown) {
            // Only the difference is paid: with 5 received and 2 shown he gets 3, and the next
            // call finds 5 and 5 and pays nothing.
            const engine::Dictionary runes{{"item_type", std::string("rune")},
                                           {"amount", listed.received - listed.shown},
                                           {"model_object", engine::Dictionary{{"rune_id", listed.runeId}}}};
            // The count shown is raised only below, after the state has taken the runes. The throw
            // ends the request, so runes are not marked as shown without having arrived.
            if (std::optional<std::string> refused = states_.Apply(
                    *request.player, {{"transaction", engine::Dictionary{{"reward", engine::List{runes}}}}}))
                throw DatabaseError("the requester's state refused the runes given: " + *refused);
        }
        if (mine) listed.shown = listed.received;
    }
    return Reply::Ok({{"requests", std::move(requests)}});
}

Reply GuildService::RuneDonate(Request& request) {
    Player& player = *request.player;
    Guild* guild = GuildOf(player);
    if (!guild) return Reply::Error(403, kNotInGuild, "Not in a guild");
    DropExpiredRequests(*guild);
    bool ok = true;
    const std::optional<std::string> id = TextField(request.body, "request_id", ok);
    const std::optional<std::string> requester = TextField(request.body, "player_code", ok);
    const std::optional<std::string> batch = TextField(request.body, "donation_id", ok);
    const std::optional<int64_t> amount = IntField(request.body, "amount", 1, std::numeric_limits<int>::max(), ok);
    // Only the request and the amount are required. The requester's code and the donation id are
    // checked when they are sent.
    if (!ok || !id || !amount) return Malformed("donation");
    Member* me = MemberOf(*guild, player.code);
    if (!me || !InGuildFor(*me, design_.donateAfterJoining))
        return Reply::Error(403, kDonationRefused, "Too soon after joining the guild to give runes");
    auto found = guild->requests.find(*id);
    // Only an open request of a guild mate: not another guild's, not one's own, not a full one.
    if (found == guild->requests.end() || !IsOpen(found->second))
        return Reply::Error(404, kDonationRefused, "No open request of your guild");
    RuneRequest& target = found->second;
    if (target.requesterCode == player.code) return Reply::Error(403, kDonationRefused, "Your own request");
    // Guards against a client that shows the request under the wrong player; without the field the
    // request's id alone decides.
    if (requester && *requester != target.requesterCode)
        return Reply::Error(409, kDonationRefused, "The request belongs to another player");
    // Lets a client send a donation again after losing the reply: a known id is answered as a
    // success and not charged twice. The donor's code is part of the key, so two donors may use
    // the same id. An empty id counts as none.
    const std::string batchKey = player.code + "/" + batch.value_or("");
    if (batch && !batch->empty() && countedBatches_.contains(batchKey))
        return Reply::Ok({{"requests", engine::List{engine::Value(RequestObject(*guild, target))}}});
    // All or nothing: with 8 of 10 received, a gift of 3 is refused and not cut down to 2.
    if (target.received + *amount > target.requested) return Reply::Error(409, kDonationRefused, "More than asked for");
    const auto given = target.byDonor.find(player.code);
    // The limit is for a donor's sum over the whole request, not for one gift. With a limit of 4,
    // a donor who gave 3 is refused a further 2, as that makes 5.
    const int64_t mine = (given == target.byDonor.end() ? 0 : given->second) + *amount;
    if (mine > design_.DonorLimit(design_.RarityOf(target.runeId).value_or(-1)))
        return Reply::Error(409, kDonationRefused, "Past the most one player may give to a request");
    // The runes leave the donor's state (they reach the requester's as he is shown them), and
    // each earns the donor the rarity's guild tokens (the game credits them itself on tapping).
    const engine::Dictionary runes{{"item_type", std::string("rune")},
                                   {"amount", *amount},
                                   {"model_object", engine::Dictionary{{"rune_id", target.runeId}}}};
    // Tokens are given per rune: 3 runes at 5 tokens each earn 15.
    const engine::Dictionary tokens{{"item_type", std::string("guild_tokens")},
                                    {"amount", *amount * design_.TokenReward(design_.RarityOf(target.runeId).value_or(-1))},
                                    {"model_object", engine::Value()}};
    // Runes and tokens go in one transaction, so that the donor does not get the one without
    // losing the other. The counts below are touched only when it was taken, and a refusal, such
    // as too few runes, becomes a plain 409.
    if (std::optional<std::string> refused = states_.Apply(
            player, {{"transaction", engine::Dictionary{{"reward", engine::List{tokens}}, {"consumed", engine::List{runes}}}}}))
        return Reply::Error(409, kDonationRefused, "The donor cannot give the runes: " + *refused);
    // This widens the gap between received and shown, which is what RuneList later pays to the
    // requester.
    target.received += int(*amount);
    target.byDonor[player.code] = int(mine);
    me->totalDonated += int(*amount);
    // Noted only now, so a donation that was refused may be tried again with the same id.
    if (batch && !batch->empty()) countedBatches_.insert(batchKey);
    return Reply::Ok({{"requests", engine::List{engine::Value(RequestObject(*guild, target))}}});
}

Reply GuildService::MyDonated(Request& request) {
    Guild* guild = GuildOf(*request.player);
    if (!guild) return Reply::Error(403, kNotInGuild, "Not in a guild");
    DropExpiredRequests(*guild);
    // Keyed by request id, with the caller's sum for each, which a client can hold against the
    // limit for one donor. Requests he gave nothing to, or that are no longer open, are left out.
    engine::Dictionary donated;
    for (const auto& [id, open] : guild->requests)
        if (auto given = open.byDonor.find(request.player->code); IsOpen(open) && given != open.byDonor.end())
            donated.Set(id, given->second);
    return Reply::Ok({{"donated_runes", std::move(donated)}});
}

}  // namespace devserver

namespace devserver {

// ---- the database -----------------------------------------------------------------------------

engine::Dictionary GuildService::GuildRecord(const Guild& guild) {
    // The keys written here are the ones GuildFromRecord reads, so the two must be changed
    // together. The guild's code is not in the record: it is the key the record is stored under,
    // and Load puts it back.
    engine::List members, chat, requests;
    for (const Member& member : guild.members)
        members.emplace_back(engine::Dictionary{{"code", member.code},
                                                {"role", member.role},
                                                {"joined", Millis(member.joinedAt)},
                                                {"active", Millis(member.lastActive)},
                                                {"donated", member.totalDonated},
                                                {"requests", member.totalRequests}});
    // Stored from the oldest line to the newest, the order in which new lines are added and old
    // ones dropped.
    for (const Message& message : guild.chat) {
        engine::List affected;
        for (const std::string& code : message.affected) affected.emplace_back(code);
        chat.emplace_back(engine::Dictionary{{"id", message.id},
                                             {"type", message.type},
                                             {"text", message.text},
                                             {"sender", message.senderCode},
                                             {"affected", std::move(affected)},
                                             {"time", Millis(message.time)}});
    }
    for (const auto& [id, open] : guild.requests) {
        engine::Dictionary donors;
        // Kept with the request, so that the limit for one donor still holds after a restart.
        for (const auto& [code, amount] : open.byDonor) donors.Set(code, amount);
        requests.emplace_back(engine::Dictionary{{"id", open.id},
                                                 {"requester", open.requesterCode},
                                                 {"rune", open.runeId},
                                                 {"requested", open.requested},
                                                 {"received", open.received},
                                                 {"shown", open.shown},
                                                 {"created", Millis(open.createdAt)},
                                                 {"expires", Millis(open.expiresAt)},
                                                 {"donors", std::move(donors)}});
    }
    return engine::Dictionary{{"name", guild.name},
                              {"description", guild.description},
                              {"passcode", guild.passcode},
                              {"region", guild.region},
                              {"icon", guild.icon},
                              {"min_score", guild.minScore},
                              {"auto_kick_days", guild.autoKickDays ? engine::Value(*guild.autoKickDays) : engine::Value()},
                              {"next_message", guild.nextMessageId},
                              {"members", std::move(members)},
                              {"chat", std::move(chat)},
                              {"requests", std::move(requests)}};
}

GuildService::Guild GuildService::GuildFromRecord(const engine::Dictionary& record) {
    // Reads leniently: entries of the wrong type are skipped, and missing fields take the readers'
    // defaults, so an incomplete record still gives a guild.
    Guild guild;
    guild.name = TextOr(record, "name");
    guild.description = TextOr(record, "description");
    guild.passcode = TextOr(record, "passcode");
    guild.region = TextOr(record, "region");
    guild.icon = TextOr(record, "icon");
    guild.minScore = int(IntOr(record, "min_score"));
    // A stored null is no number and leaves the limit unset, which turns the idle sweep off for
    // this guild.
    if (const engine::Value* days = record.Find("auto_kick_days"); days && days->TryNumber())
        guild.autoKickDays = *days->TryNumber();
    // Read from the record and not worked out from the chat, since clients hold message numbers
    // and compare them with it.
    guild.nextMessageId = IntOr(record, "next_message");
    for (const engine::Value& value : ListOr(record, "members")) {
        const auto* member = value.TryGet<engine::Dictionary>();
        if (!member) continue;
        // A member without a stored role becomes 3, the lowest rank, so that a gap in the record
        // gives nobody rights over the guild.
        guild.members.push_back({.code = TextOr(*member, "code"),
                                 .role = int(IntOr(*member, "role", 3)),
                                 .joinedAt = FromMillis(IntOr(*member, "joined")),
                                 .totalDonated = int(IntOr(*member, "donated")),
                                 .totalRequests = int(IntOr(*member, "requests")),
                                 .lastActive = FromMillis(IntOr(*member, "active"))});
    }
    for (const engine::Value& value : ListOr(record, "chat")) {
        const auto* message = value.TryGet<engine::Dictionary>();
        if (!message) continue;
        Message read{.id = IntOr(*message, "id"),
                     .type = TextOr(*message, "type"),
                     .text = TextOr(*message, "text"),
                     .senderCode = TextOr(*message, "sender"),
                     .time = FromMillis(IntOr(*message, "time"))};
        for (const engine::Value& code : ListOr(*message, "affected"))
            if (code.IsString()) read.affected.push_back(code.AsString());
        guild.chat.push_back(std::move(read));
    }
    for (const engine::Value& value : ListOr(record, "requests")) {
        const auto* open = value.TryGet<engine::Dictionary>();
        if (!open) continue;
        RuneRequest read{.id = TextOr(*open, "id"),
                         .requesterCode = TextOr(*open, "requester"),
                         .runeId = TextOr(*open, "rune"),
                         .requested = int(IntOr(*open, "requested")),
                         .received = int(IntOr(*open, "received")),
                         .shown = int(IntOr(*open, "shown")),
                         .createdAt = FromMillis(IntOr(*open, "created")),
                         .expiresAt = FromMillis(IntOr(*open, "expires"))};
        // An amount that is no integer is passed over, and that donor then counts as having given
        // nothing.
        for (const auto& [code, amount] : ObjectOr(*open, "donors"))
            if (amount.IsInt()) read.byDonor[code] = int(amount.AsInt());
        guild.requests[read.id] = std::move(read);
    }
    return guild;
}

void GuildService::Load(Database& database) {
    // Everything held is cleared first, so that Load can run again over a filled service and leave
    // just what the database has.
    guilds_.clear();
    membership_.clear();
    for (auto& [code, record] : guildRecords_.Load(database)) {
        Guild guild = GuildFromRecord(record);
        guild.code = code;
        // The index is not stored; it is rebuilt here from the member lists, so the two agree
        // after each load.
        for (const Member& member : guild.members) membership_[member.code] = code;
        guilds_[code] = std::move(guild);
    }
    kicked_.clear();
    // For the kicked players and the counted donations only the keys matter; their records are
    // empty.
    for (const auto& [code, record] : kickedRecords_.Load(database)) kicked_.insert(code);
    countedBatches_.clear();
    for (const auto& [key, record] : batchRecords_.Load(database)) countedBatches_.insert(key);
}

void GuildService::Save(Database& database) {
    // Each map holds the full present set, not the changes alone, so a guild erased by Leave is
    // simply not in it.
    std::map<std::string, engine::Dictionary> guilds, kicked, batches;
    for (const auto& [code, guild] : guilds_) guilds[code] = GuildRecord(guild);
    // The code is all there is to keep, so the record stays empty.
    for (const std::string& code : kicked_) kicked[code] = {};
    for (const std::string& key : countedBatches_) batches[key] = {};
    guildRecords_.Save(database, guilds);
    kickedRecords_.Save(database, kicked);
    batchRecords_.Save(database, batches);
}

}  // namespace devserver
