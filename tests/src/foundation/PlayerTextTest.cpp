// Player text is drawn as written: no run of it is taken for a tag, and the text comes back
// unchanged from what the label holds.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextLayout.h"
#include "src/foundation/PlayerText.h"

namespace {

TEST(PlayerText, NoRunOfItIsReadAsATagAndItComesBackAsWritten) {
    const std::string cases[] = {"<b>Night</b> Owls", "<color=red>Bo</color>", "gold <sprite=0> x3", "<space=9>",
                                 "a < b and c > d", "<<b>>", "", "plain", "émoji-free <i>"};
    for (const std::string& written : cases) {
        SCOPED_TRACE(written);
        const std::string shown = PlayerText::Inert(written);
        EXPECT_EQ(engine::PlainText(shown), shown) << "the renderer drops nothing";
        EXPECT_EQ(PlayerText::Written(shown), written);
    }
    EXPECT_NE(engine::PlainText("<b>Night</b>"), "<b>Night</b>") << "the renderer reads tags in other texts";
}

}  // namespace
