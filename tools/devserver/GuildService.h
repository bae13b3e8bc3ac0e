#pragma once
// The guilds of the developer server, kept in its database: guilds with members and roles, passcodes,
// regions and join requirements; each guild's chat with 64-bit message numbers; rune requests
// and donations. It enforces what the server must, whatever the game sends: the roles for
// kick, promote and demote, the passcode, the member cap, the join requirement, and donations
// only to a guild mate's open request, each batch counted once.
//
// Rune requests and donations follow the design (RuneTradingDesign): a request names a rune the
// design knows, of a rarity up to the design's highest, and asks a size the design gives that
// rarity; one donor's runes to one request stay within the rarity's limit; a member requests
// and donates only once he has been in the guild for the design's hours.
//
// The game credits a requester the runes its lists of his request show grown, so a request
// that ends (its lifetime past) with runes its requester's lists have not shown him yet stays
// his, listed to him alone, until a list of his has shown them; the guild no longer sees it.
//
// A guild's score is the sum of its members' campaign stars; the leaderboard ranks the guilds
// by it. A guild set to auto-kick (a finite "auto_kick_days") loses every member but its leader
// who has sent the server nothing for longer than that: checked before each guild request, by
// the server's clock, and told to the removed player as a kick.
//
// Founding a guild costs the design's fee (GuildRules::createCost), which the reply's
// transaction spends on the client. Wrong passcode guesses are limited per player and guild
// (GuildRules::passcodeTries in passcodeWindow; then 429).
//
// Error values of its replies ("_error"."identifier"): 9000 the caller is not (or no longer) in
// a guild, 9001 wrong passcode, 9002 guild full, 9003 join requirement not met, 9004 already
// in a guild, 9005 the caller's role may not do it, 9006 no such guild, 9007 no such member or
// a stale role, 9008 a malformed value (a rune request the design does not allow among them),
// 9009 a donation refused, 9010 a rune request still open, 9011 a rune request too soon after
// joining the guild, 9026 a last seen message number the chat does not know.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/devserver/Accounts.h"
#include "tools/devserver/PlayerStates.h"
#include "tools/devserver/Records.h"
#include "tools/devserver/Router.h"
#include "tools/devserver/RuneTradingDesign.h"

namespace devserver {

struct GuildRules {
    int memberCap = 30;
    /// How long a rune request stays open.
    std::chrono::seconds requestLifetime = std::chrono::hours(8);
    /// The chat keeps this many messages per guild; a fetch returns at most this many.
    size_t chatKept = 200;
    /// The first message number of a guild's chat: beyond 32 bits, as the numbers may be.
    int64_t firstMessageId = int64_t(1) << 33;
    /// The leaderboard lists this many guilds at the top.
    size_t leaderboardSize = 50;
    /// The founding fee: a server item word ("soft_currency") and its amount; none for 0.
    std::string createCostItem = "soft_currency";
    int createCostAmount = 0;
    /// Wrong passcodes one player may try on one guild within the window.
    int passcodeTries = 5;
    std::chrono::minutes passcodeWindow = std::chrono::minutes(10);
};

class GuildService : public Service {
public:
    GuildService(Accounts& accounts, PlayerStates& states, Clock clock, GuildRules rules, RuneTradingDesign design);
    void Register(Router& router) override;
    void Load(Database& database) override;
    void Save(Database& database) override;

    /// The auto-kick setting's bounds, in days.
    static constexpr double kMinAutoKickDays = 1, kMaxAutoKickDays = 365;

