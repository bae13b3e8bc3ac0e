// The catalogue's account, player, energy, team, store and objective rows.
#include <cstdio>
#include <cstdlib>

#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVToolPlatform.h"
#include "src/model/PlayerModel.h"
#include "src/net/PurchaseVerification.h"
#include "src/net/ServerEndpointCall.h"

using engine::Dictionary;
using namespace ServerEndpoint;

namespace {
// Key names shared by the sign-in and store requests below. The registration and login steps must
// spell them alike, since each step sends some of the same fields again.
constexpr const char* kEmail = "email";
constexpr const char* kDeviceCode = "device_code";
constexpr const char* kConfirmationCode = "confirmation_code";
constexpr const char* kProductId = "product_id";

// PATH_ROOT is written with its class here because a free function does not search the scope of
// Player, as the member functions do.
std::string AccountPath(std::string_view suffix) { return std::string(ServerAPI::Player::PATH_ROOT) + std::string(suffix); }

// A time offset as a time-span text: "02:00:00", "-05:30:00".
std::string TimeSpanText(int minutes) {
    // Sixteen bytes are just enough for the longest text: an int holds at most 35791394 whole
    // hours of minutes, so a sign, eight digits, ":MM:00" and the terminator come to 1 + 8 + 6 + 1
    // = 16.
    char text[16];
    // The sign is printed apart from the digits because integer division would lose it: -30 / 60
    // is 0, so half an hour behind must become "-00:30:00" through the explicit "-". For -330, 330
    // / 60 gives 5 and 330 % 60 gives 30.
    std::snprintf(text, sizeof text, "%s%02d:%02d:00", minutes < 0 ? "-" : "", std::abs(minutes) / 60,
                  std::abs(minutes) % 60);
    return text;
}
}  // namespace

// The offset is taken in minutes, so a caller holding hours or seconds must convert it first. The
// advertising id is read at the moment of the call.
void ServerAPI::Player::CreateAccount(int timezoneOffsetMinutes, Callback callback) {
    Dictionary body{{"ad_id", ZVTool::GetAdvertisingID()}, {"timezone", TimeSpanText(timezoneOffsetMinutes)}};
    // Sent once: ServerSession spaces its own retries, where the queue's would hammer a server
    // that is down and then restart the game behind NO_INTERNET.
    Direct(std::move(callback), AccountPath("/create"), HttpVerb::POST, &body);
}

// First of two steps: ConfirmAccountRegister follows with the confirmation code. The same device
// code has to be passed to both.
void ServerAPI::Player::RegisterAccount(const std::string& email, const std::string& deviceCode, Callback callback) {
    Dictionary body{{kEmail, email}, {kDeviceCode, deviceCode}};
    Queued(std::move(callback), AccountPath("/register"), HttpVerb::POST, &body);
}

// The email is not sent again here, unlike in the two login confirmations, so this step has just
// the two codes to identify the registration.
void ServerAPI::Player::ConfirmAccountRegister(const std::string& confirmationCode, const std::string& deviceCode,
                                               Callback callback) {
    Dictionary body{{kConfirmationCode, confirmationCode}, {kDeviceCode, deviceCode}};
    Queued(std::move(callback), AccountPath("/register/confirm"), HttpVerb::POST, &body);
}

// Sends the same body as LoginNoAuth and differs in path alone. Whichever of the two starts a
// login, its own confirmation must finish it: "/login_auth" pairs with "/login_auth/confirm", and
// "/login" with "/login/confirm".
void ServerAPI::Player::LoginAuth(const std::string& email, const std::string& deviceCode, Callback callback) {
    Dictionary body{{kEmail, email}, {kDeviceCode, deviceCode}};
    Queued(std::move(callback), AccountPath("/login_auth"), HttpVerb::POST, &body);
}

void ServerAPI::Player::LoginNoAuth(const std::string& email, const std::string& deviceCode, Callback callback) {
    Dictionary body{{kEmail, email}, {kDeviceCode, deviceCode}};
    Queued(std::move(callback), AccountPath("/login"), HttpVerb::POST, &body);
}

