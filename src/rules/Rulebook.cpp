/*
 * Joins the rule lists into one table, finds the rule for a call and turns its reply into a new
 * state. Answer drives the path: Find picks the rule, the rule builds a reply, and the state then
 * takes the reply's transaction, its replaced sections and the day's tally, in that order. The
 * input state is never modified; each step yields a new one, so an early return can hand back the
 * original. The remaining functions build the replies and transaction lists that rules return.
 */
#include "src/rules/Rulebook.h"

#include "engine/core/Log.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/DailyTally.h"
#include "src/rules/PlayerSections.h"
#include "src/rules/RulePath.h"
#include "src/rules/RuleSets.h"

namespace Rulebook {

namespace {

std::vector<Rule> Joined() {
    std::vector<Rule> rules;
    // The order here is the matching order: Find stops at the first hit, so where two patterns fit
    // the same path and method, the set named earlier wins.
    for (std::vector<Rule> (*set)() :
         {&RuleSets::HeroRules, &RuleSets::TeamUpgradeRules, &RuleSets::CampaignRules, &RuleSets::DungeonRules,
          &RuleSets::RuneRules,
          &RuleSets::PlayerRules,
          &RuleSets::BattlePassRules, &RuleSets::InboxRules,
          &RuleSets::AutoBattleRules, &RuleSets::DailyLoginRules, &RuleSets::EventRules,
          &RuleSets::StoreRules, &RuleSets::CampaignBattleRules,
          &RuleSets::GauntletRules,
          &RuleSets::HeroUpgradeRules, &RuleSets::ProfileRules,
          &RuleSets::DungeonBattleRules, &RuleSets::ObjectiveRules}) {
        std::vector<Rule> more = set();
        rules.insert(rules.end(), more.begin(), more.end());
    }
    return rules;
}

}  // namespace

const std::vector<Rule>& Rules() {
    // Built on the first call and kept until the program ends, so the rule pointers Find takes
    // from this table stay valid.
    static const std::vector<Rule> rules = Joined();  // a constant table, the same for every run
    return rules;
}

std::optional<std::pair<const Rule*, std::vector<std::string>>> Find(const std::vector<Rule>& rules, HttpVerb method,
                                                                    std::string_view path) {
    for (const Rule& rule : rules) {
        if (rule.method != method) continue;
        // The pointer refers into the caller's vector, which must outlive the result and not be
        // resized meanwhile.
        if (auto arguments = RulePath::Match(rule.pattern, path)) return std::pair{&rule, std::move(*arguments)};
    }
    return std::nullopt;
}

std::optional<RuleAnswer> Answer(const PlayerState& state, const RuleDesign& design, HttpVerb method,
                                 std::string_view path, const engine::Dictionary* body) {
    auto found = Find(Rules(), method, path);
    if (!found) return std::nullopt;
    RuleReply reply = found->first->answer(RuleCall{state, design, std::move(found->second), body});
    // Any status but 200 counts as a refusal here, so a rule that answered 201 would have its
    // transaction and replaced sections ignored.
    if (reply.status != 200) return RuleAnswer{std::move(reply), state};
    engine::Result<PlayerState> next = state.Applied(reply.data);
    if (!next) {
        engine::Log::Error("[Rulebook] " + std::string(path) + ": " + next.Error() + "; the call is refused");
        return RuleAnswer{Refusal(500, ZVConst::ERROR_CODE_DATABASE_FAILED_COMMIT, "StateRejected"), state};
    }
    // Replaced sections go in after the transaction, so a rule that names a section must give its
    // complete final value.
    PlayerState after = next.Value().Replaced(reply.replaced);
    // The tally gets the states before and after the call, so it must run once both earlier
    // changes are in.
    if (std::optional<engine::Dictionary> tally = DailyTally::Counted(state, after, design, reply.counted)) {
        // The tally is copied into the state first, because the next line moves it into the reply.
        after = after.Replaced(engine::Dictionary{{std::string(PlayerSections::DailyObjectivesProgress), *tally}});
        reply.data.Set(PlayerSections::DailyObjectivesProgress, std::move(*tally));
    }
    return RuleAnswer{std::move(reply), std::move(after)};
}

RuleReply Success(engine::Dictionary data) { return RuleReply{200, std::move(data)}; }

RuleReply Refusal(int status, int identifier, std::string_view name) {
    return RuleReply{status,
                     engine::Dictionary{{"_error", engine::Dictionary{{"identifier", identifier}, {"name", name}}}}};
}

RuleReply Invalid(std::string_view name) { return Refusal(400, 400, name); }

engine::Dictionary ServerItem(std::string_view itemType, int amount, std::optional<engine::Dictionary> modelObject) {
    return engine::Dictionary{{std::string(ZVConst::SERVER_AMOUNT), amount},
                              {"item_type", itemType},
                              {std::string(ZVConst::SERVER_MODEL_OBJECT),
                               modelObject ? engine::Value(std::move(*modelObject)) : engine::Value()}};
}

engine::Dictionary Transaction(engine::List reward, engine::List consumed) {
    return engine::Dictionary{
        {std::string(ZVConst::SERVER_TRANSACTION),
         engine::Dictionary{{std::string(ZVConst::SERVER_REWARD), std::move(reward)},
                            {std::string(ZVConst::SERVER_CONSUMED), std::move(consumed)}}}};
}

std::optional<engine::List> Charge(const PlayerState& state, std::string_view itemType, int price) {
    // A balance equal to the price is enough: 300 held pays 300, while 299 gives nothing.
    if (price < 0 || state.Balance(itemType) < price) return std::nullopt;
    engine::List consumed;
    // A free charge returns an empty list, not nullopt, so callers must test the optional and not
    // whether the list is empty.
    if (price > 0) consumed.push_back(ServerItem(itemType, price, std::nullopt));
    return consumed;
}

}  // namespace Rulebook
