#pragma once
// Test helper: a store platform the test scripts. It offers the products it is given, records
// what the game asks of it, and keeps the listener so that the test can answer as the platform
// would (a completed payment, a cancellation).

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PurchaseService.h"

namespace storetest {

struct ScriptedStore : engine::PurchaseService {
    std::vector<engine::PurchaseProduct> catalogue;
    std::vector<std::string>* calls;
    engine::PurchaseListener listener;

    explicit ScriptedStore(std::vector<std::string>* record) : calls(record) {}
    void Initialize(const std::vector<std::string>& ids, engine::PurchaseListener heard) override {
        calls->push_back("initialize " + std::to_string(ids.size()));
        listener = std::move(heard);
        listener.onInitialized(catalogue);
    }
    void InitiatePurchase(const std::string& id) override { calls->push_back("purchase " + id); }
    void ConfirmPendingPurchase(const std::string& id) override { calls->push_back("confirm " + id); }
};

}  // namespace storetest
