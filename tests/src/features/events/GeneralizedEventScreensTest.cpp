// The timed events' screens in a real start: the Event tab's entry of each event by its status,
// its badge against the event's energy, the map's chapter, stage list, requirements, limited
// reward and preview, the stage rows' reward slots and the Event tab's count. The events are
// fixture documents handed to the game's model, dated around the real clock.

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/SdlCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/storage/Files.h"
#include "src/app/ImageDownloader.h"
#include "engine/scene/GameObject.h"
#include "src/features/store/BaseStageListItem.h"
#include "src/features/campaign/StageIcon.h"
#include "src/features/events/EventMenu.h"
#include "src/features/events/GeneralizedEventMap.h"
#include "src/features/events/GeneralizedEventMenuListItem.h"
#include "src/features/events/GeneralizedEventStageListItem.h"
#include "src/features/store/RewardItemBackgroundScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/features/store/RewardTileWidgets.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/PlayerModel.h"
#include "src/ui/EventMenuListItem.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/SubMenu.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TabNotificationControllers.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"

namespace {

using GeneralizedEvents::GeneralizedEventStageInfo;
using std::chrono::hours;

/// `offset` from now as the documents write a date.
std::string Date(TimeSpan offset) {
    // Dates are written in whole seconds, so a moment can lie up to a second off now plus the
    // offset. Events hours away do not notice; the test with a start 4 seconds ahead checks a few
    // seconds past its moments to leave room.
    const auto at = ZVTime::CurrentTimeUTC().utc + offset;
    // to_time_t takes a time point in system_clock's own duration; the cast brings the sum to it
    // whatever resolution the sum has.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(at));
    std::tm utc{};
    // The calendar fields must be UTC, because the text ends in Z and is read back as such.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

/// One event's settings: it previews at `preview`, starts at `start` and ends at `end` (from now).
std::string Info(const std::string& id, TimeSpan preview, TimeSpan start, TimeSpan end, int unlockLevel = 1) {
    // The result is a bare JSON member without outer braces, so calls can be joined with ", " and
    // Load adds the braces. It must end in the event's closing brace: the picture test inserts
    // another key just before that last character.
    return "\"" + id + "\": {\"UnlockLevel\": " + std::to_string(unlockLevel) + ", \"EventPreviewDate\": \"" + Date(preview) +
           "\", \"EventStartDate\": \"" + Date(start) + "\", \"EventEndDate\": \"" + Date(end) +
           "\", \"EventType\": \"LegendaryHeroEvent\", \"EventEnergyType\": \"legendary_hero_event_energy\"}";
}

/// A stage of design Area00Stage03 costing `energy`, with `extra` keys.
std::string Stage(int energy, const std::string& extra = "") {
    // `extra` must be whole JSON members without a leading comma. When it is empty no comma is
    // written either, so the object stays valid JSON.
    return "{\"StageID\": \"Area00Stage03\", \"BaseLevel\": 2, \"MainTheme\": \"Grassland\", \"Energy\": " +
           std::to_string(energy) + ", \"Rewards\": {\"SoftCurrency\": 40}" + (extra.empty() ? "" : ", " + extra) + "}";
}

// A chapter object with its stages in the given order; that order gives the indices the tests
// later use with StageOf. Chapter("c1", {a, b}) gives {"ChapterID": "c1", "Stages": [a, b]}.
std::string Chapter(const std::string& id, const std::vector<std::string>& stages, const std::string& extra = "") {
    std::string text = "{\"ChapterID\": \"" + id + "\"" + (extra.empty() ? "" : ", " + extra) + ", \"Stages\": [";
    for (size_t i = 0; i < stages.size(); ++i) text += (i ? ", " : "") + stages[i];
    return text + "]}";
}

// Runs the real screens on events written by the test. A test builds the two documents from Info,
// Stage and Chapter, hands them over through Load, then reads the entries and maps that the Event
// tab made. Winning a stage is done on the model through StageOf, without a battle, and needs a
// few frames before the screens are read.
class GeneralizedEventScreensTest : public testsupport::HeroScreenTest {
protected:
    void SetUp() override {
        // The game must be up before the model and the player are asked for below.
        HeroScreenTest::SetUp();
        model = GeneralizedEventModel::instance();
        ASSERT_NE(model, nullptr);
        // Starts from the base amount, so `energy` is both what the player has now and what an
        // event's start refills to.
        PlayerModel::instance()->ResetLegendaryHeroEventEnergyToBase();
        energy = PlayerModel::instance()->LegendaryHeroEventEnergy();
        // The badge test makes a stage costing `energy` - 1, which has to stay a positive cost.
        ASSERT_GT(energy, 1) << "the legendary-hero event's base energy";
    }

    /// Replaces the game's events by `client` and `info` (the insides of both documents) and
    /// has the Event tab list them.
    void Load(const std::string& client, const std::string& info) {
        // The documents go in before the tab is set up, as the entries are made from what the
        // model holds. A failed assertion here leaves this helper only, so the tests check the
        // entries they need for null themselves.
        ASSERT_TRUE(model->LoadDocuments("{" + client + "}", "{" + info + "}"));
        EventMenu::OfTabMenu()->SetUpGeneralizedEvents();
        Frames(2);
    }
    /// One running event "running" of two chapters: three stages (the second a bonus stage),
    /// then two.
    void LoadRunning(const std::string& firstChapterExtra = "", const std::string& firstStageExtra = "") {
        // The first chapter's stages cost 2 and the second's 3. The event began a day ago and has
        // a day left, so it runs for the whole test; the extras reach just the first chapter and
        // its first stage.
        Load("\"running\": [" + Chapter("c1", {Stage(2, firstStageExtra), Stage(2, "\"BonusStage\": true"), Stage(2)},
                                        firstChapterExtra) +
                 ", " + Chapter("c2", {Stage(3), Stage(3)}) + "]",
             Info("running", -hours(48), -hours(24), hours(24)));
    }
    // Null when the tab keeps nothing under the id, which is how the tests tell an unlisted event
    // from a listed but hidden one. The pointer is good only while the entry lives, so tests that
    // reload or let an event end hold a Handle instead.
    GeneralizedEventMenuListItem* Entry(const std::string& id) {
        const auto& entries = EventMenu::OfTabMenu()->GeneralizedEventEntries;
        const auto found = entries.find(id);
        return found == entries.end() ? nullptr : found->second.Get();
    }
    /// Opens the event's map from its entry, as a tap does.
    GeneralizedEventMap* OpenMap(const std::string& id) {
        // The tab is opened first and given a few frames, so that its entries are in place before
        // one of them is asked to open its map.
        EXPECT_TRUE(TabMenu::instance()->SwitchTabHandler(Tab::Event));
        Frames(5);
        GeneralizedEventMenuListItem* entry = Entry(id);
        EXPECT_NE(entry, nullptr) << id;
        if (!entry) return nullptr;
        entry->TryOpenEventMenu();
        Frames(30);
        // An entry that opened nothing, such as a locked one, has no menu here and the helper
        // returns null, which the callers assert on.
        engine::GameObject* menu = entry->GetTabMenu();
        return menu ? menu->GetComponent<GeneralizedEventMap>() : nullptr;
    }
    /// The stage indices the map lists, top first.
    static std::vector<int> Listed(const GeneralizedEventMap& map) {
        // Indices are zero-based within the chapter. Rows that are gone or carry no stage are
        // skipped, so {2, 1, 0} means three filled rows with the newest stage on top.
        std::vector<int> indices;
        for (const auto& row : map.StageRows())
            if (row && row->StageInfo()) indices.push_back(row->StageInfo()->StageIndex);
        return indices;
    }
    GeneralizedEventModel::StagePtr StageOf(const std::string& id, int chapter, int stage) {
        return model->GetGeneralizedEventStageInfo(id, chapter, stage);
    }
    /// The frame as it is, for a person to look at.
    void Screenshot(const std::string& file) {
        // Nothing is compared with the picture; a test fails here only if the file could not be
        // saved.
        auto saved = Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath(file));
        EXPECT_TRUE(saved.Ok()) << saved.Error();
    }
    // An unset handle counts as not shown. A positive check thus proves that the object exists and
    // is active, while a negative one does not tell a missing object from an inactive one.
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveSelf(); }
    // A missing label reads as empty text, so a check that some text is absent needs a check
    // beside it that the label is not empty.
    static std::string TextOf(const engine::Handle<ZVText>& label) { return label ? label->text() : std::string(); }

