// The count badges of the inbox: its button on the menu and its panel's paper tabs show the
// unread notes on the red badge of the menus' art, and ask for no sprite the art lacks.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"
#include "src/features/events/inbox/InboxPanel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/TabNavigator.h"
#include "tests/src/features/events/EventsFixture.h"
#include "src/features/events/EventPanels.h"

namespace {

using Inbox::AnnouncementData;
using Inbox::InboxTab;

class MenuButtonBadges : public eventstest::EventsTest {
protected:
    void Update() {
        Inbox().ScheduleUpdate();
        Frames(30);
    }
    /// The badge shows `count` on the red badge.
    static void ExpectRedCount(const NotificationBadgeScript* badge, const std::string& count) {
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->gameObject().ActiveSelf());
        EXPECT_EQ(badge->countText->text, count);
        EXPECT_EQ(badge->sprite->Collection(), "HUD");
        EXPECT_EQ(badge->sprite->SpriteName(), "badgeRed");
    }
};

TEST_F(MenuButtonBadges, TheInboxButtonAndTabsCountTheUnreadNotesOnTheRedBadge) {
    Update();
    ASSERT_EQ(Inbox().NumberUnreadMessages, 1);
    const std::vector<Inbox::InboxButton*> buttons = engine::World::Current().FindObjectsOfType<Inbox::InboxButton>(true);
    ASSERT_FALSE(buttons.empty());
    for (const Inbox::InboxButton* button : buttons) ExpectRedCount(button->notificationBadgeScript.Get(), "1");

    std::vector<AnnouncementData> list;
    Inbox().OpenInbox([&](std::optional<std::vector<AnnouncementData>> messages) {
        ASSERT_TRUE(messages.has_value()) << "the inbox answers with its notes";
        list = std::move(*messages);
    });
    ASSERT_EQ(list.size(), 1u);
    Inbox::InboxPanel* panel = EventPanels::CreateInboxPanel();
    ASSERT_NE(panel, nullptr);
    panel->Init(list);
    Frames(2);
    const auto& tabs = panel->tabNavigator->buttonInfos;
    ASSERT_GT(tabs.size(), size_t(InboxTab::Notes));
    ExpectRedCount(tabs[size_t(InboxTab::Announcements)].notificationBadgeScript.Get(), "1");
    EXPECT_FALSE(tabs[size_t(InboxTab::Notes)].notificationBadgeScript->gameObject().ActiveSelf()) << "nothing unread there";

    EXPECT_FALSE(log.Contains("has no sprite with id"));
}

}  // namespace
