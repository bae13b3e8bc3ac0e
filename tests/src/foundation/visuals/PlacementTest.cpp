/*
 * Checks where interface objects end up on a screen of known size: objects placed by in and out
 * locations, a rectangle fitted to the camera view, the developer panel's tabs and buttons, and
 * the scrolling text panel. The tests share one fixture with a camera and a safe area shorter than
 * the screen, so an object placed by the full screen lands measurably elsewhere. Components that
 * read their fields on waking or starting are wired up first, then activated or stepped, and only
 * then measured.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/RectTransformResizer.h"
#include "src/ui/ScrollTextPanelScript.h"
#include "src/devtools/TestPanelItems.h"
#include "src/foundation/UILocationInfo.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// A 540 x 960 screen seen by a camera of orthographic size 5 at the origin: 96 pixels per
// unit, 5.625 x 10 units. The safe area is the lower 800 pixels: centre (0, -0.8333), half
// size (2.8125, 4.1667) in world units.
class Placement : public ::testing::Test {
protected:
    Placement() {
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        // The safe area's middle is at pixel 400 and the screen's at 480. The 80 pixels between
        // them, at 96 per unit, give the centre's y of -0.8333. The setting is global, so the
        // destructor has to reset it.
        Screen::SetSafeArea({0, 0, 540, 800});
    }
    ~Placement() override { Screen::ResetSafeArea(); }
    void TearDown() override { InstanceManager::Reset(); }

    // Makes an object whose location is fully set before it wakes; it stays inactive until then
    // because defaultIn is taken over at creation. A box with x of 0 means no collider, so the
    // anchor has no size to work with. The depth of -3 lets callers see that placement changes
    // only x and y.
    UILocationInfo* Located(Vec2 in, Vec2 out, UIAnchor anchor, Vec2 box, Transform* parent = nullptr,
                            bool defaultIn = true) {
        GameObject* go = GameObject::Create("Located", parent);
        go->SetActive(false);
        go->transform().SetLocalPosition({0, 0, -3});
        if (box.x > 0) go->AddComponent<BoxCollider2D>(box);
        auto* info = go->AddComponent<UILocationInfo>();
        info->Pos_IN = in;
        info->Pos_OUT = out;
        info->anchor = anchor;
        info->targetCamera = Handle<Camera>(camera);
        info->defaultIn = defaultIn;
        go->SetActive(true);
        return info;
    }

    testsupport::LogCapture log;
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(Placement, LocationsAreInHalfFrameUnitsOfTheSafeAreaOrTheParentsBox) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});
    // The collider's offset moves the box centre to (11, 0), with half size (2, 1). A placement
    // that used the holder's own position would be one unit off.
    holder->AddComponent<BoxCollider2D>(Vec2{4, 2})->SetOffset({1, 0});
    struct Case {
        const char* what;
        Vec2 in;
        UIAnchor anchor;
        Vec2 box;
        bool underBox;
        Vec2 expected;
    };
    // Each expected point is centre plus location times half size, then shifted by half the
    // object's own box so that the anchored corner or edge lands there. Top right: x is 2.8125 -
    // 0.5 = 2.3125 and y is -0.8333 + 4.1667 - 0.25 = 3.0833. Bottom left of the parent's box: x
    // is 11 - 2 + 0.5 = 9.5 and y is -1 + 0.5 = -0.5.
    const Case cases[] = {
        {"centre of the safe area", {0, 0}, UIAnchor::Center, {0, 0}, false, {0, -0.8333f}},
        {"top right corner, placed by its own top right", {1, 1}, UIAnchor::TopRight, {1, 0.5f}, false, {2.3125f, 3.0833f}},
        {"left edge, placed by its left middle", {-1, 0}, UIAnchor::CenterLeft, {1, 0.5f}, false, {-2.3125f, -0.8333f}},
        {"bottom left of the parent's box", {-1, -1}, UIAnchor::BottomLeft, {1, 1}, true, {9.5f, -0.5f}},
        {"bottom centre without an own box", {0, -1}, UIAnchor::BottomCenter, {0, 0}, true, {11, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UILocationInfo* info = Located(c.in, {}, c.anchor, c.box, c.underBox ? &holder->transform() : nullptr);
        engine.Step();  // placed when it starts
        Vec3 at = info->transform().Position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3);
        EXPECT_NEAR(at.y, c.expected.y, 1e-3);
        EXPECT_FLOAT_EQ(at.z, -3) << "depth kept";
    }
}

TEST_F(Placement, RepositionMovesBetweenTheInAndOutPlacements) {
    UILocationInfo* info = Located({0, 0}, {0, 2}, UIAnchor::Center, {0, 0}, nullptr, false);
    engine.Step();
    EXPECT_FALSE(info->isIn) << "from defaultIn when created";
    // A location of 2 is two half heights above the centre, so y is -0.8333 + 8.3333 = 7.5, while
    // the safe area ends at 3.3333.
    EXPECT_NEAR(info->transform().Position().y, -0.8333f + 2 * 4.1667f, 1e-3) << "out: above the safe area";
    info->SetIsIn(true);
    // No frame runs between this call and the check, so Reposition must move the object at once
    // and not through the ease-in animation.
    info->Reposition();
    EXPECT_NEAR(info->transform().Position().y, -0.8333f, 1e-3);
    EXPECT_EQ(info->easeInAnimation, Ease::Spring);
    EXPECT_FLOAT_EQ(info->animDuration, 0.5f);
}

TEST_F(Placement, TheResizerFitsTheCameraViewOrItsSafePart) {
    GameObject* go = GameObject::Create("Frame");
    RectTransform& rect = RectTransform::On(*go);
    auto* resizer = go->AddComponent<RectTransformResizer>();
    EXPECT_EQ(resizer->TargetCamera(), nullptr) << "no HUD camera yet: nothing happens";
    EXPECT_EQ(rect.SizeDelta(), (Vec2{100, 100}));

    resizer->UseSafeArea = false;
    // Setting the camera fits the rectangle by itself, with no call to Resize. Twice the
    // orthographic size of 5 gives the height of 10, and 10 * 540 / 960 gives the width of 5.625.
    resizer->SetTargetCamera(camera);
    EXPECT_NEAR(rect.Size().x, 5.625f, 1e-4);
    EXPECT_NEAR(rect.Size().y, 10, 1e-4);

    resizer->UseSafeArea = true;
    // After the flag changes, the test asks for the new fit explicitly. The safe part is 800 of
    // 960 pixels, so the height becomes 8.3333.
    resizer->Resize();
    EXPECT_NEAR(rect.Size().x, 5.625f, 1e-4);
    EXPECT_NEAR(rect.Size().y, 8.3333f, 1e-3);
    EXPECT_NEAR(go->transform().LocalPosition().y, -0.8333f, 1e-3) << "on the safe area's centre, from the camera";
    EXPECT_NEAR(go->transform().LocalPosition().x, 0, 1e-4);
    EXPECT_EQ(rect.AnchorMin(), (Vec2{0.5f, 0.5f}));
}

// --- Developer test panel items ------------------------------------------------------------

class TestPanelItems : public Placement {
protected:
    // Gives the object a 2 x 2 rectangle around the world origin before adding the item, so that a
    // touch at the centre of the screen falls on it.
    template <class T>
    T* Item(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        RectTransform::On(*go).SetSizeDelta({2, 2});
        return go->AddComponent<T>();
    }
    // Sends one touch phase and runs one frame, so a press and its release arrive in separate
    // frames. Pixel (270, 480) is the middle of the screen, which the camera sees as the origin.
    void Tap(TouchPhase phase) {
        engine.input().InjectTouch(0, phase, {270, 480});  // world (0, 0)
        engine.Step();
    }
};

TEST_F(TestPanelItems, AnIncompleteItemLogsItsNameOnClickAndDoesNothingMore) {
    UI::TestPanelTab* tab = Item<UI::TestPanelTab>("Tab");
    GameObject* page = GameObject::Create("Page");
    page->SetActive(false);
    tab->pageGO = page->handle();
    // The tab has its info and page but lacks the switcher. One missing reference is enough to
    // refuse the click, and the page must stay hidden.
    tab->tabInfo = std::make_shared<ScriptableTestButtonTab>();  // but no page switcher
    tab->GetComponent<Clickable>()->Click();
    EXPECT_TRUE(log.Contains("Tab was not initialized properly!"));
    EXPECT_FALSE(page->ActiveSelf());

    UI::TestPanelButton* button = Item<UI::TestPanelButton>("Button");
    button->GetComponent<Clickable>()->Click();
    EXPECT_TRUE(log.Contains("Button was not initialized properly!"));
}

TEST_F(TestPanelItems, ACompleteTabShowsItsPageAndShrinksWhilePressed) {
    GameObject* switcherObject = GameObject::Create("Pages");
    auto* switcher = switcherObject->AddComponent<UI::PageSwitcher>();
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    switcher->pages = {first->handle(), second->handle()};
    UI::TestPanelTab* tab = Item<UI::TestPanelTab>("Tab");
    tab->tabInfo = std::make_shared<ScriptableTestButtonTab>();
    tab->pageSwitcher = Handle<UI::PageSwitcher>(switcher);
    tab->pageGO = second->handle();
    // The step lets the switcher start and show its first page; the assertion below makes sure the
    // later change is really caused by the tap.
    engine.Step();
    ASSERT_TRUE(first->ActiveSelf());

    // Pressing only scales the tab to 0.95. The page changes on release, when the scale also
    // returns to 1.
    Tap(TouchPhase::Began);
    EXPECT_EQ(tab->transform().LocalScale(), (Vec3{0.95f, 0.95f, 0.95f}));
    EXPECT_TRUE(first->ActiveSelf()) << "nothing switches before the release";
    Tap(TouchPhase::Ended);
    EXPECT_EQ(tab->transform().LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(log.Contains("was not initialized properly"));
}

TEST_F(TestPanelItems, TheTestPanelRemovesItselfWhenItStarts) {
    GameObject* panel = GameObject::Create("TestButtonPanel");
    panel->AddComponent<TestButtonPanelScript>();
    // A handle answers null once its object is destroyed, whereas the raw pointer would dangle
    // after the step.
    Handle<GameObject> handle = panel->handle();
    engine.Step();
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(TestPanelItems, ChangeSpriteShowsTheNamedSpriteOfTheCollection) {
    UI::TestPanelButton* button = Item<UI::TestPanelButton>("Button");
    auto* icon = button->gameObject().AddComponent<SpriteRenderer>("Old", "old");
    button->ChangeSprite(icon, "DevIcons", "iconBug");
    EXPECT_EQ(icon->Collection(), "DevIcons");
    EXPECT_EQ(icon->SpriteName(), "iconBug");
}

TEST_F(Placement, TheScrollTextPanelGrowsItsItemToTheTextOnceItIsLaidOut) {
    GameObject* panelObject = GameObject::Create("ScrollTextPanel");
    // Kept inactive until the item, its layout element and its text exist and the panel refers to
    // the item, so nothing wakes half wired.
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<ScrollTextPanelScript>();
    GameObject* itemObject = GameObject::Create("Item", &panelObject->transform());
    RectTransform::On(*itemObject);
    auto* layout = itemObject->AddComponent<LayoutElement>();
    auto* text = GameObject::Create("Text", &itemObject->transform())->AddComponent<TextRenderer>();
    auto* item = itemObject->AddComponent<ExpandingTextListItem>();
    panel->textItem = Handle<ExpandingTextListItem>(item);
    panelObject->SetActive(true);

    panel->SetText("first line\nsecond line\nthird line");
    EXPECT_EQ(text->text, "first line\nsecond line\nthird line");
    // At 60 frames a second, 5 frames are about 0.083 s, just short of the item's delay. The 8
    // that follow bring it to about 0.217 s, leaving room for the text to be laid out and measured
    // before its height is copied to the layout.
    engine.RunFrames(5);
    EXPECT_EQ(layout->minHeight, -1) << "not before the item's 0.1 s";
    engine.RunFrames(8);
    EXPECT_GT(text->RenderedHeight(), 0);
    EXPECT_FLOAT_EQ(layout->minHeight, text->RenderedHeight());

    panel->SetDescription("NO_SUCH_TEXT_ID");
    EXPECT_EQ(text->text, "NO_SUCH_TEXT_ID") << "an id without a text shows as itself";
}

// Without an item the call must log the missing reference and return without using it.
TEST_F(Placement, AScrollTextPanelWithoutItsItemSaysSo) {
    GameObject::Create("Broken")->AddComponent<ScrollTextPanelScript>()->SetText("ignored");
    EXPECT_TRUE(log.Contains("textItem is null"));
}

}  // namespace
