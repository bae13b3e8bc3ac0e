// The conditions panel's template: the Win and Lose tabs, three condition items (type button,
// delete button, two key and value rows each), the Add button and Done, which closes it.

#include <string>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "src/devtools/editor/ConditionsPanel.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelFields.h"
#include "src/ui/PanelParts.h"

namespace {

using engine::GameObject;
using engine::Handle;
using StageEditor::ConditionsPanel;

constexpr engine::Vec2 kPanel{9.0f, 11.0f};
constexpr panelparts::InputLook kInputLook{{0.1f, 0.1f, 0.1f, 1}, {0.45f, 0.45f, 0.45f, 1}, 3.0f};

// Makes a button with a fixed caption that is kept out of localization. A caller that must change
// the caption later passes `label` to receive the text component; the others need only the
// clickable.
engine::Clickable* Button(GameObject& body, const std::string& name, const char* caption, engine::Vec2 size, float x,
                          float y, const char* sprite = "buttonBlue", ZVText** label = nullptr) {
    panelparts::Button button = panelparts::MakeButton(name.c_str(), body, size, x, y, sprite);
    button.caption->skipLocalization = true;
    button.caption->SetText(caption);
    if (label) *label = button.caption;
    return button.clickable;
}

// Builds one condition's box and stores its controls in `item`, which the panel later reaches by
// index. The index also goes into each name, so the second key field of the first item is
// "ConditionKey_0_1" and no two items share a control name.
void BuildItem(GameObject& body, ConditionsPanel::Item& item, size_t index, float y) {
    const std::string n = std::to_string(index);
    engine::RectTransform& rect = panelparts::Element(("Condition_" + n).c_str(), body, {8.0f, 2.3f}, 0, y);
    panelparts::Sprite(rect, "barBackground");
    GameObject& root = rect.gameObject();
    item.root = Handle<GameObject>(&root);
    ZVText* label = nullptr;
    // The caption "None" is only a start value; the panel's Refresh writes the type's name through
    // typeLabel.
    item.typeButton = Handle<engine::Clickable>(Button(root, "ConditionType_" + n, "None", {4.6f, 0.6f}, -1.5f, 0.75f,
                                                       "buttonBlue", &label));
    item.typeLabel = Handle<ZVText>(label);
    item.deleteButton =
        Handle<engine::Clickable>(Button(root, "ConditionDelete_" + n, "Delete", {2.0f, 0.6f}, 2.6f, 0.75f, "buttonOrange"));
    for (size_t row = 0; row < ConditionsPanel::kRows; ++row) {
        // Rows lie 0.7 apart and are 0.6 high, which leaves a gap of 0.1: row 0 is at 0.05 and row
        // 1 at -0.65. A higher kRows would need a taller box than 2.3.
        const float rowY = 0.05f - 0.7f * float(row);
        const std::string r = n + "_" + std::to_string(row);
        item.keys[row] = Handle<engine::InputField>(
            panelparts::MakeInput(("ConditionKey_" + r).c_str(), root, {3.6f, 0.6f}, -1.9f, rowY, "Key", kInputLook).field);
        item.values[row] = Handle<engine::InputField>(
            panelparts::MakeInput(("ConditionValue_" + r).c_str(), root, {3.6f, 0.6f}, 1.9f, rowY, "Value", kInputLook).field);
    }
}

// The root is inactive while its parts are attached. The panel's Awake subscribes to the controls
// through these handles and skips empty ones, so every handle must be assigned before Awake runs.
GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("ConditionsPanel", parent);
    root->SetActive(false);
    auto* panel = root->AddComponent<ConditionsPanel>();
    GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kPanel).gameObject();
    panel->bigCloseButtonNeedToDestroyPanel = false;
    panel->winTab = Handle<engine::Clickable>(Button(body, "WinTab", "Win", {2.4f, 0.7f}, -1.4f, 3.6f));
    panel->loseTab = Handle<engine::Clickable>(Button(body, "LoseTab", "Lose", {2.4f, 0.7f}, 1.4f, 3.6f));
    // Items are placed at 2.1, -0.35 and -2.8. The step of 2.45 against a height of 2.3 keeps 0.15
    // between boxes, and the last one ends at -3.95, just above the bottom buttons, whose upper
    // edge is at -4.05.
    for (size_t i = 0; i < ConditionsPanel::kItems; ++i) BuildItem(body, panel->items[i], i, 2.1f - 2.45f * float(i));
    panel->addButton = Handle<engine::Clickable>(Button(body, "AddCondition", "Add", {2.4f, 0.7f}, -1.4f, -4.4f, "buttonGreen"));
    panel->doneButton = Handle<engine::Clickable>(Button(body, "ConditionsDone", "Done", {2.4f, 0.7f}, 1.4f, -4.4f));
    return root;
}

}  // namespace

void RegisterConditionsPanelTemplate() { engine::Templates::Register(ConditionsPanel::kTemplate, BuildPanel); }
