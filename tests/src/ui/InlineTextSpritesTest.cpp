// The game's inline text icons: every "<sprite=N>" its texts write shows a generated icon.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/InlineSprites.h"
#include "engine/render/SpriteLibrary.h"
#include "src/ui/InlineTextSprites.h"
#include "tests/support/LogCapture.h"

namespace {

// The text sprites run from the diamond (0) to the shield (28) with no gap.
constexpr int kLastTextSprite = 28;

TEST(InlineTextSpritesTest, EveryTextSpriteShowsAGeneratedIcon) {
    testsupport::LogCapture log;
    engine::InlineSpriteTable table;
    InstallInlineTextSprites(table);
    for (int index = 0; index <= kLastTextSprite; ++index) {
        const engine::InlineSpriteTable::Entry* entry = table.Find(index);
        ASSERT_NE(entry, nullptr) << index;
        EXPECT_TRUE(engine::SpriteLibrary::Exists(entry->key)) << index << ": " << entry->key;
    }
    EXPECT_TRUE(log.OfLevel(engine::LogLevel::Warning).empty()) << "every index is known";
    // The greyed-out gold is the gold coin drawn grey.
    EXPECT_EQ(table.Find(12)->key, table.Find(1)->key);
    EXPECT_TRUE(table.Find(12)->greyscale);
    EXPECT_FALSE(table.Find(1)->greyscale);
}

}  // namespace
