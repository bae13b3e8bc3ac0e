// The bitwise flip-book on the virtual clock: which channel and bit a frame reads, the steps
// of a step file played in order (looped or kept on the last), the override colour, the timed
// removal that a disable cancels, refusals for missing parts, and the generated flip-books
// the battle's templates play.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/effects/BitwiseAnimationScript.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// Builds flip-book objects from step files, advances an engine by fixed sixtieths of a second and
// reads back what each component shows and what it wrote to its material. The fixture's Make
// writes a step file to a scratch folder and points the resource root there just while Build runs.
// Tests then call SetValues directly or let engine steps play the file. Removal is watched through
// handles, which turn false once the object is gone.
constexpr double kFrame = 1.0 / 60;

class BitwiseAnimationTest : public ::testing::Test {
protected:
    // Rounds to the nearest whole frame, so 0.25 s is 15 steps even when the division gives a hair
    // less; a cast alone would then drop a frame. Zero seconds runs nothing.
    void RunSeconds(double seconds) {
        for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames) engine.Step();
    }
    /// A flip-book object whose step file holds `steps`, written into a scratch resource folder.
    BitwiseAnimationScript* Make(const std::string& steps, bool looped = false, float destroyTime = 0) {
        {
            std::filesystem::create_directories(folder.Path() / "Sprites/Bitwise");
            // The stream is a temporary, closed at the end of this statement, so the text is on
            // disk before Build reads it.
            std::ofstream(folder.Path() / "Sprites/Bitwise/Test_steps.txt") << steps;
        }
        // The scratch root is in force for the Build call alone, so the step file has to be read
        // inside it. Restoring the root lets later loads find the real resources.
        engine::Resources::SetRoot(folder.Path());
        BitwiseAnimationScript* script = BitwiseAnimationScript::Build({"Test", 1, looped, 30, destroyTime}, nullptr);
        engine::Resources::SetRoot(savedRoot);
        return script;
    }
    // Gives -1 when the renderer, the material or the property is missing. Channels and bit
    // weights are never negative, so a missing value cannot pass for an expected one.
    static float Property(const BitwiseAnimationScript& script, const char* name) {
        const engine::MeshRenderer* renderer = script.meshRenderer.Get();
        return renderer && renderer->sharedMaterial ? renderer->sharedMaterial->properties.GetFloat(name).value_or(-1) : -1;
    }

    testsupport::LogCapture log;
    testsupport::TempFolder folder;
    std::filesystem::path savedRoot = engine::Resources::Root();
    // Declared last and so destroyed first, while the log capture and the scratch folder still
    // exist.
    engine::Engine engine{engine::EngineConfig{.frameSeconds = kFrame}};
};

TEST_F(BitwiseAnimationTest, AFrameReadsItsChannelAndTheBitWeightOfItsPlaceInIt) {
    BitwiseAnimationScript* script = Make("1,1,1,1,1\n");
    ASSERT_NE(script, nullptr);
    // Eight frames share a channel: frame 20 gives 19 / 8 = 2 for the channel and 19 % 8 = 3 for
    // the bit, so its weight is 2^3 / 256. These weights are exact in a float, which is why they
    // are compared without a tolerance.
    const struct {
        int frame, channel;
        float weight;
    } cases[] = {{1, 0, 1 / 256.0f}, {8, 0, 128 / 256.0f}, {9, 1, 1 / 256.0f}, {20, 2, 8 / 256.0f}, {32, 3, 128 / 256.0f}};
    for (const auto& c : cases) {
        script->SetValues({0.2f, 0.4f, 0.6f, 1}, c.frame);
        EXPECT_EQ(Property(*script, engine::MeshRenderer::kBitChannel), float(c.channel)) << c.frame;
        EXPECT_EQ(Property(*script, engine::MeshRenderer::kBitFrameValue), c.weight) << c.frame;
        EXPECT_EQ(BitwiseAnimationScript::FrameSegmentValue(c.frame), c.weight) << c.frame;
    }
    // The loop above ended on frame 32, so a refused frame must leave that one showing.
    script->SetValues(engine::Color::White(), 33);
    EXPECT_EQ(script->Shown()->Frame, 32) << "a frame outside 1..32 is ignored";
    EXPECT_TRUE(log.Contains("Frame 33 is not a frame of this bitwise animation, Test"));
    EXPECT_EQ(script->meshRenderer->sharedMaterial->name, BitwiseAnimationScript::MaterialPath);
}

TEST_F(BitwiseAnimationTest, StepsPlayAFrameApartAndTheLastStaysUnlessLooped) {
    const std::string steps = "3,1,0,0,1\n\n12,0,1,0,1\n30,0,0,1,0.5\n";
    BitwiseAnimationScript* once = Make(steps);
    BitwiseAnimationScript* looped = Make(steps, true);
    ASSERT_EQ(once->colorList.size(), 3u) << "the empty line is no step";
    // A step lasts 1/30 s, two engine frames. The later moments lie half a step past a change, so
    // they don't depend on which frame a change falls in. At 3.5 steps the looped one has wrapped
    // to its first step.
    const struct {
        double at;
        int frame, loopedFrame;
    } moments[] = {{0, 3, 3}, {1.5 / 30, 12, 12}, {2.5 / 30, 30, 30}, {3.5 / 30, 30, 3}, {4.5 / 30, 30, 12}};
    double now = 0;
    for (const auto& m : moments) {
        // The moments count from the start, so just the difference is run. The first runs no frame
        // at all, which requires Build itself to show step one.
        RunSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(once->Shown()->Frame, m.frame) << m.at;
        EXPECT_EQ(looped->Shown()->Frame, m.loopedFrame) << m.at;
    }
    EXPECT_EQ(once->Shown()->FrameColor, (engine::Color{0, 0, 1, 0.5f}));
}