    GeneralizedEventModel* model = nullptr;
    int energy = 0;
};

// Six events are loaded at once and differ only in dates and unlock level. With now as 0 h, "soon"
// previews from -24 h and starts at +24 h, "later" previews only from +24 h, "over" ended at -24
// h, and "far" runs until 24 * 400 h, which is 400 days.
TEST_F(GeneralizedEventScreensTest, EachEntryTakesTheLookOfItsEventsStatus) {
    const std::string stages = "[" + Chapter("c1", {Stage(1)}) + "]";
    Load("\"open\": " + stages + ", \"soon\": " + stages + ", \"short\": " + stages + ", \"later\": " + stages +
             ", \"over\": " + stages + ", \"far\": " + stages,
         Info("open", -hours(48), -hours(24), hours(24)) + ", " + Info("soon", -hours(24), hours(24), hours(48)) + ", " +
             Info("short", -hours(48), -hours(24), hours(24), 99) + ", " + Info("later", hours(24), hours(48), hours(72)) +
             ", " + Info("over", -hours(72), -hours(48), -hours(24)) + ", " +
             Info("far", -hours(48), -hours(24), hours(24 * 400)));

    GeneralizedEventMenuListItem* open = Entry("open");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->gameObject().ActiveSelf());
    EXPECT_TRUE(Shown(open->unlockedItems));
    EXPECT_FALSE(Shown(open->lockedOverlay));
    EXPECT_FALSE(Shown(open->previewOverlay));
    EXPECT_TRUE(Shown(open->timerContainer));
    // No banner address is given, so the built-in picture of the event's type is expected.
    EXPECT_EQ(open->bannerSpriteRenderer->SpriteName(), "eventBanner_LegendaryHeroEvent");

    GeneralizedEventMenuListItem* soon = Entry("soon");
    ASSERT_NE(soon, nullptr);
    EXPECT_TRUE(Shown(soon->previewOverlay));
    EXPECT_FALSE(Shown(soon->unlockedItems));
    EXPECT_FALSE(Shown(soon->lockedOverlay));

    // Same dates as "open", but unlock level 99: the lock comes from the level alone.
    GeneralizedEventMenuListItem* shortOfLevel = Entry("short");
    ASSERT_NE(shortOfLevel, nullptr);
    EXPECT_TRUE(Shown(shortOfLevel->lockedOverlay)) << "running, but the player's level is short";
    EXPECT_FALSE(Shown(shortOfLevel->previewOverlay));
    // Looks for the number only, so the wording around it may change without breaking the test.
    EXPECT_NE(TextOf(shortOfLevel->lockedText).find("99"), std::string::npos) << TextOf(shortOfLevel->lockedText);
    shortOfLevel->TryOpenEventMenu();
    Frames(5);
    EXPECT_EQ(shortOfLevel->GetTabMenu(), nullptr) << "a locked entry opens no map";

    GeneralizedEventMenuListItem* later = Entry("later");
    ASSERT_NE(later, nullptr);
    // The entry exists and is merely inactive, unlike the ended event below, which has no entry at
    // all.
    EXPECT_FALSE(later->gameObject().ActiveSelf()) << "hidden before its preview";

    EXPECT_EQ(Entry("over"), nullptr) << "an ended event is not listed";

    GeneralizedEventMenuListItem* far = Entry("far");
    ASSERT_NE(far, nullptr);
    EXPECT_TRUE(Shown(far->unlockedItems));
    EXPECT_FALSE(Shown(far->timerContainer)) << "an end more than a year away is no countdown to follow";
}