    // Error values (see the header comment).
    static constexpr int kNotInGuild = 9000, kBadPasscode = 9001, kGuildFull = 9002, kRequirement = 9003,
                         kAlreadyInGuild = 9004, kNotPermitted = 9005, kNoGuild = 9006, kNoMember = 9007,
                         kMalformed = 9008, kDonationRefused = 9009, kRequestOpen = 9010, kTooSoonInGuild = 9011,
                         kUnknownLastSeen = 9026;

private:
    struct Member {
        std::string code;
        int role = 3;
        std::chrono::system_clock::time_point joinedAt;
        int totalDonated = 0, totalRequests = 0;
        /// The member's last request to the server; auto-kick counts from it.
        std::chrono::system_clock::time_point lastActive;
    };
    struct Message {
        int64_t id = 0;
        std::string type;
        std::string text;
        std::string senderCode;
        std::vector<std::string> affected;
        std::chrono::system_clock::time_point time;
    };
    struct RuneRequest {
        std::string id, requesterCode, runeId;
        int requested = 0, received = 0;
        /// The runes received that the requester's last list of it showed him.
        int shown = 0;
        std::chrono::system_clock::time_point createdAt, expiresAt;
        std::map<std::string, int> byDonor;
    };
    struct Guild {
        std::string code, name, description, passcode, region, icon;
        int minScore = 0;
        std::optional<double> autoKickDays;
        std::vector<Member> members;
        std::deque<Message> chat;
        int64_t nextMessageId = 0;
        std::map<std::string, RuneRequest> requests;
    };

    Reply Create(Request& request);
    Reply Configure(Request& request);
    Reply Join(Request& request);
    Reply MyInfo(Request& request);
    Reply List(Request& request);
    Reply Info(Request& request);
    Reply Kick(Request& request);
    Reply ChangeRole(Request& request, bool promote);
    Reply Leave(Request& request);
    Reply ChatGet(Request& request);
    Reply ChatPost(Request& request);
    Reply RuneCreate(Request& request);
    Reply RuneList(Request& request);
    Reply RuneDonate(Request& request);
    Reply MyDonated(Request& request);
    Reply Leaderboard(Request& request);

    /// Removes the members that auto-kick applies to, then marks the caller active: before
    /// every request. O(members of all guilds).
    void BeforeRequest(const Player& caller);
    int Score(const Guild& guild);

    Guild* GuildOf(const Player& player);
    Member* MemberOf(Guild& guild, const std::string& code);
    void Remove(Guild& guild, const std::string& code);
    void Announce(Guild& guild, std::string type, const std::string& sender, std::vector<std::string> affected);
    /// The settings of a create or configure body, checked; an error reply when one is bad.
    std::optional<Reply> ReadSettings(const engine::Dictionary& body, Guild& into, bool withName);
    engine::Dictionary GuildObject(const Guild& guild, const Player* viewer, bool withMembers);
    engine::Dictionary MemberObject(const Member& member);
    engine::Dictionary MessageObject(const Guild& guild, const Message& message);
    engine::Dictionary RequestObject(const Guild& guild, const RuneRequest& request);
    /// A player's code, name and role in the guild, as an affected player of a message.
    engine::Dictionary PlayerBlock(const Guild& guild, const std::string& code);
    /// The same with the portrait, as a message's sender.
    engine::Dictionary SenderBlock(const Guild& guild, const std::string& code);
    engine::List MessagesAfter(const Guild& guild, int64_t lastSeen);
    /// Drops the ended requests but those holding runes not shown to their requesters yet.
    void DropExpiredRequests(Guild& guild);
    bool IsOpen(const RuneRequest& request) const { return request.expiresAt > clock_(); }
    /// Whether `member` has been in the guild for at least `wait` by the server's clock.
    bool InGuildFor(const Member& member, std::chrono::seconds wait) const { return clock_() - member.joinedAt >= wait; }
    std::string Time(std::chrono::system_clock::time_point time) const;
    static engine::Dictionary GuildRecord(const Guild& guild);
    static Guild GuildFromRecord(const engine::Dictionary& record);

    Accounts& accounts_;
    PlayerStates& states_;
    Clock clock_;
    GuildRules rules_;
    RuneTradingDesign design_;
    std::map<std::string, Guild> guilds_;
    /// Player code -> guild code.
    std::map<std::string, std::string> membership_;
    /// Players removed by a kick who have not heard of it yet.
    std::set<std::string> kicked_;
    /// Donation batches already counted: donor code + batch name.
    std::set<std::string> countedBatches_;
    Records guildRecords_{"guild"}, kickedRecords_{"guild_kicked"}, batchRecords_{"guild_batch"};
    /// Player code + "/" + guild code -> times of wrong passcodes; kept in memory only (a
    /// restart forgets them).
    std::map<std::string, std::deque<std::chrono::system_clock::time_point>> wrongPasscodes_;
};

}  // namespace devserver
