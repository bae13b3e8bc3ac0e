// The catalogue's guild rows: the API server's guild calls, and chat and rune donations on
// the chat server.
#include <cmath>

#include "src/model/guild/GuildRequests.h"
#include "src/net/AccountModel.h"
#include "src/net/NetRegistrations.h"
#include "src/net/ServerEndpointCall.h"
#include "src/net/ServerSettings.h"

using engine::Dictionary;
using namespace ServerEndpoint;

namespace {
// Shared by the create, configure and join bodies so that the three spell the key alike.
constexpr const char* kPasscode = "passcode";

// An empty passcode or region is none, sent as null.
engine::Value OrNull(const std::string& text) { return text.empty() ? engine::Value() : engine::Value(text); }

// NaN and infinity have no JSON number, so they are sent as null. A finite value goes as it is: 0
// is sent as 0, not as null.
engine::Value AutoKickDays(double days) { return std::isfinite(days) ? engine::Value(days) : engine::Value(); }
}  // namespace

// Every key is present whatever the arguments: without diamondBackup, "HC_to_spend" is null and
// not left out. Being Queued, the call restarts the game if the connection stays lost.
void ServerAPI::Guild::GuildCreate(std::optional<int> diamondBackup, const std::string& name,
                                   const std::string& description, const std::string& passcode,
                                   const std::string& region, const std::string& iconID, int joinStageRequirement,
                                   double autoKickTime, Callback callback) {
    Dictionary body{{"name", name},
                    {"description", description},
                    {"icon", iconID},
                    {"HC_to_spend", diamondBackup ? engine::Value(*diamondBackup) : engine::Value()},
                    {"location_code", OrNull(region)},
                    {kPasscode, OrNull(passcode)},
                    {"min_player_score", joinStageRequirement},
                    {"auto_kick_days", AutoKickDays(autoKickTime)}};
    Queued(std::move(callback), "/guild/create", HttpVerb::POST, &body);
}

// Sends all the settings each time, not just the changed ones. An empty passcode therefore goes
// out as null, so a caller that means to keep the present one has to pass it. The guild's name is
// not among them.
void ServerAPI::Guild::ChangeSettings(const std::string& description, const std::string& passcode,
                                      const std::string& region, const std::string& iconID, int joinStageRequirement,
                                      double autoKickTime, Callback callback) {
    Dictionary body{{"description", description},
                    {"icon", iconID},
                    {"location_code", OrNull(region)},
                    {kPasscode, OrNull(passcode)},
                    {"min_player_score", joinStageRequirement},
                    {"auto_kick_days", AutoKickDays(autoKickTime)}};
    Queued(std::move(callback), "/guild/configure", HttpVerb::POST, &body);
}

void ServerAPI::Guild::Join(const std::string& guildCode, const std::string& passcode, Callback callback) {
    // The passcode goes as given: an empty one is sent as an empty text here, where create and
    // configure send null.
    Dictionary body{{kPasscode, passcode}};
    // The code is encoded so that it stays one path segment: "A/B" becomes "/guild/join/A%2FB" and
    // adds no level to the path.
    Queued(std::move(callback), "/guild/join/" + Encoded(guildCode), HttpVerb::POST, &body);
}

// Queued behind the guild's changes, so that a look at the guild sent while a change waits
// answers with the change: sent at once, its older answer came after the change's and undid it
// on the screen until the next look.
void ServerAPI::Guild::GetMyGuild(Callback callback) {
    // Looking changes nothing, so a connection that stays lost does not restart the game for it,
    // unlike the queued changes.
    QueuedNoRestart(std::move(callback), "/guild/my_info", HttpVerb::GET, nullptr);
}

// An empty location adds no query at all: "" asks for "/guild/list", while "US" asks for
// "/guild/list?location_code=US".
void ServerAPI::Guild::Search(const std::string& locationCode, Callback callback) {
    std::string path = "/guild/list";
    if (!locationCode.empty()) path += "?location_code=" + Encoded(locationCode);
    Dictionary body;  // a GET sends no body
    Direct(std::move(callback), path, HttpVerb::GET, &body);
}