// Three loads follow one another, and the tab has to bring its entries in line with each: keep and
// refresh an entry whose id stays, drop one whose event is gone or over, and make a new one when
// the id returns.
TEST_F(GeneralizedEventScreensTest, AReloadShowsEachEntrysEventAsReadAgainDropsTheGoneAndListsTheReturned) {
    const std::string stages = "[" + Chapter("c1", {Stage(1)}) + "]";
    Load("\"moved\": " + stages + ", \"dropped\": " + stages,
         Info("moved", -hours(48), -hours(24), hours(24)) + ", " + Info("dropped", -hours(48), -hours(24), hours(24)));
    // Handles, because the later loads destroy entries: a handle then turns false, where a plain
    // pointer would dangle.
    const engine::Handle<GeneralizedEventMenuListItem> moved(Entry("moved"));
    const engine::Handle<GeneralizedEventMenuListItem> dropped(Entry("dropped"));
    ASSERT_TRUE(moved && dropped);
    ASSERT_TRUE(Shown(moved->unlockedItems));
    ASSERT_FALSE(Shown(moved->previewOverlay));

    // Read again: "moved" now starts tomorrow, "dropped" is gone, "over" has ended.
    Load("\"moved\": " + stages + ", \"over\": " + stages,
         Info("moved", -hours(24), hours(24), hours(48)) + ", " + Info("over", -hours(72), -hours(48), -hours(24)));
    ASSERT_TRUE(moved) << "the same entry, read again";
    // The entry is kept and refreshed in place, not replaced by a new one under the same id.
    EXPECT_EQ(Entry("moved"), moved.Get());
    const auto events = model->GetAllSortedGeneralizedEventItems();
    // The model's list is sorted, so the event is looked up by id and not by position.
    const auto read = std::find_if(events.begin(), events.end(), [](const auto& e) { return e->EventItemID() == "moved"; });
    ASSERT_NE(read, events.end());
    // Both sides are pointers: the entry must hold the very event object the model has after the
    // second load, not the one from the first.
    EXPECT_EQ(moved->GeneralizedEventItemInfo, *read) << "the event as read now";
    EXPECT_TRUE(Shown(moved->previewOverlay)) << "its look follows the new dates";
    EXPECT_FALSE(Shown(moved->unlockedItems));
    EXPECT_FALSE(dropped) << "an event the documents no longer hold loses its entry";
    EXPECT_EQ(Entry("dropped"), nullptr);
    EXPECT_EQ(Entry("over"), nullptr);

    // "moved" ends and its entry goes with it; a new run of it is listed again.
    Load("\"moved\": " + stages, Info("moved", -hours(72), -hours(48), -hours(24)));
    // The documents still hold "moved" here; its end date alone removes the entry. The next load
    // therefore has to build a fresh one.
    EXPECT_FALSE(moved);
    Load("\"moved\": " + stages, Info("moved", -hours(48), -hours(24), hours(24)));
    GeneralizedEventMenuListItem* again = Entry("moved");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Shown(again->unlockedItems));
}

