// The process's parses of animation files: one parse shared for the same path, centre and bytes,
// and a fresh one whenever the bytes differ, so that no run is handed a stale file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "src/battle/presentation/MovraParses.h"
#include "tests/support/MovraFileBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

using Builder = testsupport::MovraFileBuilder;

/// One slot a frame; frame f's sprite stands at x = step * f.
std::vector<uint8_t> Strider(float step, int frames = 3) {
    Builder file;
    file.maxSprites = 1;
    // The halves are 20 and 10, so with a centre of 0 everything is drawn 20 further left than its
    // position says.
    file.sceneWidth = 40;
    file.sceneHeight = 20;
    file.images = {{1, "Leg"}};
    // The sprite is 2 wide and unskewed, so its left edge is step * f - 1 before the offset. With
    // a step of 10, frame 2 is drawn at 20 - 1 - 20 = -1. A step other than zero also makes every
    // frame a pose of its own.
    for (int f = 0; f < frames; ++f) file.frames.push_back({Builder::Sprite{0, 1, 1, 1, 1, 2, 2, 0, 0, step * float(f), 0, 0}});
    return file.Bytes();
}

// A refusal fails the test but returns null, so callers check the pointer before they read through
// it. The second centre value is always 0 here.
std::shared_ptr<MovraData> Parsed(const std::string& path, std::vector<uint8_t> bytes, float centreX = 0) {
    engine::Result<std::shared_ptr<MovraData>> parsed = MovraParses::Parse(path, std::move(bytes), centreX, 0);
    EXPECT_TRUE(parsed) << path << ": " << parsed.Error();
    return parsed ? parsed.Value() : nullptr;
}

/// `bytes` written to `name` in `folder`; the file's path.
std::string Written(const testsupport::TempFolder& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path file = folder.Path() / name;
    // The stream is a temporary: it is closed, and its data flushed, at the end of this statement,
    // before anyone can open the returned path. trunc lets a test write the same name again
    // without leftovers of a longer file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file.native();
}

/// The x of frame f's sprite's top-left corner, as drawn.
float LeftOf(const MovraData& data, size_t frame) { return data.movraAnim.Transforms(frame)[0].x; }

TEST(MovraParsesTest, TheSameBytesShareOneParseThatHoldsWhatTheFileSays) {
    // Parses are kept for the whole process, so each test uses paths of its own; a shared one
    // could hand it another test's parse.
    const std::string path = "MovraParsesTest/Same";
    std::shared_ptr<MovraData> first = Parsed(path, Strider(10));
    ASSERT_NE(first, nullptr);
    // Compares pointers: the second call must return the same object, not an equal one.
    EXPECT_EQ(Parsed(path, Strider(10)), first);
    // Parsed without the shared store, as a reference for what the file itself says.
    engine::Result<MovraData> direct = MovraData::Parse(Strider(10));
    ASSERT_TRUE(direct);
    EXPECT_EQ(first->FrameCount(), direct.Value().FrameCount());
    EXPECT_EQ(first->movraAnim.spriteTransforms, direct.Value().movraAnim.spriteTransforms);
    EXPECT_EQ(first->spriteLocationListBySpriteName, direct.Value().spriteLocationListBySpriteName);
}

TEST(MovraParsesTest, ChangedBytesAreParsedAgainAndReplaceTheKeptParse) {
    const std::string path = "MovraParsesTest/Changed";
    std::shared_ptr<MovraData> before = Parsed(path, Strider(10));
    // The same size, one value changed: as a file rewritten in place, or another root's file.
    std::shared_ptr<MovraData> changed = Parsed(path, Strider(30));
    ASSERT_TRUE(before && changed);
    EXPECT_NE(before, changed);
    // In frame 2 the sprites stand at 2 * 10 = 20 and 2 * 30 = 60, and the half width and offset
    // are the same in both, which leaves 40. `before` is still readable although its parse was
    // replaced, because the test shares its ownership.
    EXPECT_FLOAT_EQ(LeftOf(*before, 2) + 40, LeftOf(*changed, 2));
    std::shared_ptr<MovraData> longer = Parsed(path, Strider(30, 5));
    ASSERT_NE(longer, nullptr);
    EXPECT_EQ(longer->FrameCount(), 5);
    // Back to the first bytes: parsed anew, equal to the first parse.
    std::shared_ptr<MovraData> back = Parsed(path, Strider(10));
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, longer);
    // Compared by content: the kept parse was replaced twice since, so the pointer is not expected
    // to be the first one.
    EXPECT_EQ(back->movraAnim.spriteTransforms, before->movraAnim.spriteTransforms);
}

