// The animation component over a real file: the mesh it draws each frame into, the data and
// material shared by path, its colour layers, and what it does with a missing or refused file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/MovraData.h"
#include "src/battle/presentation/MovraSprite.h"
#include "src/foundation/InstanceManager.h"
#include "src/ui/ResourcesCache.h"
#include "tests/support/ColourChecks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MovraFileBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

using Builder = testsupport::MovraFileBuilder;
using PlayType = MovraSprite::PlayType;

/// Frame f of the walker has one sprite at x = 10 f on a canvas of 20 x 20, coloured by frame.
Builder Walker() {
    // The body sits at (10 f, -10) and is 2 by 2, so its left edge moves by 10 a frame and a
    // vertex alone tells which frame was drawn. Its red is lowered by 0.5 and the head's alpha by
    // 0.25, which the colour tests build on.
    Builder file;
    file.maxSprites = 2;
    file.sceneWidth = 20;
    file.sceneHeight = 20;
    file.images = {{1, "Body"}, {2, "Head"}};
    for (int f = 0; f < 4; ++f) {
        Builder::Sprite body{0, -0.5f, 0, 0, 0, 2, 2, 0, 0, 10.0f * float(f), -10, 0};
        Builder::Sprite head{1, 0, 0, 0, -0.25f, 1, 1, 0, 0, 10, -5, 1};
        // The last frame leaves out the head, so one of the two sprite slots is empty there.
        file.frames.push_back(f == 3 ? std::vector<Builder::Sprite>{body} : std::vector<Builder::Sprite>{body, head});
    }
    return file;
}

// The file's image names fill 25 characters with zeros behind them, and the player keeps them that
// way. "Body" becomes 4 letters and 21 zeros, and std::string compares those too, so a lookup
// needs the padded form.
std::string Padded(std::string name) {
    name.resize(25, '\0');
    return name;
}

/// A resource folder of its own with the walker's file, its sheet and flags (Walk 1-3).
class MovraTest : public ::testing::Test {
protected:
    // Players name these files without folder prefix or extension: "Anim/Walker" is read from
    // Anim/Walker.bytes, and the sheet "Anim/Walker_sheet" from Sprites/Anim/Walker_sheet.png. The
    // sheet's content is no image, as these tests only need the file to be there. The flags line
    // ends in a carriage return, which must not spoil the length 3.
    MovraTest() {
        engine::Resources::SetRoot(folder.Path());
        Write("Anim/Walker.bytes", Walker().Bytes());
        Write("Anim/Walker_flags.txt", "Walk,1,3\r\n");
        Write("Sprites/Anim/Walker_sheet.png", "a sheet");
    }
    // This body runs before any member is destroyed, so the root is put back while the temporary
    // folder still exists.
    ~MovraTest() override {
        InstanceManager::Reset();
        engine::Resources::SetRoot(builtInRoot);
    }