// The same address is used for the event's banner and the chapter's banner in each case, so the
// entry and the map are checked side by side, once with a picture that arrives and twice with the
// built-in ones.
TEST_F(GeneralizedEventScreensTest, TheEntryAndTheMapShowTheirPicturesByAddressOrElseTheGeneratedOnes) {
    testsupport::TempFolder folder;
    // A small frame with one green record, saved as a PNG, is the picture the local server sends.
    engine::DrawList frame{20, 10, {engine::DrawRecord{}}};
    frame.records[0].color = {0, 1, 0, 1};
    ASSERT_TRUE(engine::SaveFramePng(frame, folder.Path() / "art.png").Ok());
    testsupport::LoopbackHttpServer server;
    server.Reply(200, engine::Files::ReadText(folder.Path() / "art.png").Value());
    // The local server speaks plain http, which is refused otherwise, as the third case shows. The
    // setting is not part of the fixture, so the test's last line turns it off again.
    ImageDownloader::allowLoopbackHttp() = true;
    struct Case {
        std::string url;
        bool picture;
    } cases[] = {
        {server.Root() + "/banner.png", true},
        {"", false},
        {"http://example.org/banner.png", false},  // refused: not https
    };
    int made = 0;
    for (const Case& c : cases) {
        // The Event tab keeps an entry per event id: each case is an event of its own.
        const std::string id = "pictured" + std::to_string(made++);
        std::string info = Info(id, -hours(48), -hours(24), hours(24));
        // Puts the key inside the event's object, before its closing brace: {...,
        // "EventEnergyType": "..."} becomes {..., "EventEnergyType": "...", "EventBannerUrl":
        // "..."}.
        info.insert(info.size() - 1, ", \"EventBannerUrl\": \"" + c.url + "\"");
        Load("\"" + id + "\": [" + Chapter("c1", {Stage(2)}, "\"ChapterBannerURL\": \"" + c.url + "\"") + "]", info);
        GeneralizedEventMenuListItem* entry = Entry(id);
        ASSERT_NE(entry, nullptr) << c.url;
        const engine::SpriteRenderer* banner = entry->bannerSpriteRenderer.Get();
        // The picture comes over a socket: wait in real time, as a slow machine may need.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The loop ends as soon as the banner's collection changes, or after 10 seconds, when the
        // checks below report the failure. Frames let the game take in the reply; the short sleep
        // lets real time pass for the socket. Cases without a picture skip the loop.
        while (c.picture && banner->Collection() != "RuntimeImages" && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (c.picture) {
            EXPECT_EQ(banner->Collection(), "RuntimeImages") << c.url;
            // The sprite's name is derived from the address, so the test asks the downloader for
            // it instead of spelling it out.
            EXPECT_EQ(banner->SpriteName(), ImageDownloader::SpriteName(c.url)) << c.url;
        } else {
            EXPECT_EQ(banner->Collection(), "Events") << c.url;
            EXPECT_EQ(banner->SpriteName(), "eventBanner_LegendaryHeroEvent") << c.url;
        }
        // The map is opened after the entry's banner has been settled. Its picture has the same
        // address, so no second wait in real time is made.
        GeneralizedEventMap* map = OpenMap(id);
        ASSERT_NE(map, nullptr) << c.url;
        EXPECT_EQ(map->bannerSpriteRenderer->SpriteName(),
                  c.picture ? ImageDownloader::SpriteName(c.url) : "eventChapter_LegendaryHeroEvent_0")
            << c.url;
        // The documents give no address for the border, so it keeps its built-in sprite even when
        // the banner is downloaded.
        EXPECT_EQ(map->textBorderSpriteRenderer->SpriteName(), "eventTextBorder") << "no address: " << c.url;
        if (c.picture) Screenshot("generalized_event_map_downloaded_banner.png");
    }
    ImageDownloader::allowLoopbackHttp() = false;
}

// The comparison is strict. If the player has 10 energy, a stage costing 10 gives no badge and one
// costing 9 does. Both events have a single stage, so that stage is also the newest.
TEST_F(GeneralizedEventScreensTest, TheBadgeMarksEnergyAboveTheNewestStagesCostOnly) {
    Load("\"equal\": [" + Chapter("c1", {Stage(energy)}) + "], \"below\": [" + Chapter("c1", {Stage(energy - 1)}) + "]",
         Info("equal", -hours(48), -hours(24), hours(24)) + ", " + Info("below", -hours(48), -hours(24), hours(24)));
    ASSERT_NE(Entry("equal"), nullptr);
    ASSERT_NE(Entry("below"), nullptr);
    EXPECT_FALSE(Entry("equal")->notificationBadgeScript->gameObject().ActiveSelf()) << "energy equal to the cost";
    EXPECT_TRUE(Entry("below")->notificationBadgeScript->gameObject().ActiveSelf()) << "one unit more than the cost";

    // The button holds the controller by a more general type; the cast reaches the counts by event
    // id, and a null result means that the tab carries another controller.
    auto* events = dynamic_cast<EventTabNotificationController*>(TabMenu::instance()->eventTab->tabNotificationController.Get());
    ASSERT_NE(events, nullptr);
    // Evaluated by hand, so the counts are current when they are read.
    events->EvaluateGeneralizedEvents();
    EXPECT_EQ(events->CountOf("below", TabNotificationType::Important), 1);
    EXPECT_EQ(events->CountOf("equal", TabNotificationType::Important), 0);
}

TEST_F(GeneralizedEventScreensTest, APreviewTurnsIntoTheRunAtItsStartAndEverythingGoesAtItsEnd) {
    // The device clock follows the game's time, so that frames reach the event's moments.
    const engine::UtcTime origin = ZVTime::CurrentTimeUTC().utc;
    const double since = Engine().time().UnscaledTime();
    // The clock reads the start moment plus the game time passed since, so 7 seconds of frames
    // move it 7 seconds on, however fast the machine runs them. `origin` and `since` are captured
    // by value because the source is called long after this statement.
    Engine().time().SetUtcSource([this, origin, since] {
        return origin + std::chrono::round<engine::UtcTime::duration>(
                            std::chrono::duration<double>(Engine().time().UnscaledTime() - since));
    });
    // `seconds` counts from `since`, not from the call, so the later waits name moments on one
    // time line. The limit of 5000 rounds, 25000 frames, ends the loop if game time does not
    // advance.
    auto waitUntil = [this, since](double seconds) {
        for (int round = 0; round < 5000 && Engine().time().UnscaledTime() - since < seconds; ++round) Frames(5);
    };
    // On that time line the preview is already on, the run starts at about 4 s and the end comes
    // at about 12 s.
    Load("\"soon\": [" + Chapter("c1", {Stage(1)}) + "]",
         Info("soon", -hours(1), std::chrono::seconds(4), std::chrono::seconds(12)));
    // Opening the map takes some 35 frames, which have to fit in before the start at 4 s for the
    // preview to be seen.
    GeneralizedEventMap* map = OpenMap("soon");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(Shown(map->eventPreviewOverlay));
    const engine::Handle<GeneralizedEventMap> mapHandle(map);
    const engine::Handle<GeneralizedEventMenuListItem> entry(Entry("soon"));
    ASSERT_TRUE(Shown(entry->previewOverlay));
    // The energy is emptied first; otherwise the refill at the event's start could not be told
    // from energy that was never spent.
    PlayerModel::instance()->SpendLegendaryHeroEventEnergy(energy);
    ASSERT_EQ(PlayerModel::instance()->LegendaryHeroEventEnergy(), 0);

    // About 3 s after the start and 5 s before the end, clear of both moments.
    waitUntil(7);
    ASSERT_TRUE(entry) << "the event runs";
    EXPECT_FALSE(Shown(entry->previewOverlay));
    EXPECT_TRUE(Shown(entry->unlockedItems));
    EXPECT_EQ(PlayerModel::instance()->LegendaryHeroEventEnergy(), energy) << "the start fills the energy to its base";
    ASSERT_TRUE(mapHandle);
    EXPECT_FALSE(Shown(mapHandle->eventPreviewOverlay));
    EXPECT_EQ(Listed(*mapHandle), std::vector<int>({0}));

    // About 4 s past the end. The map is still open at this point, so it has to close by itself
    // along with the entry.
    waitUntil(16);
    EXPECT_FALSE(entry) << "an ended event's entry goes";
    EXPECT_FALSE(mapHandle) << "and so does its map";
}

// Follows one event from its first stage into its second chapter: progress is set on the model,
// and the open map has to take it up without being opened again.
TEST_F(GeneralizedEventScreensTest, TheMapListsTheUnlockedStagesNewestFirstAndFollowsUnlocks) {
    LoadRunning();
    GeneralizedEventMap* map = OpenMap("running");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->CurrentChapter(), nullptr);
    EXPECT_EQ(map->CurrentChapter()->ChapterIndex, 0);
    EXPECT_EQ(Listed(*map), std::vector<int>({0}));
    EXPECT_FALSE(Shown(map->prevChapterGO)) << "chapter 0 has none before it";
    EXPECT_FALSE(Shown(map->nextChapterGO)) << "the last unlocked chapter";
    EXPECT_FALSE(Shown(map->eventPreviewOverlay));

    // Stage 0 won: the bonus stage and the regular one after it open in one walk.
    StageOf("running", 0, 0)->UpdateStarsReceived(3, false);
    // The map takes up the change within these frames; read at once, it might still list the old
    // rows.
    Frames(2);
    EXPECT_EQ(Listed(*map), std::vector<int>({2, 1, 0}));

    // The chapter's last stage won: chapter 1 opens and the map moves to it.
    StageOf("running", 0, 2)->UpdateStarsReceived(2, false);
    // The bonus stage, index 1, was never won: the chapter counts as done without it.
    Frames(2);
    ASSERT_NE(map->CurrentChapter(), nullptr);
    EXPECT_EQ(map->CurrentChapter()->ChapterIndex, 1);
    EXPECT_EQ(Listed(*map), std::vector<int>({0}));
    EXPECT_TRUE(Shown(map->prevChapterGO));
    EXPECT_FALSE(Shown(map->nextChapterGO));
    // Called directly and checked without running frames, as the chapter changes within the call.
    map->ShowPreviousChapter();
    EXPECT_EQ(map->CurrentChapter()->ChapterIndex, 0);
    EXPECT_TRUE(Shown(map->nextChapterGO));
    map->ShowPreviousChapter();
    EXPECT_EQ(map->CurrentChapter()->ChapterIndex, 0) << "nothing before chapter 0";
}

