#pragma once
// The free energy of the three energy pools: once per waiting period (offered after an
// advertisement and by the free-energy widget) a pool's energy can be collected for nothing.
// The server decides when and how much: each sync that carries "free_energy", and each
// collection's reply, brings the next collectable time and today's collected amount of each
// pool. Nothing of it is saved; it is known again from the first sync of the run.
//
// The three records exist from the model's creation, not collectable (next time the maximum
// date), so the widget and the boost panels always have one to bind to.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/Singleton.h"
#include "src/model/EnergyBoostController.h"
#include "src/model/Item.h"

// The steps that the free energy and the free time stones share.
namespace FreeCollection {
/// The items in reverse order: the reward records show the newest grant first.
std::vector<Item> Reversed(std::vector<Item> items);
/// The grants of a collection reply: on success its "transaction" is applied to the
/// inventories and its granted items replace `rewardsList`; a failed reply keeps the stored
/// list, logs "<failureTitle>: <error>" and opens an alert titled `failureTitle` (no text,
/// not closed by the back key).
void ApplyReply(const ServerResponse& reply, std::vector<Item>& rewardsList, std::string_view failureTitle);
}  // namespace FreeCollection

/// The grants of a free collection, newest first; the second list is always empty.
struct PotentialEnergyRewards {
    std::vector<Item> RewardList;
    std::vector<Item> EnergyRewardList;

    /// Reverses its own copies: the model's list keeps the reply's order.
    PotentialEnergyRewards(std::vector<Item> rewards, std::vector<Item> energyRewards)
        : RewardList(FreeCollection::Reversed(std::move(rewards))),
          EnergyRewardList(FreeCollection::Reversed(std::move(energyRewards))) {}
};

/// What a free collection hands its caller: the reply's error code and the granted items,
/// or nothing when the collection failed.
using FreeCollectionCallback =
    std::function<void(const ZVErrorCode& errorCode, const std::optional<std::vector<Item>>& rewards)>;

/// The free-energy state of the normal pool; the event pools' records derive from it and
/// differ only in their server keys and endpoint.
class FreeEnergyInfo {
public:
    FreeEnergyInfo() = default;
    FreeEnergyInfo(const FreeEnergyInfo&) = delete;
    FreeEnergyInfo& operator=(const FreeEnergyInfo&) = delete;
    virtual ~FreeEnergyInfo() = default;

    /// Raised after every parse of server data with TimeTilNextEnergy.
    engine::Event<TimeSpan> FreeEnergyUpdatedDelegate;

    // ---- the record's server keys ----
    /// The next collectable time inside the "free_energy" object.
    virtual std::string_view NEXT_ENERGY_TIME_SERVER_TAG() const { return "next_free_energy"; }
    /// Today's collected energy inside the "free_energy" object.
    virtual std::string_view COLLECTED_ENERGY_SERVER_TAG() const { return "available"; }
    /// The object of the sync data and replies that holds the two keys.
    virtual std::string_view FREE_ENERGY_TAG() const { return "free_energy"; }

    int DailyCollectedEnergy() const { return dailyCollectedEnergy_; }
    /// The grants of the last successful collection, in the reply's order.
    const std::vector<Item>& RewardsList() const { return rewardsList_; }
    const DateTimeOffset& NextFreeEnergyTime() const { return nextFreeEnergyTime_; }
    /// NextFreeEnergyTime less the server-corrected now; negative once due.
    TimeSpan TimeTilNextEnergy() const;
    /// True once NextFreeEnergyTime is in the past.
    bool CanCollect() const;

    /// Reads the record's two keys from the "free_energy" object of `data` (absent: 0 and the
    /// maximum date, never collectable), then raises FreeEnergyUpdatedDelegate.
    void ParseServerData(const engine::Dictionary& data);

