/*
 * Checks that a mask texture hides the parts of a sprite where the mask is transparent, first in
 * the draw record and then in the pixels. The fixture writes a white sprite and a mask that is
 * opaque on its left half. A test sets the mask through a property block, Shoot draws a frame and
 * reads it back from a PNG, and two sample points, one in each half of the sprite, show white
 * where it is visible and blue where it is hidden.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/render/ShotHelper.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using rendertest::Pixels;

namespace {

constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// A 2 x 2 sprite's screen square at the origin spans x 174..366 and y 384..576 (96 px per
// unit); its left half is x < 270.
class SpriteMasks : public rendertest::HeadlessScene {
protected:
    SpriteMasks() {
        folder.Add("Test", "White", 8, kWhite);
        // Opaque on the left half only.
        std::filesystem::path dir = folder.Root() / "Sprites" / "Masks";
        // IMG_SavePNG does not create missing folders, so the path has to exist before the save
        // below.
        std::filesystem::create_directories(dir);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
        SDL_Rect left{0, 0, 4, 8};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        EXPECT_EQ(IMG_SavePNG(s, (dir / "LeftHalf.png").c_str()), 0);
        SDL_FreeSurface(s);
        sprite = GameObject::Create("Masked")->AddComponent<SpriteRenderer>("Test", "White");
        sprite->size = {2, 2};
    }
    // Sets the texture, offset and scale together on each call, so one case does not lean on the
    // values of the case before it.
    void Mask(const std::string& texture, Vec2 offset, float scale) {
        MaterialPropertyBlock block;
        block.SetTexture(SpriteRenderer::kMaskTexture, texture);
        block.SetVector(SpriteRenderer::kMaskOffset, {offset.x, offset.y, 0, 0});
        block.SetFloat(SpriteRenderer::kMaskScale, scale);
        sprite->SetPropertyBlock(block);
    }
    std::unique_ptr<Pixels> Shoot() {
        // The helper saves the last frame drawn, so the changed mask has to be drawn first.
        Frame();
        return rendertest::ReadBackLastFrame(renderer, folder, "masked");
    }
    rendertest::SpriteFolder folder;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(SpriteMasks, TheDrawRecordCarriesTheMaskFromTheMaterialAndTheBlock) {
    auto material = std::make_shared<Material>();
    material->properties.SetTexture(SpriteRenderer::kMaskTexture, "Masks/LeftHalf");
    material->properties.SetFloat(SpriteRenderer::kMaskScale, 0.5f);
    sprite->sharedMaterial = material;
    MaterialPropertyBlock block;
    // The texture and scale come from the material and the offset from the block, so the record
    // has to merge both. The two 9s have no place in the mask's two-part offset and must not show
    // up in it.
    block.SetVector(SpriteRenderer::kMaskOffset, {0.25f, 0.1f, 9, 9});
    sprite->SetPropertyBlock(block);
    Frame();
    const DrawRecord& r = renderer.LastFrame().records.back();
    ASSERT_TRUE(r.mask.has_value());
    EXPECT_EQ(*r.mask, (DrawMask{"Masks/LeftHalf", {0.25f, 0.1f}, 0.5f}));

    sprite->sharedMaterial = nullptr;
    Frame();
    EXPECT_FALSE(renderer.LastFrame().records.back().mask.has_value()) << "no mask texture: no mask";
}

TEST_F(SpriteMasks, TheSpriteShowsOnlyWhereTheMaskIsOpaque) {
    struct Case {
        const char* what;
        Vec2 offset;
        float scale;
        SDL_Color left, right;  // at x 200 and x 340, a quarter up (uv y 0.19)
    };
    // A sample point's place in the mask is its uv times the scale plus the offset, and a place
    // outside 0..1 hides the sprite. x 200 is uv (200 - 174) / 192 = 0.14 and x 340 is 0.86. With
    // offset 0.5 they become 0.64, in the transparent half, and 1.36, outside, so both are blue;
    // with offset -0.5 they become -0.36, outside, and 0.36, opaque.
    const Case cases[] = {
        {"mask laid over the sprite", {0, 0}, 1, kWhite, kBlue},
        {"mask moved half a sprite left: its opaque half falls off", {0.5f, 0}, 1, kBlue, kBlue},
        {"mask scale 2: the opaque half reaches uv x 0.25, and past uv 0.5 is outside", {0, 0}, 2, kWhite, kBlue},
        {"mask moved right: the opaque half covers the sprite's right half", {-0.5f, 0}, 1, kBlue, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mask("Masks/LeftHalf", c.offset, c.scale);
        auto p = Shoot();
        EXPECT_EQ(p->At(200, 420), c.left);
        EXPECT_EQ(p->At(340, 420), c.right);
    }
}

// A mask that fails to load counts as no mask, not as a fully transparent one, so both halves stay
// white.
TEST_F(SpriteMasks, AMaskThatDoesNotLoadLeavesTheSpriteWhole) {
    testsupport::LogCapture log;
    Mask("Masks/Nowhere", {0, 0}, 1);
    auto p = Shoot();
    EXPECT_EQ(p->At(200, 480), kWhite);
    EXPECT_EQ(p->At(340, 480), kWhite);
}

}  // namespace