// Sent at once, so it does not wait for queued guild changes and may be answered before them.
void ServerAPI::Guild::GetInfo(const std::string& guildCode, Callback callback) {
    Direct(std::move(callback), "/guild/info/" + Encoded(guildCode), HttpVerb::GET, nullptr);
}

void ServerAPI::Guild::KickMember(const std::string& playerCode, Callback callback) {
    // The path alone names the member, so no body is passed.
    Queued(std::move(callback), "/guild/kick/" + Encoded(playerCode), HttpVerb::POST, nullptr);
}

// Sends the member's role as the caller knows it together with the new one. Neither number is
// checked here.
void ServerAPI::Guild::PromoteMember(const std::string& playerCode, int roleFrom, int roleTo, Callback callback) {
    Dictionary body{{"role_from", roleFrom}, {"role_to", roleTo}};
    Queued(std::move(callback), "/guild/promote/" + Encoded(playerCode), HttpVerb::POST, &body);
}

void ServerAPI::Guild::DemoteMember(const std::string& playerCode, int roleFrom, int roleTo, Callback callback) {
    Dictionary body{{"role_from", roleFrom}, {"role_to", roleTo}};
    // The body has the same form as a promotion's; the path alone tells the server the direction,
    // and the two roles are not compared here.
    Queued(std::move(callback), "/guild/demote/" + Encoded(playerCode), HttpVerb::POST, &body);
}

void ServerAPI::Guild::Leave(Callback callback) {
    Dictionary body;
    Queued(std::move(callback), "/guild/leave", HttpVerb::POST, &body);
}

// The id is written in decimal, so 120 gives "/chat/get/120"; digits and a minus sign need no
// encoding. The Chat service must be named, since the default is the API server.
void ServerAPI::Guild::GuildMessaging::GetChatMessages(int64_t lastSeenMessageId, Callback callback) {
    Direct(std::move(callback), "/chat/get/" + std::to_string(lastSeenMessageId), HttpVerb::GET, nullptr,
           BackendService::Chat);
}

// Carries the last seen id along with the message, as a 64-bit value like the one GetChatMessages
// takes. It goes out at once and is not held behind queued guild changes.
void ServerAPI::Guild::GuildMessaging::PostChatMessage(const std::string& message, int64_t lastSeenMessageId,
                                                       Callback callback) {
    Dictionary body{{"message", message}, {"last_seen_message_id", lastSeenMessageId}};
    Direct(std::move(callback), "/chat/post", HttpVerb::POST, &body, BackendService::Chat);
}

void ServerAPI::Guild::GuildDonate::CreateRuneRequest(const std::string& runeId, int amount, Callback callback) {
    Dictionary body{{"rune_id", runeId}, {"amount", amount}};
    // Shares its path with GetAllRuneRequests; the verb decides, POST making a request and GET
    // listing them.
    Direct(std::move(callback), "/rune_trading", HttpVerb::POST, &body, BackendService::Chat);
}

namespace {
// `donationId` names the batch, so that the server counts a resent batch once; empty: unnamed.
void DonateNamedRunes(const std::string& requestID, const std::string& playerId, int numberOfRunes,
                      const std::string& donationId, ServerAPI::Callback callback) {
    Dictionary body{{"request_id", requestID}, {"amount", numberOfRunes}, {"player_code", playerId}};
    // An unnamed batch leaves the key out altogether, unlike the passcode and region, which are
    // sent as null.
    if (!donationId.empty()) body.Set("donation_id", donationId);
    // The one chat server row that is queued: a donation waits its turn and restarts the game if
    // the connection stays lost, while the other chat and rune calls go out at once.
    Queued(std::move(callback), "/rune_trading/donate", HttpVerb::POST, &body, BackendService::Chat);
}
}  // namespace

void ServerAPI::Guild::GuildDonate::DonateRunes(const std::string& requestID, const std::string& playerId,
                                                int numberOfRunes, Callback callback) {
    // The empty id makes this an unnamed batch, so a resend carries nothing that marks it as the
    // same donation. A caller that needs this uses the table's donateRunes, which takes an id.
    DonateNamedRunes(requestID, playerId, numberOfRunes, std::string(), std::move(callback));
}

