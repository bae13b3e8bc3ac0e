/*
 * Sends simulated taps and drags through a scene and counts the clicks that come out. Items sit at
 * known positions, so a test can pick a point that lies on one, two or none of them and then
 * change what decides between them: stacking, the enabled and interactable flags, canvas order, a
 * mask or a scroll view. A touch that turns into a drag belongs to the scroll view and must not
 * click.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class TouchRouting : public uitest::UiScene {
protected:
    // Held by unique_ptr because the click callback keeps the Button's address, which must not
    // change. The subscription is declared last and so is destroyed before the counter it feeds.
    struct Button {
        Clickable* clickable;
        int clicks = 0;
        Subscription subscription;
    };
    // A 100 x 100 clickable centred at `at` (canvas units) that counts its clicks.
    std::unique_ptr<Button> MakeButton(const char* name, Vec2 at, GameObject* parent = nullptr) {
        RectTransform& rect = Box(name, {100, 100}, parent);
        rect.SetAnchoredPosition(at);
        auto button = std::make_unique<Button>();
        button->clickable = rect.gameObject().AddComponent<Clickable>();
        // The unique_ptr moves out to the caller while the Button it points to stays put, so the
        // callback captures the plain pointer.
        Button* raw = button.get();
        button->subscription = raw->clickable->onClick.Subscribe([raw] { ++raw->clicks; });
        return button;
    }
};

TEST_F(TouchRouting, ATapThatBeginsAndEndsOnTheItemClicksItOnce) {
    struct Case {
        const char* what;
        Vec2 down, up;
        int clicks;
    };
    // The button covers -50 to 50 on both axes, so 40 is on it and 80 is off it. Both ends of the
    // touch must be on the item; moving in between is allowed.
    const Case cases[] = {
        {"tap in the middle", {0, 0}, {0, 0}, 1},
        {"slide within the item", {-40, -40}, {40, 40}, 1},
        {"begins outside", {80, 0}, {0, 0}, 0},
        {"ends outside", {0, 0}, {80, 0}, 0},
    };
    for (const Case& c : cases) {
        auto button = MakeButton("Button", {});
        Tap(c.down, c.up);
        EXPECT_EQ(button->clicks, c.clicks) << c.what;
        // A button left in place would compete with the next case's for the tap, so it is
        // destroyed and a frame is run.
        Destroy(button->clickable->gameObject());
        Frame();
    }
}

TEST_F(TouchRouting, TheTopmostItemTakesTheTap) {
    auto below = MakeButton("Below", {});
    auto above = MakeButton("Above", {50, 0});  // later sibling: drawn and hit above
    // x = 30 lies on both buttons: `below` covers -50 to 50 and `above` covers 0 to 100.
    Tap({30, 0}, {30, 0});
    EXPECT_EQ(above->clicks, 1);
    EXPECT_EQ(below->clicks, 0);

    // The two ways of switching off differ: clearing this flag leaves the item in the way, while
    // disabling the component lets the tap through to what lies below.
    above->clickable->interactable = false;
    Tap({30, 0}, {30, 0});
    EXPECT_EQ(above->clicks, 1) << "non-interactable raises nothing";
    EXPECT_EQ(below->clicks, 0) << "but still covers what lies below";

    above->clickable->SetEnabled(false);
    Tap({30, 0}, {30, 0});
    EXPECT_EQ(below->clicks, 1) << "a disabled item is not there for taps";

    // A second canvas of higher order wins though its tree comes first in the hierarchy.
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->transform().SetSiblingIndex(0);
    auto* top = overlay->AddComponent<Canvas>();
    top->referenceResolution = {540, 960};
    top->sortingOrder = 5;
    top->Fit();
    auto popup = MakeButton("Popup", {}, overlay);
    // x = -30 is left of `above`, so the contest is between `below` and the popup. The count of
    // `below` stays at the 1 it got from the previous tap.
    Tap({-30, 0}, {-30, 0});
    EXPECT_EQ(popup->clicks, 1);
    EXPECT_EQ(below->clicks, 1);
}

TEST_F(TouchRouting, AColliderStandsInForAMissingRectangle) {
    GameObject* object = GameObject::Create("WorldButton");
    object->transform().SetPosition({1, 1, 0});
    // A 1 x 1 box around world (1, 1) reaches from 0.5 to 1.5, so the second tap, at the world
    // origin, misses it.
    object->AddComponent<BoxCollider2D>(Vec2{1, 1});
    auto* clickable = object->AddComponent<Clickable>();
    int clicks = 0;
    auto s = clickable->onClick.Subscribe([&] { ++clicks; });
    Tap({96, 96}, {96, 96});  // world (1, 1)
    Tap({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchRouting, MaskedItemsAreHitOnlyInsideTheMask) {
    RectTransform& viewport = Box("Viewport", {100, 100});
    viewport.gameObject().AddComponent<RectMask>();
    auto button = MakeButton("Row", {50, 0}, &viewport.gameObject());  // half outside, to the right
    // The row covers x from 0 to 100 and the mask from -50 to 50: both taps are on the row, but 70
    // lies outside the mask.
    Tap({70, 0}, {70, 0});
    EXPECT_EQ(button->clicks, 0);
    Tap({30, 0}, {30, 0});
    EXPECT_EQ(button->clicks, 1);
}

TEST_F(TouchRouting, DraggingAScrollViewMovesItsContentAndCancelsTheTap) {
    RectTransform& viewport = Box("Viewport", {100, 100});
    auto* scroll = viewport.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = Box("Content", {100, 300}, &viewport.gameObject());
    // With pivot and anchors at the top, the anchored y is the distance scrolled: 0 shows the top
    // and 300 - 100 = 200 the bottom.
    content.SetPivot({0.5f, 1});
    content.SetAnchors({0.5f, 1}, {0.5f, 1});  // top edge at the viewport's top
    scroll->content = Handle<RectTransform>(&content);
    scroll->horizontal = false;
    auto row = MakeButton("Row", {0, 100}, &content.gameObject());  // the content's top 100
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);

    Tap({0, 0}, {0, 0});
    EXPECT_EQ(row->clicks, 1) << "a tap without movement clicks";

    // The finger goes up by 80 and the row goes with it, so the release is on the row again. It is
    // the drag that rules out the click, not the place of the release.
    Tap({0, -40}, {30, 40});
    EXPECT_EQ(row->clicks, 1) << "the drag took the touch";
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 80);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().x, 0) << "horizontal scrolling is off";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 80.0f / 200, 1e-4);

    // Unclamped, the drag of 490 would take the content from 80 to 570.
    Tap({0, -45}, {0, 45 + 400});
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 200) << "clamped at the content's bottom";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 100);
}

TEST_F(TouchRouting, AScrollViewWithoutACanvasIsDraggedThroughTheCameraThatDrawsIt) {
    // World units, 96 pixels each: a 2 x 2 view at the origin over a 2 x 6 column.
    struct Case {
        const char* what;
        bool rowOnTop;
    } cases[] = {{"a drag that begins on the view", false}, {"a drag that begins on a row in it", true}};
    for (const Case& c : cases) {
        GameObject* view = GameObject::Create("WorldViewport");
        RectTransform& viewport = RectTransform::On(*view);
        viewport.SetSizeDelta({2, 2});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* column = GameObject::Create("Column", &view->transform());
        RectTransform& content = RectTransform::On(*column);
        content.SetSizeDelta({2, 6});
        content.SetPivot({0.5f, 1});
        content.SetAnchors({0.5f, 1}, {0.5f, 1});
        scroll->content = Handle<RectTransform>(&content);
        int clicks = 0;
        // Declared outside the `if` so that the subscription still exists when Tap runs.
        Subscription counting;
        if (c.rowOnTop) {
            GameObject* row = GameObject::Create("Row", &column->transform());
            // As large as the column, so the press lands on the row and not on the bare view; the
            // drag must still reach the scroll view further up the tree.
            RectTransform::On(*row).SetSizeDelta({2, 6});
            counting = row->AddComponent<Clickable>()->onClick.Subscribe([&clicks] { ++clicks; });
        }

        // The 96 pixels are one world unit, and the column can scroll 6 - 2 = 4 units, so the
        // normalized position drops by a quarter to 0.75.
        Tap({0, -48}, {0, 48});  // one unit up
        EXPECT_NEAR(content.AnchoredPosition().y, 1, 1e-4) << c.what;
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 1.0f / 4, 1e-4) << c.what;
        EXPECT_EQ(clicks, 0) << c.what << ": the drag took the touch";
        Destroy(*view);
        Frame();
    }
}

}  // namespace