// Second step after LoginAuth. The three strings share one type, so a swapped email and code would
// compile; the order is email, confirmation code, device code.
void ServerAPI::Player::ConfirmLoginAuth(const std::string& email, const std::string& confirmationCode,
                                         const std::string& deviceCode, Callback callback) {
    Dictionary body{{kEmail, email}, {kDeviceCode, deviceCode}, {kConfirmationCode, confirmationCode}};
    Queued(std::move(callback), AccountPath("/login_auth/confirm"), HttpVerb::POST, &body);
}

void ServerAPI::Player::ConfirmLoginNoAuth(const std::string& email, const std::string& confirmationCode,
                                           const std::string& deviceCode, Callback callback) {
    Dictionary body{{kEmail, email}, {kDeviceCode, deviceCode}, {kConfirmationCode, confirmationCode}};
    Queued(std::move(callback), AccountPath("/login/confirm"), HttpVerb::POST, &body);
}

// Sends the advertising id again, read afresh, so a value that changed since the account was
// created still reaches the server.
void ServerAPI::Player::Sync(Callback callback) {
    Dictionary body{{"ad_id", ZVTool::GetAdvertisingID()}};
    Queued(std::move(callback), AccountPath("/sync"), HttpVerb::POST, &body);
}

// The accepted name and avatar are the server's (the name as it trimmed it): the player model
// takes them before the caller hears the reply.
void ServerAPI::Player::EditPlayerName(const std::string& newName, Callback callback) {
    Dictionary body{{"new_name", newName}};
    Queued(
        [callback = std::move(callback)](const ServerResponse& reply) {
            // A refusal leaves the pointer null without reading the reply, so the single null test
            // below covers both a failed request and a successful one that lacks the name.
            const engine::Value* name = reply.IsSuccess() ? reply.Item(PlayerSyncTags::Name) : nullptr;
            // The model may not exist when the reply arrives, and a value that is not a string is
            // ignored. In each of these cases the shown name stays as it was.
            if (PlayerModel* player = PlayerModel::instance(); player && name && name->IsString())
                player->UpdatePlayerNameUI(name->AsString());
            // Runs on success and refusal alike, and after the model update, so a caller that
            // redraws from the model shows the accepted name. An empty callback is allowed.
            if (callback) callback(reply);
        },
        "/player/change_username", HttpVerb::POST, &body);
}

void ServerAPI::Player::EditPlayerIcon(const std::string& newIcon, Callback callback) {
    Dictionary body{{"new_avatar", newIcon}};
    Queued(
        [callback = std::move(callback)](const ServerResponse& reply) {
            // Same handling as for the name: the icon comes from the reply, not from newIcon, so
            // the model changes only once the server has accepted it.
            const engine::Value* icon = reply.IsSuccess() ? reply.Item(PlayerSyncTags::IconID) : nullptr;
            if (PlayerModel* player = PlayerModel::instance(); player && icon && icon->IsString())
                player->UpdatePlayerIconUI(icon->AsString());
            if (callback) callback(reply);
        },
        "/player/change_avatar", HttpVerb::POST, &body);
}

// The player code becomes part of the path, so it is encoded; a code holding a space or "#" would
// otherwise break the address.
void ServerAPI::Player::PlayerInfo(const std::string& playerCode, Callback callback) {
    Direct(std::move(callback), "/player/player_info/" + Encoded(playerCode), HttpVerb::GET, nullptr);
}

void ServerAPI::Player::SetClientSettings(int aimerGesture, Callback callback) {
    Dictionary body{{"aimer_gesture", aimerGesture}};
    Queued(std::move(callback), "/player/client_settings", HttpVerb::POST, &body);
}

// No callback is passed, so neither a failure nor a reply is reported to the caller.
void ServerAPI::Player::SocialMediaLinkClicked(const std::string& socialMediaPlatform) {
    Dictionary body{{"social_media_platform", socialMediaPlatform}};
    Queued(nullptr, "/player/social_media", HttpVerb::POST, &body);
}

