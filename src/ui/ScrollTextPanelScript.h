#pragma once
// A panel that shows one long text in a scrolling list item, which grows to the text's
// height once the text has been laid out.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "src/ui/ExpandingTextListItem.h"
#include "src/ui/PanelScript.h"

class ScrollTextPanelScript : public PanelScript {
public:
    static constexpr double kHeightDelaySeconds = 0.2;

    engine::Handle<ExpandingTextListItem> textItem;
    engine::Handle<engine::Canvas> canvas;

    /// SetText of the localized text of `id`.
    void SetDescription(std::string_view id) override;
    /// Gives the text to the item and, 0.2 s of game time later, makes the item's minimum
    /// height the text's rendered height.
    void SetText(const std::string& s);

protected:
    void Awake() override;
};
