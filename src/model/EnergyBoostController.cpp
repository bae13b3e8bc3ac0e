/*
 * Works out what energy costs and sends the purchase requests. A price is the tier's base for the
 * player's current maximum energy times a multiplier chosen by today's purchase count. Replies
 * come back through the callback made by PurchaseReply, which passes them to the live controller's
 * OnPurchaseReply. That method raises the pool's event first and then runs the caller's callback.
 * The controller stores just the tiers; the maximum and the counts are read from PlayerModel when
 * needed.
 */
#include "src/model/EnergyBoostController.h"

#include <algorithm>
#include <vector>

#include "src/model/FreeEnergyModel.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/ModelRequests.h"
#include "src/foundation/InfoDocs.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/PlayerModel.h"

namespace {

// The list is fetched on each call, so a changed list applies from the next price on.
const std::vector<float>& Multipliers() { return ServerVarsModel::EnergyCostPurchaseMultipliers; }

/// The normal pool's purchases today with the one `reply` confirms: the count its "sync_data"
/// carries (which the models have synced already), else the last synced count + 1.
int NormalPurchasesAfter(const ServerResponse& reply, const PlayerModel& player) {
    // The count in the reply comes first because the player model may already hold it; adding 1 to
    // that would count the purchase twice. Each step down to the section may yield null, which
    // leads to the fallback: 2 synced purchases give 3.
    const engine::Value* sync = reply.Item(GeneralSyncTags::SyncData);
    const auto* sections = sync ? sync->TryGet<engine::Dictionary>() : nullptr;
    const auto* boost =
        sections ? ZVTool::GetInPlace<engine::Dictionary>(EnergyBoostSyncTags::EnergyBoostSync, *sections) : nullptr;
    return ZVTool::GetValueOrDefault<int>(EnergyBoostSyncTags::EnergyPurchasesToday, boost,
                                          player.EnergyPurchasesToday() + 1);
}

}  // namespace

// ---- the controller ----

EnergyBoostController::EnergyBoostController() {
    // A failed parse leaves the tiers as constructed, and the controller remains usable for
    // requests.
    auto parsed = EnergyBoostTiers::Parse(InfoDocs::LoadAsText(EnergyBoostTiers::documentName));
    if (parsed)
        tiers_ = std::move(parsed).Value();
    else
        ZVDebug::LogError("[EnergyBoostController] " + parsed.Error() + "; energy purchases have no price");
}

// Without a player model the result is a default-constructed tier, so the three getters below need
// no check of their own.
EnergyBoostTiers::EnergyBoostInformation EnergyBoostController::CurrentTier() const {
    const PlayerModel* player = PlayerModel::instance();
    return player ? tiers_.TierFor(player->MaxEnergy()) : EnergyBoostTiers::EnergyBoostInformation{};
}

int EnergyBoostController::CurrencyRequiredForEnergyBoost() const { return CurrentTier().CurrencyRequired; }
int EnergyBoostController::EnergyBoostAmount() const { return CurrentTier().EnergyAmount; }
int EnergyBoostController::AdEnergyBoostAmount() const { return CurrentTier().AdEnergyAmount; }

// A missing player model counts as no purchases today, which selects the first multiplier.
float EnergyBoostController::GetEnergyMultiplier() {
    const PlayerModel* player = PlayerModel::instance();
    return EnergyMultiplierAt(player ? player->EnergyPurchasesToday() : 0);
}

float EnergyBoostController::EnergyMultiplierAt(int purchasesToday) {
    const auto& multipliers = Multipliers();
    if (multipliers.empty()) {
        ZVDebug::LogError(
            "[EnergyBoostController] EnergyCostPurchaseMultipliers is empty; energy costs its base price");
        return 1;
    }
    // With the multipliers 1, 1.5 and 2, count 0 gives 1, count 1 gives 1.5 and count 7 gives 2.
    // The raise to 0 must come before the cast: as an unsigned number, -1 would be huge and select
    // the last entry. The empty list is handled above because its size minus 1 would wrap.
    return multipliers[std::min(size_t(std::max(0, purchasesToday)), multipliers.size() - 1)];
}

// This is the last entry, not a search for the largest, so it is the highest multiplier only when
// the list ends on its highest value. An empty list gives 1 without a log entry.
float EnergyBoostController::GetMaxEnergyMultiplier() {
    const auto& multipliers = Multipliers();
    return multipliers.empty() ? 1.0f : multipliers.back();
}

