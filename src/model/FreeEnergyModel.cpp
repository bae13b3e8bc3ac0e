/*
 * Tracks when each of the three energy pools can next be collected for nothing, and runs the
 * collection. Server data comes in through Sync or through the reply to CollectFreeEnergy; both
 * paths lead to ParseServerData, which sets the next time and the collected amount and then raises
 * the update event. The request goes out through the virtual CallFreeEnergyEndpoint, so the pools
 * share one reply handling. FreeCollection::ApplyReply holds the reply step that the free time
 * stones use too.
 */
#include "src/model/FreeEnergyModel.h"

#include <algorithm>

#include "src/model/ModelRequests.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/EnergyBoostController.h"
#include "src/model/FreeTimeStoneModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/ModelPanels.h"

namespace {

/// The alert title of a failed collection.
constexpr std::string_view kCollectFailedTitle = "Could not collect free energy";

}  // namespace

std::vector<Item> FreeCollection::Reversed(std::vector<Item> items) {
    std::reverse(items.begin(), items.end());
    return items;
}

// The list is assigned, not appended to, so it holds one collection's grants at a time. A success
// without data, or without a live InventoryResponseHandler, leaves it unchanged.
void FreeCollection::ApplyReply(const ServerResponse& reply, std::vector<Item>& rewardsList,
                                std::string_view failureTitle) {
    if (!reply.IsSuccess()) {
        ZVDebug::LogWarning(std::string(failureTitle) + ": " + reply.ErrorCode().ToString());
        ModelPanels::OpenAlert({.title = std::string(failureTitle), .makePanelNotExitable = true});
        return;
    }
    InventoryResponseHandler* router = InventoryResponseHandler::instance();
    if (!router || !reply.Data()) return;
    rewardsList = router->Process(*reply.Data(), ZVConst::SERVER_TRANSACTION, false).rewardList;
}

// ---- FreeEnergyInfo ----

TimeSpan FreeEnergyInfo::TimeTilNextEnergy() const { return nextFreeEnergyTime_ - ZVTime::CurrentTimeUTC(); }

// The comparison is strict: at exactly the next time, TimeTilNextEnergy is zero and this is still
// false.
bool FreeEnergyInfo::CanCollect() const { return nextFreeEnergyTime_ < ZVTime::CurrentTimeUTC(); }

void FreeEnergyInfo::ParseServerData(const engine::Dictionary& data) {
    const auto freeEnergy = ZVTool::GetValueOrEmpty<engine::Dictionary>(FREE_ENERGY_TAG(), data);
    dailyCollectedEnergy_ = ZVTool::GetValueOrDefault<int>(COLLECTED_ENERGY_SERVER_TAG(), freeEnergy, 0);
    nextFreeEnergyTime_ =
        ZVTime::ParseDateTimeOffset(NEXT_ENERGY_TIME_SERVER_TAG(), freeEnergy, DateTimeOffset::MaxValue());
    FreeEnergyUpdatedDelegate.Invoke(TimeTilNextEnergy());
}

void FreeEnergyInfo::CollectFreeEnergy(FreeCollectionCallback onComplete) {
    // The screen stays blocked and dimmed until the reply, whatever it brings.
    const int blocker = ScreenBlocker::Add(0, true);
    CallFreeEnergyEndpoint([this, blocker, alive = std::weak_ptr<bool>(lifeToken_),
                            onComplete = std::move(onComplete)](const ServerResponse& reply) {
        // Comes before the life check, because a reply to a record that is gone must still unblock
        // the screen. The weak token does not keep the record alive; it only tells whether this
        // may still be used.
        ScreenBlocker::Remove(blocker);
        if (!alive.expired()) OnCollectReply(reply, onComplete);
    });
}

void FreeEnergyInfo::OnCollectReply(const ServerResponse& reply, const FreeCollectionCallback& onComplete) {
    // Runs before ParseServerData, so a listener of the update event already finds the new
    // RewardsList.
    PotentialEnergyRewards granted = ProcessRewardListWithPotentialEnergy(reply);
    std::optional<std::vector<Item>> rewards;
    if (reply.IsSuccess()) {
        rewards = std::move(granted.RewardList);
        // A success without data parses as an empty object: amount 0 and the maximum date, so not
        // collectable until a later parse brings a time.
        ParseServerData(reply.Data() ? *reply.Data() : engine::Dictionary());
    }
    if (onComplete) onComplete(reply.ErrorCode(), rewards);
}

PotentialEnergyRewards FreeEnergyInfo::ProcessRewardListWithPotentialEnergy(const ServerResponse& reply) {
    FreeCollection::ApplyReply(reply, rewardsList_, kCollectFailedTitle);
    // After a failure this still returns the earlier grants; OnCollectReply does not pass them on.
    return PotentialEnergyRewards(rewardsList_, {});
}

void FreeEnergyInfo::CallFreeEnergyEndpoint(ServerResponseCallback callback) {
    ModelRequests::Get().collectFreeEnergy(std::move(callback), "");
}

void LegendaryHeroEventFreeEnergyInfo::CallFreeEnergyEndpoint(ServerResponseCallback callback) {
    ModelRequests::Get().collectEventFreeEnergy(
        std::move(callback), EnergyBoostController::StartedEventID(ItemType::LegendaryHeroEventEnergy));
}

void HolidayEventFreeEnergyInfo::CallFreeEnergyEndpoint(ServerResponseCallback callback) {
    ModelRequests::Get().collectEventFreeEnergy(
        std::move(callback), EnergyBoostController::StartedEventID(ItemType::HolidayEventEnergy));
}

// ---- FreeEnergyModel ----

FreeEnergyModel::FreeEnergyModel()
    : energyBoosts_(std::make_unique<EnergyBoostController>()), freeTimeStones_(std::make_unique<FreeTimeStoneModel>()) {}
// Defined here because destroying the unique_ptr needs the full FreeTimeStoneModel, which the
// header only declares.
FreeEnergyModel::~FreeEnergyModel() = default;

void FreeEnergyModel::Sync(const engine::Dictionary& serverData) {
    // Without this check, a sync lacking the object would reset the records to 0 and the maximum
    // date.
    if (!serverData.Contains(FREE_ENERGY_TAG)) return;
    for (FreeEnergyInfo* info : {&freeEnergyInfo_, static_cast<FreeEnergyInfo*>(&legendaryHeroEventFreeEnergyInfo_),
                                 static_cast<FreeEnergyInfo*>(&holidayEventFreeEnergyInfo_)})
        info->ParseServerData(serverData);
}
