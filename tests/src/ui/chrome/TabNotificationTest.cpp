// The bookkeeping of a tab's notification counter and the badge of its button.

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/InstanceManager.h"
#include "src/ui/TabNotificationControllers.h"

namespace {

// The fixture uses a lone controller without a tab or a game, and counts how often it reports a
// change. The tests check the counts together with that number, since listeners depend on both.
class TabNotifications : public testing::Test {
protected:
    void SetUp() override {
        counter = engine::GameObject::Create("Counter")->AddComponent<MainTabNotificationController>();
        // The subscription is a member, so it stays alive for the whole test.
        changed = counter->OnNotificationChanged.Subscribe([this] { ++raised; });
    }
    void TearDown() override { InstanceManager::Reset(); }

    int Important() const { return counter->NotificationCount(TabNotificationType::Important); }
    int Ordinary() const { return counter->NotificationCount(TabNotificationType::Default); }

    engine::Engine engine;
    TabNotificationController* counter = nullptr;
    int raised = 0;
    engine::Subscription changed;
};

TEST_F(TabNotifications, AnAddNeverOverwritesUnlessAsked) {
    EXPECT_TRUE(counter->AddNotification("k", 3, TabNotificationType::Default, {.dismissOnTabSelect = true}));
    // The refused add changes neither the value nor the options. It was made without
    // dismissOnTabSelect, yet the dismissal below still takes the key.
    EXPECT_FALSE(counter->AddNotification("k", 5, TabNotificationType::Default));
    EXPECT_EQ(Ordinary(), 3);
    EXPECT_EQ(raised, 1);
    counter->DismissAllDismissible();
    EXPECT_EQ(Ordinary(), 0) << "the key stayed dismissible";
    EXPECT_TRUE(counter->AddNotification("k", 5, TabNotificationType::Default, {.overwriteExistingValue = true}));
    EXPECT_EQ(Ordinary(), 5);
}

TEST_F(TabNotifications, IncrementingAddsOrGrowsAndZeroOnlyReads) {
    // The increment returns the key's new total. Growing an existing key raises once, and an
    // amount of 0 raises nothing, so it can be used for reading.
    EXPECT_EQ(counter->IncrementNotification("k", 2, TabNotificationType::Important, false), 2);
    EXPECT_EQ(raised, 2) << "a new key raises twice";
    EXPECT_EQ(counter->IncrementNotification("k", 2, TabNotificationType::Important, false), 4);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(counter->IncrementNotification("k", 0, TabNotificationType::Important, false), 4);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(Important(), 4);
}

TEST_F(TabNotifications, AddOrRemoveCountsAKeyOnceAndAlwaysRaises) {
    counter->AddOrRemoveNotification("inbox", 7);
    // The 7 matters only as not being zero: the key adds 1 to the important count, however many
    // items lie behind it.
    EXPECT_EQ(Important(), 1);
    EXPECT_EQ(raised, 2);
    counter->AddOrRemoveNotification("inbox", 0);
    EXPECT_EQ(Important(), 0);
    // Adding raised twice and removing raises twice more, making 4; the removal that finds nothing
    // adds one to make 5.
    EXPECT_EQ(raised, 4);
    counter->AddOrRemoveNotification("inbox", 0);
    EXPECT_EQ(raised, 5) << "nothing to remove still raises once";
}

TEST_F(TabNotifications, DismissingTakesOnlyTheDismissibleKeysAndRaisesOnlyOnAChange) {
    counter->AddNotification("seen on select", 2, TabNotificationType::Default, {.dismissOnTabSelect = true});
    counter->AddNotification("stays", 1, TabNotificationType::Important);
    // The two adds have raised already, so the counter restarts at zero to measure the dismissals
    // alone.
    raised = 0;
    counter->DismissAllDismissible();
    EXPECT_EQ(Ordinary(), 0);
    EXPECT_EQ(Important(), 1);
    EXPECT_EQ(raised, 1);
    counter->DismissAllDismissible();
    EXPECT_EQ(raised, 1);
    // Removing a key that does not exist is quiet here, unlike AddOrRemoveNotification with 0,
    // which raises even when there is nothing to remove.
    counter->RemoveNotification("absent", TabNotificationType::Important);
    EXPECT_EQ(raised, 1);
    counter->DismissAllNotifications();
    EXPECT_EQ(Important(), 0);
    EXPECT_EQ(raised, 2);
    counter->DismissAllNotifications();
    EXPECT_EQ(raised, 2);
}

}  // namespace
