/*
 * Fits the alert to its text. Setting a description counts the lines of the localized text, turns
 * them into a background height, and moves the title, label and buttons by the change since the
 * previous text. The growth already applied is remembered, so successive descriptions resize by
 * the difference instead of piling up. The template builder wires in the background sprite that
 * this resizing works on.
 */
#include "src/ui/TutorialAlertPanelScript.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"

namespace {

/// Moves `object`'s box by dy, its size grown by dh (both world units).
void Shift(engine::GameObject* object, float dy, float dh = 0) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const engine::Vec2 at = rect->AnchoredPosition();
    rect->SetAnchoredPosition({at.x, at.y + dy});
    if (dh != 0) rect->SetSizeDelta(rect->Size() + engine::Vec2{0, dh});
}

engine::GameObject* Of(const engine::Handle<engine::Clickable>& button) {
    return button ? &button->gameObject() : nullptr;
}

}  // namespace

float TutorialAlertPanelScript::BackgroundHeightForLines(int lines) {
    if (lines > MAX_GROWN_LINES) return BASE_HEIGHT + MAX_EXTRA_HEIGHT;
    if (lines <= LINES_IN_BOX) return BASE_HEIGHT;
    // Seven lines give 550 + 1.5 x 38 = 607 and 25 lines give 550 + 19.5 x 38 = 1291, just under
    // the fixed 1310 of longer texts.
    return BASE_HEIGHT + (float(lines - LINES_IN_BOX) + 0.5f) * LINE_HEIGHT;
}

void TutorialAlertPanelScript::SetDescription(std::string_view text) {
    AlertPanelScript::SetDescription(text);
    ZVText* label = description.Get();
    if (!label) return;
    // The base class receives `text` as it came; the lines have to be counted on its localized
    // form, whose length differs by language.
    const int lines = label->GetLineCount(LocalizationModel::GetLocalizedString(text));
    if (lines > MAX_GROWN_LINES) {
        label->SetAutoSizingOption(true);
        label->SetMinFontSize(kShrunkMinFont);
        label->SetMaxFontSize(kShrunkMaxFont);
    }
    const float wanted = (BackgroundHeightForLines(lines) - BASE_HEIGHT) / kDesignPixelsPerUnit;
    // Only the difference is applied. Going from seven lines (0.57 units) to eight (0.95) gives
    // 0.38; going back to six gives a negative value, which shrinks the panel again.
    const float dh = wanted - growth;
    if (dh == 0) return;
    growth = wanted;
    if (engine::SpriteRenderer* background = panelBG.Get()) background->size.y += dh;
    Shift(&label->gameObject(), 0, dh);
    Shift(title ? &title->gameObject() : nullptr, dh / 2);
    // The close button travels up with the title while yes and no go down. A button that is not
    // there comes out of Of as null, which Shift ignores.
    for (engine::GameObject* button : {Of(yesButton), Of(noButton), Of(smallCloseButton)})
        Shift(button, button == Of(smallCloseButton) ? dh / 2 : -dh / 2);
}

namespace {

engine::GameObject* BuildPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("TutorialAlertPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<TutorialAlertPanelScript>();
    engine::RectTransform& body = panelparts::BuildDialog(*root, *panel);
    // SetDescription resizes the background through this handle; without it the label, title and
    // buttons would still move but the background would keep its height.
    panel->panelBG = engine::Handle<engine::SpriteRenderer>(body.gameObject().GetComponent<engine::SpriteRenderer>());
    panel->keepsOwnDepth = true;
    return root;
}

}  // namespace

void RegisterTutorialAlertPanelTemplate() { engine::Templates::Register(TutorialAlertPanelScript::kTemplate, BuildPanel); }