// The unnamed string is accepted and ignored. The event version of this call has the same
// parameter list and uses that string as the event id.
void ServerAPI::Energy::FreeEnergy::CollectFreeEnergy(Callback callback, const std::string&) {
    // The ad flag is what tells this request from BuyEnergy, since both post to the same path.
    Dictionary body{{kFromAd, true}};
    Queued(std::move(callback), "/player/energy/buy", HttpVerb::POST, &body);
}

void ServerAPI::Energy::EnergyBoost::BuyEnergy(Callback callback, bool spendEnergyTokens) {
    // The flag is inverted: spendEnergyTokens true sends hard_currency_backup false, so hard
    // currency is allowed just when tokens are not to be spent.
    Dictionary body{{"hard_currency_backup", !spendEnergyTokens}, {kFromAd, false}};
    Queued(std::move(callback), "/player/energy/buy", HttpVerb::POST, &body);
}

void ServerAPI::Energy::FreeTimeStone::CollectFreeTimeStones(Callback callback) {
    Dictionary body{{kFromAd, true}};
    Queued(std::move(callback), "/player/time_stones/buy", HttpVerb::POST, &body);
}

// Shares its path with the free collection above. This body names a price and sets the ad flag to
// false, so both fields matter if either call is changed.
void ServerAPI::Energy::TimeStoneBoost::BuyTimeStones(Callback callback, int diamondsToSpend) {
    Dictionary body{{kHcToSpend, diamondsToSpend}, {kFromAd, false}};
    Queued(std::move(callback), "/player/time_stones/buy", HttpVerb::POST, &body);
}

void ServerAPI::EventEnergy::BuyEventEnergy(const std::string& eventID, Callback callback) {
    Dictionary body{{"event_id", eventID}, {kFromAd, false}};
    Queued(std::move(callback), "/player/event_energy/buy", HttpVerb::POST, &body);
}

// additionalInfo must hold the event id. The parameter has a general name because the signature
// matches the plain energy call, which needs no id.
void ServerAPI::EventEnergy::FreeEnergy::CollectFreeEnergy(Callback callback, const std::string& additionalInfo) {
    Dictionary body{{"event_id", additionalInfo}, {kFromAd, true}};
    Queued(std::move(callback), "/player/event_energy/buy", HttpVerb::POST, &body);
}

// The teams are nested under a "teams" key, so callers pass the bare dictionary without adding
// that key themselves.
void ServerAPI::TeamCalls::UpdateTeam(const Dictionary& teams, Callback callback) {
    Dictionary body{{"teams", teams}};
    Queued(std::move(callback), "/heroes/teams", HttpVerb::POST, &body);
}

void ServerAPI::Store::StoreList(Callback callback) { Direct(std::move(callback), "/store", HttpVerb::GET, nullptr); }

void ServerAPI::Store::DailyDeals(Callback callback) { Direct(std::move(callback), "/daily_deal", HttpVerb::GET, nullptr); }

void ServerAPI::Store::RefreshDailyDeals(const std::vector<std::string>& productCategories, Callback callback) {
    // Copies each category name into a list value the request body can hold. No categories gives
    // an empty list, which is still sent.
    engine::List sections(productCategories.begin(), productCategories.end());
    Dictionary body{{"daily_deal_sections", std::move(sections)}};
    Direct(std::move(callback), "/daily_deals/refresh", HttpVerb::POST, &body);
}

// A purchase names the category and the product together, plus the price the caller expects to
// pay. It goes through Direct, as do the other daily deal calls, while BuyChest uses Queued.
void ServerAPI::Store::BuyDailyDeal(const std::string& productCategory, const std::string& productId,
                                    int diamondsToSpend, Callback callback) {
    Dictionary body{{"daily_deal_section", productCategory}, {kProductId, productId}, {kHcToSpend, diamondsToSpend}};
    Direct(std::move(callback), "/daily_deals/buy", HttpVerb::POST, &body);
}