void ServerAPI::Guild::GuildDonate::GetMyDonatedRunes(Callback callback) {
    // Neither path nor body names a player, so the call itself has to tell the server whose
    // donations are meant.
    Direct(std::move(callback), "/my_donated_runes", HttpVerb::GET, nullptr, BackendService::Chat);
}

void ServerAPI::Guild::GuildDonate::GetMyRuneRequest(Callback callback) {
    Direct(std::move(callback), "/my_rune_requests", HttpVerb::GET, nullptr, BackendService::Chat);
}

void ServerAPI::Guild::GuildDonate::GetAllRuneRequests(Callback callback) {
    Direct(std::move(callback), "/rune_trading", HttpVerb::GET, nullptr, BackendService::Chat);
}

namespace {
// A free function with the signature the table needs, sent at once because it only reads.
void GuildLeaderboard(ServerAPI::Callback callback) {
    Direct(std::move(callback), "/guild/leaderboard", HttpVerb::GET, nullptr);
}

// The guild model's calls (src/model/guild) go through the rows above.
constexpr GuildRequests kGuildRequests{
    .serverConfigured = &ServerSettings::IsConfigured,
    .supportCode =
        [] {
            // Without a current account the code is an empty text, so the guild model never
            // handles a null account.
            const Account* account = AccountModel::CurrentUser();
            return account ? account->SupportCode : std::string();
        },
    .create =
        [](std::optional<int> diamondBackup, const std::string& name, const std::string& description,
           const std::optional<std::string>& passcode, const std::optional<std::string>& region,
           const std::string& iconID, int joinStageRequirement, double autoKickDays, GuildRequests::Callback callback) {
            // An unset passcode or region becomes an empty text here, and OrNull turns that into
            // null in the body. Unset and empty therefore reach the server alike.
            ServerAPI::Guild::GuildCreate(diamondBackup, name, description, passcode.value_or(""), region.value_or(""),
                                          iconID, joinStageRequirement, autoKickDays, std::move(callback));
        },
    .configure =
        [](const std::string& description, const std::optional<std::string>& passcode,
           const std::optional<std::string>& region, const std::string& iconID, int joinStageRequirement,
           double autoKickDays, GuildRequests::Callback callback) {
            // Folds unset and empty together as create does, so an unset passcode is sent as null
            // and does not mean "leave unchanged".
            ServerAPI::Guild::ChangeSettings(description, passcode.value_or(""), region.value_or(""), iconID,
                                             joinStageRequirement, autoKickDays, std::move(callback));
        },
    .join = &ServerAPI::Guild::Join,
    .myGuild = &ServerAPI::Guild::GetMyGuild,
    .search = [](const std::optional<std::string>& region,
                 GuildRequests::Callback callback) { ServerAPI::Guild::Search(region.value_or(""), std::move(callback)); },
    .info = &ServerAPI::Guild::GetInfo,
    .kick = &ServerAPI::Guild::KickMember,
    .promote = &ServerAPI::Guild::PromoteMember,
    .demote = &ServerAPI::Guild::DemoteMember,
    .leave = &ServerAPI::Guild::Leave,
    .leaderboard = &GuildLeaderboard,
    .getChatMessages = &ServerAPI::Guild::GuildMessaging::GetChatMessages,
    .postChatMessage = &ServerAPI::Guild::GuildMessaging::PostChatMessage,
    .createRuneRequest = &ServerAPI::Guild::GuildDonate::CreateRuneRequest,
    .donateRunes = &DonateNamedRunes,
    .getAllRuneRequests = &ServerAPI::Guild::GuildDonate::GetAllRuneRequests,
    .getMyDonatedRunes = &ServerAPI::Guild::GuildDonate::GetMyDonatedRunes,
};
}  // namespace

// Hands over only the table's address. The table is a constant with static lifetime, so the
// pointer stays valid for the whole run, and its lambdas capture nothing, which lets them serve as
// plain function pointers.
void RegisterGuildRequests() { GuildRequests::Install(&kGuildRequests); }
