#pragma once
// A list item whose height follows its text: 0.1 s after the text changes, once the text has
// been laid out, the item's minimum height becomes the text's height, so that a scroll list
// gives the row its full height.

#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutElement.h"

class ExpandingTextListItem : public engine::Component {
public:
    static constexpr double kLayoutDelaySeconds = 0.1;

    engine::Handle<engine::TextRenderer> text;
    engine::Handle<engine::LayoutElement> layoutElementScript;

    /// Shows `s`; 0.1 s of game time later, SetTextPart2.
    void SetText(const std::string& s);
    /// The layout element's minimum height becomes the text's rendered height.
    void SetTextPart2();

protected:
    void Awake() override;
};
