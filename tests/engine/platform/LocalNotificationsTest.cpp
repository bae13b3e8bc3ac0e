// The local notifications of a build without a notification service: held as the platform
// would hold them until cancelled, and gone with their run.

#include <gtest/gtest.h>

#include "engine/core/RunState.h"
#include "engine/platform/LocalNotifications.h"

namespace engine {
namespace {

TEST(LocalNotifications, TheLoggedPlatformHoldsWhatIsScheduledUntilItIsCancelled) {
    std::optional<RunState> run(std::in_place);
    auto* platform = dynamic_cast<LoggedNotificationPlatform*>(&NotificationPlatform::Current());
    ASSERT_NE(platform, nullptr) << "a run starts with the logged platform";
    platform->RegisterChannel({.id = "main"});
    for (int id : {4, 5, 6}) platform->Schedule({.id = id, .title = "T" + std::to_string(id)});
    platform->Cancel(5);
    ASSERT_EQ(platform->Scheduled().size(), 2u);
    EXPECT_EQ(platform->Scheduled()[0].id, 4);
    EXPECT_EQ(platform->Scheduled()[1].id, 6);
    platform->OnBackground();
    EXPECT_TRUE(platform->InBackground());
    platform->CancelAll();
    EXPECT_TRUE(platform->Scheduled().empty());
    EXPECT_EQ(platform->Channels().size(), 1u);

    platform->Schedule({.id = 1});
    run.emplace();
    auto* next = dynamic_cast<LoggedNotificationPlatform*>(&NotificationPlatform::Current());
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->Scheduled().empty()) << "a new run holds nothing of the last";
}

}  // namespace
}  // namespace engine
