#pragma once
// Draws UTF-8 text at its object: left-aligned from it, centred on it, or right-aligned to
// it, and vertically centred. Fonts are chosen per renderer (Latin or CJK).

#include <string>

#include "engine/render/RenderComponent.h"

namespace engine {

class TextRenderer : public RenderComponent {
public:
    TextRenderer() = default;
    explicit TextRenderer(std::string text_) : text(std::move(text_)) {}

    std::string text;                     ///< UTF-8; '\n' starts a line
    float fontSize = 0.5f;                ///< font size (em height) in world units
    Color color;
    TextAlign alignment = TextAlign::Left;
    FontFamily font = FontFamily::DejaVuSans;
    float maxWidth = 0;                   ///< world units; longer lines wrap at words; 0: never

protected:
    void Record(const Camera& camera, std::vector<DrawRecord>& out) const override;
};

}  // namespace engine
