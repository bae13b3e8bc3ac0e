// The battle pass's and the inbox's sections of the state.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/rules/PlayerState.h"
#include "src/rules/SeasonSyncTags.h"

namespace {

using Tags = SeasonSyncTags;

// Reads a stored tier list into the ascending form the ladder promises. Elements that do not
// convert to a number and negative ones are dropped, and so are repeats: 3, 1, 3, -2 gives 1, 3.
std::vector<int> Tiers(const engine::Dictionary* status, std::string_view key) {
    std::vector<int> tiers;
    for (const engine::Value& value : ZVTool::GetValueOrEmpty<engine::List>(key, status)) {
        int tier = -1;
        if (ZVTool::TryConvert(value, tier) && tier >= 0) tiers.push_back(tier);
    }
    // The sort has to come first, because std::unique only removes equal neighbours.
    std::sort(tiers.begin(), tiers.end());
    tiers.erase(std::unique(tiers.begin(), tiers.end()), tiers.end());
    return tiers;
}

// Keeps the order and content it is given; unlike Tiers it neither sorts nor filters.
engine::List TierList(const std::vector<int>& tiers) {
    engine::List list;
    for (int tier : tiers) list.emplace_back(tier);
    return list;
}

}  // namespace

std::optional<PlayerState::SeasonLadder> PlayerState::Season() const {
    const auto* rewards = ZVTool::GetInPlace<engine::Dictionary>(Tags::SeasonalRewards, syncData_);
    if (!rewards) return std::nullopt;
    SeasonLadder ladder;
    ladder.active = ZVTool::GetValueOrDefault<bool>(Tags::BattlePass, rewards, false);
    ladder.trackID = ZVTool::GetValueOrEmpty<std::string>(Tags::TrackID, rewards);
    ladder.featuredHero = ZVTool::GetValueOrEmpty<std::string>(Tags::FeaturedHero, rewards);
    // The track id decides whether there is a season at all: a section without one counts as none,
    // whatever else it holds.
    if (ladder.trackID.empty()) return std::nullopt;
    const auto* status = ZVTool::GetInPlace<engine::Dictionary>(Tags::TiersStatus, *rewards);
    // A negative stored tier reads as 0.
    ladder.tier = std::max(0, ZVTool::GetValueOrDefault<int>(Tags::CurrentTier, status, 0));
    ladder.unclaimedFree = Tiers(status, Tags::UnclaimedFree);
    ladder.unclaimedPremium = Tiers(status, Tags::UnclaimedPremium);
    return ladder;
}

// Only the tier and the two unclaimed lists are taken from the ladder. Changes to its active flag,
// track id or featured hero do not reach the section, which keeps the stored ones.
engine::Dictionary PlayerState::SeasonalRewardsWith(const SeasonLadder& ladder) const {
    const auto* rewards = ZVTool::GetInPlace<engine::Dictionary>(Tags::SeasonalRewards, syncData_);
    engine::Dictionary next = rewards ? *rewards : engine::Dictionary{};
    // The status object is built anew from these three keys and replaces the stored one whole.
    next.Set(Tags::TiersStatus, engine::Dictionary{{std::string(Tags::CurrentTier), ladder.tier},
                                                   {std::string(Tags::UnclaimedFree), TierList(ladder.unclaimedFree)},
                                                   {std::string(Tags::UnclaimedPremium), TierList(ladder.unclaimedPremium)}});
    return next;
}

engine::List PlayerState::InboxMessages() const {
    const auto* inbox = ZVTool::GetInPlace<engine::Dictionary>(InboxSyncTags::Inbox, syncData_);
    return ZVTool::GetValueOrEmpty<engine::List>(InboxSyncTags::Messages, inbox);
}

engine::Dictionary PlayerState::InboxCollected(std::string_view messageID) const {
    // This list is a copy, so flagging messages in place below changes the returned section and
    // not the state.
    engine::List messages = InboxMessages();
    // The loop does not stop at a match, so every message with this id is flagged; an unknown id
    // leaves the list as it was.
    for (engine::Value& element : messages)
        if (auto* message = element.TryGet<engine::Dictionary>();
            message && ZVTool::GetValueOrEmpty<std::string>(InboxSyncTags::ID, message) == messageID)
            message->Set(InboxSyncTags::Collected, true);
    return engine::Dictionary{{std::string(InboxSyncTags::Messages), std::move(messages)}};
}