    // Turns the text into bytes and hands it to the overload below, so line ends reach the disk
    // exactly as written.
    void Write(const std::string& path, const std::string& text) {
        Write(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // Creates the folders on the way and replaces an existing file entirely, which the tests that
    // change a file between two players rely on.
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories((folder.Path() / path).parent_path());
        std::ofstream(folder.Path() / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The result of Initialize goes out through the optional pointer, so that only the tests
    // expecting a failure need to look at it.
    MovraSprite* Player(const std::string& bytes, const std::string& flags, bool* initialized = nullptr) {
        auto* player = engine::GameObject::Create("Player")->AddComponent<MovraSprite>();
        const bool done = player->Initialize(bytes, "Anim/Walker_sheet", flags);
        if (initialized) *initialized = done;
        return player;
    }

    // Declared first and so destroyed last: the files outlive the engine and everything in it.
    testsupport::TempFolder folder;
    const std::filesystem::path builtInRoot = engine::Resources::Root();
    engine::Engine engine{engine::EngineConfig{.frameSeconds = 1.0 / 30}};
};

TEST_F(MovraTest, ThePlayerDrawsEachFrameOfTheFileIntoItsMesh) {
    MovraSprite* player = Player("Anim/Walker", "Anim/Walker_flags");
    ASSERT_TRUE(player->HasMovraData());
    engine::MeshRenderer* renderer = player->MeshRendererOf();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial, nullptr);
    EXPECT_EQ(renderer->sharedMaterial->properties.GetTexture(engine::MeshRenderer::kMainTexture), "Anim/Walker_sheet");
    EXPECT_EQ(renderer->sharedMaterial->name, "Movra/Standard");
    const engine::Mesh& mesh = renderer->CurrentMesh();
    // The mesh has room for the file's maximum of two sprites at four corners each. Every slot is
    // cut into two triangles, (0, 1, 2) and (0, 2, 3), moved on by 4 for the second slot.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));

    // Frame 0 is drawn at once: the body's top-left corner is (-1, -9) from the canvas's
    // top-left corner (-10, 10).
    EXPECT_FLOAT_EQ(mesh.vertices[0].x, -11);
    // The canvas's top edge is at 10 and the sprite's top at -9 below it, so y is 10 - 9 = 1. In
    // the same way x is -10 - 1 = -11.
    EXPECT_FLOAT_EQ(mesh.vertices[0].y, 1);
    player->PlayAnimation("Walk", PlayType::Loop);
    // The left edge lies at 10 f - 11, so 9, 19 and -1 stand for frames 2, 3 and 1.
    std::vector<float> drawnX;
    for (int i = 0; i < 3; ++i) {
        engine.Step();
        drawnX.push_back(renderer->CurrentMesh().vertices[0].x);
    }
    // Made current at frame 1 and stepped on at once, then frame 3 and round to frame 1.
    EXPECT_EQ(drawnX, (std::vector<float>{9, 19, -1}));
    EXPECT_EQ(player->CurrentFrame(), 1);
    // A tint of -0.5 on red shows as half red; the head's alpha lowers its opacity.
    EXPECT_EQ(mesh.colors[0], (engine::Color{0.5f, 1, 1, 1}));
    EXPECT_EQ(mesh.colors[4], (engine::Color{1, 1, 1, 0.75f}));
    // Each slot's corners take its image's texture coordinates, the body's and the head's.
    const std::vector<SpriteVertices>& sheet = player->Data()->spriteImageUV;
    for (size_t slot = 0; slot < 2; ++slot) {
        const SpriteVertices& uv = sheet[slot];
        // The corners run top left, top right, bottom right, bottom left, the order the triangle
        // indices count on. Another order would twist the image within its quad.
        EXPECT_EQ(std::vector<engine::Vec2>(mesh.uv.begin() + long(slot) * 4, mesh.uv.begin() + long(slot) * 4 + 4),
                  (std::vector<engine::Vec2>{uv.TopLeft, uv.TopRight, uv.BottomRight, uv.BottomLeft}))
            << slot;
    }
    EXPECT_EQ(player->SpriteNames(), (std::vector<std::string>{Padded("Body"), Padded("Head")}));
}

TEST_F(MovraTest, AFileWithoutFlagsPlaysEveryFrameButTheFirstAsNoneWithoutAMessage) {
    testsupport::LogCapture capture;
    MovraSprite* player = Player("Anim/Walker", "Anim/Absent_flags");
    EXPECT_TRUE(capture.messages.empty());
    ASSERT_TRUE(player->HasAnimationFlag("None"));
    EXPECT_EQ(player->GetAnimation("None")->StartFrame, 1);
    EXPECT_EQ(player->GetAnimation("None")->EndFrame(), 3);
}

// The second player still has four frames although the file on disk now has none, so the data is
// kept by path. The material is one object as well: a texture set through one player changes the
// picture of every other player of that path.
TEST_F(MovraTest, PlayersOfOneFileShareItsDataAndMaterial) {
    MovraSprite* first = Player("Anim/Walker", "Anim/Walker_flags");
    Write("Anim/Walker.bytes", Builder{}.Bytes());  // a changed file is not read again
    MovraSprite* second = Player("Anim/Walker", "Anim/Walker_flags");
    EXPECT_EQ(first->Data(), second->Data());
    EXPECT_EQ(second->FrameCount(), 4);
    ASSERT_NE(first->GetMaterial(), nullptr);
    EXPECT_EQ(first->GetMaterial(), second->GetMaterial());
    first->UpdateTexture("Anim/Winter_sheet");
    EXPECT_EQ(second->MeshRendererOf()->sharedMaterial->properties.GetTexture(engine::MeshRenderer::kMainTexture),
              "Anim/Winter_sheet");
}

TEST_F(MovraTest, AFileWhoseLastPlayerWentLongAgoIsNotParsedAgainInTheRun) {
    MovraSprite* first = Player("Anim/Walker", "Anim/Walker_flags");
    const MovraData* parsed = first->Data();
    ASSERT_NE(parsed, nullptr);
    engine::Destroy(first->gameObject());
    // Past the shared cache's delay, so that its entry for the file is gone.
    engine.RunFrames(int((ResourcesCache::CACHE_CLEAR_TIME + 5) * 30));
    Write("Anim/Walker.bytes", Builder{}.Bytes());  // read again, it would have no frames
    MovraSprite* second = Player("Anim/Walker", "Anim/Walker_flags");
    // The pointer has stayed valid with no player left, so something other than the players and
    // the timed cache holds the data. The frame count below backs this up, since a fresh parse
    // might by chance land at the same address.
    EXPECT_EQ(second->Data(), parsed);
    EXPECT_EQ(second->FrameCount(), 4);
}

// All colours here are offsets, with 0 meaning unchanged. The file's offset, the image's own and
// the fill are added, and alpha is capped so that no layer can make a sprite more opaque than the
// sheet.
TEST_F(MovraTest, FinalColoursAddTheOffsetsAndTheFillAndNeverRaiseAlpha) {
    MovraSprite* player = Player("Anim/Walker", "Anim/Walker_flags");
    player->SetAnimationFillColour({0.25f, 0, 0, 0.5f}, true);
    // The last two arguments say whether the colour is additive and whether it overrides. As a
    // tint it is stored less 1, so (0.5, 0.5, 1, 0.5) becomes (-0.5, -0.5, 0, -0.5).
    player->SetIndividualSpriteColor(Padded("Head"), {0.5f, 0.5f, 1, 0.5f}, false, false);
    // The final colours are worked out when a frame is rendered, so a changed layer shows in them
    // only after this call.
    player->RenderMovraFrame();
    const std::vector<engine::Color>& colours = player->FinalFrameRenderColors();
    ASSERT_EQ(colours.size(), 8u);
    // Body: file (-0.5, 0, 0, 0), no offset, fill (0.25, 0, 0) with alpha min(0, 0.5) = 0.
    testsupport::ExpectColour(colours[0], {-0.25f, 0, 0, 0}, "body");
    // Head: file alpha -0.25, tint offset (-0.5, -0.5, 0, -0.5), fill alpha min(-0.5, 0.5).
    testsupport::ExpectColour(colours[4], {-0.25f, -0.5f, 0, -1.25f}, "tinted head");

    // An override shows the offset alone; reset, it adds to the file's colour again.
    player->SetIndividualSpriteColor(Padded("Head"), {0.1f, 0.2f, 0.3f, 0.4f}, true, true);
    player->RenderMovraFrame();
    testsupport::ExpectColour(colours[4], {0.1f, 0.2f, 0.3f, 0}, "overridden head");
    // The reset ends the override but keeps the offset: red is now 0.1 from the offset plus 0.25
    // from the fill, 0.35, where the override showed 0.1 alone.
    player->ResetAllIndividualSpriteColours();
    player->RenderMovraFrame();
    // Alpha -0.25 + 0.4 + min(0.4, 0.5) is above 0, so 0.
    testsupport::ExpectColour(colours[4], {0.35f, 0.2f, 0.3f, 0}, "head after the reset");
    // The fill's additive part is drawn over the whole mesh.
    engine::MaterialPropertyBlock block;
    player->MeshRendererOf()->GetPropertyBlock(block);
    // Only the fill's colour channels go to the renderer. Its alpha of 0.5 is left out, having
    // been counted in the vertex colours.
    EXPECT_EQ(block.GetColor(engine::MeshRenderer::kAdditiveColor), (engine::Color{0.25f, 0, 0, 0}));
}

// Equal frames are stored once, so four frames make three poses. An image's colour has to reach
// every pose that holds the image, and frames 0 and 2 must both show it although they share one.
TEST_F(MovraTest, AnImagesColourShowsOnEveryFrameThatShowsItWhetherItsPoseIsSharedOrNot) {
    // Frames 0 and 2 are one pose; frame 1 shows the head in another, frame 3 shows no head.
    Builder file = Walker();
    file.frames[2] = file.frames[0];
    Write("Anim/Holder.bytes", file.Bytes());
    MovraSprite* player = Player("Anim/Holder", "Anim/Walker_flags");
    ASSERT_EQ(player->Data()->movraAnim.PoseCount(), 3u);
    // The alpha is negative so that the cap at 0 leaves it alone and the colour can be compared as
    // given.
    const engine::Color override{0.1f, 0.2f, 0.3f, -0.4f};
    player->SetIndividualSpriteColor(Padded("Head"), override, true, true);
    player->RenderMovraFrame();
    player->PlayAnimation("Walk", PlayType::Loop);
    std::vector<int> frames;
    for (int step = 0; step < 4; ++step) {
        // The frame is read before the step at the end of the round, so the first round looks at
        // frame 0, ahead of the animation's own 2, 3 and 1.
        const int frame = player->CurrentFrame();
        frames.push_back(frame);
        const std::vector<engine::Color>& colours = player->FinalFrameRenderColors();
        ASSERT_EQ(colours.size(), 8u);
        // Frame 3 follows a frame with a head, so the empty slot must be cleared rather than keep
        // the colour it had.
        const engine::Color head = frame == 3 ? engine::Color::Clear() : override;
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (size_t v = 4; v < 8; ++v) testsupport::ExpectColour(colours[v], head, "head");
        testsupport::ExpectColour(colours[0], {-0.5f, 0, 0, 0}, "body");
        engine.Step();
        player->RenderMovraFrame();
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 2, 3, 1}));
}

