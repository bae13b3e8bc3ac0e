/*
 * Checks that a sprite's id is a 32-bit hash of its name alone, and that the library can turn an
 * id back into a name. SpriteId computes the id and also remembers the name under its collection;
 * SpriteName answers from those remembered names or from the PNGs in the collection's folder. That
 * memory sits behind static calls, not in an object of the test, so the tests use collection names
 * of their own.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

TEST(SpriteIds, AreTheFnv1aHashOfTheNameInEveryCollection) {
    // Reference values of 32-bit FNV-1a, so ids written into data stay valid across builds.
    struct Case {
        const char* name;
        uint32_t id;
    };
    const Case cases[] = {{"", 0x811c9dc5u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteLibrary::SpriteId("IdsA", c.name), c.id) << c.name;
        EXPECT_EQ(SpriteLibrary::SpriteId("IdsB", c.name), c.id) << "the id does not depend on the collection";
    }
}

TEST(SpriteIds, AnIdNamesTheSpriteGivenToItOrFoundInTheCollectionsFolder) {
    rendertest::SpriteFolder folder;
    folder.Add("IdsFolder", "iconHeroOnDisk", 2, {255, 0, 0, 255});
    uint32_t given = SpriteLibrary::SpriteId("IdsGiven", "iconHeroGiven");

    EXPECT_EQ(SpriteLibrary::SpriteName("IdsGiven", given), "iconHeroGiven");
    EXPECT_EQ(SpriteLibrary::SpriteName("IdsOther", given), std::nullopt) << "ids are per collection";
    // The id is made under "Scratch", so IdsFolder was never given this name and has to find it
    // among its PNGs.
    EXPECT_EQ(SpriteLibrary::SpriteName("IdsFolder", SpriteLibrary::SpriteId("Scratch", "iconHeroOnDisk")),
              "iconHeroOnDisk")
        << "a PNG of the collection answers without being named first";
    EXPECT_EQ(SpriteLibrary::SpriteName("IdsFolder", 12345u), std::nullopt);
    EXPECT_EQ(SpriteLibrary::SpriteName("../IdsFolder", 12345u), std::nullopt) << "no look outside the sprites";
}

TEST(SpriteIds, ACollidingNameIsLoggedAndTheFirstKeepsTheId) {
    // "costarring" and "liquid" are a known FNV-1a collision.
    testsupport::LogCapture log;
    // The order decides the outcome: "costarring" comes first and owns the id, while "liquid" gets
    // the same number back but not the lookup.
    uint32_t id = SpriteLibrary::SpriteId("IdsClash", "costarring");
    ASSERT_EQ(SpriteLibrary::SpriteId("IdsClash", "liquid"), id);
    EXPECT_EQ(SpriteLibrary::SpriteName("IdsClash", id), "costarring");
    EXPECT_TRUE(log.Contains("have the same id"));
}

}  // namespace
