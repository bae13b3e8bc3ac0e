// Countdown texts on the UI second tick, and the tab strip inside panels.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVText.h"
#include "src/ui/TabNavigator.h"
#include "src/ui/TimerDisplay.h"
#include "tests/support/LogCapture.h"

namespace {

using std::chrono::seconds;

// Each test scripts the accessor through Feed and advances time by whole seconds. Init and a
// re-activation both refresh the text at once, so the first fed value is used before a tick has
// passed.
class Countdown : public testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("Timer");
        // The object stays inactive while the timer is added and its label wired; SetActive(true)
        // at the end starts the display with timeText already in place.
        root->SetActive(false);
        timer = root->AddComponent<TimerDisplay>();
        engine::GameObject* label = engine::GameObject::Create("Text", &root->transform());
        text = ZVText::AddLabel(*label, "");
        text->skipLocalization = true;
        text->systemText = true;  // shown without the localization model
        timer->timeText = engine::Handle<ZVText>(text);
        root->SetActive(true);
    }
    void TearDown() override { InstanceManager::Reset(); }

    /// Feeds the accessor the values in turn, the last one from then on.
    void Feed(std::vector<TimeSpan> values) {
        // The read position lives inside the mutable lambda, so each call by the timer consumes
        // one value. With {5, -1, 3} the calls give 5, -1, 3, 3 and so on. The vector must hold at
        // least one value, as the index is clamped to size() - 1.
        timer->Init([values, i = size_t(0)]() mutable { return values[std::min(i++, values.size() - 1)]; });
    }
    // The tests count 60 frames as one second, and so as one UI tick.
    void Seconds(int n) { engine.RunFrames(60 * n); }
    static std::string Shown(TimeSpan value) { return ZVTool::ShowTimeSpan(value); }

    testsupport::LogCapture log;
    engine::Engine engine;
    TimerDisplay* timer = nullptr;
    ZVText* text = nullptr;
};

TEST_F(Countdown, OneNegativeValueShowsZeroWithoutComplaint) {
    // Init reads 5, the first tick reads -1 and the second reads 3. The valid 3 ends the run of
    // negatives, which is why FaultCount is back at 0 below.
    Feed({seconds(5), seconds(-1), seconds(3)});
    EXPECT_EQ(text->text(), Shown(seconds(5))) << "shown at once";
    Seconds(1);
    EXPECT_EQ(text->text(), Shown(seconds(0)));
    Seconds(1);
    EXPECT_EQ(text->text(), Shown(seconds(3)));
    EXPECT_EQ(timer->FaultCount(), 0);
    EXPECT_FALSE(log.Contains("Provided a negative value"));
}

TEST_F(Countdown, TwoNegativeValuesInARowReplaceTheAccessorForGood) {
    // Init takes the first -1 and the first tick the second, so the complaint is due after a
    // single second. The 40 is there to be noticed: it would appear on the next tick if the
    // accessor were still asked.
    Feed({seconds(-1), seconds(-1), seconds(40)});
    Seconds(1);
    EXPECT_TRUE(log.Contains("TimerDisplay: Provided a negative value -1 for expiration for 2 ticks in a row."));
    Seconds(2);
    EXPECT_EQ(text->text(), Shown(seconds(0))) << "the owner's later values are no longer asked for";
    timer->gameObject().SetActive(false);
    timer->gameObject().SetActive(true);
    EXPECT_EQ(timer->FaultCount(), 0) << "showing again resets the count but keeps the replacement";
    EXPECT_EQ(text->text(), Shown(seconds(0)));
}

TEST_F(Countdown, AHiddenDisplayFollowsNoTickUntilShown) {
    timer->gameObject().SetActive(false);
    // Init runs while the object is inactive: the accessor is kept, but the timer does not listen
    // to the tick. Activation subscribes and shows 90 seconds without waiting for a tick.
    Feed({seconds(90)});
    EXPECT_FALSE(timer->IsListening());
    timer->gameObject().SetActive(true);
    EXPECT_TRUE(timer->IsListening());
    EXPECT_EQ(text->text(), Shown(seconds(90)));
    timer->gameObject().SetActive(false);
    EXPECT_FALSE(timer->IsListening());
}