TEST_F(GeneralizedEventScreensTest, AnEventInPreviewShowsTheOverlayInsteadOfStages) {
    Load("\"soon\": [" + Chapter("c1", {Stage(1)}) + "]", Info("soon", -hours(24), hours(24), hours(48)));
    GeneralizedEventMap* map = OpenMap("soon");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(Shown(map->eventPreviewOverlay));
    // The stage exists in the model, yet no row is made for it while the event is in preview.
    EXPECT_TRUE(map->StageRows().empty());
    EXPECT_FALSE(TextOf(map->previewUnlockText).empty());
    Screenshot("event-map-preview.png");
}

TEST_F(GeneralizedEventScreensTest, TheMapsBackButtonTakesItOut) {
    LoadRunning();
    GeneralizedEventMap* map = OpenMap("running");
    ASSERT_NE(map, nullptr);
    // The page is switched off when it leaves and not destroyed, so the reference can still be
    // read after the slide.
    engine::GameObject& page = map->gameObject();
    ASSERT_TRUE(page.ActiveSelf());
    Tap(ButtonNamed(page, EventMenuListItem::kBackButtonName));
    Frames(30);  // the slide out
    EXPECT_FALSE(page.ActiveSelf()) << "the back button leaves the map";
    // The entry has to know that its map has left, not just the page itself.
    EXPECT_FALSE(Entry("running")->IsEventMenuOpen());
}

