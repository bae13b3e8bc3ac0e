// An objective's claim: the design's reward of a daily or progression objective, once (a daily
// one once a day, and one of each requirement a day, as the game lists them), after the one it
// follows. What the state shows must show the objective complete: the player's level, quest
// points, the campaign's stars and stages won, and the day's counts (DailyTally). The trait
// objectives count kills made inside battles, which only the game sees: their claim takes its
// word, once.

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/rules/BattleGrants.h"
#include "src/rules/DailyTally.h"
#include "src/rules/PlayerSections.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;

constexpr std::string_view kObjectiveID = "objective_id";
constexpr std::string_view kProgression = PlayerSections::ClaimedProgression;
constexpr std::string_view kDaily = PlayerSections::ClaimedDaily;
constexpr std::string_view kDailyDay = PlayerSections::ClaimedDailyDay;  ///< when the daily list claimed was begun

/// The area an area objective names ("2-9": area 2), or none.
std::optional<int> AreaOf(std::string_view objectiveID, std::string_view requirementID) {
    if (objectiveID.find("Area") == std::string_view::npos) return std::nullopt;
    const size_t hyphen = requirementID.find('-');
    int area = -1;
    const std::string_view digits = requirementID.substr(0, hyphen);
    if (hyphen == std::string_view::npos || digits.empty() ||
        std::from_chars(digits.data(), digits.data() + digits.size(), area).ptr != digits.data() + digits.size() ||
        area < 0)
        return std::nullopt;
    return area;
}

/// Whether the state shows the objective short of its requirement; false for a requirement
/// whose progress only the game sees (a trait's kills).
bool ShortByTheState(const RuleCall& call, bool daily, std::string_view id,
                     const RuleDesign::ObjectiveDesign& objective) {
    const PlayerState& state = call.state;
    const std::string& type = objective.requirementType;
    const int amount = objective.requirementAmount;
    if (daily) return DailyTally::Today(state, call.design, type) < amount;
    if (type == "LevelUpPlayer") return state.PlayerLevel() < amount;
    if (type == "QuestPoints") return state.PlayerCount(ItemTypeServerTags::QuestPoints) < amount;
    if (type == "StarCount") return state.CampaignStarsAndStagesWon().first < amount;
    if (type == "CompleteStages") return state.CampaignStarsAndStagesWon().second < amount;
    if (type == "CompleteStage") {
        const std::optional<int> area = AreaOf(id, objective.requirementID);
        return !area || state.CampaignStarsAndStagesWon(area).second < amount;
    }
    return false;
}

bool Holds(const engine::List& ids, std::string_view id) {
    return std::any_of(ids.begin(), ids.end(), [id](const engine::Value& held) {
        const auto* text = held.TryGet<std::string>();
        return text && *text == id;
    });
}

/// Whether a daily objective of the same requirement was claimed today: the game lists one of
/// each a day.
bool RequirementClaimedToday(const RuleCall& call, const engine::List& claimedToday, std::string_view type) {
    return std::any_of(claimedToday.begin(), claimedToday.end(), [&](const engine::Value& held) {
        const auto* text = held.TryGet<std::string>();
        const std::optional<RuleDesign::ObjectiveDesign> other = text ? call.design.Objective(true, *text) : std::nullopt;
        return other && other->requirementType == type;
    });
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
    if (Holds(ids, id) || (daily && RequirementClaimedToday(call, ids, objective->requirementType)))
        return Invalid("ObjectiveAlreadyClaimed");
    if (!objective->prerequisiteID.empty() && !Holds(ids, objective->prerequisiteID))
        return Invalid("ObjectiveNotComplete");
    if (ShortByTheState(call, daily, id, *objective)) return Invalid("ObjectiveNotComplete");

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
