#pragma once
// Test fixture of the store's models: the real game in the menus on the built-in data, on a
// UTC clock that moves only when a test moves it, with the store's products placed from the
// offline product document as the offline backend lists them.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVTime.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreChestsModel.h"
#include "src/model/StoreModel.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"

namespace storetest {

/// A listing of one category: `products` as JSON text.
inline engine::Dictionary ListingOf(const std::string& category, const std::string& products) {
    auto parsed = engine::Value::FromJson(products);
    EXPECT_TRUE(parsed) << products;
    return engine::Dictionary{{category, parsed ? parsed.Value() : engine::Value()}};
}
/// The JSON object text `json` as a dictionary; empty (failing the test) for any other text.
inline engine::Dictionary ObjectOf(const std::string& json) {
    auto parsed = engine::Value::FromJson(json);
    const auto* object = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    EXPECT_NE(object, nullptr) << json;
    return object ? *object : engine::Dictionary();
}

class StoreTest : public testsupport::HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        Restart();
    }
    void TearDown() override { ServerVarsModel::RestoreDefaults(); }

    /// The program quits (saving) and starts again (`atStartUp` as Start runs it), then runs
    /// on the test's clock, which starts at the device's time so the switch moves nothing.
    void Restart(const std::function<void()>& atStartUp = {}) {
        Start(atStartUp);
        run->engine.time().SetUtcSource([this] { return now; });
        Frames(1);
        store = StoreModel::instance();
        chests = StoreChestsModel::instance();
        ASSERT_NE(store, nullptr);
        ASSERT_NE(chests, nullptr);
    }

    /// The clock moves on while the game is in the background, and the game comes back.
    void PassTime(TimeSpan span) {
        run->engine.SetPaused(true);
        now += span;
        run->engine.SetPaused(false);
        Frames(1);
    }

    /// The "Listing" of the offline product document: every category the store shows.
    static engine::Dictionary OfflineListing() {
        auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText("StoreProductsOffline"));
        const auto* document = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
        const engine::Value* listing = document ? document->Find("Listing") : nullptr;
        const auto* categories = listing ? listing->TryGet<engine::Dictionary>() : nullptr;
        EXPECT_NE(categories, nullptr) << "StoreProductsOffline has no \"Listing\" object";
        return categories ? *categories : engine::Dictionary();
    }
    static engine::Dictionary Listing(const std::string& category, const std::string& products) {
        return ListingOf(category, products);
    }
    static engine::Dictionary Object(const std::string& json) { return ObjectOf(json); }

    /// The held product of the id, or null.
    StoreProductPtr Held(const std::string& productId) const {
        for (const StoreSectionPtr& section : store->StoreTabs().AllSections())
            for (const StoreProductPtr& product : section->StoreProducts())
                if (product->ProductId == productId) return product;
        return nullptr;
    }
    /// The first section that lists `category`.
    StoreSectionPtr SectionOf(const std::string& category) const {
        for (const StoreSectionPtr& section : store->StoreTabs().AllSections())
            for (const std::string& listed : section->ProductCategories)
                if (listed == category) return section;
        return nullptr;
    }

    engine::UtcTime now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    StoreModel* store = nullptr;
    StoreChestsModel* chests = nullptr;
};

}  // namespace storetest