TEST_F(GeneralizedEventScreensTest, TheChaptersRequirementsShowWhatItAsks) {
    // These keys go to the first chapter only, which lets the end of the test move on to a chapter
    // without requirements.
    LoadRunning("\"HeroStarsMin\": 3, \"HeroTag\": \"Human\", \"HeroRequirement\": 2");
    GeneralizedEventMap* map = OpenMap("running");
    ASSERT_NE(map, nullptr);
    Screenshot("event-map-requirements.png");
    EXPECT_TRUE(Shown(map->heroStarRequirementContainerGo));
    int stars = 0;
    // Counts the lit stars, whichever of the objects they are.
    for (const auto& star : map->heroStarRequirementGOs) stars += Shown(star) ? 1 : 0;
    EXPECT_EQ(stars, 3);
    EXPECT_NE(TextOf(map->heroStarRequirementText).find('3'), std::string::npos) << TextOf(map->heroStarRequirementText);
    EXPECT_TRUE(Shown(map->heroTagRequirementContainerGo));
    EXPECT_NE(TextOf(map->heroTagText).find('2'), std::string::npos) << TextOf(map->heroTagText);
    EXPECT_FALSE(Shown(map->rewardContainer)) << "no stage gives a limited reward";

    // The next chapter asks nothing: both blocks go.
    StageOf("running", 0, 0)->UpdateStarsReceived(3, false);
    // Stage 2 is the chapter's last, so this win opens the second chapter and the map moves to it.
    StageOf("running", 0, 2)->UpdateStarsReceived(3, false);
    Frames(2);
    EXPECT_FALSE(Shown(map->heroStarRequirementContainerGo));
    EXPECT_FALSE(Shown(map->heroTagRequirementContainerGo));
}

