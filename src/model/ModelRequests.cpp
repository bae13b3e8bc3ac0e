/*
 * Supplies the table of server calls that the models use while no other table is installed. Its
 * requests go through Refuse, which logs the call and hands the callback a 599 reply before the
 * call returns, so code that waits for an answer is released at once. The analytics entries do
 * nothing, and the start hook runs its action straight away. ModelRequests::Get chooses between
 * this table and the installed one.
 */
#include "src/model/ModelRequests.h"

#include "engine/core/RunState.h"
#include "src/foundation/ZVDebug.h"

namespace {

// A program without the server layer: each call fails at once, as a call with no connection does.
void Refuse(const ModelRequests::Callback& callback, std::string_view call) {
    ZVDebug::LogError(std::string("[ModelRequests] No server layer in this program for ") + std::string(call));
    // An empty callback is allowed; the refusal is then only logged.
    if (callback)
        callback(ServerResponse(std::string(), 599, std::string(ServerResponse::kNoConnection), engine::Dictionary{}));
}

// Holds the reply event that models can subscribe to without a server layer; nothing in this table
// invokes it.
struct UnraisedReplies {
    engine::Event<const ServerResponse&> event;
};

// The lambdas capture nothing, which lets them convert to plain function pointers. The
// initializers must keep the declaration order of the struct's fields, and a field left out would
// be a null pointer that its caller then calls.
constexpr ModelRequests kNoServer{
    .craftRune = [](const std::string&, int, ModelRequests::Callback callback) { Refuse(callback, "CraftRune"); },
    .getAllRunes = [](ModelRequests::Callback callback) { Refuse(callback, "GetAllRunes"); },
    .rankUpHero = [](const std::string&, int, ModelRequests::Callback callback) { Refuse(callback, "RankUpHero"); },
    .upgradeHeroSkill = [](const std::string&, const std::string&, int,
                           ModelRequests::Callback callback) { Refuse(callback, "UpgradeHeroSkill"); },
    .usePotionsOnHero = [](const std::string&, const engine::Dictionary&,
                           ModelRequests::Callback callback) { Refuse(callback, "UsePotionsOnHero"); },
    .upgradeTeam = [](const engine::Dictionary&, ModelRequests::Callback callback) { Refuse(callback, "UpgradeTeam"); },
    .buyEnergy = [](ModelRequests::Callback callback, bool) { Refuse(callback, "BuyEnergy"); },
    .collectFreeEnergy = [](ModelRequests::Callback callback, const std::string&) {
        Refuse(callback, "CollectFreeEnergy");
    },
    .collectFreeTimeStones = [](ModelRequests::Callback callback) { Refuse(callback, "CollectFreeTimeStones"); },
    .buyTimeStones = [](ModelRequests::Callback callback, int) { Refuse(callback, "BuyTimeStones"); },
    .buyEventEnergy = [](const std::string&, ModelRequests::Callback callback) { Refuse(callback, "BuyEventEnergy"); },
    .collectEventFreeEnergy = [](ModelRequests::Callback callback, const std::string&) {
        Refuse(callback, "CollectEventFreeEnergy");
    },
    .getStoreList = [](ModelRequests::Callback callback) { Refuse(callback, "GetStoreList"); },
    .claimDailyLoginReward = [](ModelRequests::Callback callback) { Refuse(callback, "ClaimDailyLoginReward"); },
    .syncPlayer = [](ModelRequests::Callback callback) { Refuse(callback, "SyncPlayer"); },
    .getSeasonalRewards = [](ModelRequests::Callback callback) { Refuse(callback, "GetSeasonalRewards"); },
    .onServerResponse = []() -> engine::Event<const ServerResponse&>& {
        // Callers receive a reference, so a real event has to exist; it belongs to the current run
        // state, not to this constant table.
        return engine::RunState::Current().Get<UnraisedReplies>().event;
    },
    .diamondsSpent = [](int) {},
    .firstGameCompleted = [] {},
    .campaignAreaCompleted = [](int) {},
    .starUpHero = [](const std::string&, int, int, ModelRequests::Callback callback) { Refuse(callback, "StarUpHero"); },
    .equipHero = [](const std::string&, const std::string&, int, ModelRequests::Callback callback) {
        Refuse(callback, "EquipHero");
    },
    .updateTeams = [](const engine::Dictionary&, ModelRequests::Callback callback) { Refuse(callback, "UpdateTeam"); },
    .afterStartSync = [](std::function<void()> action) {
        if (action) action();
    },
};

}  // namespace

// The installed table is used through its pointer without a copy, so it must outlive its use.
// Installing nullptr brings the refusing table back.
const ModelRequests& ModelRequests::Get() { return installed_ ? *installed_ : kNoServer; }
