#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectMask.h"
#include "tests/support/LogCapture.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

void ExpectNear(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

using Masks = uitest::UiScene;

TEST_F(Masks, NestedMasksClipDrawingsToTheirCommonPart) {
    testsupport::LogCapture log;  // the sprites are placeholders
    // Sprite sizes are in canvas units here, which are screen pixels.
    RectTransform& outer = Box("Outer", {200, 200});
    outer.gameObject().AddComponent<RectMask>();
    RectTransform& inner = Box("Inner", {200, 200}, &outer.gameObject());
    inner.SetAnchoredPosition({100, 100});
    auto* innerMask = inner.gameObject().AddComponent<RectMask>();
    RectTransform& picture = Box("Picture", {300, 300}, &inner.gameObject());
    picture.gameObject().AddComponent<SpriteRenderer>("Test", "Missing")->size = {288, 288};
    RectTransform& free = Box("Free", {10, 10});
    free.gameObject().AddComponent<SpriteRenderer>("Test", "Missing")->size = {96, 96};
    // The layout pass runs between the late segment and drawing.
    auto draw = [&] {
        ui.RebuildLayouts();
        engine.renderer().Render();
    };
    draw();

    // The last frame drawn; headless, it is drawn when asked for, so it is asked for anew.
    auto find = [&](const std::string& sprite, float width) -> const DrawRecord* {
        for (const DrawRecord& r : engine.renderer().LastFrame().records)
            if (r.sprite.starts_with(sprite) && std::abs(r.rect.width - width) < 1) return &r;
        return nullptr;
    };
    const DrawRecord* clipped = find("Test", 288);
    ASSERT_NE(clipped, nullptr);
    ASSERT_TRUE(clipped->clip.has_value());
    // Outer covers screen 170..370 x 380..580; inner 270..470 x 480..680.
    ExpectNear(*clipped->clip, {270, 480, 100, 100});
    const DrawRecord* unclipped = find("Test", 96);
    ASSERT_NE(unclipped, nullptr);
    EXPECT_FALSE(unclipped->clip.has_value());

    innerMask->SetEnabled(false);
    draw();
    ExpectNear(*find("Test", 288)->clip, {170, 380, 200, 200});  // the outer mask alone
}

// The masks are walked down from the outermost each frame: the clips follow what changed since.
TEST_F(Masks, ClipsFollowTheMasksAndTheDrawingsFromFrameToFrame) {
    testsupport::LogCapture log;  // the sprites are placeholders
    RectTransform& outer = Box("Outer", {200, 200});
    auto* outerMask = outer.gameObject().AddComponent<RectMask>();
    RectTransform& inner = Box("Inner", {200, 200}, &outer.gameObject());
    inner.SetAnchoredPosition({100, 100});
    inner.gameObject().AddComponent<RectMask>();
    RectTransform& branch = Box("Branch", {10, 10}, &inner.gameObject());
    auto* sprite = branch.gameObject().AddComponent<SpriteRenderer>("Test", "Missing");
    auto* besideInner = outer.gameObject().AddComponent<SpriteRenderer>("Test", "Missing");
    const float unit = 96;  // world units in pixels: the clips are world rectangles
    auto frame = [&] {
        ui.RebuildLayouts();
        ui.ApplyMasks();
    };
    auto pixels = [&](const RenderComponent& r) {
        EXPECT_TRUE(r.maskClip.has_value());
        const Rect c = r.maskClip.value_or(Rect{});
        return Rect{c.x * unit, c.y * unit, c.width * unit, c.height * unit};
    };
    frame();
    ExpectNear(pixels(*sprite), {0, 0, 100, 100});  // both masks
    ExpectNear(pixels(*besideInner), {-100, -100, 200, 200});  // the outer alone

    outerMask->SetEnabled(false);
    frame();
    SCOPED_TRACE("the inner mask clips alone");
    ExpectNear(pixels(*sprite), {0, 0, 200, 200});
    EXPECT_FALSE(besideInner->maskClip.has_value());

    outerMask->SetEnabled(true);
    inner.SetAnchoredPosition({-50, 0});
    frame();
    SCOPED_TRACE("a moved mask clips where it is now");
    ExpectNear(pixels(*sprite), {-100, -100, 150, 200});

    branch.transform().SetParent(&canvas->transform(), true);
    frame();
    EXPECT_FALSE(sprite->maskClip.has_value()) << "out from under the masks";

    branch.transform().SetParent(&inner.transform(), true);
    inner.gameObject().SetActive(false);
    frame();
    EXPECT_FALSE(sprite->maskClip.has_value()) << "an inactive branch is not clipped";
    EXPECT_TRUE(besideInner->maskClip.has_value());
}

}  // namespace
