// A menu page's square button: its caption, in each language's longest words, fits on the
// button's face above its rim, in ink, under its icon.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr engine::Vec2 kButton{1.5f, 1.5f};  // the main menu's page buttons
// The bottom of the face: below it the button's art draws its rim.
constexpr float kRim = kButton.y / 6;

struct Caption {
    const char* text;
    int lines;  // what the caption takes on the face
};
// GoogleTest calls this to name the parameter in its messages. It is found through the type's
// namespace, so it must stay beside `Caption`.
void PrintTo(const Caption& caption, std::ostream* out) { *out << '"' << caption.text << '"'; }

class MenuButtonFace : public testing::TestWithParam<Caption> {
protected:
    // Declared before the engine, so it is built first and destroyed last, and therefore covers
    // the engine's start and shutdown.
    testsupport::LogCapture log;
    engine::Engine engine;
};

TEST_P(MenuButtonFace, TheCaptionFitsOnTheFaceInInkUnderTheIcon) {
    engine::GameObject* button = engine::GameObject::Create("Button");
    engine::RectTransform::On(*button).SetSizeDelta(kButton);
    ZVText* caption = panelparts::MenuButtonFace(*button, kButton, "iconStar", GetParam().text);
    // Set before the text, so the caption is shown as given and not looked up as an id.
    caption->skipLocalization = true;
    caption->SetText(std::string(GetParam().text));
    // Lets the layout run before the rectangles and line counts are read.
    engine.Step();

    const engine::Rect face = engine::RectTransform::On(*button).WorldRect();
    const engine::Rect box = engine::RectTransform::On(caption->gameObject()).WorldRect();
    EXPECT_GE(box.x, face.x);
    EXPECT_LE(box.x + box.width, face.x + face.width);
    // The y axis points up, so the rim takes the lowest sixth of the face: 1.5 / 6 = 0.25 units.
    EXPECT_GE(box.y, face.y + kRim) << "the caption's box ends above the rim";
    // The small tolerance absorbs rounding in the text measurements.
    EXPECT_LE(caption->GetRenderedWidth(), box.width + 1e-3f);
    EXPECT_LE(caption->GetRenderedHeight(), box.height + 1e-3f) << "no line spills out of the box";
    EXPECT_EQ(caption->GetLineCount(GetParam().text), GetParam().lines);
    EXPECT_EQ(caption->GetColour(), panelparts::kMenuButtonInk) << "dark on the pale face";

    engine::Transform* found = button->transform().Find("Icon");
    ASSERT_NE(found, nullptr);
    engine::GameObject* icon = &found->gameObject();
    const engine::Rect iconRect = engine::RectTransform::On(*icon).WorldRect();
    EXPECT_GE(iconRect.y, box.y + box.height - 1e-3f) << "the icon stands above the caption";
    EXPECT_LE(iconRect.y + iconRect.height, face.y + face.height);
    // The name must be the one passed in when the face was built.
    EXPECT_EQ(icon->GetComponent<engine::SpriteRenderer>()->SpriteName(), "iconStar");
}

// The two longest captions, one in each language, need two lines; each of the others must stay on
// one.
INSTANTIATE_TEST_SUITE_P(EnglishAndFrench, MenuButtonFace,
                         testing::Values(Caption{"Inbox", 1}, Caption{"Bundles", 1}, Caption{"Special Offers", 2},
                                         Caption{"Messages", 1}, Caption{"Lots", 1},
                                         Caption{"Offres spéciales", 2}, Caption{"Quests", 1},
                                         Caption{"Quêtes", 1}));

}  // namespace