// The bar and the text treat an overshoot differently. With 150 of 100 collected the bar stops at
// full width, scale 1, while the text still names both true amounts; with 25 of 100 the scale is
// 0.25.
TEST_F(GeneralizedEventScreensTest, TheLimitedRewardBarIsBoundedAndCountsBothAmounts) {
    LoadRunning("", "\"LimitedRewards\": {\"SoftCurrency\": {\"Amount\": 10, \"Max\": 100}}");
    GeneralizedEventMap* map = OpenMap("running");
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(Shown(map->rewardContainer));
    const auto chapter = map->CurrentChapter();
    ASSERT_EQ(chapter->MaxLimitedRewardAmount, 100);
    // Written straight into the chapter's saved data, past the maximum, which tells nobody of the
    // change; the refresh on the next line makes the map read it.
    chapter->GeneralizedEventChapterData().CollectedLimitedRewardAmount = 150;
    map->RefreshMapUI();
    EXPECT_FLOAT_EQ(map->rewardProgressBar->transform().LocalScale().x, 1);
    EXPECT_EQ(TextOf(map->rewardProgressText), "150 / 100");
    chapter->GeneralizedEventChapterData().CollectedLimitedRewardAmount = 25;
    map->RefreshMapUI();
    EXPECT_FLOAT_EQ(map->rewardProgressBar->transform().LocalScale().x, 0.25f);
    EXPECT_EQ(TextOf(map->rewardProgressText), "25 / 100");
}

TEST(GeneralizedEventRewardProgress, IsAShareBetweenZeroAndOne) {
    struct Case {
        int collected, maximum;
        float share;
    };
    // The ordinary share is 50 / 200 = 0.25. Above the maximum it stays 1 and below zero it stays
    // 0. A maximum of zero or less gives 1, so there is no division by zero and nothing left to
    // collect reads as full.
    for (const Case& c : {Case{0, 100, 0}, Case{50, 200, 0.25f}, Case{150, 100, 1}, Case{-5, 10, 0}, Case{3, 0, 1},
                          Case{0, -4, 1}})
        EXPECT_FLOAT_EQ(GeneralizedEventMap::RewardProgress(c.collected, c.maximum), c.share)
            << c.collected << " of " << c.maximum;
}