// A base of 25 at a multiplier of 1.5 comes to 37.5, which is raised to 38.
int EnergyBoostController::GetEnergyBoostPrice(float multiplier) const {
    return EnergyBoostTiers::Price(CurrencyRequiredForEnergyBoost(), multiplier);
}

// ---- requests ----
// A reply may come after a restart has replaced the controller: the handlers find the live one.

namespace {

ServerResponseCallback PurchaseReply(ItemType purchased, ServerResponseCallback onComplete) {
    // The lambda holds the item type and the callback by value but no controller, so it can
    // outlive the one that sent the request. If no controller exists when the reply arrives, the
    // reply is dropped and the callback does not run.
    return [purchased, onComplete = std::move(onComplete)](const ServerResponse& reply) {
        if (EnergyBoostController* controller = FreeEnergyModel::Boosts())
            controller->OnPurchaseReply(purchased, reply, onComplete);
    };
}

/// Sends the event-energy purchase for the started event of the pool, when there is one.
void BuyEventEnergy(ItemType eventEnergy, ServerResponseCallback onComplete) {
    const std::string eventID = EnergyBoostController::StartedEventID(eventEnergy);
    if (eventID.empty()) {
        ZVDebug::LogWarning("[EnergyBoostController] No " + ZVTool::GetEnumString(eventEnergy) +
                            " event is in progress; nothing bought");
        return;
    }
    ModelRequests::Get().buyEventEnergy(eventID, PurchaseReply(eventEnergy, std::move(onComplete)));
}

}  // namespace

void EnergyBoostController::BuyEnergy(bool spendEnergyTokens, ServerResponseCallback onComplete) {
    ModelRequests::Get().buyEnergy(PurchaseReply(ItemType::Energy, std::move(onComplete)), spendEnergyTokens);
}

void EnergyBoostController::BuyLegendaryHeroEventEnergy(ServerResponseCallback onComplete) {
    BuyEventEnergy(ItemType::LegendaryHeroEventEnergy, std::move(onComplete));
}

void EnergyBoostController::BuyHolidayEventEnergy(ServerResponseCallback onComplete) {
    BuyEventEnergy(ItemType::HolidayEventEnergy, std::move(onComplete));
}

void EnergyBoostController::BuyTimeStones(int currency, ServerResponseCallback onComplete) {
    ModelRequests::Get().buyTimeStones(PurchaseReply(ItemType::TimeStone, std::move(onComplete)), currency);
}

// Any type other than LegendaryHeroEventEnergy is looked up as the holiday event, so pass one of
// the two event energies. No event model and no matching event both give an empty id.
std::string EnergyBoostController::StartedEventID(ItemType eventEnergy) {
    const GeneralizedEventModel* events = GeneralizedEventModel::instance();
    const auto type = eventEnergy == ItemType::LegendaryHeroEventEnergy
                          ? GeneralizedEvents::GeneralizedEventType::LegendaryHeroEvent
                          : GeneralizedEvents::GeneralizedEventType::HolidayEvent;
    const GeneralizedEventModel::EventPtr event = events ? events->GetGeneralizedEventItemInfoByType(type) : nullptr;
    return event ? event->EventItemID() : std::string();
}

void EnergyBoostController::OnPurchaseReply(ItemType purchased, const ServerResponse& reply,
                                            const ServerResponseCallback& onComplete) {
    const PlayerModel* player = PlayerModel::instance();
    // A failed reply or a missing player model skips the events, but the caller's callback below
    // still gets the reply.
    if (reply.IsSuccess() && player) {
        switch (purchased) {
            case ItemType::Energy: onEnergyPurchased.Invoke(NormalPurchasesAfter(reply, *player)); break;
            case ItemType::LegendaryHeroEventEnergy:
                onLegendaryHeroEventEnergyPurchased.Invoke(player->LegendaryHeroEventEnergyPurchasesToday() + 1);
                break;
            case ItemType::HolidayEventEnergy:
                onHolidayEventEnergyPurchased.Invoke(player->HolidayEventEnergyPurchasesToday() + 1);
                break;
            // Time stones end here, since they have no purchase event.
            default: break;
        }
    }
    // Runs last, so event listeners have already received the new count when the caller reacts.
    // The callback may be empty, hence the test.
    if (onComplete) onComplete(reply);
}
