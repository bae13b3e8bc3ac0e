// The play scene's frame: four black boxes that meet the play area's edges from outside, so
// they hide what lies beyond it on a screen of another shape and never cover the board, not
// even in the first frame drawn after the scene is built.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "src/battle/presentation/effects/BlackBox.h"
#include "src/foundation/GameSpine.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(BlackBoxTest, ThePlaySceneIsFramedByFourBlackBoxesThatMeetThePlayAreaFromOutside) {
    testsupport::LogCapture log;
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    {
        std::optional<testsupport::GameRun> run;
        run.emplace();
        // The first frame draws the play scene under the splash: a box still at the frame's centre
        // would show as a black cross over it.
        run->engine.RunFrames(1);
        const engine::DrawList& first = run->engine.renderer().LastFrame();
        const engine::Vec2 centre{first.width / 2.0f, first.height / 2.0f};
        int drawnBoxes = 0;
        for (const engine::DrawRecord& record : first.records) {
            if (record.sprite != "Board/darkCover") continue;
            ++drawnBoxes;
            EXPECT_FALSE(record.rect.Contains(centre)) << "a black box covers the screen's centre in the first frame";
        }
        EXPECT_EQ(drawnBoxes, 4);
        run->engine.RunFrames(1);
        ASSERT_EQ(GameSpine::gameState(), GameState::Menu);
        engine::GameObject* frame = engine::GameObject::Find("BlackBox");
        ASSERT_NE(frame, nullptr);
        BlackBox* boxes = frame->GetComponent<BlackBox>();
        ASSERT_NE(boxes, nullptr);
        // The play area is 10.8 wide and 19.2 tall about the origin: each box's inner edge is on its side of it.
        struct Case {
            const char* name;
            engine::Handle<engine::GameObject> box;
            engine::Vec3 place;
            float innerEdge;  // signed: the box's edge nearest the centre, on its axis
        } cases[] = {
            {"TopBox", boxes->TopBox, {0, 11.7f, 0}, 9.6f},
            {"BottomBox", boxes->BottomBox, {0, -11.7f, 0}, -9.6f},
            {"LeftBox", boxes->LeftBox, {-7.2f, 0, 0}, -5.4f},
            {"RightBox", boxes->RightBox, {7.2f, 0, 0}, 5.4f},
        };
        for (const Case& c : cases) {
            ASSERT_TRUE(c.box) << c.name;
            EXPECT_EQ(c.box->Name(), c.name);
            EXPECT_EQ(c.box->transform().LocalPosition(), c.place) << c.name;
            const auto* sprite = c.box->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr) << c.name;
            EXPECT_EQ(sprite->color, engine::Color::Black()) << c.name;
            const bool vertical = c.place.x == 0;
            const float centre = vertical ? c.place.y : c.place.x;
            const float half = (vertical ? sprite->size.y : sprite->size.x) / 2;
            EXPECT_NEAR(centre > 0 ? centre - half : centre + half, c.innerEdge, 1e-4f) << c.name;
        }
    }
    engine::DataFolder::SetPath({});
}

}  // namespace
