// The binary animation file: the precomputed coordinates and vertices, the name index, and
// the refusal of truncated and hostile files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "src/battle/presentation/MovraData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MovraFileBuilder.h"

namespace {

using Builder = testsupport::MovraFileBuilder;

// Compares within a tolerance because the positions come from float arithmetic, where a product
// such as 0.001 * 100 need not be exact.
void ExpectVec(engine::Vec3 actual, engine::Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}
// Copies the span into a vector, which has the == that std::span lacks and which gtest can print
// on failure.
std::vector<int> Ids(std::span<const int> ids) { return {ids.begin(), ids.end()}; }
void ExpectUV(engine::Vec2 actual, engine::Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
}

/// A sheet of 256 x 128 with an upright and a rotated image, a canvas of 101 x 61 (halves
/// 50 and 30 in whole numbers), two slots a frame: frame 0 holds one sprite of each image,
/// frame 1 only the rotated one.
Builder TwoImages() {
    Builder file;
    file.maxSprites = 2;
    file.sheetWidth = 256;
    file.sheetHeight = 128;
    file.sceneWidth = 101;
    file.sceneHeight = 61;
    // The numbers 7 and 9 differ on purpose from the positions 0 and 1 in the list: sprites name
    // an image by its position, and a mix-up would show.
    file.images = {{7, "Arm", false, 16, 32, 64, 32}, {9, "Shield", true, 128, 0, 32, 64}};
    // After the image come the colour, scaleX 2, scaleY 3, skewX 0.5, skewY 0.25 and the position.
    // The values differ from one another so that two swapped fields change the result, and the
    // negative alpha shows whether colours are clamped.
    Builder::Sprite arm{0, 0.1f, 0.2f, 0.3f, -0.5f, 2, 3, 0.5f, 0.25f, 10, -20, 100};
    Builder::Sprite shield{1, 0, 0, 0, 0, 4, 4, 0, 0, 50, -30, -20};
    file.frames = {{arm, shield}, {shield}};
    return file;
}

TEST(MovraDataTest, OneSpriteGetsItsImagesCoordinatesAndItsTransformedQuad) {
    engine::Result<MovraData> parsed = MovraData::Parse(TwoImages().Bytes());
    ASSERT_TRUE(parsed) << parsed.Error();
    const MovraData& data = parsed.Value();
    // Whole-number halves: 101 / 2 gives 50 and 61 / 2 gives 30. The x is negative and the y
    // positive, since y points up.
    ExpectVec(data.centerCoordOffset, {-50, 30, 0}, "centre offset");

    // Upright: u from x / 256 to (x + width) / 256, v from (128 - y) / 128 down by height.
    const SpriteVertices& arm = data.spriteImageUV[0];
    // Arm lies at 16, 32 and measures 64 by 32. So u runs from 16 / 256 = 0.0625 to 80 / 256 =
    // 0.3125, and v from 96 / 128 = 0.75 down to 64 / 128 = 0.5.
    ExpectUV(arm.TopLeft, {0.0625f, 0.75f}, "arm top-left");
    ExpectUV(arm.TopRight, {0.3125f, 0.75f}, "arm top-right");
    ExpectUV(arm.BottomRight, {0.3125f, 0.5f}, "arm bottom-right");
    ExpectUV(arm.BottomLeft, {0.0625f, 0.5f}, "arm bottom-left");
    // Rotated: the rectangle's top-right corner goes to the quad's top-left vertex.
    const SpriteVertices& shield = data.spriteImageUV[1];
    // Shield lies at 128, 0 and measures 32 by 64 as stored on the sheet. So u runs from 0.5 to
    // 160 / 256 = 0.625 and v from 1 to 0.5, and each vertex takes the rectangle's next corner
    // clockwise.
    ExpectUV(shield.TopLeft, {0.625f, 1}, "shield top-left");
    ExpectUV(shield.TopRight, {0.625f, 0.5f}, "shield top-right");
    ExpectUV(shield.BottomRight, {0.5f, 0.5f}, "shield bottom-right");
    ExpectUV(shield.BottomLeft, {0.5f, 1}, "shield bottom-left");

    // x = scaleX ux + skewY uy + posX, y = skewX ux + scaleY uy + posY, z = 0.001 posZ, then
    // the offset: the canvas's top-left corner seen from its centre.
    const MovraAnim& anim = data.movraAnim;
    const std::span<const engine::Vec3> v = anim.Transforms(0);
    // The top-left unit corner is (-0.5, 0.5). So x = 2 * -0.5 + 0.25 * 0.5 + 10 = 9.125, y = 0.5
    // * -0.5 + 3 * 0.5 - 20 = -18.75 and z = 0.001 * 100 = 0.1, before the offset is added to x
    // and y.
    ExpectVec(v[0], {9.125f - 50, -18.75f + 30, 0.1f}, "top-left");
    ExpectVec(v[1], {11.125f - 50, -18.25f + 30, 0.1f}, "top-right");
    ExpectVec(v[2], {10.875f - 50, -21.25f + 30, 0.1f}, "bottom-right");
    ExpectVec(v[3], {8.875f - 50, -21.75f + 30, 0.1f}, "bottom-left");
    // The colour comes through as the file holds it, the negative alpha included.
    EXPECT_EQ(anim.Colors(0)[0], (engine::Color{0.1f, 0.2f, 0.3f, -0.5f}));
    // The ids are positions in the image list, not the 7 and 9 stored with the images.
    EXPECT_EQ(Ids(anim.ImageIds(0)), (std::vector<int>{0, 1}));
    EXPECT_EQ(data.FrameCount(), 2);
}

TEST(MovraDataTest, AFrameWithFewerSpritesCollapsesItsLaterSlotsAndTheNamesKeepTheirZeros) {
    engine::Result<MovraData> parsed = MovraData::Parse(TwoImages().Bytes());
    ASSERT_TRUE(parsed) << parsed.Error();
    const MovraData& data = parsed.Value();
    const MovraAnim& anim = data.movraAnim;
    EXPECT_EQ(anim.maxFrames, 2);
    // Frame 1 has one sprite for two slots; -1 marks the slot that draws no image.
    EXPECT_EQ(Ids(anim.ImageIds(1)), (std::vector<int>{1, -1}));
    // Vertices 4 to 7 are the four corners of slot 1. They are plain zeros without the centre
    // offset of (-50, 30), so the quad has no area.
    for (size_t v = 4; v < 8; ++v) ExpectVec(anim.Transforms(1)[v], {0, 0, 0}, "empty slot");
    EXPECT_EQ(anim.Colors(1)[1], engine::Color::Clear());
    EXPECT_EQ(anim.spriteTransforms.size(), 16u) << "two frames of two slots of four corners";
    // Names are keys of a fixed 25 characters with their zeros kept: 3 + 22 here and 6 + 19 below.
    // A lookup by plain "Arm" would miss the entry.
    const std::string arm = std::string("Arm") + std::string(22, '\0');
    const std::string shield = std::string("Shield") + std::string(19, '\0');
    ASSERT_EQ(data.spriteLocationListBySpriteName.size(), 2u);
    using Uses = std::vector<std::pair<int, int>>;
    EXPECT_EQ(data.spriteLocationListBySpriteName.at(arm), (Uses{{0, 0}}));
    // Each pair is a pose and a slot. Shield stands in slot 1 of the first frame and slot 0 of the
    // second, and the two frames differ, so pose and frame numbers agree here.
    EXPECT_EQ(data.spriteLocationListBySpriteName.at(shield), (Uses{{0, 1}, {1, 0}}));
}

TEST(MovraDataTest, RepeatedFramesShareOnePoseAndEachFrameStillDrawsItsOwnRecords) {
    // Frames 0, 2 and 4 hold the same records, frame 3 differs from them by its colour alone, and
    // frames 1 and 5 are empty; each frame reads as its own records say.
    Builder file = TwoImages();
    Builder::Sprite arm = file.frames[0][0], shield = file.frames[0][1];
    Builder::Sprite paler = arm;
    // Only red changes, from 0.1 to 0.5. If poses were matched by geometry or image alone, frame 3
    // would wrongly share pose 0.
    paler.r = 0.5f;
    file.frames = {{arm, shield}, {}, {arm, shield}, {paler, shield}, {arm, shield}, {}};
    engine::Result<MovraData> parsed = MovraData::Parse(file.Bytes());
    ASSERT_TRUE(parsed) << parsed.Error();
    const MovraData& data = parsed.Value();
    const MovraAnim& anim = data.movraAnim;
    EXPECT_EQ(anim.maxFrames, 6);
    EXPECT_EQ(anim.PoseCount(), 3u) << "the held pose, the empty frame and the paler arm";
    // The vertices are stored per pose: 3 poses of 2 slots of 4 corners make 24, where one copy
    // per frame would take 48.
    EXPECT_EQ(anim.spriteTransforms.size(), 3u * 2 * 4);

    // A separate parse of the two-frame file serves as the reference, as its frame 0 holds the
    // same records. `first` must outlive `alone` and the spans taken from it.
    engine::Result<MovraData> first = MovraData::Parse(TwoImages().Bytes());
    ASSERT_TRUE(first) << first.Error();
    const MovraAnim& alone = first.Value().movraAnim;
    for (size_t frame : {0u, 2u, 4u}) {
        const std::span<const engine::Vec3> v = anim.Transforms(frame), expected = alone.Transforms(0);
        // The form of equal with four iterators also compares the lengths, and the match is exact,
        // without a tolerance.
        EXPECT_TRUE(std::equal(v.begin(), v.end(), expected.begin(), expected.end())) << "frame " << frame;
        EXPECT_EQ(Ids(anim.ImageIds(frame)), (std::vector<int>{0, 1})) << "frame " << frame;
        EXPECT_EQ(anim.Colors(frame)[0], (engine::Color{0.1f, 0.2f, 0.3f, -0.5f})) << "frame " << frame;
    }
    EXPECT_EQ(anim.Colors(3)[0], (engine::Color{0.5f, 0.2f, 0.3f, -0.5f})) << "one float apart is another pose";
    for (size_t frame : {1u, 5u}) {
        EXPECT_EQ(Ids(anim.ImageIds(frame)), (std::vector<int>{-1, -1})) << "frame " << frame;
        EXPECT_EQ(anim.Colors(frame)[1], engine::Color::Clear()) << "frame " << frame;
    }
    // The uses are the poses': frames 0, 2 and 4 show pose 0's, frame 3 pose 2's.
    EXPECT_EQ(anim.poseOfFrame, (std::vector<uint32_t>{0, 1, 0, 2, 0, 1}));
    using Uses = std::vector<std::pair<int, int>>;
    const std::string arms = std::string("Arm") + std::string(22, '\0');
    // Four frames show the arm, but only two poses do, so it has two uses. Code that needs frames
    // must go through poseOfFrame.
    EXPECT_EQ(data.spriteLocationListBySpriteName.at(arms), (Uses{{0, 0}, {2, 0}}));
}

TEST(MovraDataTest, ImagesOfOneNameShareTheirUsesInPoseAndSlotOrderAndUnusedImagesAreListed) {
    Builder file;
    file.maxSprites = 3;
    // Two images named Arm (a sheet may cut one name twice) and an image no frame uses.
    file.images = {{1, "Arm"}, {2, "Leg"}, {3, "Arm"}, {4, "Tail"}};
    // Each innermost number is a sprite's image position, the other fields keeping their defaults.
    // Frame 0 thus shows the second Arm, Leg and the first Arm; frame 1 shows both Arms; frame 2
    // shows Leg.
    file.frames = {{{2}, {1}, {0}}, {{0}, {2}}, {{1}}};
    engine::Result<MovraData> parsed = MovraData::Parse(file.Bytes());
    ASSERT_TRUE(parsed) << parsed.Error();
    const auto& uses = parsed.Value().spriteLocationListBySpriteName;
    // Pads the name to the key's full length first; the parameter is a copy, so it can be resized.
    // at() throws when the name has no entry at all.
    auto named = [&](std::string name) {
        name.resize(MovraData::kNameSize, '\0');
        return uses.at(name);
    };
    using Uses = std::vector<std::pair<int, int>>;
    EXPECT_EQ(uses.size(), 3u);
    // The uses of both Arm images are merged by pose, then slot. Grouped by image they would read
    // {0, 2}, {1, 0}, {0, 0}, {1, 1} instead.
    EXPECT_EQ(named("Arm"), (Uses{{0, 0}, {0, 2}, {1, 0}, {1, 1}}));
    EXPECT_EQ(named("Leg"), (Uses{{0, 1}, {2, 0}}));
    // An image no frame uses still has an entry with an empty list, so a lookup can tell it from
    // an unknown name.
    EXPECT_EQ(named("Tail"), Uses{});
}

TEST(MovraDataTest, ASheetSizeBelowOneIsWarnedAboutAndTakenAsOne) {
    Builder file;
    file.sheetWidth = 0;
    file.sheetHeight = -3;
    file.images = {{0, "Dot", false, 1, 0, 1, 1}};
    file.frames = {{{}}};
    // Must exist before the parse, or the warnings would be gone by the time they are compared.
    testsupport::LogCapture capture;
    engine::Result<MovraData> parsed = MovraData::Parse(file.Bytes());
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_EQ(parsed.Value().sheetWidth, 1);
    EXPECT_EQ(parsed.Value().sheetHeight, 1);
    // Shows the size 1 in use as the divisor: u = (1 + 1) / 1 = 2 and v = (1 - 0) / 1 = 1. A
    // division by the stored 0 would give no finite number.
    ExpectUV(parsed.Value().spriteImageUV[0].TopRight, {2, 1}, "top-right on a 1 x 1 sheet");
    std::vector<std::string> warnings;
    for (const engine::LogMessage& m : capture.OfLevel(engine::LogLevel::Warning)) warnings.push_back(m.text);
    // The messages quote the values as read, not the 1 that replaces them, and comparing whole
    // lists also rules out further warnings.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Sheet width is invalid: 0", "Sheet height is invalid: -3"}));
}

TEST(MovraDataTest, TruncatedAndHostileFilesAreRefusedWithTheirReason) {
    const std::vector<uint8_t> good = TwoImages().Bytes();
    const size_t frames = TwoImages().FrameCountOffset();
    const size_t firstSprite = frames + 8;  // after the frame count and frame 0's sprite count
    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + long(size)); };
    // Works on a copy, so each case differs from the good file in a single value and its refusal
    // can have no other cause.
    auto patched = [&](size_t offset, int32_t value) {
        std::vector<uint8_t> bytes = good;
        Builder::SetInt(bytes, offset, value);
        return bytes;
    };
    // Hands over the float's bit pattern unchanged; a plain conversion of NaN or infinity to an
    // integer would be undefined.
    auto patchedFloat = [&](size_t offset, float value) { return patched(offset, std::bit_cast<int32_t>(value)); };

    // `reason` is a part of the message, so a row may leave out numbers that depend on the file's
    // size. The offsets follow the layout: a frame is a count of 4 bytes and then 48 bytes a
    // sprite, so frame 0 takes 4 + 96 bytes, and sprite 1 begins 48 bytes after sprite 0. Within a
    // sprite, scaleX is at byte 20 and posX at byte 36.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "the file ends inside its header (0 bytes)"},
        {"cut in the header", cut(13), "the file ends inside its header (13 bytes)"},
        {"no image count", cut(20), "the file ends before its image count"},
        {"cut in an image", cut(24 + 50), "it claims 2 images, more than its 50 remaining bytes hold"},
        {"negative image count", patched(Builder::kImageCountOffset, -1),
         "it claims -1 images, more than its"},
        {"huge image count", patched(Builder::kImageCountOffset, 0x7fffffff), "it claims 2147483647 images"},
        {"negative slots", patched(0, -2), "-2 sprites a frame is outside 0 to 1024"},
        {"too many slots", patched(0, 5000), "5000 sprites a frame is outside 0 to 1024"},
        {"no frame count", cut(frames), "the file ends before its frame count"},
        {"huge frame count", patched(frames, 0x40000000), "it claims 1073741824 frames, more than its"},
        {"negative frame count", patched(frames, -7), "it claims -7 frames"},
        {"cut before a frame", cut(frames + 4 + 4 + 96), "the file ends before frame 1"},
        {"cut inside a frame", cut(good.size() - 1), "the file ends inside frame 1"},
        {"more sprites than slots", patched(frames + 4, 3), "frame 0 has 3 sprites, outside its 0 to 2 slots"},
        {"negative sprite count", patched(frames + 4, -1), "frame 0 has -1 sprites"},
        {"image past the list", patched(firstSprite, 2), "sprite 0 of frame 0 names image 2, but there are 2"},
        {"negative image", patched(firstSprite + 48, -1), "sprite 1 of frame 0 names image -1"},
        {"not a number", patchedFloat(firstSprite + 36, std::numeric_limits<float>::quiet_NaN()),
         "sprite 0 of frame 0 holds a value that is not a finite number"},
        {"infinite scale", patchedFloat(firstSprite + 20, std::numeric_limits<float>::infinity()),
         "holds a value that is not a finite number"},
    };
    for (const Case& c : cases) {
        engine::Result<MovraData> parsed = MovraData::Parse(c.bytes);
        // The reason can only be read from a refused parse, so an accepted file ends the test
        // here.
        ASSERT_FALSE(parsed) << c.what;
        EXPECT_NE(parsed.Error().find(c.reason), std::string::npos) << c.what << ": " << parsed.Error();
    }
}

TEST(MovraDataTest, AFileThatWouldNeedTooManySlotsIsRefusedBeforeAnythingIsMade) {
    // 1024 slots a frame over 300 empty frames: small on disk, 300k slots in memory.
    Builder file;
    file.maxSprites = 1024;
    // 300 * 1024 = 307200 slots exceed the 262144 allowed, which 256 such frames would just reach.
    // Equal frames could share one pose, yet the limit counts every frame, so it can be tested
    // before any frame is compared.
    file.frames.assign(300, {});
    engine::Result<MovraData> parsed = MovraData::Parse(file.Bytes());
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.Error(), "300 frames of 1024 sprites are more than the 262144 sprite slots allowed");
}

}  // namespace
