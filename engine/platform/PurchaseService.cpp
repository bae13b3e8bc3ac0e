/*
 * Keeps one purchase service per engine run and implements the default that turns every request
 * down. Its callbacks run inside the call that triggers them, through the listener stored by
 * Initialize; a purchase requested before that is recorded and logged, but no callback hears of
 * it.
 */
#include "engine/platform/PurchaseService.h"

#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {

namespace {

constexpr const char* kLogContext = "PurchaseService";

struct PurchaseServiceState {
    std::unique_ptr<PurchaseService> service;
};

PurchaseServiceState& State() { return RunState::CurrentOrProcess().Get<PurchaseServiceState>(); }

}  // namespace

PurchaseService& PurchaseService::Current() {
    PurchaseServiceState& state = State();
    if (!state.service) state.service = std::make_unique<NoPurchaseService>();
    return *state.service;
}

void PurchaseService::Install(std::unique_ptr<PurchaseService> service) { State().service = std::move(service); }

void NoPurchaseService::Initialize(const std::vector<std::string>&, PurchaseListener listener) {
    requested_.emplace_back("initialize");
    // Stored before answering, so a failure callback that starts a purchase already finds the
    // listener in place.
    listener_ = std::move(listener);
    if (listener_.onInitializeFailed) listener_.onInitializeFailed(PurchaseInitFailure::PurchasingUnavailable, kUnavailable);
}

void NoPurchaseService::InitiatePurchase(const std::string& productId) {
    requested_.push_back("purchase " + productId);
    Log::Warning("Refused the purchase of " + productId + ": " + kUnavailable, kLogContext);
    if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(productId, PurchaseFailure::PurchasingUnavailable);
}

void NoPurchaseService::ConfirmPendingPurchase(const std::string& productId) {
    // No listener call or log line here, unlike a refused purchase.
    requested_.push_back("confirm " + productId);
}

}  // namespace engine
