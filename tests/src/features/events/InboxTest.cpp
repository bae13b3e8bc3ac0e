// The inbox: its built-in notes appear as the player reaches their level and stage, stay read
// over a restart, count with the server's number, and list in the panel under their tabs.

#include <gtest/gtest.h>

#include "engine/platform/Links.h"
#include "engine/ui/Clickable.h"
#include "src/features/events/inbox/InboxPanel.h"
#include "src/foundation/ZVTime.h"
#include "src/model/MainCampaignModel.h"
#include "src/ui/TabNavigator.h"
#include "tests/src/features/events/EventsFixture.h"
#include "src/features/events/EventPanels.h"

namespace {

using Inbox::AnnouncementData;
using Inbox::InboxTab;

// Works on the game's own inbox model. Changes of level or stage reach the notes through an
// update, so a test calls Update before it looks at the list or the count.
class InboxTest : public eventstest::EventsTest {
protected:
    bool Holds(const char* id) { return Inbox().FindMessage(id) != nullptr; }
    void Update() {
        // This only asks for the update; the frames after it carry it out.
        Inbox().ScheduleUpdate();
        Frames(30);
    }
    static AnnouncementData Message(const char* id, bool isNew, InboxTab tab, int daysToExpiry) {
        AnnouncementData m;
        m.Id = id;
        m.Title = "INBOX_TITLE";
        m.IsNew = isNew;
        m.InboxTab = tab;
        // A negative number of days makes a message that has already expired.
        m.ExpiryTime = ZVTime::CurrentTimeUTC() + std::chrono::hours(24 * daysToExpiry);
        return m;
    }
};

// The slot is 8 by 1.25 and the picture is scaled until one side meets it. 1600x100 takes the full
// width and a height of 8 * 100 / 1600 = 0.5; 100x400 takes the full height and a width of 1.25 *
// 100 / 400 = 0.3125. A width of zero has no aspect to keep.
TEST(InboxPicture, ADownloadedPictureKeepsItsAspectWithinTheSlot) {
    struct Case {
        int width, height;
        float shownWidth, shownHeight;
    } cases[] = {
        {800, 125, 8.0f, 1.25f},   // the slot's own shape
        {1600, 100, 8.0f, 0.5f},   // wider: full width, lower
        {400, 400, 1.25f, 1.25f},  // square: as high as the slot
        {100, 400, 0.3125f, 1.25f},
        {0, 50, 8.0f, 1.25f},      // no size: the slot
    };
    for (const Case& c : cases) {
        const engine::Vec2 size = Inbox::InboxAnnouncementDisplay::FittedPictureSize(c.width, c.height);
        EXPECT_FLOAT_EQ(size.x, c.shownWidth) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(size.y, c.shownHeight) << c.width << "x" << c.height;
    }
}

TEST_F(InboxTest, TheBuiltInNotesAppearAtTheirLevelAndStage) {
    Update();
    ASSERT_TRUE(Inbox().IsInboxUnlocked);
    EXPECT_TRUE(Holds("900_Welcome"));
    EXPECT_FALSE(Holds("900_Campaign"));  // campaign stage 10 of area 0 is still locked
    EXPECT_FALSE(Holds("800_Heroes"));
    EXPECT_EQ(Inbox().NumberUnreadMessages, 1);

    RaisePlayerLevel(12);
    Update();
    EXPECT_TRUE(Holds("800_Heroes"));
    EXPECT_FALSE(Holds("600_MaxLevel"));
    RaisePlayerLevel(40);
    Update();
    EXPECT_TRUE(Holds("600_MaxLevel"));
    // Nothing has been read, so the count is that of the notes held. Three are checked by id
    // above, the fourth only through this number.
    EXPECT_EQ(Inbox().NumberUnreadMessages, 4);
}

TEST_F(InboxTest, ANoteReadAndSavedStaysReadAfterARestart) {
    Update();
    // A copy: marking it seen does not touch the model's note. ViewMessage hands the state over,
    // and the count drops then.
    AnnouncementData welcome = *Inbox().FindMessage("900_Welcome");
    welcome.MarkSeen();
    Inbox().ViewMessage(welcome, false);
    EXPECT_EQ(Inbox().NumberUnreadMessages, 0);
    // Starts the game again on the same data, so the read mark must come from what was saved.
    Start();
    Update();
    ASSERT_TRUE(Holds("900_Welcome"));
    EXPECT_FALSE(Inbox().FindMessage("900_Welcome")->IsNew);
    EXPECT_EQ(Inbox().NumberUnreadMessages, 0);
}

TEST_F(InboxTest, TheServersCountAddsToTheUnreadNotesUntilTheNextUpdate) {
    Update();
    ASSERT_EQ(Inbox().NumberUnreadMessages, 1);
    engine::Dictionary sync;
    sync.Set("player_inbox", 2);
    Inbox().Sync(sync);
    // One unread built-in note plus the server's 2. The next update counts the notes afresh and
    // the server's share is gone, which brings the number back to 1.
    EXPECT_EQ(Inbox().NumberUnreadMessages, 3);
    Update();
    EXPECT_EQ(Inbox().NumberUnreadMessages, 1);
    // A sync without the count changes nothing.
    Inbox().Sync(engine::Dictionary{{"player", engine::Dictionary{}}});
    EXPECT_EQ(Inbox().NumberUnreadMessages, 1);
    EXPECT_TRUE(log.Contains("No tag player_inbox found for inbox in sync"));
}

TEST_F(InboxTest, AServerListWithoutMessagesIsRefusedAndBadEntriesAreLeftOut) {
    // A refused list is an empty optional, which differs from a valid list without messages.
    EXPECT_FALSE(Inbox().ParseInboxServerList({}).has_value());
    engine::Dictionary notAList;
    notAList.Set("messages", "text");
    EXPECT_FALSE(Inbox().ParseInboxServerList(notAList).has_value());
    auto parsed = engine::Value::FromJson(R"({"messages": [
        {"id": "s1", "title": "<b>Hi</b>", "message": "INBOX_TITLE", "new": true, "collected": null,
         "expiry_time": "2099-01-01T00:00:00Z", "rewards": {"SoftCurrency": 50}},
        {"title": "no id"},
        {"id": "s2", "expiry_time": "not a date"}]})");
    ASSERT_TRUE(parsed);
    auto list = Inbox().ParseInboxServerList(parsed.Value().AsDictionary());
    ASSERT_TRUE(list.has_value());
    // Three entries came in; the one without an id is dropped, so "s2" moves up to index 1.
    ASSERT_EQ(list->size(), 2u);
    // A null "collected" reads as not collected, and the entry has rewards, so it can be claimed.
    EXPECT_TRUE((*list)[0].CanCollect());
    EXPECT_FALSE((*list)[0].Collected);
    // A date that does not parse reads as expired: the panel never lists it.
    EXPECT_LT((*list)[1].ExpiryTime, ZVTime::CurrentTimeUTC());
}

