// The Movra player's two companions: the tracker that puts an object where a transform track
// says for the frame shown, and the developer's sandbox whose switches drive a player once each.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/MovraSandbox.h"
#include "src/battle/presentation/MovraSprite.h"
#include "src/battle/presentation/MovraTracker.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/ColourChecks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MovraFileBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

using Builder = testsupport::MovraFileBuilder;
using PlayType = MovraSprite::PlayType;

/// 6 frames of one sprite ("Arm", or "Body" on a second image) on a canvas of 20 x 12, so the
/// centre offset is (-10, 6, 0); flags: Swing 1-4, Rest 5-5.
class MovraToolsTest : public ::testing::Test {
protected:
    // Even frames show "Arm" and odd ones "Body". The sprite sits at (10, -6), the middle of the
    // canvas, which the centre offset (-10, 6) brings to the origin. The flags give a start and a
    // length, so "Rest,5,1" is frame 5 alone.
    MovraToolsTest() {
        engine::Resources::SetRoot(folder.Path());
        Builder file;
        file.sceneWidth = 20;
        file.sceneHeight = 12;
        file.images = {{1, "Arm"}, {2, "Body"}};
        for (int f = 0; f < 6; ++f) file.frames.push_back({Builder::Sprite{f % 2, 0, 0, 0, 0, 2, 2, 0, 0, 10, -6, 0}});
        Write("Anim/Swinger.bytes", file.Bytes());
        Write("Anim/Swinger_flags.txt", "Swing,1,4\nRest,5,1\n");
        Write("Sprites/Anim/Swinger_sheet.png", "a sheet");
    }
    // The root and the shared instances belong to the process and not to the fixture, so both are
    // put back before the next test builds its own folder.
    ~MovraToolsTest() override {
        InstanceManager::Reset();
        engine::Resources::SetRoot(builtInRoot);
    }
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories((folder.Path() / path).parent_path());
        std::ofstream(folder.Path() / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void Write(const std::string& path, const std::string& text) { Write(path, std::vector<uint8_t>(text.begin(), text.end())); }

    MovraSprite* Player() {
        auto* player = engine::GameObject::Create("Player")->AddComponent<MovraSprite>();
        // An EXPECT and not an ASSERT, because GoogleTest's ASSERT macros return without a value
        // and cannot stand in a function that returns one.
        EXPECT_TRUE(player->Initialize("Anim/Swinger", "Anim/Swinger_sheet", "Anim/Swinger_flags"));
        return player;
    }
    // The tracked object is made a child of the player, so the local transform the tests read is
    // relative to the figure. The path and the player are set after the component was added, so
    // the tracker can read them only later than that.
    MovraTracker* Tracker(MovraSprite* player, const std::string& track) {
        auto* tracker = engine::GameObject::Create("Prop", &player->transform())->AddComponent<MovraTracker>();
        tracker->trackCSV = track;
        tracker->movra = engine::Handle<Movra>(player);
        return tracker;
    }

    testsupport::TempFolder folder;
    const std::filesystem::path builtInRoot = engine::Resources::Root();
    engine::Engine engine{engine::EngineConfig{.frameSeconds = 1.0 / 30}};
};

// A line holds frame, x, y, scale x, scale y and rotation. Position is the track's point plus the
// centre offset plus positionOffset: for frame 4, x is 14 - 10 + 1 = 5 and y is -2 + 6 + 0 = 4.
// Rotations add up, -45 + 5 = -40. Frames 1 and 2 have no line and leave the last transform
// standing.
TEST_F(MovraToolsTest, TheTrackedObjectTakesEachListedFramesTransformAndKeepsItBetween) {
    Write("Anim/Swinger_track.txt", "3,10,-6,1.5,0.5,30\r\n4,14,-2,1,1,-45\r\n");
    MovraSprite* player = Player();
    MovraTracker* tracker = Tracker(player, "Anim/Swinger_track");
    tracker->positionOffset = {1, 0, -2};
    tracker->rotationOffset = {0, 0, 5};
    player->PlayAnimation("Swing", PlayType::Loop);
    struct Shown {
        int frame;
        engine::Vec3 position, scale;
        float rotation;
    };
    // The first step shows frame 2, which has no line: the object stays where it was made.
    // After frame 4 the loop shows frame 1, which keeps frame 4's transform.
    const Shown expected[] = {{2, {0, 0, 0}, {1, 1, 1}, 0},
                              {3, {1, 0, -2}, {1.5f, 0.5f, 1}, 35},
                              {4, {5, 4, -2}, {1, 1, 1}, -40},
                              {1, {5, 4, -2}, {1, 1, 1}, -40},
                              {2, {5, 4, -2}, {1, 1, 1}, -40},
                              {3, {1, 0, -2}, {1.5f, 0.5f, 1}, 35}};
    for (const Shown& shown : expected) {
        engine.Step();
        // The frame is settled first, because the values below belong to it: within one step the
        // tracker must follow the frame the player has just reached, not the one before.
        ASSERT_EQ(player->CurrentFrame(), shown.frame);
        EXPECT_EQ(tracker->transform().LocalPosition(), shown.position) << shown.frame;
        EXPECT_EQ(tracker->transform().LocalScale(), shown.scale) << shown.frame;
        EXPECT_FLOAT_EQ(tracker->transform().LocalRotation(), shown.rotation) << shown.frame;
    }
}

// Unlike the position and rotation offsets, this one multiplies: 1.5 * 2 = 3 and 0.75 * 2 = 1.5.
// The track has no scale for z, which stays at 1 times the offset's 1.
TEST_F(MovraToolsTest, AScaleOffsetMultipliesTheTrackedScaleAxisByAxis) {
    Write("Anim/Swinger_track.txt", "2,10,-6,1.5,0.75,0\n");
    MovraSprite* player = Player();
    MovraTracker* tracker = Tracker(player, "Anim/Swinger_track");
    tracker->scaleOffset = {2, 2, 1};
    player->PlayAnimation("Swing", PlayType::Loop);
    engine.Step();
    ASSERT_EQ(player->CurrentFrame(), 2);
    EXPECT_EQ(tracker->transform().LocalScale(), (engine::Vec3{3, 1.5f, 1}));
}

// The second player gets data that was already loaded, and its centre offset must be as complete
// as the first one's. Without it the track's point (0, 0) would stay at the origin instead of
// moving to (-10, 6).
TEST_F(MovraToolsTest, AFigureWhoseFileCameFromTheCacheIsFollowedAsTheFirstIs) {
    Write("Anim/Swinger_track.txt", "2,0,0,1,1,0\n");
    std::vector<MovraTracker*> trackers;
    for (int i = 0; i < 2; ++i) {
        MovraSprite* player = Player();
        trackers.push_back(Tracker(player, "Anim/Swinger_track"));
        player->PlayAnimation("Swing", PlayType::Loop);
    }
    engine.Step();
    for (MovraTracker* tracker : trackers)
        EXPECT_EQ(tracker->transform().LocalPosition(), (engine::Vec3{-10, 6, 0})) << "the canvas's top-left corner";
}

TEST_F(MovraToolsTest, AMissingTrackIsLoggedAndBadOrRepeatedLinesAreSkipped) {
    struct Case {
        const char* name;
        const char* text;  // none: no track file
        std::vector<int> frames;
        const char* logged;
    } cases[] = {
        {"no track", nullptr, {}, "Track data was not included."},
        {"a short line", "1,0,0,1,1\n2,0,0,1,1,0\n", {2}, "Track line 0 of Anim/Case_track is not six numbers"},
        {"a word for a number", "1,0,x,1,1,0\n\n3,0,0,1,1,0\n", {3}, "is not six numbers and is skipped: 1,0,x,1,1,0"},
        {"a frame twice", "2,1,0,1,1,0\n2,9,0,1,1,0\n", {2}, "Track frame 2 is listed again on line 1"},
    };
    for (const Case& c : cases) {
        // All cases use one path, so the earlier text is removed first. Each new tracker must read
        // the file anew, and a track kept by path would show the previous case's frames.
        std::filesystem::remove(folder.Path() / "Anim/Case_track.txt");
        if (c.text) Write("Anim/Case_track.txt", c.text);
        testsupport::LogCapture log;
        MovraTracker* tracker = Tracker(Player(), "Anim/Case_track");
        // Called directly, so the parse is tested without a playing animation or an engine step.
        tracker->ParseAnimationTrackData();
        std::vector<int> frames;
        for (const auto& [frame, data] : tracker->TrackDataByFrame()) frames.push_back(frame);
        EXPECT_EQ(frames, c.frames) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        // The case without a track has no first frame to look up. For the repeated frame the two
        // lines have x 1 and 9, so a value below 2 is the first line's.
        if (!c.frames.empty()) {
            EXPECT_LT(tracker->TrackDataByFrame().at(c.frames[0]).pos.x, 2) << "a frame's first line holds";
        }
    }
}

// ---- the sandbox ----

TEST_F(MovraToolsTest, TheSandboxsSwitchesEachActOnceAndClearThemselves) {
    // A switch is read in the sandbox's next update and set back to false there, so one setting
    // acts once. Two switches set together are both handled in the same step.
    MovraSprite* player = Player();
    auto* sandbox = engine::GameObject::Create("Sandbox")->AddComponent<MovraSandbox>();
    sandbox->movraPlayer = engine::Handle<MovraSprite>(player);

    // The two colours become one offset, the subtractive one less 1 plus the additive one: red 0.5
    // - 1 + 0 = -0.5, blue 1 - 1 + 0.25 = 0.25 and alpha 1 - 1 + 1 = 1.
    sandbox->subtractiveColor = {0.5f, 1, 1, 1};
    sandbox->additiveColor = {0, 0, 0.25f, 1};
    sandbox->setFillColor = true;
    sandbox->animName = "Swing";
    sandbox->playType = PlayType::PlayOnce;
    sandbox->setAnimationSwitch = true;
    engine.Step();
    testsupport::ExpectColour(player->AnimationFillColour(), {-0.5f, 0, 0.25f, 1}, "the pair's offset");
    EXPECT_FALSE(sandbox->setFillColor);
    EXPECT_FALSE(sandbox->setAnimationSwitch);
    engine.Step();
    EXPECT_TRUE(player->IsAnimationPlaying("Swing"));

    sandbox->playOrQueueAnimation = MovraSandbox::PlayOrQueue::QueueAnimation;
    sandbox->animName = "Rest";
    sandbox->setAnimationSwitch = true;
    // This is only the third step, so Swing, with four frames and played once, has not run out.
    // Many more steps here would let Rest take over and change the answers below.
    engine.Step();
    EXPECT_TRUE(player->IsAnimationPlaying("Swing")) << "queued behind, not played over";
    EXPECT_TRUE(player->QueuedAnimationsAvailable());

    sandbox->clearAnimationQueue = true;
    engine.Step();
    EXPECT_FALSE(player->QueuedAnimationsAvailable());
    EXPECT_FALSE(sandbox->clearAnimationQueue);
}

// The name is given as typed, without the zeros that fill it up in the file, so the sandbox has to
// match it to the stored form. The tint (0.5, 0.5, 1, 1) less 1 gives (-0.5, -0.5, 0, 0), and the
// additive colour adds nothing.
TEST_F(MovraToolsTest, TheSandboxTintsAnImageByItsTypedNameAndLogsANameTheFileLacks) {
    MovraSprite* player = Player();
    auto* sandbox = engine::GameObject::Create("Sandbox")->AddComponent<MovraSandbox>();
    sandbox->movraPlayer = engine::Handle<MovraSprite>(player);
    testsupport::LogCapture log;
    sandbox->spriteName = "Arm";
    sandbox->spriteSubtractiveColor = {0.5f, 0.5f, 1, 1};
    sandbox->spriteAdditiveColor = {0, 0, 0, 0};
    sandbox->setSpriteColorSwitch = true;
    engine.Step();
    EXPECT_FALSE(sandbox->setSpriteColorSwitch);
    // The final colours are worked out on rendering, so the frame is drawn again before they are
    // read.
    player->RenderMovraFrame();  // frame 0 shows "Arm"
    testsupport::ExpectColour(player->FinalFrameRenderColors()[0], {-0.5f, -0.5f, 0, 0}, "Arm tinted");

    // No image of the file has this name, so the request ends in a message that repeats the name
    // as it was typed.
    sandbox->spriteName = "Leg";
    sandbox->setSpriteColorSwitch = true;
    engine.Step();
    EXPECT_TRUE(log.Contains("No sheet image Leg in this animation."));
}

}  // namespace
