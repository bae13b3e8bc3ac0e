/*
 * Replaces the GuildRequests table with entries that send nothing: they pack the arguments they
 * keep under a short word and pass them with the callback to Record, which appends a Call to the
 * current fake's queue. The entries carry no object, so they find the fake through one static
 * pointer, which allows one fake at a time. A test drives the model until Count or Last shows a
 * call, then uses Answer to take it off the queue and run its callback with a made-up response.
 * The model's reaction therefore happens inside Answer, before it returns.
 */
#pragma once
// A stand-in for the server layer under the guild models: every call is recorded with the
// callback, which the test answers when it likes (Answer). The player's code is set by the
// test. Installed for one scope; the real table comes back after it.

#include <deque>
#include <functional>
#include <string>

#include "engine/core/Value.h"
#include "src/foundation/ServerResponse.h"
#include "src/model/guild/GuildRequests.h"

namespace guildtest {

// `args` holds the arguments its table entry chose to keep, under names used only by the tests.
// Some entries drop a few: "create", for example, keeps the name, passcode and region and leaves
// out the other values.
struct Call {
    std::string what;
    engine::Dictionary args;
    GuildRequests::Callback callback;
};

class FakeGuildServer {
public:
    // The initializer list runs before the body, so `previous_` is the table in use before this
    // one is installed. `current_` is set first, so a call made through the new table already
    // finds its fake.
    FakeGuildServer() : previous_(&GuildRequests::Get()) {
        current_ = this;
        GuildRequests::Install(&kTable);
    }
    // The pointer goes back to null, not to an earlier fake, so the lifetimes of two fakes must
    // not overlap.
    ~FakeGuildServer() {
        GuildRequests::Install(previous_);
        current_ = nullptr;
    }
    // A copy's destructor would reinstall the old table and clear `current_` while the first fake
    // was still in use.
    FakeGuildServer(const FakeGuildServer&) = delete;
    FakeGuildServer& operator=(const FakeGuildServer&) = delete;

    // Looked up at each request for it, so a test may change the player's code midway.
    std::string supportCode = "ME";
    // Oldest first: Answer searches from the front and Last from the back. Calls not yet answered
    // stay here until a test answers or clears them.
    std::deque<Call> calls;

    /// Answers the oldest call named `what` with `status` and the JSON `body`; false when none.
    bool Answer(const std::string& what, int status, const std::string& body) {
        for (auto it = calls.begin(); it != calls.end(); ++it) {
            if (it->what != what) continue;
            // The call is moved out and erased before its callback runs, because the callback may
            // send a new request, which appends to `calls` and would invalidate the iterator.
            Call call = std::move(*it);
            calls.erase(it);
            auto parsed = engine::Value::FromJson(body);
            // Stays empty when the body is not a JSON object, so a test can deliver a reply
            // without data. The body {} is different: it delivers an empty dictionary.
            std::optional<engine::Dictionary> data;
            if (parsed && parsed.Value().IsDictionary()) data = parsed.Value().AsDictionary();
            if (call.callback) call.callback(ServerResponse("test://" + what, status, "", data));
            return true;
        }
        return false;
    }
    size_t Count(const std::string& what) const {
        size_t n = 0;
        for (const Call& call : calls) n += call.what == what;
        return n;
    }
    // The pointer refers to an element of the queue, so copy what is needed from it before Answer
    // or a clear removes calls.
    const Call* Last(const std::string& what) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->what == what) return &*it;
        return nullptr;
    }

