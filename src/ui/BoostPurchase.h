#pragma once
// The steps the boost panels share: a diamond purchase asks for confirmation (or for more
// diamonds), and a purchase's reply shows what it granted. The panels only ever show what a
// reply's transaction applied.

#include <functional>
#include <string_view>


class ServerResponse;

namespace boostpurchase {

/// With fewer diamonds than `cost`, the not-enough-diamonds panel with the shortfall;
/// otherwise the confirmation ("CONFIRM", "ENERGY_BOOST_SPEND_TOKENS", "YES", "NO") whose
/// "YES" runs `onConfirmed`. The caller's panel stays open either way.
void ConfirmDiamondSpend(int cost, std::function<void()> onConfirmed);

/// True when the successful reply's "transaction" holds both its granted and its spent list:
/// the transaction is applied and the reward panel flies the grants. Otherwise logs
/// `badPayloadError`, applies nothing and returns false.
bool ShowGrantedRewards(const ServerResponse& response, std::string_view badPayloadError);

}  // namespace boostpurchase
