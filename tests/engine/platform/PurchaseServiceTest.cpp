// The purchasing service of a build without a store platform: no catalogue, every purchase
// refused at once, and every request recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/platform/PurchaseService.h"

namespace engine {
namespace {

// Writes each callback down as one line of text, so that a test can compare the kind, content and
// order of what a service reported in a single check.
struct Heard {
    std::vector<std::string> events;
    // The callbacks capture this object's address, so it must stay alive and in place for as long
    // as a service may call them.
    PurchaseListener Listener() {
        return {
            .onInitialized = [this](const std::vector<PurchaseProduct>& catalogue) {
                events.push_back("initialized " + std::to_string(catalogue.size()));
            },
            .onInitializeFailed = [this](PurchaseInitFailure reason, const std::string& message) {
                events.push_back(std::string("init failed ") +
                                 (reason == PurchaseInitFailure::PurchasingUnavailable ? "unavailable " : "other ") +
                                 message);
            },
            .onPurchaseCompleted = [this](const PurchaseRecord& purchase) { events.push_back("completed " + purchase.productId); },
            .onPurchaseFailed = [this](const std::string& id, PurchaseFailure reason) {
                events.push_back("failed " + id +
                                 (reason == PurchaseFailure::PurchasingUnavailable ? " unavailable" : " other"));
            },
        };
    }
};

TEST(PurchaseService, WithoutAStorePlatformNothingIsOfferedAndEveryPurchaseFailsAtOnce) {
    RunState run;
    auto* service = dynamic_cast<NoPurchaseService*>(&PurchaseService::Current());
    ASSERT_NE(service, nullptr) << "a run starts with the service of a build without a store";
    Heard heard;
    // The listener handed over here also hears the later purchase failure, so initializing has to
    // come first.
    service->Initialize({"com.example.a", "com.example.b"}, heard.Listener());
    service->InitiatePurchase("com.example.a");
    // Confirming raises no event: it shows up in the list of requests but not among the events
    // heard.
    service->ConfirmPendingPurchase("com.example.a");
    EXPECT_EQ(heard.events, (std::vector<std::string>{
                                std::string("init failed unavailable ") + NoPurchaseService::kUnavailable,
                                "failed com.example.a unavailable",
                            }))
        << "no catalogue, no completed purchase";
    EXPECT_EQ(service->Requested(),
              (std::vector<std::string>{"initialize", "purchase com.example.a", "confirm com.example.a"}));
}

// Covers the two ways back to the default service: installing null, and starting a new run.
TEST(PurchaseService, AnInstalledServiceLastsItsRunAndANewRunStartsWithoutIt) {
    // Answers within Initialize with one product, so "initialized 1" can only have come from this
    // service and not from the default, which reports a failure.
    struct Scripted : PurchaseService {
        void Initialize(const std::vector<std::string>&, PurchaseListener listener) override {
            listener.onInitialized({PurchaseProduct{.id = "x", .availableToPurchase = true}});
        }
        void InitiatePurchase(const std::string&) override {}
        void ConfirmPendingPurchase(const std::string&) override {}
    };
    {
        RunState run;
        PurchaseService::Install(std::make_unique<Scripted>());
        Heard heard;
        PurchaseService::Current().Initialize({"x"}, heard.Listener());
        EXPECT_EQ(heard.events, std::vector<std::string>{"initialized 1"});
        PurchaseService::Install(nullptr);
        EXPECT_NE(dynamic_cast<NoPurchaseService*>(&PurchaseService::Current()), nullptr);
        // Installed once more so that the run ends with a custom service in place. Otherwise the
        // check after the block would prove nothing.
        PurchaseService::Install(std::make_unique<Scripted>());
    }
    // Constructed only after the first run has been destroyed at the end of the block above.
    RunState next;
    EXPECT_NE(dynamic_cast<NoPurchaseService*>(&PurchaseService::Current()), nullptr);
}

}  // namespace
}  // namespace engine
