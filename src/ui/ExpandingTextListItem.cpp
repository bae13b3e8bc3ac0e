/*
 * Puts new text into a label and, after a short delay, copies the label's rendered height into the
 * layout element, because the height is measured only once the text has been laid out.
 */
#include "src/ui/ExpandingTextListItem.h"

#include "engine/scene/GameObject.h"

void ExpandingTextListItem::Awake() {
    if (!text) text = engine::Handle<engine::TextRenderer>(gameObject().GetComponentInChildren<engine::TextRenderer>(true));
    if (!layoutElementScript)
        layoutElementScript = engine::Handle<engine::LayoutElement>(gameObject().GetComponent<engine::LayoutElement>());
}

void ExpandingTextListItem::SetText(const std::string& s) {
    if (engine::TextRenderer* t = text.Get()) t->text = s;
    Invoke([this] { SetTextPart2(); }, kLayoutDelaySeconds);
}

void ExpandingTextListItem::SetTextPart2() {
    engine::TextRenderer* t = text.Get();
    engine::LayoutElement* layout = layoutElementScript.Get();
    // Either part may be unset or gone when the delayed call runs; the old height then stays.
    if (!t || !layout) return;
    layout->minHeight = t->RenderedHeight();
    layout->SetDirty();
}
