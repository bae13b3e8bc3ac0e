/*
 * Supplies the table of guild calls in use: the installed one, or a constant fallback whose
 * requests all fail at once with the same reply.
 */
#include "src/model/guild/GuildRequests.h"

#include "src/foundation/ZVDebug.h"

namespace {

// The callback runs before the request call returns, so a caller has to finish setting its own
// state before it sends.
void Unanswered(const GuildRequests::Callback& callback) {
    ZVDebug::LogWarning("[GuildRequests] No server layer: the guild call fails at once");
    if (callback) callback(ServerResponse(std::string(), 599, std::string(ServerResponse::kNoConnection), std::nullopt));
}

// The lambdas capture nothing, which lets them convert to the plain function pointers of the
// table. The entries must follow the order of the struct's members, and a new member needs an
// entry here too: one left out would be a null pointer, and calling it would crash.
constexpr GuildRequests kUnanswered{
    .serverConfigured = [] { return false; },
    .supportCode = [] { return std::string(); },
    .create = [](std::optional<int>, const std::string&, const std::string&, const std::optional<std::string>&,
                 const std::optional<std::string>&, const std::string&, int, double,
                 GuildRequests::Callback callback) { Unanswered(callback); },
    .configure = [](const std::string&, const std::optional<std::string>&, const std::optional<std::string>&,
                    const std::string&, int, double, GuildRequests::Callback callback) { Unanswered(callback); },
    .join = [](const std::string&, const std::string&, GuildRequests::Callback callback) { Unanswered(callback); },
    .myGuild = [](GuildRequests::Callback callback) { Unanswered(callback); },
    .search = [](const std::optional<std::string>&, GuildRequests::Callback callback) { Unanswered(callback); },
    .info = [](const std::string&, GuildRequests::Callback callback) { Unanswered(callback); },
    .kick = [](const std::string&, GuildRequests::Callback callback) { Unanswered(callback); },
    .promote = [](const std::string&, int, int, GuildRequests::Callback callback) { Unanswered(callback); },
    .demote = [](const std::string&, int, int, GuildRequests::Callback callback) { Unanswered(callback); },
    .leave = [](GuildRequests::Callback callback) { Unanswered(callback); },
    .leaderboard = [](GuildRequests::Callback callback) { Unanswered(callback); },
    .getChatMessages = [](int64_t, GuildRequests::Callback callback) { Unanswered(callback); },
    .postChatMessage = [](const std::string&, int64_t, GuildRequests::Callback callback) { Unanswered(callback); },
    .createRuneRequest = [](const std::string&, int, GuildRequests::Callback callback) { Unanswered(callback); },
    .donateRunes = [](const std::string&, const std::string&, int, const std::string&,
                      GuildRequests::Callback callback) {
        Unanswered(callback);
    },
    .getAllRuneRequests = [](GuildRequests::Callback callback) { Unanswered(callback); },
    .getMyDonatedRunes = [](GuildRequests::Callback callback) { Unanswered(callback); },
};

}  // namespace

// Chosen anew at each call, so an Install takes effect from the next Get, and installing null
// brings the fallback back. The installed table is not copied and must outlive its use.
const GuildRequests& GuildRequests::Get() { return installed_ ? *installed_ : kUnanswered; }
