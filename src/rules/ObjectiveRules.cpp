// An objective's claim: the design's reward of a daily or progression objective, once (a daily
// one once a day), with the level-up the reward's xp reaches. What the state can show (the
// player's level, the campaign's stars and stages won) must show the objective complete; the
// progress of the rest is counted by the game and the claim takes its word, no more than once.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/rules/BattleGrants.h"
#include "src/rules/CampaignSync.h"
#include "src/rules/PlayerSections.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;

constexpr std::string_view kObjectiveID = "objective_id";
constexpr std::string_view kProgression = "progression";
constexpr std::string_view kDaily = "daily";
constexpr std::string_view kDailyDay = "daily_day";  ///< when the daily list claimed was begun

/// The stars of every won campaign stage and the count of those stages.
std::pair<int, int> CampaignStarsAndStages(const PlayerState& state) {
    int stars = 0, stages = 0;
    for (const auto& [area, lists] : state.Section(CampaignSyncTags::CampaignProgression)) {
        const auto* byList = lists.TryGet<engine::Dictionary>();
        if (!byList) continue;
        for (const auto& [difficulty, list] : *byList) {
            const auto* entry = list.TryGet<engine::Dictionary>();
            for (const engine::Value& won : ZVTool::GetValueOrEmpty<engine::List>(CampaignSyncTags::CompletedStages, entry)) {
                const int got = ZVTool::GetValueOrDefault<int>(CampaignSyncTags::StarsReceived, won.TryGet<engine::Dictionary>(), 0);
                stars += got;
                if (got > 0) ++stages;
            }
        }
    }
    return {stars, stages};
}

/// Whether the state shows the objective short of its requirement; false for a requirement
/// the state does not hold the progress of.
bool ShortByTheState(const PlayerState& state, const RuleDesign::ObjectiveDesign& objective) {
    const auto [stars, stages] = CampaignStarsAndStages(state);
    if (objective.requirementType == "LevelUpPlayer") return state.PlayerLevel() < objective.requirementAmount;
    if (objective.requirementType == "StarCount") return stars < objective.requirementAmount;
    if (objective.requirementType == "CompleteStages") return stages < objective.requirementAmount;
    return false;
}

RuleReply Claim(const RuleCall& call) {
    const std::string& list = call.arguments[0];
    const bool daily = list == kDaily;
    if (!daily && list != kProgression) return Invalid("ObjectiveNotFound");
    const std::string id = ZVTool::GetValueOrEmpty<std::string>(kObjectiveID, call.body);
    const std::optional<RuleDesign::ObjectiveDesign> objective = call.design.Objective(daily, id);
    if (id.empty() || !objective) return Invalid("ObjectiveNotFound");

    engine::Dictionary claimed = call.state.Section(PlayerSections::ObjectivesClaimed);
    // A new day's daily list starts with none claimed.
    if (daily && !call.design.IsToday(ZVTool::GetValueOrEmpty<std::string>(kDailyDay, claimed))) {
        claimed.Set(kDaily, engine::List{});
        claimed.Set(kDailyDay, call.design.Now());
    }
    engine::List ids = ZVTool::GetValueOrEmpty<engine::List>(daily ? kDaily : kProgression, claimed);
    for (const engine::Value& done : ids)
        if (const auto* text = done.TryGet<std::string>(); text && *text == id) return Invalid("ObjectiveAlreadyClaimed");
    if (ShortByTheState(call.state, *objective)) return Invalid("ObjectiveNotComplete");

    ids.emplace_back(id);
    claimed.Set(daily ? kDaily : kProgression, std::move(ids));
    const int playerXp = BattleGrants::PlayerXpOf(objective->rewards);
    RuleReply reply = BattleGrants::Reply(call.state, call.design, objective->rewards, {}, playerXp);
    reply.replaced.Set(PlayerSections::ObjectivesClaimed, std::move(claimed));
    return reply;
}

}  // namespace

std::vector<Rule> ObjectiveRules() { return {{HttpVerb::POST, "/objectives/{}/claim", &Claim}}; }

}  // namespace RuleSets