// The stage is written out because Stage() gives no first-clear rewards. Its four first-clear
// rewards take all four slots before the first win. Afterwards the slots hold one limited reward
// and two farm rewards, three in all, which leaves the fourth empty.
TEST_F(GeneralizedEventScreensTest, AStageRowFillsItsSlotsFirstClearsThenTheLimitedRewardThenFarms) {
    Load("\"running\": [" +
             Chapter("c1", {"{\"StageID\": \"Area00Stage03\", \"Energy\": 1, \"FirstTimeRewards\": {\"SoftCurrency\": 100, "
                            "\"HardCurrency\": 5, \"PlayerExperience\": 10, \"HeroExperience\": 20}, \"Rewards\": "
                            "{\"SoftCurrency\": 30, \"HeroExperience\": 5}, \"LimitedRewards\": {\"SoftCurrency\": "
                            "{\"Amount\": 10, \"Max\": 50}}}"}) +
             "]",
         Info("running", -hours(48), -hours(24), hours(24)));
    GeneralizedEventMap* map = OpenMap("running");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->StageRows().size(), 1u);
    GeneralizedEventStageListItem* row = map->StageRows()[0].Get();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->backgroundRewardItemList.size(), 4u);
    auto location = [row](size_t slot) {
        // The frame's marks: the first-clear label or the limited banner.
        auto* background = row->backgroundRewardItemList[slot]->gameObject().GetComponent<RewardItemBackgroundScript>();
        // No frame on the slot: -1 is returned instead of a location.
        if (!background) return -1;
        if (Shown(background->stageListRewardContainer)) return int(RewardLocation::StageListItem);
        if (Shown(background->limitedBannerGo)) return int(RewardLocation::LimitedRewardStageListItem);
        return int(RewardLocation::Default);
    };
    auto shown = [row](size_t slot) { return row->backgroundRewardItemList[slot]->gameObject().ActiveSelf(); };
    for (size_t slot = 0; slot < 4; ++slot) {
        EXPECT_TRUE(shown(slot)) << slot;
        EXPECT_EQ(location(slot), int(RewardLocation::StageListItem)) << "a first-clear reward in slot " << slot;
    }
    // Shown takes a handle, so the display's object is wrapped in one for the check.
    EXPECT_TRUE(Shown(engine::Handle<engine::GameObject>(&row->limitedRewardDisplay->gameObject())));
    EXPECT_FALSE(row->stageIcon->gameObject().ActiveSelf()) << "the limited reward takes the icon's place";

    // The first win uses up the first-clear rewards and so changes what the slots show.
    StageOf("running", 0, 0)->UpdateStarsReceived(3, false);
    Frames(2);
    row = map->StageRows()[0].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(location(0), int(RewardLocation::LimitedRewardStageListItem));
    EXPECT_EQ(location(1), int(RewardLocation::Default));
    EXPECT_EQ(location(2), int(RewardLocation::Default));
    EXPECT_FALSE(shown(3)) << "two farm rewards leave the last slot empty";
    // The spacer stands in for the missing reward.
    EXPECT_TRUE(row->spacerGoList[3]->ActiveSelf());
}

TEST_F(GeneralizedEventScreensTest, InFindModeAStageOfAnEventNotRunningShowsLocked) {
    Load("\"soon\": [" + Chapter("c1", {Stage(1)}) + "]", Info("soon", -hours(24), hours(24), hours(48)));
    // The row is made from its template alone: the map of an event in preview lists no rows to
    // take one from.
    engine::GameObject* made = engine::Templates::Instantiate(GeneralizedEventStageListItem::kTemplate);
    ASSERT_NE(made, nullptr);
    auto* row = made->GetComponent<GeneralizedEventStageListItem>();
    // The stage itself is open, so the lock seen below can come only from the event's status
    // together with find mode.
    ASSERT_TRUE(StageOf("soon", 0, 0)->GeneralizedEventStageData().StageUnlocked);
    row->Init(StageOf("soon", 0, 0), true);
    EXPECT_TRUE(row->baseStageListItem->IsLocked()) << "unlocked, but its event has not started";
    // The same row is set up again without find mode, and the lock has to go.
    row->Init(StageOf("soon", 0, 0), false);
    EXPECT_FALSE(row->baseStageListItem->IsLocked());
}

// No documents are loaded here, so the events are those the game starts with.
TEST_F(GeneralizedEventScreensTest, TheGamesOwnEventsAreListedAndTheirMapsOpen) {
    int opened = 0;
    for (const GeneralizedEventModel::EventPtr& event : model->GetAllSortedGeneralizedEventItems()) {
        // Events in preview or over have no stage list to check.
        if (event->GetGeneralizedEventTimerStatus().TimeStatus != GeneralizedEvents::GeneralizedEventStatus::Started) continue;
        // A level below the event's unlock level would keep the entry locked and OpenMap would
        // return null.
        RaisePlayerLevel(event->UnlockLevel());
        GeneralizedEventMap* map = OpenMap(event->EventItemID());
        ASSERT_NE(map, nullptr) << event->EventItemID();
        EXPECT_FALSE(map->StageRows().empty()) << event->EventItemID();
        // Without this check the next one would pass on an empty title too.
        EXPECT_FALSE(TextOf(map->chapterTitleText).empty());
        EXPECT_EQ(TextOf(map->chapterTitleText).find("GENERALIZED_EVENT"), std::string::npos) << "a text, not its id";
        // The map is taken out before the next event's map is opened.
        map->gameObject().GetComponent<SubMenu>()->MoveOut(false);
        ++opened;
    }
    // Keeps the test from passing when no event was running and the loop checked nothing.
    EXPECT_GE(opened, 1) << "the legendary-hero event runs for years";
}

}  // namespace
