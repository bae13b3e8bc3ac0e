// The timed events as their rules read them: "GeneralizedEventsInfo" (when an event runs, for
// whom, with which energy), "GeneralizedEventsClient" (its chapters and stages) and
// "GeneralizedEventsEnergy" (what the energy's purchase gives and costs), on the host's clock.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVTime.h"
#include "src/rules/DocumentDesign.h"
#include "src/rules/GeneralizedEventStatus.h"

namespace {

using GeneralizedEvents::GeneralizedEventEnergyType;

constexpr std::string_view kEventsClient = "GeneralizedEventsClient";
constexpr std::string_view kEventsInfo = "GeneralizedEventsInfo";
constexpr std::string_view kEventsEnergy = "GeneralizedEventsEnergy";

constexpr std::string_view kUnlockLevel = "UnlockLevel";
constexpr std::string_view kPreviewDate = "EventPreviewDate";
constexpr std::string_view kStartDate = "EventStartDate";
constexpr std::string_view kEndDate = "EventEndDate";
constexpr std::string_view kEnergyType = "EventEnergyType";

constexpr std::string_view kChapterID = "ChapterID";
constexpr std::string_view kStages = "Stages";
constexpr std::string_view kStageID = "StageID";
constexpr std::string_view kEnergy = "Energy";
constexpr std::string_view kBonusStage = "BonusStage";
constexpr std::string_view kRewards = "Rewards";
constexpr std::string_view kFirstTimeRewards = "FirstTimeRewards";
constexpr std::string_view kLimitedRewards = "LimitedRewards";
constexpr std::string_view kLimitedAmount = "Amount";
constexpr std::string_view kLimitedMax = "Max";

constexpr std::string_view kDiamondRefreshAmount = "DiamondRefreshAmount";
constexpr std::string_view kDiamondRefreshCost = "DiamondRefreshCost";
constexpr std::string_view kDiamondRefreshMax = "DiamondRefreshMax";

/// The key in a granted item's data that marks a limited reward.
constexpr std::string_view kLimitedRewardDataKey = "limited_reward";

GeneralizedEvents::GeneralizedEventTimes TimesOf(const engine::Dictionary& settings) {
    const DateTimeOffset never = DateTimeOffset::MaxValue();
    return {ZVTime::ParseDateTimeOffset(kPreviewDate, settings, never),
            ZVTime::ParseDateTimeOffset(kStartDate, settings, never),
            ZVTime::ParseDateTimeOffset(kEndDate, settings, never),
            ZVTool::GetValueOrDefault<int>(kUnlockLevel, settings, 1)};
}

/// The name of the event's energy pool, which is its energy's item type; empty for a pool the
/// events do not know.
std::string PoolOf(const engine::Dictionary& settings) {
    const auto type = ZVTool::GetValueOrDefault(kEnergyType, settings, GeneralizedEventEnergyType::None);
    if (type != GeneralizedEventEnergyType::legendary_hero_event_energy &&
        type != GeneralizedEventEnergyType::holiday_event_energy)
        return {};
    return ZVTool::GetEnumString(type);
}

/// One limited entry of a stage: the reward object of one battle's share, and the most it gives.
struct LimitedEntry {
    engine::Dictionary reward;
    int max = 0;
};

/// The amount and the most of a limited object ({"Amount", "Max"}), when both reach 1.
std::optional<std::pair<int, int>> LimitedAmounts(const engine::Value& value) {
    const auto* limited = value.TryGet<engine::Dictionary>();
    if (!limited) return std::nullopt;
    const int amount = ZVTool::GetValueOrDefault<int32_t>(kLimitedAmount, *limited, 0);
    const int max = ZVTool::GetValueOrDefault<int32_t>(kLimitedMax, *limited, 0);
    if (amount < 1 || max < 1) return std::nullopt;
    return std::pair{amount, max};
}

}  // namespace

std::optional<DocumentDesign::EventDocument> DocumentDesign::EventDocumentOf(std::string_view eventID) const {
    if (eventID.empty()) return std::nullopt;
    const engine::Value* settings = Object(kEventsInfo).Find(eventID);
    const engine::Value* chapters = Object(kEventsClient).Find(eventID);
    EventDocument event{settings ? settings->TryGet<engine::Dictionary>() : nullptr,
                        chapters ? chapters->TryGet<engine::List>() : nullptr};
    if (!event.settings || !event.chapters) return std::nullopt;
    // An event whose chapters do not read is left out whole.
    for (const engine::Value& chapter : *event.chapters) {
        const auto* fields = chapter.TryGet<engine::Dictionary>();
        const engine::Value* stages = fields && fields->Contains(kChapterID) ? fields->Find(kStages) : nullptr;
        if (!stages || !stages->IsList()) return std::nullopt;
    }
    return event;
}

