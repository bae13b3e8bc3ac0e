#pragma once
// A list item whose height follows its text: after the text changes, its layout is finished
// 0.1 s later, once the text has been laid out.

#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutElement.h"

class ExpandingTextListItem : public engine::Component {
public:
    static constexpr double kLayoutDelaySeconds = 0.1;

    engine::Handle<engine::TextRenderer> text;
    engine::Handle<engine::LayoutElement> layoutElementScript;

    /// Shows `s` and rebuilds the item's layout 0.1 s of game time later.
    void SetText(const std::string& s);

protected:
    void Awake() override;
};
