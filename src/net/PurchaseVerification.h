#pragma once
// The store's call for a real-money purchase: the platform reported it completed, and the game
// server checks its receipt and answers with the purchase's "transaction". Offline nothing
// answers it (no rule), so no real-money purchase is ever granted without a server.

#include <string>

#include "src/foundation/ServerResponse.h"

namespace PurchaseVerification {

inline constexpr std::string_view kPath = "/store/buy/iap_product";

/// Sends the purchase for its transaction through the call queue; a lost connection answers the
/// callback with its failure and restarts nothing (the purchase stays pending).
void VerifyPurchase(const std::string& productId, const std::string& transactionId, const std::string& receipt,
                    ServerResponseCallback callback);

}  // namespace PurchaseVerification