std::optional<RuleDesign::EventEnergyOffer> DocumentDesign::EventEnergy(std::string_view eventID) const {
    const std::optional<EventDocument> event = EventDocumentOf(eventID);
    if (!event || TimesOf(*event->settings).StatusAt(At(), 0).TimeStatus !=
                      GeneralizedEvents::GeneralizedEventStatus::Started)
        return std::nullopt;
    std::string pool = PoolOf(*event->settings);
    if (pool.empty()) return std::nullopt;
    // A pool the energy document leaves out sells its energy for nothing.
    const engine::Value* purchaseValue = Object(kEventsEnergy).Find(pool);
    const auto* purchase = purchaseValue ? purchaseValue->TryGet<engine::Dictionary>() : nullptr;
    const engine::Dictionary& fields = purchase ? *purchase : empty_;
    return EventEnergyOffer{std::move(pool), ZVTool::GetValueOrDefault<int>(kDiamondRefreshAmount, fields, 0),
                            ZVTool::GetValueOrDefault<int>(kDiamondRefreshCost, fields, 0),
                            ZVTool::GetValueOrDefault<int>(kDiamondRefreshMax, fields, 0)};
}

std::optional<RuleDesign::EventStageDesign> DocumentDesign::EventStage(std::string_view eventID, int chapter, int stage,
                                                                       int playerLevel) const {
    const std::optional<EventDocument> event = EventDocumentOf(eventID);
    if (!event || chapter < 0 || size_t(chapter) >= event->chapters->size()) return std::nullopt;
    const engine::Dictionary& chapterObject = (*event->chapters)[size_t(chapter)].AsDictionary();
    const engine::List& stages = chapterObject.Find(kStages)->AsList();
    if (stage < 0 || size_t(stage) >= stages.size()) return std::nullopt;
    const auto* stageObject = stages[size_t(stage)].TryGet<engine::Dictionary>();
    const engine::Dictionary& fields = stageObject ? *stageObject : empty_;

    EventStageDesign design;
    design.chapterID = ZVTool::GetValueOrDefault<std::string>(kChapterID, chapterObject, "");
    design.stageID = ZVTool::GetValueOrDefault<std::string>(kStageID, fields, "");
    design.energyType = PoolOf(*event->settings);
    design.playable = TimesOf(*event->settings).StatusAt(At(), playerLevel).IsPlayable();
    design.bonus = ZVTool::GetValueOrDefault<bool>(kBonusStage, fields, false);
    design.energy = ZVTool::GetValueOrDefault<int>(kEnergy, fields, 0);
    design.farmRewards = RewardsUnder(fields, kRewards);
    engine::List firstWin = design.farmRewards;
    for (engine::Value& item : RewardsUnder(fields, kFirstTimeRewards)) firstWin.push_back(std::move(item));
    design.firstWinRewards = Combined(firstWin);

    const engine::Value* limitedValue = fields.Find(kLimitedRewards);
    const auto* limitedObject = limitedValue ? limitedValue->TryGet<engine::Dictionary>() : nullptr;
    if (!limitedObject) return design;
    design.limitedEntry = *limitedObject;
    // Each limited entry as the plain reward of one battle's share: a kind that names its items
    // by id holds one limited object per id, another kind one limited object. The design's
    // limited reward is the first of them in the order the rewards are listed.
    std::vector<LimitedEntry> entries;
    engine::Dictionary shares;
    for (const auto& [key, value] : *limitedObject) {
        if (!value.IsDictionary()) continue;
        // A kind that names its items by id gives an item for an id's count; another kind none.
        const bool byId = !RewardItems(engine::Dictionary{{key, engine::Dictionary{{"id", 1}}}}).empty();
        if (!byId) {
            if (const auto amounts = LimitedAmounts(value)) {
                entries.push_back({engine::Dictionary{{key, amounts->first}}, amounts->second});
                shares.Set(key, amounts->first);
            }
            continue;
        }
        const auto* ids = value.TryGet<engine::Dictionary>();
        if (!ids) continue;
        engine::Dictionary idShares;
        for (const auto& [id, limited] : *ids)
            if (const auto amounts = LimitedAmounts(limited)) {
                entries.push_back({engine::Dictionary{{key, engine::Dictionary{{id, amounts->first}}}}, amounts->second});
                idShares.Set(id, amounts->first);
            }
        if (!idShares.Empty()) shares.Set(key, std::move(idShares));
    }
    const engine::List listed = RewardItems(shares);
    if (listed.empty()) return design;
    for (const LimitedEntry& entry : entries) {
        const engine::List single = RewardItems(entry.reward);
        if (single.empty() || !(single.front() == listed.front())) continue;
        engine::Dictionary item = single.front().AsDictionary();
        item.Set("data", engine::Dictionary{{std::string(kLimitedRewardDataKey), true}});
        design.limitedReward = std::move(item);
        design.limitedMax = entry.max;
        break;
    }
    return design;
}

std::vector<std::vector<bool>> DocumentDesign::EventLayout(std::string_view eventID) const {
    std::vector<std::vector<bool>> layout;
    const std::optional<EventDocument> event = EventDocumentOf(eventID);
    if (!event) return layout;
    for (const engine::Value& chapter : *event->chapters) {
        std::vector<bool>& bonus = layout.emplace_back();
        for (const engine::Value& stage : chapter.AsDictionary().Find(kStages)->AsList()) {
            const auto* fields = stage.TryGet<engine::Dictionary>();
            bonus.push_back(fields && ZVTool::GetValueOrDefault<bool>(kBonusStage, *fields, false));
        }
    }
    return layout;
}