TEST(MovraParsesTest, EachPathAndCentreHasItsOwnParse) {
    std::shared_ptr<MovraData> centred = Parsed("MovraParsesTest/Keyed", Strider(10));
    std::shared_ptr<MovraData> left = Parsed("MovraParsesTest/Keyed", Strider(10), -1);
    std::shared_ptr<MovraData> other = Parsed("MovraParsesTest/Other", Strider(10));
    ASSERT_TRUE(centred && left);
    EXPECT_NE(centred, left);
    EXPECT_NE(centred, other);
    // With centre 0 the left edge of frame 0 is -1 - 20 = -21; with centre -1 the canvas is not
    // shifted and the edge is at -1.
    EXPECT_FLOAT_EQ(LeftOf(*centred, 0) + 20, LeftOf(*left, 0)) << "the canvas's left edge on the origin";
    EXPECT_EQ(Parsed("MovraParsesTest/Keyed", Strider(10)), centred) << "the other centre did not replace it";
}

TEST(MovraParsesTest, ARefusedFileGivesItsReasonAndIsNotKept) {
    const std::string path = "MovraParsesTest/Refused";
    std::vector<uint8_t> cut = Strider(10);
    // One byte less leaves the header and the first two frames whole, so the fault shows only at
    // frame 2, the last.
    cut.pop_back();  // cut inside the last frame
    engine::Result<std::shared_ptr<MovraData>> refused = MovraParses::Parse(path, cut, 0, 0);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error(), "the file ends inside frame 2");
    // The same bytes again must give the same reason, not a half-made parse from the first
    // attempt.
    engine::Result<std::shared_ptr<MovraData>> again = MovraParses::Parse(path, cut, 0, 0);
    EXPECT_EQ(again.Error(), "the file ends inside frame 2");
    // The refusal must not stick to the path: whole bytes under the same name are parsed as usual.
    std::shared_ptr<MovraData> mended = Parsed(path, Strider(10));
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->FrameCount(), 3);
}

TEST(MovraParsesTest, AFileReadInPiecesParsesAsItsBytesDoAndSharesTheirParse) {
    // Three thousand frames of 52 bytes: pieces fall across the reader's blocks of 64 KB.
    const std::vector<uint8_t> bytes = Strider(0.5f, 3000);
    // Guards the test's own premise: 3000 * 52 = 156000 bytes is more than two blocks of 65536. As
    // 52 does not divide 65536, a frame is split where two blocks meet.
    ASSERT_GT(bytes.size(), size_t(128) << 10);
    testsupport::TempFolder folder;
    const std::string file = Written(folder, "Long.bytes", bytes);

    engine::Result<std::shared_ptr<MovraData>> read = MovraParses::ParseFile("MovraParsesTest/LongFile", file, 0, 0);
    ASSERT_TRUE(read) << read.Error();
    engine::Result<MovraData> direct = MovraData::Parse(bytes);
    ASSERT_TRUE(direct) << direct.Error();
    EXPECT_EQ(read.Value()->FrameCount(), 3000);
    EXPECT_EQ(read.Value()->movraAnim.spriteTransforms, direct.Value().movraAnim.spriteTransforms);
    EXPECT_EQ(read.Value()->movraAnim.poseOfFrame, direct.Value().movraAnim.poseOfFrame);
    EXPECT_EQ(read.Value()->spriteLocationListBySpriteName, direct.Value().spriteLocationListBySpriteName);

    // The bytes in memory and the file tell themselves apart alike: one parse for both.
    std::shared_ptr<MovraData> inMemory = Parsed("MovraParsesTest/LongBoth", bytes);
    engine::Result<std::shared_ptr<MovraData>> fromFile = MovraParses::ParseFile("MovraParsesTest/LongBoth", file, 0, 0);
    ASSERT_TRUE(fromFile) << fromFile.Error();
    EXPECT_EQ(fromFile.Value(), inMemory);
}

TEST(MovraParsesTest, AFileChangedOnDiskIsParsedAgainAndAMissingOrCutOneIsRefusedWithItsReason) {
    testsupport::TempFolder folder;
    const std::string path = "MovraParsesTest/OnDisk";
    const std::string file = Written(folder, "Strider.bytes", Strider(10));
    engine::Result<std::shared_ptr<MovraData>> before = MovraParses::ParseFile(path, file, 0, 0);
    ASSERT_TRUE(before) << before.Error();
    EXPECT_EQ(MovraParses::ParseFile(path, file, 0, 0).Value(), before.Value()) << "the same file, the same parse";

    // The new content has the same length as the old, so a size check alone would miss the change.
    Written(folder, "Strider.bytes", Strider(30));
    engine::Result<std::shared_ptr<MovraData>> changed = MovraParses::ParseFile(path, file, 0, 0);
    ASSERT_TRUE(changed) << changed.Error();
    EXPECT_NE(changed.Value(), before.Value());
    EXPECT_FLOAT_EQ(LeftOf(*before.Value(), 2) + 40, LeftOf(*changed.Value(), 2));

    std::vector<uint8_t> cut = Strider(10);
    cut.pop_back();
    Written(folder, "Strider.bytes", cut);
    engine::Result<std::shared_ptr<MovraData>> refused = MovraParses::ParseFile(path, file, 0, 0);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error(), "the file ends inside frame 2");
    engine::Result<std::shared_ptr<MovraData>> missing =
        MovraParses::ParseFile(path, (folder.Path() / "Missing.bytes").native(), 0, 0);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Error(), "it cannot be opened");
}

}  // namespace
