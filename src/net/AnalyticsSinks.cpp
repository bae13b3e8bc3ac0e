/*
 * Turns the hub's events into debug log lines. The constructors do all the wiring: they subscribe
 * a handler per event and keep the returned subscriptions in members, and from then on the hub
 * drives the code. The logging handlers share no state, so each line depends on its event's
 * arguments alone. The one stored value is the custom user id, taken from the current account when
 * the game has loaded.
 */
#include "src/net/AnalyticsSinks.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

#include "src/foundation/GameSpine.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/net/AccountModel.h"
#include "src/net/AnalyticsController.h"

namespace {

// Counted in bytes and inclusive: an id of 6 is accepted, one of 5 is not.
constexpr size_t kShortestUserId = 6;

// The service's progression status of a hub progression type.
std::string_view Status(ProgressionType type) {
    switch (type) {
        case ProgressionType::Start: return "Start";
        case ProgressionType::Complete: return "Complete";
        case ProgressionType::Fail: return "Fail";
        case ProgressionType::Retired: return "Retired";
        default: return "Undefined";
    }
}

// The item name is cut at its first dot, so "sword.epic" is logged as "sword". Without a dot, find
// returns npos and substr keeps the whole name.
std::string ResourceLine(std::string_view flow, ResourceType currency, double amount, ResourceItemType itemType,
                         const std::string& itemName) {
    return ZVTool::Format("[Analytics] resource {0} {1} {2} {3} {4}", flow, ZVTool::GetEnumString(currency), amount,
                          ZVTool::GetEnumString(itemType), itemName.substr(0, itemName.find('.')));
}

}  // namespace

ExternalAnalyticsController::ExternalAnalyticsController(AnalyticsController& hub) {
    // The spine has to exist before this object: if there is none now, no later step subscribes
    // and the custom user id stays empty. The handler captures this, so the object must stay at
    // its address while subscribed.
    if (GameSpine* spine = GameSpine::current())
        gameLoaded_ = spine->GameLoadedDelegate.Subscribe([this] { OnGameLoaded(); });
    design_ = hub.DesignEvent.Subscribe([](const std::string& name, double value) {
        // The name is a const reference to the caller's string, so the dots are replaced in a
        // copy.
        std::string id = name;
        std::replace(id.begin(), id.end(), '.', ':');
        ZVDebug::LogDebug(ZVTool::Format("[Analytics] design {0} {1}", id, value));
    });
    source_ = hub.ResourceSourceEvent.Subscribe(
        [](ResourceType currency, double amount, ResourceItemType itemType, const std::string& itemName) {
            ZVDebug::LogDebug(ResourceLine("Source", currency, amount, itemType, itemName));
        });
    sink_ = hub.ResourceSinkEvent.Subscribe(
        [](ResourceType currency, double amount, ResourceItemType itemType, const std::string& itemName) {
            ZVDebug::LogDebug(ResourceLine("Sink", currency, amount, itemType, itemName));
        });
    progression_ = hub.ProgressionEvent.Subscribe(
        [](GameType gameType, const std::string& areaID, const std::string& stageID, ProgressionType type) {
            ZVDebug::LogDebug(ZVTool::Format("[Analytics] progression {0} {1} {2} {3}", Status(type),
                                        ZVTool::GetEnumString(gameType), areaID, stageID));
        });
    // The item type and id are both the real-money item's name; the cart is "IAP".
    purchase_ = hub.IAPPurchasedEvent.Subscribe([](const AnalyticsPurchase& purchase) {
        ZVDebug::LogDebug(ZVTool::Format("[Analytics] purchase {0} {1} {2} {2} IAP receipt of {3} bytes",
                                         purchase.currencyCode, AmountInMinorUnits(purchase.price),
                                         purchase.itemName, purchase.receipt.size()));
    });
}

int ExternalAnalyticsController::AmountInMinorUnits(double price) {
    // nearbyint rounds by the current mode, which is to nearest with halves to even.
    const double cents = std::nearbyint(price * 100.0);
    // Converting a double outside int's range, or a NaN, to int is undefined behaviour, so both
    // tests come before the cast. A price of 30000000 makes 3000000000 cents, above 2147483647,
    // and gives 0, as an infinite price does.
    return std::isfinite(cents) && std::abs(cents) <= double(INT32_MAX) ? int(cents) : 0;
}

void ExternalAnalyticsController::OnGameLoaded() {
    const Account* account = AccountModel::CurrentUser();
    // A missing account or a short id leaves customUserId_ as it was; it is not cleared.
    if (account && account->PlayerID.size() >= kShortestUserId) customUserId_ = account->PlayerID;
}

EngineAnalyticsController::EngineAnalyticsController(AnalyticsController& hub) {
    design_ = hub.DesignEvent.Subscribe([](const std::string&, double) {});
    progression_ = hub.ProgressionEvent.Subscribe([](GameType, const std::string&, const std::string&, ProgressionType) {});
}
