#include "src/ui/ExpandingTextListItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

void ExpandingTextListItem::Awake() {
    if (!text) text = engine::Handle<engine::TextRenderer>(gameObject().GetComponentInChildren<engine::TextRenderer>(true));
    if (!layoutElementScript)
        layoutElementScript = engine::Handle<engine::LayoutElement>(gameObject().GetComponent<engine::LayoutElement>());
}

void ExpandingTextListItem::SetText(const std::string& s) {
    if (engine::TextRenderer* t = text.Get()) t->text = s;
    Invoke(
        [this] {
            if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        },
        kLayoutDelaySeconds);
}