    /// Asks the server for the free energy (queued; a lost connection restarts the game);
    /// `onComplete` gets the reply's error code and the grants, or nothing on failure. A reply
    /// that arrives after the record is gone is dropped.
    void CollectFreeEnergy(FreeCollectionCallback onComplete);
    /// The collection's reply: a success applies the transaction and the reply's new
    /// free-energy state; a failure keeps both. Then `onComplete`, when given.
    void OnCollectReply(const ServerResponse& reply, const FreeCollectionCallback& onComplete);
    /// Applies a successful reply's transaction (storing its grants); returns the stored grants.
    PotentialEnergyRewards ProcessRewardListWithPotentialEnergy(const ServerResponse& reply);

protected:
    /// Sends the record's free-collection request; its reply goes to `callback`.
    virtual void CallFreeEnergyEndpoint(ServerResponseCallback callback);

private:
    /// Expires with the record, so that a late reply finds it gone.
    std::shared_ptr<bool> lifeToken_ = std::make_shared<bool>(true);
    int dailyCollectedEnergy_ = 0;
    std::vector<Item> rewardsList_;
    DateTimeOffset nextFreeEnergyTime_ = DateTimeOffset::MaxValue();
};

class LegendaryHeroEventFreeEnergyInfo : public FreeEnergyInfo {
public:
    std::string_view NEXT_ENERGY_TIME_SERVER_TAG() const override {
        return "legendary_hero_event_energy_next_free_energy";
    }
    std::string_view COLLECTED_ENERGY_SERVER_TAG() const override { return "legendary_hero_event_energy_available"; }

protected:
    void CallFreeEnergyEndpoint(ServerResponseCallback callback) override;
};

class HolidayEventFreeEnergyInfo : public FreeEnergyInfo {
public:
    std::string_view NEXT_ENERGY_TIME_SERVER_TAG() const override { return "holiday_event_energy_next_free_energy"; }
    std::string_view COLLECTED_ENERGY_SERVER_TAG() const override { return "holiday_event_energy_available"; }

protected:
    void CallFreeEnergyEndpoint(ServerResponseCallback callback) override;
};

class EnergyBoostController;
class FreeTimeStoneModel;

class FreeEnergyModel : public MonoSingleton<FreeEnergyModel>, public ISavableGame {
public:
    static constexpr std::string_view FREE_ENERGY_TAG = "free_energy";

    FreeEnergyModel();
    ~FreeEnergyModel() override;

    FreeEnergyInfo& GetFreeEnergyInfo() { return freeEnergyInfo_; }
    FreeEnergyInfo& GetLegendaryHeroEventFreeEnergyInfo() { return legendaryHeroEventFreeEnergyInfo_; }
    FreeEnergyInfo& GetHolidayEventFreeEnergyInfo() { return holidayEventFreeEnergyInfo_; }
    /// The energy and time-stone purchases.
    EnergyBoostController& GetEnergyBoosts() { return *energyBoosts_; }
    /// The live model's purchases; null while the game is quitting.
    static EnergyBoostController* Boosts() {
        FreeEnergyModel* model = instance();
        return model ? model->energyBoosts_.get() : nullptr;
    }
    /// The free time stones, collected the same way.
    FreeTimeStoneModel& GetFreeTimeStones() { return *freeTimeStones_; }

    /// Each record parses "sync_data" when it carries "free_energy"; otherwise nothing changes.
    void Sync(const engine::Dictionary& serverData) override;
    /// Nothing: the free-energy state is never saved.
    void Save(SaveDict<ISavableGame>&) override {}
    void Load(const SaveDict<ISavableGame>&) override {}
    std::string_view SaveName() const override { return "FreeEnergyModel"; }

private:
    FreeEnergyInfo freeEnergyInfo_;
    LegendaryHeroEventFreeEnergyInfo legendaryHeroEventFreeEnergyInfo_;
    HolidayEventFreeEnergyInfo holidayEventFreeEnergyInfo_;
    std::unique_ptr<EnergyBoostController> energyBoosts_;
    std::unique_ptr<FreeTimeStoneModel> freeTimeStones_;
};
