#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/InstanceManager.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/ui/SparsePulseScript.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::GameObject;

// Both the background renderer and the sprite ids below use this collection, so an id can be
// matched to a name the tests read back.
constexpr const char* kCollection = "Badges";

// Stands in for the occasional pulse a template may attach.
class Pulse : public engine::Component {};

// Builds a row holding the badge, whose child carries the count text. The log is declared before
// the engine and so goes on capturing until the engine is gone.
class Badges : public ::testing::Test {
protected:
    testsupport::LogCapture log;  // the badge sprites are placeholders
    engine::Engine engine;
    GameObject* row = nullptr;
    GameObject* root = nullptr;
    NotificationBadgeScript* badge = nullptr;
    engine::SpriteRenderer* background = nullptr;
    engine::TextRenderer* text = nullptr;
    Pulse* textPulse = nullptr;
    Pulse* spritePulse = nullptr;

    // The badge sits first in a row, as on a tab button, with a label after it.
    void SetUp() override {
        row = GameObject::Create("Row");
        engine::RectTransform::On(*row).SetSizeDelta({200, 40});
        // Without forced expansion the children keep their preferred widths instead of sharing out
        // the row's 200.
        row->AddComponent<engine::HorizontalLayoutGroup>()->childForceExpandWidth = false;
        root = GameObject::Create("Badge", &row->transform());
        // Held inactive until every handle, sprite id and text is set, because enabling the badge
        // refreshes it.
        root->SetActive(false);
        Sized(*root, 30);
        // A name none of the priorities uses, so a test can tell whether the badge has replaced
        // the sprite.
        background = root->AddComponent<engine::SpriteRenderer>(kCollection, "badgeNone");
        spritePulse = root->AddComponent<Pulse>();
        GameObject* count = GameObject::Create("Count", &root->transform());
        text = count->AddComponent<engine::TextRenderer>();
        textPulse = count->AddComponent<Pulse>();
        badge = root->AddComponent<NotificationBadgeScript>();
        badge->countText = engine::Handle<engine::TextRenderer>(text);
        badge->sprite = engine::Handle<engine::SpriteRenderer>(background);
        badge->textSparsePulseScript = engine::Handle<engine::Component>(textPulse);
        badge->spriteSparsePulseScript = engine::Handle<engine::Component>(spritePulse);
        badge->highPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kCollection, "badgeRed");
        badge->medPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kCollection, "badgeOrange");
        badge->grayPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kCollection, "badgeGray");
        badge->lowPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kCollection, "badgeBlue");
        badge->defaultText = "!";
        root->SetActive(true);
    }
    void TearDown() override { InstanceManager::Reset(); }

    // Gives an object a fixed preferred size for the row to lay out, and returns its rect so that
    // a test can read or move its position.
    static engine::RectTransform& Sized(GameObject& object, float width) {
        engine::RectTransform& rect = engine::RectTransform::On(object);
        auto* element = object.AddComponent<engine::LayoutElement>();
        element->preferredWidth = width;
        element->preferredHeight = 30;
        return rect;
    }

    // Pulsing and Calm are not opposites: with one pulse on and the other off both are false, so
    // either check catches a badge that switches just one of them.
    bool Pulsing() const { return textPulse->Enabled() && spritePulse->Enabled(); }
    bool Calm() const { return !textPulse->Enabled() && !spritePulse->Enabled(); }
};