// Broken stops after 6 bytes. Hostile is a whole walker file with only its frame count
// overwritten: 0x7ffffff0 is 2147483632. The count is held against the bytes that are left, so
// such a claim ends in a message and not in a huge allocation.
TEST_F(MovraTest, AMissingOrRefusedFileIsLoggedAndLoadsNothing) {
    Write("Anim/Broken.bytes", std::vector<uint8_t>{1, 0, 0, 0, 64, 0});
    Write("Anim/Hostile.bytes", [] {
        Builder file = Walker();
        std::vector<uint8_t> bytes = file.Bytes();
        Builder::SetInt(bytes, file.FrameCountOffset(), 0x7ffffff0);
        return bytes;
    }());
    struct Case {
        const char* bytes;
        const char* error;
    } cases[] = {
        {"Anim/Nothing", "Bytes not found: Anim/Nothing"},
        {"Anim/Broken", "Animation file Anim/Broken is refused: the file ends inside its header (6 bytes)."},
        {"Anim/Hostile",
         "Animation file Anim/Hostile is refused: it claims 2147483632 frames, more than its 352 remaining bytes hold."},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture capture;
        // Starts as true, so the false expected below can only come from Initialize.
        bool initialized = true;
        // There is no flags file under this path either, so the player has neither pictures nor
        // timing and stays uninitialised.
        MovraSprite* player = Player(c.bytes, "Anim/None_flags", &initialized);
        EXPECT_FALSE(initialized) << c.bytes;
        EXPECT_FALSE(player->IsInitialized()) << c.bytes;
        EXPECT_FALSE(player->HasMovraData()) << c.bytes;
        EXPECT_EQ(player->MeshRendererOf(), nullptr) << c.bytes;
        std::vector<std::string> errors;
        for (const engine::LogMessage& m : capture.OfLevel(engine::LogLevel::Error)) errors.push_back(m.text);
        // Exactly one error is allowed for each file, so a refusal must not set off further
        // messages.
        EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.bytes;
    }
}

