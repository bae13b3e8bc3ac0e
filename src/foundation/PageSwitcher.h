#pragma once
// Shows one page of a list and hides the others.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace UI {

class PageSwitcher : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> pages;
    int startingIndex = 0;
    int activeIndex = 0;
    engine::Event<> OnPageSwitched;

    int ActiveIndex() const { return activeIndex; }
    /// Shows the page at `index` (none for an index outside the list), hides the rest and
    /// raises OnPageSwitched. O(pages).
    void SetActiveIndex(int index);
    engine::GameObject* ActiveObject() const { return activeObject_.Get(); }
    /// Shows `page` when it is in the list (its last position); otherwise changes nothing.
    void SetActiveObject(engine::GameObject* page);
    void ResetIndex() { SetActiveIndex(startingIndex); }
    void ClearPages() { pages.clear(); }

protected:
    /// Templates fill the pages after adding the component, so the first page shows at Start.
    void Start() override { ResetIndex(); }

private:
    engine::Handle<engine::GameObject> activeObject_;
};

}  // namespace UI