TEST_F(Badges, TheMostUrgentSetCounterShowsWithItsSprite) {
    struct Case {
        const char* what;
        int high, med, gray, low;
        bool threshold;
        bool shown;
        const char* text;
        const char* sprite;
        bool pulsing;
    };
    // The threshold replaces numbers above nine: 9 stays "9", 10 and 12 become "9+", and without
    // it 12 is written out. Counts of zero or less are passed over, so with high at -4 the low
    // count of 1 shows. Of the four, high alone pulses.
    const Case cases[] = {
        {"medium before low", 0, 3, 0, 12, false, true, "3", "badgeOrange", false},
        {"high over the threshold", 12, 0, 0, 0, true, true, "9+", "badgeRed", true},
        {"high without the threshold", 12, 0, 0, 0, false, true, "12", "badgeRed", true},
        {"nine is not above nine", 0, 0, 0, 9, true, true, "9", "badgeBlue", false},
        {"ten is", 0, 0, 0, 10, true, true, "9+", "badgeBlue", false},
        {"gray before low", 0, 0, 7, 2, false, true, "7", "badgeGray", false},
        {"negative counts are unset", -4, 0, 0, 1, false, true, "1", "badgeBlue", false},
        {"all zero hides", 0, 0, 0, 0, false, false, "", "", false},
        {"all unset hides", -1, -2, 0, -3, false, false, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        badge->useMaxNotificationThreshold = c.threshold;
        badge->SetHighPriorityNotificationCount(5);  // shown, whatever came before
        badge->SetMedPriorityNotificationCount(c.med);
        badge->SetGrayPriorityNotificationCount(c.gray);
        badge->SetLowPriorityNotificationCount(c.low);
        // Written last, because until now the high count of 5 outranked the rest. This write
        // settles the case, and for the hiding cases it has to take down a badge that was showing.
        badge->SetHighPriorityNotificationCount(c.high);
        EXPECT_EQ(root->ActiveSelf(), c.shown);
        // Text and sprite of a hidden badge are left unchecked; the table has blanks for them.
        if (!c.shown) continue;
        EXPECT_EQ(text->text, c.text);
        EXPECT_EQ(background->SpriteName(), c.sprite);
        EXPECT_EQ(background->Collection(), kCollection);
        EXPECT_TRUE(c.pulsing ? Pulsing() : Calm());
    }
}

TEST_F(Badges, BooleanModeShowsTheDefaultTextForTheMostUrgentCounter) {
    // The low setter below turns on the boolean mode, yet this count stays set and still outranks
    // it: the badge goes red, with "!" in place of 5.
    badge->SetHighPriorityNotificationCount(5);
    badge->SetLowPriorityNotification(true);
    EXPECT_TRUE(badge->DisplayBooleanAlerts());
    EXPECT_EQ(text->text, "!");
    EXPECT_EQ(background->SpriteName(), "badgeRed") << "the high counter 5 is still set";
    EXPECT_TRUE(Pulsing());

    // A boolean setter stores 1 for true and 0 for false, so high drops to 0 and the low counter's
    // 1 takes over.
    badge->SetHighPriorityNotification(false);
    EXPECT_EQ(badge->HighPriorityNotifications(), 0);
    EXPECT_EQ(badge->LowPriorityNotifications(), 1);
    EXPECT_EQ(background->SpriteName(), "badgeBlue");
    EXPECT_TRUE(Calm());

    badge->SetMedPriorityNotifications(3);  // a plain write keeps the mode
    EXPECT_EQ(text->text, "!");
    EXPECT_EQ(background->SpriteName(), "badgeOrange");

    // The mode belongs to the whole badge, not to one counter: setting low to 2 makes the medium
    // count, still the most urgent, appear as "3".
    badge->SetLowPriorityNotificationCount(2);  // a count setter switches back to numbers
    EXPECT_FALSE(badge->DisplayBooleanAlerts());
    EXPECT_EQ(text->text, "3");

    // High is already 0 and gray was never set, so clearing these two leaves nothing to show.
    badge->SetMedPriorityNotification(false);
    badge->SetLowPriorityNotification(false);
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(Badges, WritingTheModeAloneWaitsForTheNextRefresh) {
    badge->SetGrayPriorityNotificationCount(4);
    // Stores the flag without redrawing, which is why the number stays until UpdateDisplay runs.
    badge->SetDisplayBooleanAlerts(true);
    EXPECT_EQ(text->text, "4");
    badge->UpdateDisplay();
    EXPECT_EQ(text->text, "!");
}

TEST_F(Badges, EnablingTheBadgeRefreshesIt) {
    badge->SetMedPriorityNotificationCount(6);
    badge->SetEnabled(false);
    // Overwritten by hand, so that the "6" seen afterwards can come only from the refresh on
    // enabling and not from the earlier setter.
    text->text = "stale";
    badge->SetEnabled(true);
    EXPECT_EQ(text->text, "6");
}

TEST_F(Badges, ADestroyedBadgeIgnoresItsSetters) {
    badge->SetMedPriorityNotificationCount(6);
    // Destroys the component, not its object, so root can still be inspected. A count of 0 would
    // hide a live badge; the active root and the unchanged "6" show that the setter did nothing.
    // The engine is stepped after the last use of `badge`.
    engine::Destroy(badge);
    badge->SetMedPriorityNotificationCount(0);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(text->text, "6");
    engine.Step();
}

TEST_F(Badges, ANewCountLaysTheSurroundingRowOutAgain) {
    // Added after the badge, so its place depends on the row's layout; the first step below sets
    // the position to compare with.
    GameObject* label = GameObject::Create("Label", &row->transform());
    engine::RectTransform& labelRect = Sized(*label, 50);
    badge->SetHighPriorityNotificationCount(1);
    engine.Step();
    const engine::Vec2 laidOut = labelRect.AnchoredPosition();

    // Pushed 70 aside by hand. The step that follows must leave it there, or the last check would
    // pass with a row that lays itself out every frame. The badge keeps its width of 30, so a new
    // layout brings the label back to exactly the same x.
    labelRect.SetAnchoredPosition(laidOut + engine::Vec2{70, 0});
    engine.Step();
    ASSERT_NE(labelRect.AnchoredPosition().x, laidOut.x) << "the row does not notice by itself";

    badge->SetHighPriorityNotificationCount(2);
    engine.Step();
    EXPECT_EQ(labelRect.AnchoredPosition().x, laidOut.x);
}

TEST_F(Badges, AnUnknownSpriteIdKeepsTheSpriteAndIsLogged) {
    // The refresh carries on past a failed sprite lookup: the old sprite stays, the id is logged
    // and the text still becomes "1".
    badge->medPriorityNotificationSprite = 12345;
    badge->SetMedPriorityNotificationCount(1);
    EXPECT_EQ(background->SpriteName(), "badgeNone");
    EXPECT_TRUE(log.Contains("has no sprite with id 12345"));
    EXPECT_EQ(text->text, "1");
}

// The menus' count badge, as every button and tab that counts builds it.
TEST(CountBadge, EachPriorityShowsItsOwnColourOfTheMenusArt) {
    testsupport::LogCapture log;
    engine::Engine engine;
    GameObject* button = GameObject::Create("Button");
    engine::RectTransform::On(*button).SetSizeDelta({1.5f, 1.5f});
    NotificationBadgeScript* badge = panelparts::CountBadge(*button, 0.5f, 0.5f, 0.5f);
    const engine::SpriteRenderer* background = badge->sprite.Get();
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(badge->gameObject().ActiveSelf()) << "hidden until it counts something";

    // Pointers to the setters let one loop drive all four counters.
    struct Case {
        void (NotificationBadgeScript::*set)(int);
        const char* sprite;
    };
    const Case cases[] = {
        {&NotificationBadgeScript::SetHighPriorityNotificationCount, "badgeRed"},
        {&NotificationBadgeScript::SetMedPriorityNotificationCount, "badgeOrange"},
        {&NotificationBadgeScript::SetGrayPriorityNotificationCount, "badgeGray"},
        {&NotificationBadgeScript::SetLowPriorityNotificationCount, "badgeBlue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        // All four are cleared first. The cases run from most to least urgent, so a high count of
        // 3 left over would outrank each one after it.
        for (const Case& other : cases) (badge->*other.set)(0);
        (badge->*c.set)(3);
        EXPECT_TRUE(badge->gameObject().ActiveSelf());
        EXPECT_EQ(background->Collection(), "HUD");
        EXPECT_EQ(background->SpriteName(), c.sprite);
        EXPECT_EQ(badge->countText->text, "3");
    }
    // Covers all four sprites at once: none of the ids the badge was given failed to resolve.
    EXPECT_FALSE(log.Contains("has no sprite with id"));
    // There is no fixture here, so the reset is done by hand before the local engine goes out of
    // scope.
    InstanceManager::Reset();
}

// Only a high-priority count beats: the badge's pulse scales it, count and all, once a period.
TEST(CountBadge, PulsesAtHighPriorityOnly) {
    struct Case {
        const char* what;
        void (NotificationBadgeScript::*set)(int);
        bool pulses;
    };
    const Case cases[] = {
        {"high", &NotificationBadgeScript::SetHighPriorityNotificationCount, true},
        {"medium", &NotificationBadgeScript::SetMedPriorityNotificationCount, false},
        {"gray", &NotificationBadgeScript::SetGrayPriorityNotificationCount, false},
        {"low", &NotificationBadgeScript::SetLowPriorityNotificationCount, false},
    };
    // Each case builds its own engine and badge, so neither game time nor a scale reached by an
    // earlier pulse carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture log;
        engine::Engine engine;
        GameObject* button = GameObject::Create("Button");
        engine::RectTransform::On(*button).SetSizeDelta({1.5f, 1.5f});
        NotificationBadgeScript* badge = panelparts::CountBadge(*button, 0.5f, 0.5f, 0.5f);
        auto* pulse = dynamic_cast<SparsePulseScript*>(badge->spriteSparsePulseScript.Get());
        ASSERT_NE(pulse, nullptr) << "the badge carries its pulse";
        (badge->*c.set)(2);
        float largest = 0;
        // pulseFrequency is used as a period in seconds. Two periods are sure to hold a complete
        // pulse, wherever in its cycle the script starts.
        const double end = engine::Time::Current().GameTime() + 2 * pulse->pulseFrequency;
        while (engine::Time::Current().GameTime() < end) {
            engine.Step();
            largest = std::max(largest, badge->transform().LocalScale().x);
        }
        // The calm priorities switch the pulse component off altogether.
        EXPECT_EQ(pulse->Enabled(), c.pulses);
        // The scale is sampled once per frame and may miss the very top, so the bound is 1.2,
        // below the peak of 1.3. A calm badge must stay at 1 throughout.
        if (c.pulses)
            EXPECT_GT(largest, 1.2f) << "a double pulse peaks at 1.3";
        else
            EXPECT_FLOAT_EQ(largest, 1) << "a calm badge keeps its size";
        InstanceManager::Reset();
    }
}

}  // namespace
