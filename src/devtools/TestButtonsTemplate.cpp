// The test buttons panel's factory (TestButtonsPanel.h) and templates: the frame with its
// title and close button, the scrolling rows of operations and the status line.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/devtools/ParamInputPanel.h"
#include "src/devtools/TestButtonsPanel.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelFields.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;

constexpr Vec2 kPanel{9.4f, 11.0f};
constexpr Vec2 kRow{8.4f, 0.8f};
constexpr panelparts::InputLook kInputLook{{0.1f, 0.1f, 0.1f, 1}, {0.45f, 0.45f, 0.45f, 1}, 2.8f};

// Builds the row while it is inactive and switches it on last, once the four handles that
// TestButtonsPanel::Awake reads are set.
GameObject* BuildRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("TestButtonRow", parent);
    root->SetActive(false);
    RectTransform::On(*root).SetSizeDelta(kRow);
    // Preferred height and size both come from kRow, so the layout and the row's own rectangle
    // agree.
    root->AddComponent<engine::LayoutElement>()->preferredHeight = kRow.y;
    auto* row = root->AddComponent<TestButtonRow>();
    // Taken as centres, the x offsets put the run button at -4.15 to 0.05, Edit at 0.15 to 1.05
    // and the field at 1.15 to 4.15, which fills the 8.4 wide row with gaps of 0.1. A change to
    // one width means moving its neighbours.
    const panelparts::Button button = panelparts::MakeButton("RunButton", *root, {4.2f, 0.7f}, -2.05f, 0, "buttonBlue");
    // The caption will hold a class and function name from the code, not a text to translate.
    button.caption->skipLocalization = true;
    row->button = Handle<engine::Clickable>(button.clickable);
    row->caption = Handle<ZVText>(button.caption);
    const panelparts::Button edit = panelparts::MakeButton("EditButton", *root, {0.9f, 0.7f}, 0.6f, 0, "buttonOrange");
    edit.caption->skipLocalization = true;
    edit.caption->SetText("Edit");
    row->editButton = Handle<engine::Clickable>(edit.clickable);
    row->parameters = Handle<engine::InputField>(
        panelparts::MakeInput("Parameters", *root, {3.0f, 0.7f}, 2.65f, 0, "", kInputLook).field);
    root->SetActive(true);
    return root;
}

// Leaves the root inactive, unlike BuildRow. The list must be set before the panel's Awake runs,
// which would otherwise put the rows directly under the panel.
GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("TestButtonsPanel", parent);
    root->SetActive(false);
    auto* panel = root->AddComponent<TestButtonsPanel>();
    GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kPanel).gameObject();
    // The list covers y from -3.6 to 4.0 and the status line from -4.6 to -4.0, inside the panel's
    // -5.5 to 5.5. The extra 0.4 makes the view wider than a row.
    RectTransform& view = panelparts::Element("Operations", body, {kRow.x + 0.4f, 7.6f}, 0, 0.2f);
    panel->list = Handle<GameObject>(&panelparts::BuildScrollColumn(view, "Content", 0.1f, 0.1f, 0.1f).content->gameObject());
    ZVText* status = panelparts::Label(panelparts::Element("StatusLabel", body, {kRow.x, 0.6f}, 0, -4.3f), 2.0f, 2.6f);
    status->skipLocalization = true;
    panel->statusLabel = Handle<ZVText>(status);
    return root;
}

constexpr Vec2 kParamPanel{8.0f, 9.0f};
constexpr Vec2 kParamRow{7.0f, 0.8f};

GameObject* BuildParamItem(engine::Transform* parent) {
    GameObject* root = GameObject::Create("ParamInputListItem", parent);
    root->SetActive(false);
    RectTransform::On(*root).SetSizeDelta(kParamRow);
    root->AddComponent<engine::LayoutElement>()->preferredHeight = kParamRow.y;
    auto* item = root->AddComponent<ParamInputListItem>();
    // Within the 7.0 wide row the label runs from -3.4 to -0.4 and the input from -0.2 to 3.4.
    ZVText* label = panelparts::Label(panelparts::Element("Label", *root, {3.0f, 0.6f}, -1.9f, 0), 2.0f, 2.8f);
    label->skipLocalization = true;
    item->label = Handle<ZVText>(label);
    item->textInput =
        Handle<engine::InputField>(panelparts::MakeInput("Input", *root, {3.6f, 0.7f}, 1.6f, 0, "", kInputLook).field);
    return root;
}

GameObject* BuildParamPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("ParamInputPanel", parent);
    root->SetActive(false);
    auto* panel = root->AddComponent<ParamInputPanel>();
    GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kParamPanel).gameObject();
    // Spans y from -2.2 to 3.4, which leaves 0.4 above the Submit button's top edge at -2.6.
    RectTransform& view = panelparts::Element("Parameters", body, {kParamRow.x + 0.4f, 5.6f}, 0, 0.6f);
    panel->holder = Handle<GameObject>(&panelparts::BuildScrollColumn(view, "Content", 0.1f, 0.1f, 0.1f).content->gameObject());
    const panelparts::Button submit = panelparts::MakeButton("SubmitButton", body, {2.6f, 0.8f}, 0, -3.0f, "buttonGreen");
    submit.caption->skipLocalization = true;
    submit.caption->SetText("Submit");
    panel->submitButton = Handle<engine::Clickable>(submit.clickable);
    return root;
}

}  // namespace

// Must run before a test buttons panel opens, since its Awake instantiates the rows by template
// name. The parameter panel's two templates are registered here as well.
void RegisterTestButtonsTemplates() {
    engine::Templates::Register(TestButtonRow::kTemplate, BuildRow);
    engine::Templates::Register(TestButtonsPanel::kTemplate, BuildPanel);
    engine::Templates::Register(ParamInputListItem::kTemplate, BuildParamItem);
    engine::Templates::Register(ParamInputPanel::kTemplate, BuildParamPanel);
}

void RegisterTestButtonsPanels() {
    // The id carries no arguments, so the lambda ignores its parameter.
    PanelRegistry::OfRun().Register(TestButtonsPanels::kTestButtonsPanel, [](const NoPanelArgs&) -> PanelScript* {
        return TestButtonsPanels::CreateTestButtonsPanel();
    });
}

TestButtonsPanel* TestButtonsPanels::CreateTestButtonsPanel() {
    auto* panel = PanelModel::Open<TestButtonsPanel>(TestButtonsPanel::kTemplate);
    // A failed open is passed on as null; a panel that has no title label is still returned, just
    // without this heading.
    if (!panel) return nullptr;
    if (ZVText* title = panel->title.Get()) {
        title->skipLocalization = true;
        title->SetText("Test buttons");
    }
    return panel;
}
