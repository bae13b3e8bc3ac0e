// How often the game asks for the store's listing: once at start, and again only when what the
// listing shows may have changed, never leaving an ask without a reply as new as it.

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "engine/core/Event.h"
#include "src/foundation/GameSpine.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/ModelRequests.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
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

// What the load brings (the levels a sync raised, the areas it opened) is heard in the frame
// the game loads, where the load asks for the listing too.
TEST_F(StoreListCallsTest, AStartAsksOnceWhateverItsLoadBringsAndALevelAsksAgain) {
    RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel + 2);
    std::optional<StoreListCounted> counted;
    engine::Subscription loaded;
    Restart([&] {
        counted.emplace();
        loaded = GameSpine::current()->GameLoadedDelegate.Subscribe([] {
            PlayerModel* player = PlayerModel::instance();
            for (int level = 0; level < 3; ++level) player->AddXP(player->GetCurrentRequiredXP() - player->XP());
            for (int area = 1; area <= 3; ++area) MainCampaignModel::instance()->UnlockStage(area, 0, 0, false);
        });
    });
    Frames(10);
    EXPECT_EQ(ListAsks(), 1) << "the start asks for the listing once";
    EXPECT_FALSE(store->IsLoading());
    ASSERT_NE(store->FindProductById("WoodChest"), nullptr) << "the one reply placed the listing";

    RaisePlayerLevel(PlayerModel::instance()->Level() + 1);
    Frames(5);
    EXPECT_EQ(ListAsks(), 2) << "a new level may list new products";
    MainCampaignModel::instance()->UnlockStage(4, 0, 0, false);
    Frames(5);
    EXPECT_EQ(ListAsks(), 3) << "so may a new area";
    Frames(10);
    EXPECT_EQ(ListAsks(), 3) << "nothing changed since";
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
    store->RefreshStoreList();
    Frames(3);
    EXPECT_EQ(ListAsks(), 3) << "with no ask out the changes of a frame ask once";
}

}  // namespace
