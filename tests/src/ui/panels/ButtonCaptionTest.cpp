// A button's caption keeps to the face of its stretched sprite: clear of the rim above and
// below and of the rounded ends, and no larger on a low button than its height allows.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "tests/src/ui/panels/PanelFixture.h"

namespace {

using paneltest::InTheMenus;

class ButtonCaption : public InTheMenus {};

TEST_F(ButtonCaption, ACaptionStaysInsideItsButtonsFace) {
    struct Case {
        engine::Vec2 size;
        const char* text;
    };
    const Case cases[] = {
        {{2.0f, 0.8f}, "Collect"},         {{3.6f, 0.9f}, "Team presets"}, {{2.5f, 0.95f}, "Update history"},
        {{2.5f, 0.95f}, "Réseaux sociaux"}, {{1.0f, 1.0f}, "X"},            {{7.8f, 0.95f}, "Effacer la sauvegarde"},
    };
    engine::GameObject* parent = engine::GameObject::Create("Buttons");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const panelparts::Button button = panelparts::MakeButton("Button", *parent, c.size, 0, 0, "buttonBlue");
        button.caption->skipLocalization = true;
        button.caption->SetText(c.text);
        const engine::TextRenderer& text = *button.caption->textComponent();
        // The rim takes more than a seventh of the height above and below, each rounded end a
        // quarter of the height.
        EXPECT_LE(text.RenderedHeight(), c.size.y * 0.72f + 1e-4f);
        EXPECT_LE(text.RenderedWidth(), c.size.x - std::min(c.size.y / 2, c.size.x / 4) + 1e-4f);
        EXPECT_GE(text.DrawnFontSize(), text.fontSizeMin);
    }
    // A low button's caption is smaller than a tall one's.
    const panelparts::Button low = panelparts::MakeButton("Low", *parent, {3, 0.6f}, 0, 0, "buttonBlue");
    const panelparts::Button tall = panelparts::MakeButton("Tall", *parent, {3, 1.2f}, 0, 0, "buttonBlue");
    for (const panelparts::Button* button : {&low, &tall}) {
        button->caption->skipLocalization = true;
        button->caption->SetText("Go");
    }
    EXPECT_LT(low.caption->textComponent()->DrawnFontSize(), tall.caption->textComponent()->DrawnFontSize());
}

}  // namespace