// With flags present Initialize succeeds even though the bytes are refused, and the player runs on
// their timing: Walk starts on frame 1 and two steps bring it to 3. The fill goes to the picture
// on the same object, 0.5 * 0.5 = 0.25, with alpha left at 1.
TEST_F(MovraTest, ARefusedFileWithFlagsKeepsTheirTimingAndThePlaceholderPicture) {
    Write("Anim/Broken.bytes", std::vector<uint8_t>{9});
    auto* player = engine::GameObject::Create("Player")->AddComponent<MovraSprite>();
    auto* picture = player->gameObject().AddComponent<engine::SpriteRenderer>();
    picture->color = {0.5f, 0.5f, 0.5f, 1};
    testsupport::LogCapture capture;
    ASSERT_TRUE(player->Initialize("Anim/Broken", "Anim/Walker_sheet", "Anim/Walker_flags"));
    EXPECT_FALSE(player->HasMovraData());
    ASSERT_TRUE(player->HasAnimationFlag("Walk"));
    player->FadeFillColor({1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, 0, 0, false);
    player->PlayAnimation("Walk", PlayType::Loop);
    engine.Step();
    engine.Step();
    EXPECT_EQ(player->CurrentFrame(), 3);
    EXPECT_EQ(picture->color, (engine::Color{0.25f, 0.25f, 0.25f, 1}));
}

// A missing sheet does not fail Initialize, because the animation data is there. Each player keeps
// its mesh but switches the renderer off and shows a sprite of the canvas's size instead. The
// capture begins before the first player, so it sees every message about the sheet.
TEST_F(MovraTest, AMissingSheetIsLoggedOnceAndShowsItsLabelledPlaceholderWithASharedMaterial) {
    testsupport::LogCapture capture;
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->orthographicSize = 20;
    std::vector<MovraSprite*> players;
    for (int i = 0; i < 2; ++i) {
        auto* player = engine::GameObject::Create("Player")->AddComponent<MovraSprite>();
        ASSERT_TRUE(player->Initialize("Anim/Walker", "Anim/Absent_sheet", "Anim/Walker_flags"));
        ASSERT_TRUE(player->HasMovraData());
        players.push_back(player);
    }
    ASSERT_NE(players[0]->GetMaterial(), nullptr);
    EXPECT_EQ(players[0]->GetMaterial(), players[1]->GetMaterial()) << "one material for the path";
    for (MovraSprite* player : players) {
        EXPECT_EQ(player->MeshRendererOf()->sharedMaterial, player->GetMaterial());
        EXPECT_FALSE(player->MeshRendererOf()->Enabled()) << "no bare quads over the placeholder";
        auto* placeholder = player->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(placeholder, nullptr);
        // The sprite is labelled with the last part of the path, while the draw records further
        // down carry the whole path.
        EXPECT_EQ(placeholder->SpriteName(), "Absent_sheet");
        EXPECT_EQ(placeholder->size, (engine::Vec2{20, 20})) << "the canvas";
    }
    players[0]->PlayAnimation("Walk", PlayType::Loop);
    engine.Step();
    engine.renderer().Render();
    const auto& records = engine.renderer().LastFrame().records;
    // One record for each player, the one that plays and the one that stands still.
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const engine::DrawRecord& r) {
                                return r.kind == engine::DrawKind::Placeholder && r.sprite == "Anim/Absent_sheet";
                            }),
              2);
    // Messages of every level are counted, over both players and the rendering, so neither the
    // second load nor the drawing may report the sheet again.
    EXPECT_EQ(std::count_if(capture.messages.begin(), capture.messages.end(),
                            [](const engine::LogMessage& m) { return m.text.find("Absent_sheet") != std::string::npos; }),
              1)
        << "one line for the path, drawn or not";
    EXPECT_TRUE(capture.Contains("Texture not found: Anim/Absent_sheet"));
}

}  // namespace
