/*
 * Runs small visual components in a live engine and compares the rectangles, scales, alpha values
 * and positions they write with numbers worked out in the test. The pulse, flash and scroll tests
 * set a script's public fields, step the engine and read the result, while flipping and the
 * clipboard act at once and need no frame. Each test builds its own objects, and TearDown resets
 * the InstanceManager between tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/EditorBoard.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/VisualScripts.h"

using namespace engine;

namespace {

class VisualScripts : public ::testing::Test {
protected:
    Engine engine;
    void TearDown() override { InstanceManager::Reset(); }
};

// Only the horizontal values change: pivot x goes from 0.25 to 1 - 0.25 = 0.75, and the new left
// anchor is 1 - 0.3 = 0.7, taken from the old right one. The vertical pivot, anchor and position
// stay.
TEST_F(VisualScripts, FlippingMirrorsRectanglesOncePerChangeOfState) {
    GameObject* parent = GameObject::Create("Row");
    RectTransform::On(*parent).SetSizeDelta({200, 100});
    RectTransform& badge = RectTransform::On(*GameObject::Create("Badge", &parent->transform()));
    badge.SetAnchors({0, 0.2f}, {0.3f, 0.8f});
    badge.SetPivot({0.25f, 0.5f});
    badge.SetOffsetMin({4, 1});
    badge.SetOffsetMax({-10, -2});
    Rect before = badge.RectInParent();
    auto* flip = parent->AddComponent<HorizontalFlipSpacingScript>();
    flip->affectedRectTransforms.push_back(Handle<RectTransform>(&badge));

    flip->SetFlipped(true);
    // Repeats the current state on purpose: mirroring twice would cancel out and leave the pivot
    // at 0.25.
    flip->SetFlipped(true);
    Rect mirrored = badge.RectInParent();
    EXPECT_EQ(badge.Pivot(), (Vec2{0.75f, 0.5f}));
    EXPECT_EQ(badge.AnchorMin(), (Vec2{0.7f, 0.2f}));
    // In a parent 200 wide the badge runs from -100 + 4 = -96 to -100 + 60 - 10 = -50, measured
    // from the centre, so its mirror image runs from 50 to 96 with the same width of 46.
    EXPECT_NEAR(mirrored.x, -(before.x + before.width), 1e-3) << "mirrored about the parent's centre once";
    EXPECT_NEAR(mirrored.width, before.width, 1e-3);
    EXPECT_EQ(mirrored.y, before.y);

    flip->SetFlipped(false);
    EXPECT_NEAR(badge.RectInParent().x, before.x, 1e-3);
    EXPECT_EQ(badge.Pivot(), (Vec2{0.25f, 0.5f}));
}

TEST_F(VisualScripts, PulseAxesShareOneValueOnlyWhenTheirPhasesMatch) {
    struct Case {
        float x, y, z;
    };
    const Case cases[] = {{0, 0, 0}, {0, 1, 2}};
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Pulse");
        // The starting scale differs on each axis so that the restore can be checked per axis. It
        // does not enter the expected pulse, which replaces the scale with a value between
        // scaleMin and scaleMax.
        object->transform().SetLocalScale({2, 3, 4});
        auto* pulse = object->AddComponent<ScalePulseAnimationScript>();
        pulse->xScaleOffsetStartTime = c.x;
        pulse->yScaleOffsetStartTime = c.y;
        pulse->zScaleOffsetStartTime = c.z;
        pulse->scaleMin = 1;
        pulse->scaleMax = 3;
        pulse->scaleSpeed = 2;
        engine.Step();
        // Read after the step, so it is the time of the frame that has just run; game time carries
        // on from the first case into the second.
        float t = float(engine.time().GameTime());
        // Maps the sine from -1..1 to 0..1, then to 1..3 with scaleMin 1 and a span of 2; a sine
        // of 0 gives 2, the middle.
        auto value = [&](float offset) { return 1 + 2 * (std::sin((t + offset) * 2) + 1) * 0.5f; };
        Vec3 s = object->transform().LocalScale();
        EXPECT_NEAR(s.x, value(c.x), 1e-4);
        EXPECT_NEAR(s.y, value(c.y), 1e-4);
        EXPECT_NEAR(s.z, value(c.z), 1e-4);
        pulse->SetEnabled(false);
        EXPECT_EQ(object->transform().LocalScale(), (Vec3{2, 3, 4})) << "restored at once";
        pulse->yAxis = false;
        pulse->SetEnabled(true);
        EXPECT_FLOAT_EQ(object->transform().LocalScale().y, 3) << "an axis that is off keeps its value";
    }
}

TEST_F(VisualScripts, FlashingTextRunsATriangleWaveAndNormalizesItsBounds) {
    struct Case {
        float min, max;
        float lowest, highest;
    };
    // In the second case the minimum 0.9 lies above the maximum 0.5, so both bounds become 0.5 and
    // the alpha stands still.
    const Case cases[] = {{0.2f, 1, 0.2f, 1}, {0.9f, 0.5f, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Label");
        // Kept inactive until the bounds and period are set, so the script starts with its final
        // values.
        object->SetActive(false);
        auto* label = object->AddComponent<TextRenderer>("GO");
        auto* flash = object->AddComponent<FlashingText>();
        flash->minFlashAlpha = c.min;
        flash->maxFlashAlpha = c.max;
        flash->flashPeriod = 1;
        object->SetActive(true);
        // Each starts at the opposite end of the alpha range, so the sampled frames can only pull
        // them toward the real extremes.
        float lowest = 1, highest = 0;
        // The frames have to span a whole wave for both extremes to be seen; the tolerance of 0.02
        // allows for a frame landing just beside a peak.
        for (int frame = 0; frame < 120; ++frame) {
            engine.Step();
            lowest = std::min(lowest, label->color.a);
            highest = std::max(highest, label->color.a);
        }
        EXPECT_NEAR(lowest, c.lowest, 0.02f);
        EXPECT_NEAR(highest, c.highest, 0.02f);
    }
}

TEST_F(VisualScripts, ScrollIndicatorFollowsTheScrollPosition) {
    GameObject* view = GameObject::Create("View");
    RectTransform::On(*view).SetSizeDelta({100, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    RectTransform& content = RectTransform::On(*GameObject::Create("Content", &view->transform()));
    // Content 300 high in a view of 100 leaves 200 to scroll, which gives the normalized position
    // a range to act on.
    content.SetSizeDelta({100, 300});
    scroll->content = Handle<RectTransform>(&content);
    GameObject* indicator = GameObject::Create("Indicator");
    auto* script = view->AddComponent<ScrollIndicatorScript>();
    script->scrollListIndicator = indicator->handle();
    script->indicatorTopPos = {0, 10, 0};
    script->indicatorBotPos = {0, -10, 0};
    script->scrollRect = Handle<ScrollRect>(scroll);
    scroll->SetVerticalNormalizedPosition(0.25f);
    engine.Step();
    // Position 0 is the bottom and 1 the top, so 0.25 gives -10 + 0.25 * 20 = -5.
    EXPECT_NEAR(indicator->transform().LocalPosition().y, -5, 1e-4);
}

TEST_F(VisualScripts, ClipboardKeepsTheTextHeadless) {
    EditorBoard::SetText("player-42");
    EXPECT_EQ(EditorBoard::GetText(), "player-42");
    // Setting an empty text has to replace the earlier one, not be ignored.
    EditorBoard::SetText("");
    EXPECT_EQ(EditorBoard::GetText(), "");
}

}  // namespace
