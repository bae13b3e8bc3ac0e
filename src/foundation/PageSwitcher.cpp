/*
 * Switches the active state of the listed page objects and raises OnPageSwitched once they are all
 * set, even when the index stays the same.
 */
#include "src/foundation/PageSwitcher.h"

namespace UI {

void PageSwitcher::SetActiveIndex(int index) {
    activeIndex = index;
    // Stays null when no page with a live object matches the index.
    activeObject_ = nullptr;
    for (int i = 0; i < int(pages.size()); ++i) {
        engine::GameObject* page = pages[size_t(i)].Get();
        if (!page) continue;
        page->SetActive(i == index);
        if (i == index) activeObject_ = pages[size_t(i)];
    }
    OnPageSwitched.Invoke();
}

void PageSwitcher::SetActiveObject(engine::GameObject* page) {
    for (int i = int(pages.size()) - 1; i >= 0; --i)
        if (page && pages[size_t(i)].Get() == page) {
            SetActiveIndex(i);
            return;
        }
}

}  // namespace UI