void ServerAPI::Store::ClaimDailyLoginReward(Callback callback) {
    // An empty dictionary is passed by address here, so the request is given a body with no
    // fields, where WatchAd passes no body at all.
    Dictionary body;
    Queued(std::move(callback), "/login_calendar/collect", HttpVerb::POST, &body);
}

// useChestKeys comes after the callback, unlike the usual order here in which the callback is
// last, so check the argument positions when adding a call.
void ServerAPI::Store::BuyChest(const std::string& productID, bool isBulkPurchase, Callback callback,
                                bool useChestKeys) {
    Dictionary body{{kProductId, productID}, {"bulk_purchase", isBulkPurchase}, {"use_chest_keys", useChestKeys}};
    Queued(std::move(callback), "/store/buy/chest_product", HttpVerb::POST, &body);
}

void ServerAPI::Store::BuyHardCurrencyProduct(const std::string& productID, Callback callback) {
    Dictionary body{{kProductId, productID}};
    Queued(std::move(callback), "/store/buy/hc_product", HttpVerb::POST, &body);
}

void ServerAPI::Store::BuyTimeStoneExchange(const std::string& productId, Callback callback) {
    Dictionary body{{kProductId, productId}};
    Queued(std::move(callback), "/store/buy/time_stone_product", HttpVerb::POST, &body);
}

// The request says nothing about which ad was watched or what reward is due.
void ServerAPI::Store::WatchAd(Callback callback) {
    Queued(std::move(callback), "/video_ad/ad_reward", HttpVerb::POST, nullptr);
}

void ServerAPI::Store::CollectFreeChest(const std::string& productID, Callback callback) {
    Dictionary body{{kProductId, productID}};
    Queued(std::move(callback), "/store/buy/free_chest_product", HttpVerb::POST, &body);
}

void ServerAPI::Store::CollectAdChest(const std::string& productID, Callback callback) {
    Dictionary body{{kProductId, productID}};
    Queued(std::move(callback), "/store/buy/ad_chest_product", HttpVerb::POST, &body);
}

// Goes through Direct, as CollectFreeBundle does, while the chest, hard currency and time stone
// products are sent with Queued.
void ServerAPI::Store::BuySequentialBundle(const std::string& productId, Callback callback) {
    Dictionary body{{kProductId, productId}};
    Direct(std::move(callback), "/store/buy/sequential_bundle_product", HttpVerb::POST, &body);
}

void ServerAPI::Store::CollectFreeBundle(const std::string& productId, Callback callback) {
    Dictionary body{{kProductId, productId}};
    Direct(std::move(callback), "/store/buy/free_rotating_bundle_product", HttpVerb::POST, &body);
}

// The transaction id and receipt are forwarded untouched; nothing here parses or judges them, and
// the outcome is known only from the reply. It uses QueuedNoRestart, unlike the ordinary store
// calls.
void PurchaseVerification::VerifyPurchase(const std::string& productId, const std::string& transactionId,
                                          const std::string& receipt, ServerResponseCallback callback) {
    Dictionary body{{kProductId, productId}, {"transaction_id", transactionId}, {"receipt", receipt}};
    QueuedNoRestart(std::move(callback), std::string(kPath), HttpVerb::POST, &body);
}

void ServerAPI::Objectives::ObjectiveList(Callback callback) {
    Direct(std::move(callback), "/objectives", HttpVerb::GET, nullptr);
}

void ServerAPI::Objectives::ClaimObjective(const std::string& id, bool isDaily, Callback callback) {
    Dictionary body{{"objective_id", id}};
    // The leading std::string is needed because two C strings cannot be added. A daily objective
    // posts to "/objectives/daily/claim" and any other to "/objectives/progression/claim", so a
    // wrong isDaily sends the id to the other list.
    Queued(std::move(callback), std::string("/objectives") + (isDaily ? "/daily" : "/progression") + "/claim",
           HttpVerb::POST, &body);
}
