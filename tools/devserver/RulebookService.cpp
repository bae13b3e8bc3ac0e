/*
 * Turns HTTP requests into rulebook answers for a logged-in player. Register puts the rules on the
 * router with one shared handler, and Answer finds the rule again by verb and path, runs it on the
 * caught-up state, and on success adds the sync sections, stores the new state and then reports
 * the gained quest points.
 */
#include "tools/devserver/RulebookService.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "src/foundation/SyncTags.h"
#include "src/rules/EnergyCatchUp.h"
#include "src/rules/Rulebook.h"

namespace devserver {

namespace {

std::optional<HttpVerb> VerbOf(const std::string& method) {
    // Register names methods from the same kind of table, so a routed name maps back here; a verb
    // missing from this list gets a 404 even when a rule uses it.
    for (HttpVerb verb : {HttpVerb::GET, HttpVerb::POST, HttpVerb::PUT, HttpVerb::DELETE})
        if (const std::string* name = ZvEnumTableOf(verb).NameOf(int64_t(verb)); name && *name == method) return verb;
    return std::nullopt;
}

}  // namespace

void RulebookService::Register(Router& router) {
    for (const Rule& rule : Rulebook::Rules()) {
        const std::string* method = ZvEnumTableOf(rule.method).NameOf(int64_t(rule.method));
        if (!method) continue;
        router.Add(*method, std::string(rule.pattern), Router::Access::PlayerElseNotServed,
                   [this](Request& request) { return Answer(request); });
    }
}

Reply RulebookService::Answer(Request& request) {
    const std::optional<HttpVerb> verb = VerbOf(request.method);
    if (!verb) return Reply::Error(404, 404, "No rule answers " + request.method + " " + request.path);
    // The energy refills with time: every answer reads the pools as they stand now. (A refusal
    // keeps nothing; the next answer catches the same pools up from the same starts.)
    const PlayerState now = EnergyCatchUp::CaughtUp(states_.Of(*request.player), design_);
    std::optional<RuleAnswer> answer = Rulebook::Answer(now, design_, *verb, request.path, &request.body);
    if (!answer) return Reply::Error(404, 404, "No rule answers " + request.method + " " + request.path);
    Reply reply{answer->reply.status, std::move(answer->reply.data)};
    if (reply.status >= 400) return reply;
    if (!answer->reply.replaced.Empty()) {
        engine::Value* sync = reply.body.Find(GeneralSyncTags::SyncData);
        if (!sync || !sync->IsDictionary()) sync = &reply.body.Set(GeneralSyncTags::SyncData, engine::Dictionary{});
        const std::vector<std::string_view>& applied = PlayerState::TransactionSections();
        // A section already present under the sync key wins over the replaced one.
        for (const auto& [key, section] : answer->reply.replaced)
            if (!sync->AsDictionary().Contains(key) && std::find(applied.begin(), applied.end(), key) == applied.end())
                sync->AsDictionary().Set(key, section);
    }
    // Taken before Put moves the new state out. Going from 40 points to 55 reports 15; a fall or
    // no change reports nothing.
    const int64_t questPoints = answer->state.PlayerCount(ItemTypeServerTags::QuestPoints) -
                                now.PlayerCount(ItemTypeServerTags::QuestPoints);
    states_.Put(*request.player, std::move(answer->state));
    // Capped before the cast, as a larger gain would not fit the callback's int.
    if (questPoints > 0 && questPointsEarned_)
        questPointsEarned_(*request.player, int(std::min<int64_t>(questPoints, std::numeric_limits<int>::max())));
    return reply;
}

}  // namespace devserver