private:
    // With no fake alive the call is dropped and its callback never runs.
    static void Record(std::string what, engine::Dictionary args, GuildRequests::Callback callback) {
        if (current_) current_->calls.push_back({std::move(what), std::move(args), std::move(callback)});
    }
    // An absent text becomes a null value, which a test can tell apart from an empty text.
    static engine::Value Opt(const std::optional<std::string>& text) { return text ? engine::Value(*text) : engine::Value(); }
    // A member function, not a lambda of the table: the table is built while the class is still
    // incomplete, and only a member function's body may read its members then.
    static std::string SupportCode() { return current_ ? current_->supportCode : std::string(); }

    static inline FakeGuildServer* current_ = nullptr;
    const GuildRequests* previous_;

    // Static storage keeps the installed address valid for longer than a single fake lives.
    static constexpr GuildRequests kTable{
        .serverConfigured = [] { return true; },
        .supportCode = &FakeGuildServer::SupportCode,
        .create = [](std::optional<int>, const std::string& name, const std::string&,
                     const std::optional<std::string>& passcode, const std::optional<std::string>& region,
                     const std::string&, int, double, GuildRequests::Callback cb) {
            Record("create", {{"name", name}, {"passcode", Opt(passcode)}, {"region", Opt(region)}}, std::move(cb));
        },
        .configure = [](const std::string&, const std::optional<std::string>& passcode,
                        const std::optional<std::string>& region, const std::string&, int, double,
                        GuildRequests::Callback cb) {
            Record("configure", {{"passcode", Opt(passcode)}, {"region", Opt(region)}}, std::move(cb));
        },
        .join = [](const std::string& code, const std::string&, GuildRequests::Callback cb) {
            Record("join", {{"code", code}}, std::move(cb));
        },
        .myGuild = [](GuildRequests::Callback cb) { Record("myGuild", {}, std::move(cb)); },
        .search = [](const std::optional<std::string>& region, GuildRequests::Callback cb) {
            Record("search", {{"region", Opt(region)}}, std::move(cb));
        },
        .info = [](const std::string& code, GuildRequests::Callback cb) { Record("info", {{"code", code}}, std::move(cb)); },
        .kick = [](const std::string& code, GuildRequests::Callback cb) { Record("kick", {{"code", code}}, std::move(cb)); },
        .promote = [](const std::string& code, int from, int to, GuildRequests::Callback cb) {
            Record("promote", {{"code", code}, {"from", from}, {"to", to}}, std::move(cb));
        },
        .demote = [](const std::string& code, int from, int to, GuildRequests::Callback cb) {
            Record("demote", {{"code", code}, {"from", from}, {"to", to}}, std::move(cb));
        },
        .leave = [](GuildRequests::Callback cb) { Record("leave", {}, std::move(cb)); },
        .leaderboard = [](GuildRequests::Callback cb) { Record("leaderboard", {}, std::move(cb)); },
        .getChatMessages = [](int64_t lastSeen, GuildRequests::Callback cb) {
            Record("chatGet", {{"lastSeen", lastSeen}}, std::move(cb));
        },
        .postChatMessage = [](const std::string& message, int64_t lastSeen, GuildRequests::Callback cb) {
            Record("chatPost", {{"message", message}, {"lastSeen", lastSeen}}, std::move(cb));
        },
        .createRuneRequest = [](const std::string& rune, int amount, GuildRequests::Callback cb) {
            Record("runeCreate", {{"rune", rune}, {"amount", amount}}, std::move(cb));
        },
        .donateRunes = [](const std::string& id, const std::string& requester, int amount, const std::string& batch,
                          GuildRequests::Callback cb) {
            Record("donate", {{"id", id}, {"requester", requester}, {"amount", amount}, {"batch", batch}},
                   std::move(cb));
        },
        .getAllRuneRequests = [](GuildRequests::Callback cb) { Record("runeList", {}, std::move(cb)); },
        .getMyDonatedRunes = [](GuildRequests::Callback cb) { Record("myDonated", {}, std::move(cb)); },
    };
};

// Malformed text or a root that is not an object quietly gives an empty dictionary. A typing
// mistake in a test's JSON therefore shows up as missing fields and not as a parse failure.
inline engine::Dictionary Json(const std::string& text) {
    auto parsed = engine::Value::FromJson(text);
    return parsed && parsed.Value().IsDictionary() ? parsed.Value().AsDictionary() : engine::Dictionary{};
}

}  // namespace guildtest