// Builds three tabs, each with a button sprite, an icon, a placeholder and one member. Init is
// left to the tests, because they choose the starting tab and one needs a tab emptied beforehand.
class Navigator : public testing::Test {
protected:
    void SetUp() override {
        navigator = engine::GameObject::Create("Navigator")->AddComponent<TabNavigator>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* button = engine::GameObject::Create("Tab", &navigator->transform());
            TabNavigator::ButtonInfo info;
            info.buttonSprite = engine::Handle<engine::SpriteRenderer>(button->AddComponent<engine::SpriteRenderer>());
            engine::GameObject* icon = engine::GameObject::Create("Icon", &button->transform());
            info.buttonIcon = engine::Handle<engine::SpriteRenderer>(icon->AddComponent<engine::SpriteRenderer>());
            empties.push_back(engine::GameObject::Create("Empty"));
            info.emptyListDefault = engine::Handle<engine::GameObject>(empties.back());
            // The tab must be in buttonInfos before AssignGoToTab is called with its index; an
            // index equal to the number of tabs is refused.
            navigator->buttonInfos.push_back(info);
            members.push_back(engine::GameObject::Create("Member"));
            navigator->AssignGoToTab(i, members.back());
        }
        // Set before Init so that the switch Init itself makes is counted too. That is the first
        // of the two switches expected after TabSwitch(1).
        navigator->OnTabSwitch = [this] { ++switches; };
    }
    void TearDown() override { InstanceManager::Reset(); }

    testsupport::LogCapture log;
    engine::Engine engine;
    TabNavigator* navigator = nullptr;
    std::vector<engine::GameObject*> members, empties;
    int switches = 0;
};

TEST_F(Navigator, TheCurrentTabShowsItsMembersAndTheActiveLook) {
    navigator->Init("bgPaperTabSelected", "bgPaperTab", 1, std::nullopt, std::nullopt, "", "");
    EXPECT_EQ(navigator->CurrentTab(), 1);
    EXPECT_EQ(std::vector<bool>({members[0]->ActiveSelf(), members[1]->ActiveSelf(), members[2]->ActiveSelf()}),
              std::vector<bool>({false, true, false}));
    EXPECT_EQ(navigator->buttonInfos[1].buttonSprite->SpriteName(), "bgPaperTabSelected");
    EXPECT_EQ(navigator->buttonInfos[0].buttonSprite->SpriteName(), "bgPaperTab");
    EXPECT_FLOAT_EQ(navigator->buttonInfos[1].buttonIcon->color.a, 1);
    EXPECT_FLOAT_EQ(navigator->buttonInfos[2].buttonIcon->color.a, 0.75f);
    navigator->TabSwitch(1);
    EXPECT_EQ(switches, 2) << "switching to the current tab again still counts";
}

TEST_F(Navigator, AnEmptyTabShowsItsPlaceholderAndANewMemberWaitsForTheNextSwitch) {
    // Dropping the member before Init leaves tab 2 with nothing to show, so Init has to fall back
    // on the placeholder.
    navigator->buttonInfos[2].GoMembers.clear();
    navigator->Init("on", "off", 2, std::nullopt, std::nullopt, "", "");
    EXPECT_TRUE(empties[2]->ActiveSelf());
    engine::GameObject* late = engine::GameObject::Create("Late");
    // Tab 2 is the current one, yet assigning neither shows the newcomer nor hides the
    // placeholder; both change in TabSwitch.
    navigator->AssignGoToTab(2, late);
    EXPECT_FALSE(late->ActiveSelf()) << "hidden until its tab is switched to again";
    navigator->TabSwitch(2);
    EXPECT_TRUE(late->ActiveSelf());
    EXPECT_FALSE(empties[2]->ActiveSelf());
}

TEST_F(Navigator, IndexesOutsideTheTabsAreLoggedAndGiveNothing) {
    EXPECT_EQ(navigator->GetNotificationScript(5), nullptr);
    EXPECT_TRUE(log.Contains("Tried to get a notification script item from a tab beyond the current display capacity."));
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    // Valid indexes are 0 to 2, so 3 is the first one refused. The refused object is still left
    // inactive, so it does not stay visible without a tab to hide it.
    navigator->AssignGoToTab(3, stray);
    EXPECT_FALSE(stray->ActiveSelf());
    EXPECT_TRUE(log.Contains("Tried to assign item to tab beyond the current display capacity."));
}

}  // namespace