TEST_F(InboxTest, OfflineTheServersListIsEmptyAndAClaimIsRefused) {
    std::optional<std::vector<AnnouncementData>> listed;
    // Kept apart from the result, as a callback that never ran and one that ran with no list would
    // otherwise look the same.
    bool answered = false;
    Inbox().OpenInboxUsingServer([&](std::optional<std::vector<AnnouncementData>> list) {
        answered = true;
        listed = std::move(list);
    });
    Frames(5);
    ASSERT_TRUE(answered);
    // Offline the list is present but empty, while the claim below answers with no value at all.
    ASSERT_TRUE(listed.has_value());
    EXPECT_TRUE(listed->empty());
    // Starts with a value, so the final check passes only if the callback took it away.
    std::optional<std::vector<Item>> granted{std::vector<Item>{}};
    answered = false;
    Inbox().ClaimRewardsUsingServer("900_Welcome", [&](std::optional<std::vector<Item>> items) {
        answered = true;
        granted = std::move(items);
    });
    Frames(5);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(granted.has_value());
}

TEST_F(InboxTest, AListThatComesAfterARestartReachesNoDestroyedModel) {
    int answers = 0;
    // Starts as true, so the last check needs either no answer or an answer without a list.
    bool listed = true;
    Inbox().OpenInboxUsingServer([&](std::optional<std::vector<AnnouncementData>> list) {
        ++answers;
        listed = list.has_value();
    });
    Start();
    Frames(5);
    // Either the restart dropped the call or its reply found the old model gone: never a list
    // parsed into a destroyed model.
    EXPECT_LE(answers, 1);
    EXPECT_TRUE(answers == 0 || !listed);
}

TEST_F(InboxTest, ThePanelListsNewFirstThenLaterExpiryAndOpensOnTheTabWithNews) {
    // Given out of order on purpose. Among the new notes, 50 days to expiry comes before 5, and
    // "gone" expired a day ago.
    const std::vector<AnnouncementData> messages = {
        Message("b_old", false, InboxTab::Announcements, 30), Message("c_new", true, InboxTab::Notes, 5),
        Message("a_new", true, InboxTab::Notes, 5), Message("d_later", true, InboxTab::Notes, 50),
        Message("gone", true, InboxTab::Announcements, -1)};
    Inbox::InboxPanel* panel = EventPanels::CreateInboxPanel();
    ASSERT_NE(panel, nullptr);
    panel->Init(messages);
    Frames(2);
    const auto& notes = panel->TabLists()[size_t(InboxTab::Notes)];
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0]->Announcement().Id, "d_later");
    EXPECT_EQ(notes[1]->Announcement().Id, "a_new");
    EXPECT_EQ(notes[2]->Announcement().Id, "c_new");
    // The expired one is left out; the only news is in the notes, where the panel opens.
    EXPECT_EQ(panel->TabLists()[size_t(InboxTab::Announcements)].size(), 1u);
    // The one announcement left, "b_old", is already read.
    EXPECT_EQ(panel->tabNavigator->CurrentTab(), int(InboxTab::Notes));
}

TEST_F(InboxTest, TappingANoteReadsItAndOnlyAnHttpsLinkOpens) {
    Update();
    std::vector<AnnouncementData> list;
    Inbox().OpenInbox([&](std::optional<std::vector<AnnouncementData>> messages) {
        ASSERT_TRUE(messages.has_value()) << "the inbox answers with its notes";
        list = std::move(*messages);
    });
    ASSERT_EQ(list.size(), 1u);
    // Changed in the test's own list, which the panel is built from; the address has a scheme
    // other than https.
    list[0].LinkUrl = "file:///etc/passwd";
    Inbox::InboxPanel* panel = EventPanels::CreateInboxPanel();
    panel->Init(list);
    Frames(2);
    Inbox::InboxAnnouncementDisplay* view = panel->TabLists()[size_t(InboxTab::Announcements)].front().Get();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->newBadge->ActiveSelf());
    // Empties the record of requested links, so the check after the click sees that click alone.
    engine::Links::ClearRequested();
    view->linkButton->Click();
    EXPECT_TRUE(engine::Links::Requested().empty());
    EXPECT_TRUE(log.Contains("the link of message 900_Welcome was refused"));
    // Opening the message clears its badge in the panel and also its unread mark in the model, as
    // the count shows.
    view->messageButton->Click();
    EXPECT_FALSE(view->newBadge->ActiveSelf());
    EXPECT_EQ(Inbox().NumberUnreadMessages, 0);
}

}  // namespace
