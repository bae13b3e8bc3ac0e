/*
 * Checks how a MeshRenderer turns mesh data, transform, material and property block into draw
 * records and then into pixels. The fixture adds a quad to a headless scene; a test changes its
 * state, runs a frame, then reads the renderer's last frame or a picture read back from it. A
 * frame must run before either is read, since both describe the last one drawn. The screen centre
 * is pixel (270, 480), one world unit is 96 px, and y grows upwards, which gives the expected
 * numbers below.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/render/ShotHelper.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using rendertest::Pixels;

namespace {

// The camera's background, so a pixel of this colour is one that no mesh has touched.
constexpr SDL_Color kBlue{0, 0, 255, 255};

class MeshRendering : public rendertest::HeadlessScene {
protected:
    // Mesh::Quad makes four vertices, so four equal colours give each vertex its own. The returned
    // pointer belongs to the scene: tests destroy the game object and never delete the renderer.
    MeshRenderer* AddQuad(Vec3 position, Vec2 size, Color vertexColor = Color::White()) {
        GameObject* go = GameObject::Create("Mesh");
        go->transform().SetPosition(position);
        auto* mesh = go->AddComponent<MeshRenderer>();
        mesh->mesh = Mesh::Quad(size);
        mesh->mesh.colors.assign(4, vertexColor);
        return mesh;
    }
    // Runs the frame first, because the read-back shows whatever was drawn last. Changes made to a
    // mesh before the call are therefore in the picture.
    std::unique_ptr<Pixels> Shoot() {
        Frame();
        return rendertest::ReadBackLastFrame(renderer, folder, "mesh");
    }
    // Returns null when the last frame holds no record of that kind, so callers check before they
    // dereference. The pointer leads into the renderer's own list: fetch it again after every new
    // frame.
    const DrawRecord* FirstOf(DrawKind kind) {
        for (const DrawRecord& r : renderer.LastFrame().records)
            if (r.kind == kind) return &r;
        return nullptr;
    }

    rendertest::SpriteFolder folder;
};

// One name holds one value of one kind. Asking for another kind gives nullopt, just as an unknown
// name does, so a caller can't tell the two apart.
TEST(MaterialPropertyBlock, AnswersOnlyTheKindLastSetUnderAName) {
    MaterialPropertyBlock block;
    block.SetColor("_WhiteColor", {1, 0, 0, 1});
    block.SetFloat("_OffsetScale", 2);
    EXPECT_EQ(block.GetColor("_WhiteColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(block.GetFloat("_WhiteColor"), std::nullopt) << "a colour is not a float";
    EXPECT_EQ(block.GetColor("_Missing"), std::nullopt);

    // The name held a colour until here. If the kinds were stored side by side, the old colour
    // would still answer after this call.
    block.SetTexture("_WhiteColor", "Masks/Round");
    EXPECT_EQ(block.GetColor("_WhiteColor"), std::nullopt) << "setting again replaces the kind too";
    EXPECT_EQ(block.GetTexture("_WhiteColor"), "Masks/Round");
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
}

TEST_F(MeshRendering, RecordsVerticesThroughTheTransformWithTintedColours) {
    // A unit quad centred on x = 1 and scaled by 2 covers x 0 to 2 and y -1 to 1. Corner 0 lands
    // at 270 + 0 * 96 = 270 and 480 - 96 = 384, corner 2 at 270 + 2 * 96 = 462 and 480 + 96 = 576.
    MeshRenderer* mesh = AddQuad({1, 0, 0}, {1, 1}, {1, 0.5f, 1, 1});
    mesh->transform().SetLocalScale({2, 2, 1});
    // Multiplied channel by channel with the vertex colour: (1, 0.5, 1, 1) * (0.5, 1, 1, 0.5) =
    // (0.5, 0.5, 1, 0.5). The factors differ, so a swapped or skipped channel shows.
    mesh->color = {0.5f, 1, 1, 0.5f};
    Frame();

    const DrawRecord* r = FirstOf(DrawKind::Mesh);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->vertices.size(), 4u);
    EXPECT_EQ(r->vertices[0].position, (Vec2{270, 384})) << "world (0, -1) at 96 px per unit";
    EXPECT_EQ(r->vertices[2].position, (Vec2{462, 576})) << "world (2, 1)";
    EXPECT_EQ(r->vertices[1].color, (Color{0.5f, 0.5f, 1, 0.5f})) << "vertex colour times the renderer's colour";
    EXPECT_EQ(r->vertices[2].uv, (Vec2{1, 1}));
    EXPECT_EQ(r->indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(r->sprite.empty()) << "no _MainTex: untextured";
    EXPECT_EQ(r->addColor, Color::Clear());
}

// A deferred mesh is built once per change, when something reads it for drawing, and
// never from a stale state: the draw and the bounds see the rebuild's result.
TEST_F(MeshRendering, AStaleMeshIsRebuiltOnceWhenItIsNextRead) {
    MeshRenderer* mesh = AddQuad({0, 0, 0}, {1, 1});
    float width = 1;
    int rebuilds = 0;
    // The callback holds references to the locals, so it sees the width at the time it runs, not
    // the width when it was set. It must not run after this test's body has ended.
    mesh->SetRebuild([&](Mesh& m) {
        ++rebuilds;
        m = Mesh::Quad({width, 1});
    });
    width = 2;
    mesh->MarkStale();
    mesh->MarkStale();
    EXPECT_EQ(rebuilds, 0) << "nothing read it yet";
    // This read triggers the rebuild: width 2 gives x from -1 to 1. The frame drawn next finds the
    // mesh fresh, which is why the count is still 1 after it.
    EXPECT_EQ(mesh->WorldBounds(), (Rect{-1, -0.5f, 2, 1}));
    Frame();
    const DrawRecord* r = FirstOf(DrawKind::Mesh);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->vertices[2].position.x - r->vertices[0].position.x, 2 * 96.0f) << "drawn as rebuilt";
    EXPECT_EQ(rebuilds, 1) << "two marks, one rebuild";

    // An empty function takes the rebuild away. Marking the mesh stale afterwards must neither
    // call it nor empty the mesh.
    mesh->SetRebuild({});
    mesh->MarkStale();
    EXPECT_EQ(mesh->CurrentMesh().vertices.size(), 4u) << "without a rebuild the mesh stays as it is";
    EXPECT_EQ(rebuilds, 1);
}

// The bounds are kept between frames: whatever moves the mesh must show in them at once.
TEST_F(MeshRendering, BoundsFollowTheParentsMovesAndEveryVertexEdit) {
    GameObject* holder = GameObject::Create("Holder");
    MeshRenderer* mesh = AddQuad({0, 0, 0}, {2, 2});
    mesh->transform().SetParent(&holder->transform(), false);
    // ASSERT_TRUE leaves only this lambda when it fails, which is enough to keep an empty optional
    // from being dereferenced. The test itself goes on to the next expectation.
    auto expect = [&](Rect expected, const char* what) {
        std::optional<Rect> bounds = mesh->WorldBounds();
        ASSERT_TRUE(bounds.has_value()) << what;
        EXPECT_EQ(*bounds, expected) << what;
    };
    expect({-1, -1, 2, 2}, "as made");
    holder->transform().SetLocalPosition({3, 0, 0});
    holder->transform().SetLocalPosition({4, 0, 0});  // twice before any read
    expect({3, -1, 2, 2}, "the parent moved");
    // Scaling works about the parent's origin at x = 4: the local edges -1 and 1 become 4 - 2 = 2
    // and 4 + 2 = 6.
    holder->transform().SetLocalScale({2, 1, 1});
    expect({2, -1, 4, 2}, "the parent scaled");
    // The vertices are edited directly, with no call that tells the renderer. Local (3, 3) lands
    // at x = 4 + 2 * 3 = 10, so the bounds run from 2 to 10, and y from -1 to 3.
    mesh->mesh.vertices[2] = {3, 3, 0};
    expect({2, -1, 8, 4}, "a vertex moved in place");
    mesh->mesh.vertices.push_back({-4, 0, 0});
    expect({-4, -1, 14, 4}, "a vertex added");
    // With no vertices the answer is an empty optional rather than a rectangle of size zero.
    mesh->mesh.vertices.clear();
    EXPECT_FALSE(mesh->WorldBounds().has_value()) << "no vertices, no bounds";
}

// A value is looked up name by name: first in the renderer's block, then in the material. The
// block doesn't replace the material as a whole.
TEST_F(MeshRendering, TheRenderersOwnPropertiesWinOverItsMaterial) {
    folder.Add("Tex", "Checker", 4, {255, 255, 255, 255});
    auto material = std::make_shared<Material>();
    material->properties.SetTexture(MeshRenderer::kMainTexture, "Tex/Checker");
    material->properties.SetColor(MeshRenderer::kAdditiveColor, {0.1f, 0.1f, 0.1f, 1});
    material->properties.SetColor(MeshRenderer::kSubtractiveColor, {0, 0.2f, 0, 1});
    MeshRenderer* first = AddQuad({-2, 0, 0}, {1, 1});
    MeshRenderer* second = AddQuad({2, 0, 0}, {1, 1});
    // Both renderers share one material object, so the first one also proves that the second's
    // block is not written into it.
    first->sharedMaterial = second->sharedMaterial = material;
    MaterialPropertyBlock own;
    own.SetColor(MeshRenderer::kAdditiveColor, {1, 1, 1, 1});
    second->SetPropertyBlock(own);
    Frame();

    std::vector<const DrawRecord*> meshes;
    for (const DrawRecord& r : renderer.LastFrame().records)
        if (r.kind == DrawKind::Mesh) meshes.push_back(&r);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0]->addColor, (Color{0.1f, 0.1f, 0.1f, 1})) << "the material's value";
    EXPECT_EQ(meshes[1]->addColor, Color::White()) << "the block's value";
    EXPECT_EQ(meshes[1]->subtractColor, (Color{0, 0.2f, 0, 1})) << "names the block lacks come from the material";
    EXPECT_EQ(meshes[1]->sprite, "Tex/Checker");
}

// The record's sprite stays empty, exactly as when no texture was named, and the quad still covers
// the centre pixel in its green.
TEST_F(MeshRendering, AMissingTextureDrawsTheVertexColoursAlone) {
    testsupport::LogCapture log;
    MeshRenderer* mesh = AddQuad({0, 0, 0}, {1, 1}, {0, 1, 0, 1});
    MaterialPropertyBlock block;
    block.SetTexture(MeshRenderer::kMainTexture, "Tex/Nowhere");
    mesh->SetPropertyBlock(block);
    auto p = Shoot();
    const DrawRecord* r = FirstOf(DrawKind::Mesh);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->sprite.empty());
    EXPECT_EQ(p->At(270, 480), (SDL_Color{0, 255, 0, 255}));
}

TEST_F(MeshRendering, SubtractiveAndAdditiveColoursChangeThePixels) {
    struct Case {
        // Each row gives the inputs and the pixel that must come out. In "both", red is 0.5 + 0.5
        // - 0.5 = 0.5, or about 128, green is 0.5 - 0.5 = 0, and blue stays at 0.5.
        const char* what;
        Color vertex, add, subtract;
        SDL_Color expected;
    };
    const Case cases[] = {
        {"plain", {1, 1, 1, 1}, Color::Clear(), Color::Clear(), {255, 255, 255, 255}},
        {"subtractive takes cyan off white", {1, 1, 1, 1}, Color::Clear(), {0, 1, 1, 1}, {255, 0, 0, 255}},
        {"additive lights a black mesh", {0, 0, 0, 1}, {0, 1, 0, 1}, Color::Clear(), {0, 255, 0, 255}},
        {"both", {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0, 0, 1}, {0.5f, 0.5f, 0, 1}, {128, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderer* mesh = AddQuad({0, 0, 0}, {1, 1}, c.vertex);
        MaterialPropertyBlock block;
        block.SetColor(MeshRenderer::kAdditiveColor, c.add);
        block.SetColor(MeshRenderer::kSubtractiveColor, c.subtract);
        mesh->SetPropertyBlock(block);
        auto p = Shoot();
        SDL_Color got = p->At(270, 480);
        // A half channel is 127.5 of 255, so one step either way is allowed for rounding.
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
        // The quad reaches 48 px from the centre, so this pixel lies 12 px beyond its right edge.
        EXPECT_EQ(p->At(270 + 60, 480), kBlue) << "outside the mesh nothing is added";
        // Every case puts a new quad in the same place; one left over would be drawn together with
        // the next.
        Destroy(mesh->gameObject());
    }
}

// The additive colour is weighed by the texture's coverage: a flash lights up the picture, not the
// rectangle around it.
TEST_F(MeshRendering, TheFlashAddsOnlyWhereTheTextureCovers) {
    // A 4 px texture: opaque dark red frame of 1 px around a transparent centre.
    folder.Add("Tex", "Ring", 4, {0, 0, 0, 0}, 1, {100, 0, 0, 255});
    MeshRenderer* mesh = AddQuad({0, 0, 0}, {2, 2});
    MaterialPropertyBlock block;
    block.SetTexture(MeshRenderer::kMainTexture, "Tex/Ring");
    block.SetColor(MeshRenderer::kAdditiveColor, {0, 0, 1, 1});
    mesh->SetPropertyBlock(block);
    // On black, whatever the flash adds is the only blue in the picture.
    camera->backgroundColor = Color::Black();
    auto p = Shoot();
    // The quad spans x 174..366 and y 384..576; its texels are 48 px wide.
    EXPECT_EQ(p->At(180, 390), (SDL_Color{100, 0, 255, 255})) << "the frame: dark red plus blue";
    // Pixel 270 is 96 px from the left edge, 96 / 48 = texel 2, inside the centre; pixel 180 above
    // is 6 px in, texel 0 of the frame.
    EXPECT_EQ(p->At(270, 480), (SDL_Color{0, 0, 0, 255})) << "the transparent centre stays untouched";
}

// A flip-book keeps one frame per bit: frame n lies in channel (n - 1) / 8, bit (n - 1) % 8.
TEST_F(MeshRendering, ABitPackedTextureShowsTheTexelsOfTheChosenFrameInTheMainColour) {
    // The frame texels hold frames 1 and 9 (red bit 0, green bit 0), the centre frames 2 and
    // 32 (red bit 1, alpha bit 7): every alpha is opaque, so no frame hides behind blending.
    folder.Add("Tex", "Bits", 4, {0b10, 0, 0, 0b11111111}, 1, {0b1, 0b1, 0, 0b01111111});
    MeshRenderer* mesh = AddQuad({0, 0, 0}, {2, 2});
    camera->backgroundColor = Color::Black();
    struct Case {
        const char* what;
        // Channels count red, green, blue, alpha from 0, and the weight is the bit's value over
        // 256. Frame 32 gives (32 - 1) / 8 = channel 3 and bit 7, hence 128 / 256.
        float channel, weight;
        bool frameShows, centreShows;
    };
    const Case cases[] = {
        {"frame 1", 0, 1 / 256.0f, true, false},
        {"frame 2", 0, 2 / 256.0f, false, true},
        {"frame 9", 1, 1 / 256.0f, true, false},
        {"frame 32", 3, 128 / 256.0f, false, true},
        {"frame 3: no texel", 0, 4 / 256.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MaterialPropertyBlock block;
        block.SetTexture(MeshRenderer::kBitTexture, "Tex/Bits");
        block.SetColor(MeshRenderer::kBitColor, {1, 0.5f, 0, 1});
        block.SetFloat(MeshRenderer::kBitChannel, c.channel);
        block.SetFloat(MeshRenderer::kBitFrameValue, c.weight);
        // The mesh is kept for all cases; a fresh block each time replaces the channel and weight
        // of the case before.
        mesh->SetPropertyBlock(block);
        auto p = Shoot();
        const DrawRecord* r = FirstOf(DrawKind::Mesh);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->bitFrame.has_value());
        EXPECT_EQ(r->sprite, "Tex/Bits");
        // A set bit shows the bit colour (1, 0.5, 0) and a clear one leaves the black background.
        // Blue is 0 either way, so only red and green are compared.
        const SDL_Color lit{255, 128, 0, 255}, dark{0, 0, 0, 255};
        SDL_Color frame = p->At(180, 390), centre = p->At(270, 480);
        EXPECT_NEAR(frame.r, (c.frameShows ? lit : dark).r, 1);
        EXPECT_NEAR(frame.g, (c.frameShows ? lit : dark).g, 1);
        EXPECT_NEAR(centre.r, (c.centreShows ? lit : dark).r, 1);
        EXPECT_NEAR(centre.g, (c.centreShows ? lit : dark).g, 1);
    }
}

// An alpha cut-out eats a texture from its faintest texels in: a frame of alpha 200 round a
// centre of alpha 100 loses the centre first, then the frame, and 1 hides the whole mesh.
TEST_F(MeshRendering, AnAlphaCutoffShowsOnlyTheTexelsAboveIt) {
    folder.Add("Tex", "Fade", 4, {255, 255, 255, 100}, 1, {255, 255, 255, 200});
    MeshRenderer* mesh = AddQuad({0, 0, 0}, {2, 2});
    camera->backgroundColor = Color::Black();
    struct Case {
        float cutoff;
        bool frameShows, centreShows, recorded;
    };
    // Alpha 100 is about 0.39 and alpha 200 about 0.78. A cutoff of 0.5 falls between them and 0.9
    // lies above both, yet the mesh is still recorded; only at 1 is there no record.
    for (const Case c : {Case{0, true, true, true}, Case{0.5f, true, false, true}, Case{0.9f, false, false, true},
                         Case{1, false, false, false}}) {
        SCOPED_TRACE(c.cutoff);
        MaterialPropertyBlock block;
        block.SetTexture(MeshRenderer::kMainTexture, "Tex/Fade");
        block.SetFloat(MeshRenderer::kAlphaCutoff, c.cutoff);
        mesh->SetPropertyBlock(block);
        auto p = Shoot();
        const DrawRecord* r = FirstOf(DrawKind::Mesh);
        ASSERT_EQ(r != nullptr, c.recorded);
        // White blended over black gives the texel's alpha as its brightness, 200 or 100, so each
        // limit lies well between shown and hidden.
        EXPECT_EQ(p->At(180, 390).r > 150, c.frameShows);
        EXPECT_EQ(p->At(270, 480).r > 50, c.centreShows);
        if (c.centreShows) {
            EXPECT_NEAR(p->At(270, 480).r, 100, 3) << "a texel that shows keeps its own alpha";
        }
    }
}

// Without its picture the flip-book settings are ignored and the mesh is drawn plain, in its
// vertex colours. The frame value set below must not leave a bitFrame in the record.
TEST_F(MeshRendering, AFlipBookWhoseTextureIsMissingDrawsNothing) {
    testsupport::LogCapture log;
    MeshRenderer* mesh = AddQuad({0, 0, 0}, {1, 1}, {0, 1, 0, 1});
    MaterialPropertyBlock block;
    block.SetTexture(MeshRenderer::kBitTexture, "Tex/NoBits");
    block.SetFloat(MeshRenderer::kBitFrameValue, 1 / 256.0f);
    mesh->SetPropertyBlock(block);
    auto p = Shoot();
    const DrawRecord* r = FirstOf(DrawKind::Mesh);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->bitFrame.has_value()) << "a missing flip-book is no flip-book";
    EXPECT_EQ(p->At(270, 480), (SDL_Color{0, 255, 0, 255})) << "the vertex colours, as a missing texture draws";
}

}  // namespace