TEST_F(BitwiseAnimationTest, SetColorPaintsEveryLaterStepInItsColour) {
    BitwiseAnimationScript* script = Make("1,1,0,0,1\n2,0,1,0,1\n3,0,0,1,1\n");
    EXPECT_EQ(script->Shown()->FrameColor, (engine::Color{1, 0, 0, 1}));
    script->SetColor({0.5f, 0.5f, 0.5f, 1});
    // Four engine frames, two steps on. The file makes step 3 blue, so grey can come from nothing
    // but the override.
    RunSeconds(2 / 30.0);
    EXPECT_EQ(script->Shown()->Frame, 3);
    EXPECT_EQ(script->Shown()->FrameColor, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(script->meshRenderer->sharedMaterial->properties.GetColor(engine::MeshRenderer::kBitColor),
              (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(BitwiseAnimationTest, ADestroyTimeRemovesTheObjectUnlessItWasDisabledFirst) {
    // Both objects loop, so reaching the last step plays no part in their removal.
    engine::Handle<engine::GameObject> timed(&Make("1,1,1,1,1\n", true, 0.5f)->gameObject());
    engine::Handle<engine::GameObject> disabled(&Make("1,1,1,1,1\n", true, 0.5f)->gameObject());
    RunSeconds(0.25);
    disabled->SetActive(false);
    RunSeconds(0.5);
    EXPECT_FALSE(timed) << "gone after its time";
    ASSERT_TRUE(disabled) << "a disable cancels the pending removal";
    disabled->SetActive(true);
    // By now it has been active for 0.25 + 0.4 = 0.65 s in all, more than its 0.5 s. That it still
    // exists shows the time restarted at the enable instead of resuming.
    RunSeconds(0.4);
    EXPECT_TRUE(disabled) << "enabled again, its time starts again";
    RunSeconds(0.2);
    EXPECT_FALSE(disabled);
}

TEST_F(BitwiseAnimationTest, MissingPartsAndBadStepsAreLoggedAndTheObjectRemoved) {
    engine::Handle<engine::GameObject> empty(&Make("\n\n")->gameObject());
    // Frames 0 and 33 are out of range, x is no number and the last line has four fields, so no
    // step is left and the object goes the way of the empty file.
    engine::Handle<engine::GameObject> bad(&Make("0,1,1,1,1\n33,1,1,1,1\nx,1,1,1,1\n1,1,1,1\n")->gameObject());
    engine::Handle<engine::GameObject> noFile(
        &BitwiseAnimationScript::Build({"NoSuchFlipBook", 1, false, 30, 0}, nullptr)->gameObject());
    // Build returns an object even when it refuses its data, and the removal comes with the engine
    // step; the handles above are therefore taken before it.
    engine.Step();
    EXPECT_FALSE(empty);
    EXPECT_FALSE(bad);
    EXPECT_FALSE(noFile);
    EXPECT_TRUE(log.Contains("No data in color file for this bitwise animation, Test"));
    EXPECT_TRUE(log.Contains("No color file for this bitwise animation, NoSuchFlipBook"));
    EXPECT_TRUE(log.Contains("Step 3 of the color file of Test is not a frame of 1 to 32 and four colour values: x,1,1,1,1"));

    // Spaces around a field and a carriage return at the line's end are tolerated, so the first
    // line still parses.
    const auto steps = BitwiseAnimationScript::ParseSteps(" 2, 0.5,0.25 ,1,1\r\n7,1,1,1,1,9\n", "Here");
    ASSERT_EQ(steps.size(), 1u) << "a sixth field makes no step";
    EXPECT_EQ(steps[0], (bitwiseAnimationData{2, {0.5f, 0.25f, 1, 1}}));

    auto* bare = engine::GameObject::Create("Bare");
    // Inactive while the component is added and the handle taken, so the enable that finds no
    // texture comes after both.
    bare->SetActive(false);
    bare->AddComponent<BitwiseAnimationScript>();
    engine::Handle<engine::GameObject> noTexture(bare);
    bare->SetActive(true);
    engine.Step();
    EXPECT_FALSE(noTexture);
    EXPECT_TRUE(log.Contains("No texture for this bitwise animation, Bare"));
}

// The flip-books the art generator paints: each texture exists and its step file plays.
TEST_F(BitwiseAnimationTest, TheGeneratedFlipBooksLoadAndPlayTheirSteps) {
    for (const char* name : {"SkillButtonGlow", "CloneErrorExplode"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key("Bitwise", name)));
        BitwiseAnimationScript* script = BitwiseAnimationScript::Build({name, 1, true, 30, 0}, nullptr);
        engine::Handle<engine::GameObject> object(&script->gameObject());
        engine.Step();
        // A refused flip-book is gone after one step, so surviving it shows that the texture and
        // the steps were found.
        ASSERT_TRUE(object);
        EXPECT_GE(script->colorList.size(), 8u);
        EXPECT_TRUE(script->Shown().has_value());
    }
    EXPECT_TRUE(log.OfLevel(engine::LogLevel::Error).empty());
}

}  // namespace
