/*
 * Checks how a sprite gets its mask: the script wakes with a mask texture, gives the sprite a
 * material shared by collection and mask, and puts the sprite's own placement into its property
 * block. The tests read those two back from the sprite renderer, and one follows them through to
 * the draw record. Placement settings are read from a fixture folder, so the resource root is
 * swapped for each test and put back afterwards. A last test covers the value type that names a
 * sprite by collection and id.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/VisualMasks.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Points the global resource root at the fixture folder for one test. The old root is saved in the
// initialiser list, before the constructor body replaces it, and the destructor restores it even
// if a test has set another root meanwhile.
class SpriteMasking : public ::testing::Test {
protected:
    SpriteMasking() : savedRoot(Resources::Root()) { Resources::SetRoot(TEST_FIXTURE_DIR "/VisualsFixture"); }
    ~SpriteMasking() override { Resources::SetRoot(savedRoot); }
    // TearDown runs before the members are destroyed, so the instances are dropped while the
    // engine still exists.
    void TearDown() override { InstanceManager::Reset(); }

    // Returns a script that has already woken: activating the object runs the set-up at once, so
    // callers can read the material and block without stepping the engine.
    SpriteMaskScript* Masked(const std::string& collection, const std::string& sprite, const std::string& mask) {
        GameObject* go = GameObject::Create("Masked");
        go->SetActive(false);  // so the mask is set before the script wakes
        go->AddComponent<SpriteRenderer>(collection, sprite);
        auto* script = go->AddComponent<SpriteMaskScript>();
        script->maskTexture = mask;
        go->SetActive(true);
        return script;
    }
    // Reads the per-sprite values. They live in the block and not in the material, since sprites
    // that share a material can need different offsets and scales.
    static MaterialPropertyBlock BlockOf(const SpriteMaskScript& script) {
        MaterialPropertyBlock block;
        script.baseSprite.Get()->GetPropertyBlock(block);
        return block;
    }

    std::filesystem::path savedRoot;
    testsupport::LogCapture log;  // the fixture's sprites are placeholders
    Engine engine;
};

// Two icons of one collection under one mask get the same material object; changing either the
// mask or the collection gives another. The comparison is by pointer, so equal contents would not
// pass.
TEST_F(SpriteMasking, SpritesOfOneCollectionAndMaskShareOneMaterial) {
    SpriteMaskScript* a = Masked("Cards", "iconA", "Masks/Round");
    SpriteMaskScript* b = Masked("Cards", "iconB", "Masks/Round");
    SpriteMaskScript* otherMask = Masked("Cards", "iconA", "Masks/Square");
    SpriteMaskScript* otherCollection = Masked("Badges", "iconA", "Masks/Round");
    auto material = a->baseSprite.Get()->sharedMaterial;
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(b->baseSprite.Get()->sharedMaterial, material);
    EXPECT_NE(otherMask->baseSprite.Get()->sharedMaterial, material);
    EXPECT_NE(otherCollection->baseSprite.Get()->sharedMaterial, material);
    EXPECT_EQ(material->properties.GetTexture(SpriteMaskScript::kMaskTex), "Masks/Round");
}

TEST_F(SpriteMasking, NamesThatRunTogetherStillGetTheirOwnMaterials) {
    // Collection "ab" with mask "c/m" and collection "a" with mask "bc/m" read alike when joined.
    SpriteMaskScript* first = Masked("ab", "x", "c/m");
    // Joined without a separator, both pairs would read "abc/m", and the second sprite would be
    // given the first one's mask.
    SpriteMaskScript* second = Masked("a", "x", "bc/m");
    EXPECT_NE(first->baseSprite.Get()->sharedMaterial, second->baseSprite.Get()->sharedMaterial);
    EXPECT_EQ(second->baseSprite.Get()->sharedMaterial->properties.GetTexture(SpriteMaskScript::kMaskTex), "bc/m");
}

TEST_F(SpriteMasking, AMaterialNoSpriteHoldsIsMadeAgain) {
    SpriteMaskScript* a = Masked("Cards", "iconA", "Masks/Round");
    // A weak pointer watches the material without keeping it alive. Clearing the renderer's
    // reference must then expire it, which proves that whatever finds shared materials holds no
    // owning reference of its own.
    std::weak_ptr<const Material> first = a->baseSprite.Get()->sharedMaterial;
    a->baseSprite.Get()->sharedMaterial = nullptr;
    ASSERT_TRUE(first.expired());
    SpriteMaskScript* b = Masked("Cards", "iconB", "Masks/Round");
    ASSERT_NE(b->baseSprite.Get()->sharedMaterial, nullptr);
    EXPECT_EQ(b->baseSprite.Get()->sharedMaterial->properties.GetTexture(SpriteMaskScript::kMaskTex), "Masks/Round");
}

TEST_F(SpriteMasking, PlacementComesFromTheSpritesSettingsElseTheDefaultAndFollowsSpriteChanges) {
    SpriteMaskScript* script = Masked("Cards", "iconA", "Masks/Round");
    MaterialPropertyBlock block = BlockOf(*script);
    EXPECT_EQ(block.GetVector(SpriteMaskScript::kOffsetPos), (Vec4{-0.25f, 0.5f, 0, 0})) << "CardsRound/iconA";
    EXPECT_EQ(block.GetFloat(SpriteMaskScript::kOffsetScale), 2.0f);
    EXPECT_EQ(block.GetFloat(SpriteMaskScript::kIsRotated), 0.0f);
    EXPECT_TRUE(block.GetVector(SpriteMaskScript::kSpriteBounds).has_value());

    // Only the renderer is told of the new sprite; the script must notice and refill the block.
    // iconA has an entry of its own with scale 2, while iconB has none and falls back to the
    // default's 1.5.
    script->baseSprite.Get()->SetSprite("Cards", "iconB");
    block = BlockOf(*script);
    EXPECT_EQ(block.GetVector(SpriteMaskScript::kOffsetPos), (Vec4{0.1f, 0.2f, 0, 0})) << "the default asset";
    EXPECT_EQ(block.GetFloat(SpriteMaskScript::kOffsetScale), 1.5f);
}

TEST_F(SpriteMasking, WithoutSettingsAssetsTheMaskCoversTheSprite) {
    // The root has to change before the sprite is made, because the placement is worked out as the
    // script wakes. With neither asset found, offset 0 and scale 1 remain.
    Resources::SetRoot(TEST_FIXTURE_DIR "/NoSuchFolder");
    MaterialPropertyBlock block = BlockOf(*Masked("Cards", "iconA", "Masks/Round"));
    EXPECT_EQ(block.GetVector(SpriteMaskScript::kOffsetPos), (Vec4{0, 0, 0, 0}));
    EXPECT_EQ(block.GetFloat(SpriteMaskScript::kOffsetScale), 1.0f);
}

// An empty mask name stops the set-up before it touches the renderer: no material is assigned and
// the block stays empty.
TEST_F(SpriteMasking, WithoutAMaskTextureItWarnsAndLeavesTheSpriteAlone) {
    SpriteMaskScript* script = Masked("Cards", "iconA", "");
    EXPECT_TRUE(log.Contains("No Mask Texture Assigned"));
    EXPECT_EQ(script->baseSprite.Get()->sharedMaterial, nullptr);
    EXPECT_TRUE(BlockOf(*script).IsEmpty());
}

TEST_F(SpriteMasking, TheMaskReachesTheDrawnSprite) {
    SpriteMaskScript* script = Masked("Cards", "iconA", "Masks/Round");
    GameObject::Create("Camera")->AddComponent<Camera>();
    engine.Step();
    const DrawRecord* drawn = nullptr;
    for (const DrawRecord& r : engine.renderer().LastFrame().records)
        if (r.sprite == "Cards/iconA") drawn = &r;
    ASSERT_NE(drawn, nullptr);
    ASSERT_TRUE(drawn->mask.has_value());
    // The record carries the same numbers as iconA's property block, with the offset cut down to
    // its x and y.
    EXPECT_EQ(*drawn->mask, (DrawMask{"Masks/Round", {-0.25f, 0.5f}, 2}));
    (void)script;
}

TEST(SpriteInformationTest, NamesASpriteByCollectionAndId) {
    Engine engine;
    testsupport::LogCapture log;
    SpriteInformation byName("Heroes", std::string_view("iconHeroKnight"));
    EXPECT_TRUE(byName.IsValid());
    EXPECT_EQ(byName.spriteId, SpriteLibrary::SpriteId("Heroes", "iconHeroKnight"));
    EXPECT_EQ(byName.SpriteName(), "iconHeroKnight");

    // The round trip back from id to name shows that the id alone is enough to recover the sprite
    // within its collection.
    SpriteInformation byId("Heroes", byName.spriteId);
    EXPECT_EQ(byId.SpriteName(), "iconHeroKnight");
    auto* renderer = GameObject::Create("Icon")->AddComponent<SpriteRenderer>("Heroes", "iconHeroKnight");
    SpriteInformation fromSprite(*renderer);
    EXPECT_EQ(fromSprite.collection, "Heroes");
    EXPECT_EQ(fromSprite.spriteId, byName.spriteId);
    SpriteInformation copy(fromSprite);
    EXPECT_EQ(copy.spriteId, byName.spriteId);

    // A default-made value names no sprite, so asking for its name gives nullopt and not an empty
    // string.
    EXPECT_FALSE(SpriteInformation().IsValid());
    EXPECT_EQ(SpriteInformation().SpriteName(), std::nullopt);
    InstanceManager::Reset();
}

}  // namespace
