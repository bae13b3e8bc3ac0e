#pragma once
// The main menu's horizontal view: one page per bottom tab, side by side, the page index
// being the tab's number. Switching tabs slides the row of pages so that the tab's page fills
// the view; a mask on the view clips the neighbours. A switch across several tabs first jumps
// to the page next to the target on the side it comes from, so that the slide always covers
// one page width, whatever the distance.

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "src/ui/TabMenuTab.h"

class TabMenuPages : public engine::Component {
public:
    static constexpr float kScrollSeconds = 0.3f;

    // ---- parts (set by the template) ----
    /// The row of pages; it moves, the view stays.
    engine::Handle<engine::GameObject> content;
    std::array<engine::Handle<engine::GameObject>, kTabCount> pages;
    float pageWidth = 0;

    /// Slides the view to the tab's page with the swipe sound (at once and silent with
    /// `instant`); nothing when the view already shows or slides to that tab.
    void ScrollTo(Tab tab, bool instant = false);
    /// The tab whose page the view shows or slides to.
    Tab ShownTab() const { return shownTab; }
    /// The content's local x that shows the tab's page.
    float OffsetOf(Tab tab) const { return -pageWidth * float(int(tab)); }

private:
    void SetOffset(float x);

    Tab shownTab = Tab::Store;
    engine::TweenHandle slide;
};
