/*
 * Shows the description in a text list item and, after a short delay, sets that item's minimum
 * height from the rendered text. SetDescription localizes an id, while SetText takes text that is
 * ready to show.
 */
#include "src/ui/ScrollTextPanelScript.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVToolScreen.h"

void ScrollTextPanelScript::Awake() {
    PanelScript::Awake();
    engine::Camera* hud = ZVTool::GetHUDCamera();
    if (engine::Canvas* c = canvas.Get(); c && hud) c->worldCamera = engine::Handle<engine::Camera>(hud);
    if (!textItem) engine::Log::Error("textItem is null", gameObject().Name());
}

// Replaces the base behaviour without calling it, so the base's description reference is not
// written here.
void ScrollTextPanelScript::SetDescription(std::string_view id) { SetText(LocalizationModel::GetLocalizedString(id)); }

void ScrollTextPanelScript::SetText(const std::string& s) {
    ExpandingTextListItem* item = textItem.Get();
    if (!item) return;
    item->SetText(s);
    // The handles are read again when the delay ends, because the item or its parts may be gone by
    // then. After two quick calls both run, each measuring the text present at that moment.
    Invoke(
        [this] {
            ExpandingTextListItem* current = textItem.Get();
            if (!current) return;
            engine::TextRenderer* text = current->text.Get();
            engine::LayoutElement* layout = current->layoutElementScript.Get();
            if (!text || !layout) return;
            layout->minHeight = text->RenderedHeight();
            layout->SetDirty();
        },
        kHeightDelaySeconds);
}
