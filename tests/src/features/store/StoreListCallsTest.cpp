// How often the game asks for the store's listing: once at start, and again only when what the
// listing shows may have changed, never leaving an ask without a reply as new as it.

#include <gtest/gtest.h>

#include <optional>

#include "src/model/ModelRequests.h"
#include "src/model/PlayerModel.h"
#include "tests/src/features/store/StoreFixture.h"

namespace {

using storetest::StoreTest;

/// The asks for the listing while it lives, each passed on to the game's own request.
int& ListAsks() {
    static int asks = 0;
    return asks;
}
const ModelRequests*& RealRequests() {
    static const ModelRequests* real = nullptr;
    return real;
}
class StoreListCounted {
public:
    StoreListCounted() : real_(ModelRequests::Get()), counted_(real_) {
        ListAsks() = 0;
        RealRequests() = &real_;
        counted_.getStoreList = [](ModelRequests::Callback callback) {
            ++ListAsks();
            RealRequests()->getStoreList(std::move(callback));
        };
        ModelRequests::Install(&counted_);
    }
    ~StoreListCounted() { ModelRequests::Install(&real_); }
    StoreListCounted(const StoreListCounted&) = delete;
    StoreListCounted& operator=(const StoreListCounted&) = delete;

private:
    const ModelRequests& real_;
    ModelRequests counted_;
};

class StoreListCallsTest : public StoreTest {};

TEST_F(StoreListCallsTest, AStartAsksOnceAndALevelAsksAgain) {
    RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel + 2);
    std::optional<StoreListCounted> counted;
    Restart([&] { counted.emplace(); });
    Frames(10);
    EXPECT_EQ(ListAsks(), 1) << "the start asks for the listing once";
    EXPECT_FALSE(store->IsLoading());
    ASSERT_NE(store->FindProductById("WoodChest"), nullptr) << "the one reply placed the listing";

    RaisePlayerLevel(PlayerModel::instance()->Level() + 1);
    Frames(5);
    EXPECT_EQ(ListAsks(), 2) << "a new level may list new products";
    Frames(10);
    EXPECT_EQ(ListAsks(), 2) << "nothing changed since";
}

TEST_F(StoreListCallsTest, ChangesWhileAnAskIsOutAreAnsweredByOneMoreAsk) {
    StoreListCounted counted;
    bool answered = false;
    store->GetStoreList([&](bool success) { answered = success; });
    for (int n = 0; n < 3; ++n) store->RefreshStoreList();
    EXPECT_EQ(ListAsks(), 1) << "the changes wait for the ask that is out";
    Frames(10);
    EXPECT_TRUE(answered);
    EXPECT_EQ(ListAsks(), 2) << "one ask after the reply answers every change made meanwhile";
    EXPECT_FALSE(store->IsLoading());
    store->RefreshStoreList();
    EXPECT_EQ(ListAsks(), 3) << "with no ask out a change asks at once";
}

}  // namespace
